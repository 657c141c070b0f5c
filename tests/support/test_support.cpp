// The shared test helpers, over iconv, the file system and the random source's script.
#include "support/test_support.h"

#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <utility>

#include "runtime/random.h"

namespace {

std::string Convert(std::string_view Text, const char* From, const char* To) {
  iconv_t Converter = iconv_open(To, From);
  if (Converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string In(Text), Out(Text.size() * 4 + 4, '\0');
  char* InPtr = In.data();
  char* OutPtr = Out.data();
  std::size_t InLeft = In.size(), OutLeft = Out.size();
  const std::size_t Result = iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft);
  iconv_close(Converter);
  if (Result == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv");
  Out.resize(Out.size() - OutLeft);
  return Out;
}

std::string ListBytes(const std::vector<std::string>& Entries) {
  std::vector<std::string> Lines;
  for (const std::string& Entry : Entries) Lines.push_back(Cp1251(Entry));
  return JoinCrLf(Lines);
}

}  // namespace

std::string Cp1251(std::string_view Utf8Text) { return Convert(Utf8Text, "UTF-8", "WINDOWS-1251"); }

std::string Utf8(std::string_view Cp1251Text) {
  return Convert(Cp1251Text, "WINDOWS-1251", "UTF-8");
}

std::string Utf16WithMark(std::u16string_view Text, bool BigEndian) {
  std::string Bytes;
  for (const char16_t Unit : u"\uFEFF" + std::u16string(Text)) {
    const auto Low = static_cast<char>(Unit & 0xFF), High = static_cast<char>(Unit >> 8);
    Bytes += BigEndian ? std::string{High, Low} : std::string{Low, High};
  }
  return Bytes;
}

std::string JoinCrLf(const std::vector<std::string>& Lines) {
  std::string Bytes;
  for (const std::string& Line : Lines) Bytes += Line + "\r\n";
  return Bytes;
}

void WriteFile(const std::filesystem::path& Name, std::string_view Bytes) {
  std::ofstream Stream(Name, std::ios::binary | std::ios::trunc);
  Stream.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!Stream.flush()) throw std::runtime_error("cannot write " + Name.string());
}

TListTexts SmallLists() { return {{"нов", "добър."}, {"вижда"}, {"град", "книга"}, {"в гората"}}; }

void WriteLists(const TListTexts& Lists) {
  const std::vector<std::string>* const Entries[] = {&Lists.Adjectives, &Lists.Predicates,
                                                     &Lists.Nouns, &Lists.Complements};
  for (std::size_t Index = 0; Index < ListFileNames.size(); ++Index)
    WriteFile(ListFileNames[Index], ListBytes(*Entries[Index]));
}

TScratchFolder::TScratchFolder() : Previous(std::filesystem::current_path()) {
  std::string Template = (std::filesystem::temp_directory_path() / "rimovar-test.XXXXXX").string();
  if (!mkdtemp(Template.data())) throw std::runtime_error("mkdtemp");
  Path = Template;
  std::filesystem::current_path(Path);
}

TScratchFolder::~TScratchFolder() {
  std::filesystem::current_path(Previous);
  std::error_code Ignored;
  std::filesystem::permissions(Path, std::filesystem::perms::owner_all, Ignored);
  std::filesystem::remove_all(Path, Ignored);
}

bool MakeSpecialFile(TSpecialFile Kind, const std::filesystem::path& Name) {
  std::error_code Error;
  std::filesystem::remove_all(Name, Error);
  switch (Kind) {
    case TSpecialFile::Fifo:
      return ::mkfifo(Name.c_str(), 0600) == 0;
    case TSpecialFile::DevZeroBySymlink:
      std::filesystem::create_symlink("/dev/zero", Name, Error);
      return !Error;
    case TSpecialFile::EndlessBySymlink:
      if (!std::filesystem::exists("/proc/self/pagemap")) return false;
      std::filesystem::create_symlink("/proc/self/pagemap", Name, Error);
      return !Error;
    case TSpecialFile::Folder:
      return std::filesystem::create_directory(Name, Error);
    case TSpecialFile::SymlinkLoop:
      std::filesystem::create_symlink(Name.filename(), Name, Error);
      return !Error;
  }
  return false;
}

// Read and write, so that the open neither waits for a reader nor is a reader itself.
TFifoWriter::TFifoWriter(const std::filesystem::path& Name)
    : Descriptor(::open(Name.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}

TFifoWriter::~TFifoWriter() {
  if (Descriptor >= 0) ::close(Descriptor);
}

int OpenDescriptorCount() {
  int Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++Count;
  return Count;
}

TScriptedDraws::TScriptedDraws(std::vector<std::int32_t> Answers) : Answers(std::move(Answers)) {
  SetRandomScript([this](std::int32_t Range) {
    Ranges.push_back(Range);
    return Next < this->Answers.size() ? this->Answers[Next++] : 0;
  });
}

TScriptedDraws::~TScriptedDraws() { SetRandomScript({}); }

std::vector<std::string> EntriesOf(const TWordList& List) {
  std::vector<std::string> Entries;
  for (std::int32_t Index = 0; Index < List.Count; ++Index)
    Entries.emplace_back(List.Entries[Index].View());
  return Entries;
}

void SetList(TWordList& List, const std::vector<std::string>& Entries) {
  List.Count = 0;
  for (const std::string& Entry : Entries) List.Entries[List.Count++].Assign(Entry);
}
