// Loads arbitrary bytes as a list file and holds the result against a reference reader.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_list.h"
#include "runtime/in_out_error.h"
#include "runtime/text_file.h"

namespace {

constexpr std::size_t ChunkSize = TTextFile::ChunkSize;

// One folder for the whole run, so each input costs a write, not a new folder.
class TFuzzFolder {
 public:
  TFuzzFolder() {
    std::string Template =
        (std::filesystem::temp_directory_path() / "rimovar-test.fuzz-XXXXXX").string();
    if (!mkdtemp(Template.data())) std::abort();
    Path = Template;
    ListName = (Path / "list.txt").string();
  }
  ~TFuzzFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
  std::filesystem::path Path;
  std::string ListName;
};

void WriteList(const std::string& Name, std::string_view Bytes) {
  const int Descriptor = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (Descriptor < 0) std::abort();
  std::size_t Written = 0;
  while (Written < Bytes.size()) {
    const ssize_t Count = ::write(Descriptor, Bytes.data() + Written, Bytes.size() - Written);
    if (Count <= 0) std::abort();
    Written += static_cast<std::size_t>(Count);
  }
  ::close(Descriptor);
}

// The file format read the plainest way: the whole text at once, cut at the first 0x1A and
// split at every CR, where a piece after a CR loses one leading LF.
std::vector<std::string> ReferenceEntries(std::string_view Bytes) {
  Bytes = Bytes.substr(0, Bytes.find('\x1A'));
  std::vector<std::string> Entries;
  bool AfterCarriageReturn = false;
  for (;;) {
    const std::size_t End = Bytes.find('\r');
    std::string_view Line = Bytes.substr(0, End);
    if (AfterCarriageReturn && !Line.empty() && Line.front() == '\n') Line.remove_prefix(1);
    if (!Line.empty() && Line.front() != ';') {
      if (Entries.size() == TWordList::Capacity) break;
      Entries.emplace_back(Line.substr(0, TPhrase::Capacity));
    }
    if (End == std::string_view::npos) break;
    Bytes.remove_prefix(End + 1);
    AfterCarriageReturn = true;
  }
  return Entries;
}

// Whether the text before the first 0x1A holds an LF that is not the second byte of a CR LF.
bool ReferenceLoneLineFeed(std::string_view Bytes) {
  Bytes = Bytes.substr(0, Bytes.find('\x1A'));
  for (std::size_t Index = 0; Index < Bytes.size(); ++Index)
    if (Bytes[Index] == '\n' && (Index == 0 || Bytes[Index - 1] != '\r')) return true;
  return false;
}

void Check(bool Holds, const char* What) {
  if (Holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", What);
  std::abort();
}

void LoadAndCheck(const std::string& Name, std::string_view Bytes) {
  WriteList(Name, Bytes);
  static TWordList List;
  try {
    LoadWordList(Name, List);
  } catch (const EInOutError& Error) {
    std::fprintf(stderr, "load failed: %s\n", Error.what());
    std::abort();
  }
  Check(List.Count >= 0 && List.Count <= TWordList::Capacity, "Count within 0..1000");
  const std::vector<std::string> Expected = ReferenceEntries(Bytes);
  Check(static_cast<std::size_t>(List.Count) == Expected.size(), "Count as the reference");
  for (std::int32_t Index = 0; Index < List.Count; ++Index) {
    const std::string_view Entry = List.Entries[Index].View();
    Check(!Entry.empty(), "no empty entry");
    Check(Entry.size() <= TPhrase::Capacity, "at most 50 bytes");
    Check(Entry.find('\r') == std::string_view::npos, "no CR in an entry");
    Check(Entry.find('\x1A') == std::string_view::npos, "no 0x1A in an entry");
    Check(Entry.front() != ';', "no comment stored");
    Check(Entry == Expected[Index], "entry as the reference");
  }
  // Short of a full list the load has read the whole file, so what it noted is about all of it.
  if (List.Count < TWordList::Capacity)
    Check(List.LineFeedsAlone == ReferenceLoneLineFeed(Bytes), "lone LF as the reference");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static TFuzzFolder Folder;
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  LoadAndCheck(Folder.ListName, Bytes);
  // The same bytes once more behind padding, so that the end of the reader's first chunk falls
  // inside them, at a place the first byte chooses: a CR LF pair, a 0x1A or the first byte of a
  // line then meets the seam between two reads. Behind an entry the input is read from its first
  // line on; behind comments and empty lines it is met in the middle of a run of skipped lines.
  if (Size > 0) {
    const std::size_t IntoInput = static_cast<std::size_t>(Data[0]) % 64;
    static std::string
        Padded;  // kept, so its chunk of bytes is not asked of the allocator each time
    Padded.assign(ChunkSize - 1 - IntoInput, 'p');
    Padded += '\r';
    Padded.append(Bytes);
    LoadAndCheck(Folder.ListName, Padded);

    constexpr std::string_view SkippedLines = ";c\r\n\r\n\r";
    Padded.clear();
    while (Padded.size() < ChunkSize - IntoInput)
      Padded.append(SkippedLines.substr(0, ChunkSize - IntoInput - Padded.size()));
    Padded.append(Bytes);
    LoadAndCheck(Folder.ListName, Padded);
  }
  return 0;
}
