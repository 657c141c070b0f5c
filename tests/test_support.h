// What the core tests share: Windows-1251 conversion, a scratch working folder, scripted draws.
#pragma once

#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/word_list.h"
#include "runtime/random.h"

// Converts between the named encodings in one iconv call; any sequence it can't convert raises
// std::runtime_error. The output buffer is four bytes per input byte plus four, trimmed to what
// iconv wrote: "ж" is two UTF-8 bytes, gets a 12-byte buffer and ends as one Windows-1251 byte.
inline std::string Convert(std::string_view Text, const char* From, const char* To) {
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

// Tests are written in UTF-8; the core speaks Windows-1251.
inline std::string Cp1251(std::string_view Utf8Text) {
  return Convert(Utf8Text, "UTF-8", "WINDOWS-1251");
}
inline std::string Utf8(std::string_view Cp1251Text) {
  return Convert(Cp1251Text, "WINDOWS-1251", "UTF-8");
}

// A list file's bytes: each line ended with CR LF.
inline std::string JoinCrLf(const std::vector<std::string>& Lines) {
  std::string Bytes;
  for (const std::string& Line : Lines) Bytes += Line + "\r\n";
  return Bytes;
}

inline void WriteFile(const std::filesystem::path& Name, std::string_view Bytes) {
  // Binary, so CR LF bytes reach the file as given; trunc replaces any earlier contents.
  std::ofstream(Name, std::ios::binary | std::ios::trunc).write(Bytes.data(), Bytes.size());
}

// A fresh working folder for the lifetime of a test, removed afterwards.
class TScratchFolder {
 public:
  TScratchFolder() : Previous(std::filesystem::current_path()) {
    // mkdtemp replaces the six X with a name no existing folder has and creates the folder, so
    // tests run side by side don't share one.
    std::string Template = (std::filesystem::temp_directory_path() / "rimovar-XXXXXX").string();
    Path = mkdtemp(Template.data());
    std::filesystem::current_path(Path);
  }
  ~TScratchFolder() {
    // Leaves the folder before removing it and restores owner rights first, so a test that took
    // them away doesn't stop remove_all.
    std::filesystem::current_path(Previous);
    std::error_code Ignored;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, Ignored);
    std::filesystem::remove_all(Path, Ignored);
  }
  std::filesystem::path Path;

 private:
  std::filesystem::path Previous;
};

// Answers the draws from a list of values and records the bound of each draw.
class TScriptedDraws {
 public:
  explicit TScriptedDraws(std::vector<std::int32_t> Answers) : Answers(std::move(Answers)) {
    // Draws go to this object until the destructor clears the script. this-> names the member,
    // since the bare name here is the moved-from parameter, and every draw past the answers gets
    // 0.
    SetRandomScript([this](std::int32_t Range) {
      Ranges.push_back(Range);
      return Next < this->Answers.size() ? this->Answers[Next++] : 0;
    });
  }
  ~TScriptedDraws() { SetRandomScript({}); }
  std::vector<std::int32_t> Ranges;

 private:
  std::vector<std::int32_t> Answers;
  std::size_t Next = 0;
};

// Collects the lines the commands send; Clear empties them.
class TLines final : public TSentenceSink {
 public:
  void Append(std::string_view Line) override { Lines.emplace_back(Line); }
  void Clear() override { Lines.clear(); }
  std::vector<std::string> Lines;
};

inline std::vector<std::string> EntriesOf(const TWordList& List) {
  std::vector<std::string> Entries;
  for (std::int32_t Index = 0; Index < List.Count; ++Index)
    Entries.emplace_back(List.Entries[Index].View());
  return Entries;
}

inline void SetList(TWordList& List, const std::vector<std::string>& Entries) {
  // Restarts at zero and assigns in order; entries past the new Count keep their old contents.
  List.Count = 0;
  for (const std::string& Entry : Entries) List.Entries[List.Count++].Assign(Entry);
}

// Counts the entries of /proc/self/fd, one for each open descriptor.
inline int OpenDescriptorCount() {
  int Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++Count;
  return Count;
}
