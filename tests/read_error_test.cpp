// A read error part-way through a list file, injected where the reader asks the system for bytes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/word_list.h"
#include "runtime/in_out_error.h"
#include "runtime/text_file.h"
#include "support/expect_in_out_error.h"
#include "support/test_support.h"

namespace {

// Which file's reads are counted, and which of them fails; disarmed, every read goes through.
struct TReadFault {
  bool Armed = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  int FailingRead = 0;
  int Reads = 0;
};

TReadFault Fault;

}  // namespace

// This executable's own read comes before the C library's (and before a sanitizer's, which
// RTLD_NEXT then still reaches), so the reader needs no hook of its own for the fault.
extern "C" ssize_t read(int Descriptor, void* Buffer, size_t Size) {
  using TRead = ssize_t (*)(int, void*, size_t);
  static const auto NextRead = reinterpret_cast<TRead>(dlsym(RTLD_NEXT, "read"));
  struct stat Status = {};
  if (Fault.Armed && ::fstat(Descriptor, &Status) == 0 && Status.st_dev == Fault.Device &&
      Status.st_ino == Fault.Inode && ++Fault.Reads == Fault.FailingRead) {
    errno = EIO;
    return -1;
  }
  return NextRead(Descriptor, Buffer, Size);
}

namespace {

// Makes the given read of the named file fail with EIO for as long as it lives.
class TFailingRead {
 public:
  TFailingRead(const char* FileName, int FailingRead) {
    struct stat Status = {};
    if (::stat(FileName, &Status) != 0) throw std::runtime_error("stat");
    Fault = {true, Status.st_dev, Status.st_ino, FailingRead, 0};
  }
  ~TFailingRead() { Fault = {}; }
  TFailingRead(const TFailingRead&) = delete;
  TFailingRead& operator=(const TFailingRead&) = delete;
};

constexpr std::size_t ChunkSize = TTextFile::ChunkSize;  // what the reader asks for at a time

// Lines of 100 bytes, each told apart by its number at the front.
std::vector<std::string> NumberedLongLines(int Count) {
  std::vector<std::string> Lines;
  for (int Index = 0; Index < Count; ++Index) {
    std::string Line = std::to_string(1000 + Index);
    Lines.push_back(Line + std::string(98 - Line.size(), 'x'));
  }
  return Lines;
}

// The entries of the lines that lie whole in the first chunk.
std::vector<std::string> EntriesOfFirstChunk(const std::vector<std::string>& Lines) {
  std::vector<std::string> Entries;
  for (std::size_t Index = 0; Index < ChunkSize / 100; ++Index)
    Entries.push_back(Lines[Index].substr(0, 50));
  return Entries;
}

struct TReadErrorCase {
  const char* Name;
  std::string Bytes;
  int FailingRead;
  std::vector<std::string> Kept;
};

// A full list whose lines, an LF alone among them, don't yet tell whether it is UTF-8: the load
// reads on past the last entry it keeps, until a letter far on tells.
struct TUndecidedFullList {
  std::string Bytes;
  int ReadPastTheEntries;  // the first read after the one that held the last entry
  std::vector<std::string> Kept;
};

TUndecidedFullList UndecidedFullList() {
  TUndecidedFullList List;
  List.Bytes = "a\nb\r\n";
  List.Kept = {"a\nb"};
  for (int Index = 0; Index < 999; ++Index) {
    List.Kept.push_back("w" + std::to_string(Index));
    List.Bytes += List.Kept.back() + "\r\n";
  }
  List.ReadPastTheEntries = static_cast<int>((List.Bytes.size() - 1) / ChunkSize) + 2;
  List.Bytes += ";" + std::string(3 * ChunkSize, 'c') + "\r\n\xD0\xBD\xD0\xBE\xD0\xB2";
  return List;
}

std::vector<TReadErrorCase> ReadErrorCases() {
  const std::vector<std::string> Long = NumberedLongLines(static_cast<int>(ChunkSize / 100) + 50);
  const std::string CrAtChunkEnd = "a\r\n" + std::string(ChunkSize - 4, 'y') + "\r\nz";
  // The first bytes above 0x7F at the end of the first chunk: the read of the rest of the
  // character, before a line of the chunk is stored, decides that the list is UTF-8.
  const std::string LetterAcrossTheSeam =
      "a\r\n;" + std::string(ChunkSize - 7, 'c') + "\r\n\xD0\xBD\xD0\xBE\xD0\xB2\r\n";
  const TUndecidedFullList Undecided = UndecidedFullList();
  return {
      {"first_read", "a\r\nb\r\n", 1, {}},
      {"inside_the_last_line", "a\r\nb\r\nc", 2, {"a", "b"}},
      {"after_the_last_line_end", "a\r\nb\r\n", 2, {"a", "b"}},
      {"second_chunk", JoinCrLf(Long), 2, EntriesOfFirstChunk(Long)},
      {"looking_for_the_lf_after_a_cr", CrAtChunkEnd, 2, {"a"}},
      {"reading_the_rest_of_a_character", LetterAcrossTheSeam, 2, {}},
      {"reading_on_to_the_letter_that_tells", Undecided.Bytes, Undecided.ReadPastTheEntries,
       Undecided.Kept},
  };
}

class word_list_read_error : public testing::TestWithParam<TReadErrorCase> {};

// The error keeps its system number and its message, the entries stored before it stay with
// Count telling how many, and the file is closed.
TEST_P(word_list_read_error, keeps_what_was_stored_and_closes_the_file) {
  TScratchFolder Folder;
  WriteFile("list.txt", GetParam().Bytes);
  TWordList List;
  SetList(List, {"old", "old", "old"});
  const int Before = OpenDescriptorCount();
  {
    TFailingRead Failing("list.txt", GetParam().FailingRead);
    EXPECT_IN_OUT_ERROR(LoadWordList("list.txt", List), 5, "I/O error 5", "list.txt");
  }
  EXPECT_EQ(EntriesOf(List), GetParam().Kept);
  EXPECT_EQ(OpenDescriptorCount(), Before);
}

INSTANTIATE_TEST_SUITE_P(word_list, word_list_read_error, testing::ValuesIn(ReadErrorCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class commands_read_error : public testing::TestWithParam<const char*> {};

// Whichever list fails, Generate stops before its first sentence with the error of that list.
TEST_P(commands_read_error, stops_generate_before_any_sentence) {
  TScratchFolder Folder;
  for (const char* Name : ListFileNames) WriteFile(Name, "a\r\nb\r\nc");
  TLines Output;
  Output.Lines = {"typed"};
  TFailingRead Failing(GetParam(), 2);
  EXPECT_IN_OUT_ERROR(GenerateSentences(5, Output), 5, "I/O error 5", GetParam());
  EXPECT_EQ(Output.Lines, std::vector<std::string>{"typed"});
}

INSTANTIATE_TEST_SUITE_P(commands, commands_read_error, testing::ValuesIn(ListFileNames),
                         [](const auto& Info) {
                           const std::string Name = Info.param;
                           return Name.substr(0, Name.find('.'));
                         });

}  // namespace
