// Loads arbitrary bytes as a list file and holds the result against a reference reader, of
// Windows-1251 lists and of UTF-8 ones.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_list.h"
#include "runtime/cp1251.h"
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

// How many bytes the UTF-8 sequence that Bytes opens with takes when well-formed (more than
// Bytes holds when Bytes ends inside it); 0 when it is not, or Bytes is empty.
std::size_t WellFormedLength(std::string_view Bytes) {
  if (Bytes.empty()) return 0;
  // Each lead byte's length and the range of its second byte, as the table of Unicode gives.
  struct TRow {
    unsigned char LeadFrom, LeadTo, SecondFrom, SecondTo;
    std::size_t Length;
  };
  static constexpr TRow Rows[] = {
      {0x00, 0x7F, 0, 0, 1},       {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
      {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
      {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
  };
  const auto Lead = static_cast<unsigned char>(Bytes[0]);
  for (const TRow& Row : Rows) {
    if (Lead < Row.LeadFrom || Lead > Row.LeadTo) continue;
    for (std::size_t Index = 1; Index < Row.Length && Index < Bytes.size(); ++Index) {
      const auto Byte = static_cast<unsigned char>(Bytes[Index]);
      const bool Fits = Index == 1 ? Byte >= Row.SecondFrom && Byte <= Row.SecondTo
                                   : Byte >= 0x80 && Byte <= 0xBF;
      if (!Fits) return 0;
    }
    return Row.Length;
  }
  return 0;
}

// UTF-8 text as Windows-1251: each character by the program's table read backwards, "ѝ" and "Ѝ"
// as "и" and "И", "?" for any other character and for each maximal bad part.
std::string ReferenceConversion(std::string_view Bytes) {
  std::string Text;
  while (!Bytes.empty()) {
    std::size_t Length = WellFormedLength(Bytes);
    if (Length == 0 || Length > Bytes.size()) {
      // The bad part: the lead and the bytes after it that fit, as many as there are.
      std::size_t Part = 1;
      while (Part < Bytes.size() && Part < 4 && WellFormedLength(Bytes.substr(0, Part + 1)) > 0)
        ++Part;
      Text += '?';
      Bytes.remove_prefix(Part);
      continue;
    }
    char32_t Code = static_cast<unsigned char>(Bytes[0]);
    if (Length > 1) {
      Code &= 0x7Fu >> Length;
      for (std::size_t Index = 1; Index < Length; ++Index)
        Code = (Code << 6) | (static_cast<unsigned char>(Bytes[Index]) & 0x3F);
    }
    // The table read backwards once, so that long inputs cost what their bytes do.
    static const std::map<char32_t, char> ByteOf = [] {
      std::map<char32_t, char> Table{{0x45D, '\xE8'}, {0x40D, '\xC8'}};
      for (int Candidate = 0; Candidate < 256; ++Candidate)
        if (Candidate != 0x98)
          Table[Cp1251Character(static_cast<char>(Candidate))] = static_cast<char>(Candidate);
      return Table;
    }();
    const auto Found = ByteOf.find(Code);
    Text += Found == ByteOf.end() ? '?' : Found->second;
    Bytes.remove_prefix(Length);
  }
  return Text;
}

// Whether the text before the first 0x1A holds an LF that is not the second byte of a CR LF.
bool ReferenceLoneLineFeed(std::string_view Bytes) {
  Bytes = Bytes.substr(0, Bytes.find('\x1A'));
  for (std::size_t Index = 0; Index < Bytes.size(); ++Index)
    if (Bytes[Index] == '\n' && (Index == 0 || Bytes[Index - 1] != '\r')) return true;
  return false;
}

// The decision written out over the whole text: the mark, or the first byte above 0x7F and
// every character of its window checked whole against the ranges of each byte.
bool ReferenceIsUtf8(std::string_view Bytes) {
  Bytes = Bytes.substr(0, Bytes.find('\x1A'));
  if (Bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  std::size_t First = 0;
  while (First < Bytes.size() && static_cast<unsigned char>(Bytes[First]) < 0x80) ++First;
  if (First == Bytes.size()) return false;
  const std::size_t LineEnd = std::min(Bytes.find_first_of("\r\n", First), Bytes.size());
  const bool CutBySize = LineEnd - First >= 256;
  const std::string_view Window = Bytes.substr(First, std::min<std::size_t>(LineEnd - First, 256));
  for (std::size_t Index = 0; Index < Window.size();) {
    const std::size_t Length = WellFormedLength(Window.substr(Index));
    if (Length == 0) return false;
    if (Index + Length > Window.size()) return CutBySize;
    Index += Length;
  }
  return true;
}

// A list in UTF-16: its mark, either way round, and a zero byte among the bytes of its first
// read, before any 0x1A.
bool ReferenceIsUtf16(std::string_view Bytes) {
  const std::string_view Mark = Bytes.substr(0, 2);
  return (Mark == "\xFF\xFE" || Mark == "\xFE\xFF") &&
         Bytes.substr(0, ChunkSize).find('\0') != std::string_view::npos;
}

// A UTF-8 list's text turned into a Windows-1251 list by lines: its mark and 0x1A dropped, each
// line converted and ended with CR LF.
std::string ConvertedToWindows1251(std::string_view Bytes) {
  Bytes = Bytes.substr(0, Bytes.find('\x1A'));
  if (Bytes.substr(0, 3) == "\xEF\xBB\xBF") Bytes.remove_prefix(3);
  std::string Converted;
  for (;;) {
    const std::size_t End = Bytes.find_first_of("\r\n");
    Converted += ReferenceConversion(Bytes.substr(0, End));
    if (End == std::string_view::npos) break;
    Converted += "\r\n";
    Bytes.remove_prefix(End + (Bytes.substr(End, 2) == "\r\n" ? 2 : 1));
  }
  return Converted;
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
    // A UTF-16 list is refused before a line of it is read.
    if (Error.Cause == TInOutCause::Utf16 && ReferenceIsUtf16(Bytes) && List.Count == 0) return;
    std::fprintf(stderr, "load failed: %s\n", Error.what());
    std::abort();
  }
  Check(!ReferenceIsUtf16(Bytes), "a UTF-16 list refused");
  Check(List.Count >= 0 && List.Count <= TWordList::Capacity, "Count within 0..1000");
  // A UTF-8 list gives what its conversion gives as a Windows-1251 list. That is read by the
  // reference, not loaded: Windows-1251 bytes may look like UTF-8 themselves ("\xD0\xB0" is "Р°"),
  // and the loader would then read the conversion as UTF-8 again, where the reference reader
  // reads every list as Windows-1251.
  const bool Utf8 = ReferenceIsUtf8(Bytes);
  const std::vector<std::string> Expected =
      ReferenceEntries(Utf8 ? ConvertedToWindows1251(Bytes) : std::string(Bytes));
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
  // Only a list without entries has a cause, and the load has read all of that list.
  Check(List.LineFeedsAlone == (List.Count == 0 && !Utf8 && ReferenceLoneLineFeed(Bytes)),
        "lone LF as the reference");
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

    // Comments that end in LF alone before the input: one comment line in a Windows-1251 list,
    // many in a UTF-8 one. The input's first byte above 0x7F then lies past the first chunk, so
    // the kind is known only after a read past it, and the file is read again from its start.
    Padded.assign(ChunkSize - IntoInput, ';');
    for (std::size_t Line = 0; Line < Padded.size(); Line += 8) Padded[Line] = '\n';
    Padded.append(Bytes);
    LoadAndCheck(Folder.ListName, Padded);
  }
  return 0;
}
