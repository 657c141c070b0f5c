// A read error part-way through a list file, injected where the reader asks the system for bytes.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/word_list.h"
#include "runtime/in_out_error.h"
#include "runtime/text_file.h"
#include "support/expect_in_out_error.h"
#include "support/test_support.h"

#ifndef _WIN32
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

// Every system that has the fault lets the tests run.
#define SKIP_WITHOUT_READ_FAULT() static_cast<void>(0)

#else
namespace {

// Windows's reader asks ReadFile, which no function of this executable can stand in front of.
struct TFailingRead {
  TFailingRead(const char*, int) {}
};

#define SKIP_WITHOUT_READ_FAULT()                                                               \
  GTEST_SKIP() << "the fault stands in for the C library's read, which Windows's reader never " \
                  "calls"
#endif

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

// A comment whose letter tells from the first read that the list is Windows-1251, so that its
// lines are read before any later read.
const std::string Told = ";\xE0\r\n";

// The entries of the lines that lie whole in the first chunk, behind Before.
std::vector<std::string> EntriesOfFirstChunk(const std::vector<std::string>& Lines,
                                             std::size_t Before = 0) {
  std::vector<std::string> Entries;
  for (std::size_t Index = 0; Index < (ChunkSize - Before) / 100; ++Index)
    Entries.push_back(Lines[Index].substr(0, 50));
  return Entries;
}

struct TReadErrorCase {
  const char* Name;
  std::string Bytes;
  int FailingRead;
  std::vector<std::string> Kept;
};

std::vector<TReadErrorCase> ReadErrorCases() {
  const std::vector<std::string> Long = NumberedLongLines(static_cast<int>(ChunkSize / 100) + 50);
  const std::string CrAtChunkEnd = Told + "a\r\n" + std::string(ChunkSize - 8, 'y') + "\r\nz";
  // The first bytes above 0x7F at the end of the first chunk: the read of the rest of the
  // character, before a line of the chunk is stored, decides that the list is UTF-8.
  const std::string LetterAcrossTheSeam =
      "a\r\n;" + std::string(ChunkSize - 7, 'c') + "\r\n\xD0\xBD\xD0\xBE\xD0\xB2\r\n";
  // A UTF-8 letter past the first chunk: the reads up to the end of its line decide, and the
  // file is read again from its start.
  const std::string LetterLate = JoinCrLf(Long) + "\xD0\xBD\r\n";
  const int DecidingReads = static_cast<int>((LetterLate.size() - 2) / ChunkSize) + 1;
  return {
      {"first_read", "a\r\nb\r\n", 1, {}},
      {"inside_the_last_line", Told + "a\r\nb\r\n" + std::string(ChunkSize, 'c'), 2, {"a", "b"}},
      {"second_chunk", Told + JoinCrLf(Long), 2, EntriesOfFirstChunk(Long, Told.size())},
      {"looking_for_the_lf_after_a_cr", CrAtChunkEnd, 2, {"a"}},
      {"deciding_an_ascii_list", "a\r\nb\r\n" + std::string(ChunkSize, 'c'), 2, {}},
      {"reading_the_rest_of_a_character", LetterAcrossTheSeam, 2, {}},
      {"deciding_past_the_first_chunk", LetterLate, DecidingReads, {}},
      {"reading_again_after_the_decision", LetterLate, DecidingReads + 2,
       EntriesOfFirstChunk(Long)},
  };
}

class read_error_load : public testing::TestWithParam<TReadErrorCase> {};

// The error keeps its system number and its message, the entries stored before it stay with
// Count telling how many, and the file is closed.
TEST_P(read_error_load, keeps_what_was_stored_and_closes_the_file) {
  SKIP_WITHOUT_READ_FAULT();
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

INSTANTIATE_TEST_SUITE_P(read_error, read_error_load, testing::ValuesIn(ReadErrorCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A list within one chunk takes one read: the size the file had at its open tells its end, so no
// read of nothing follows, which this one would fail.
TEST(read_error_reads, a_list_within_a_chunk_is_read_once) {
  SKIP_WITHOUT_READ_FAULT();
  TScratchFolder Folder;
  WriteFile("list.txt", "a\r\nb\n");
  TWordList List;
  TFailingRead Failing("list.txt", 2);
  EXPECT_NO_THROW(LoadWordList("list.txt", List));
  EXPECT_EQ(EntriesOf(List), (std::vector<std::string>{"a", "b\n"}));
}

class read_error_generate : public testing::TestWithParam<const char*> {};

// Whichever list fails, Generate stops before its first sentence with the error of that list.
TEST_P(read_error_generate, stops_generate_before_any_sentence) {
  SKIP_WITHOUT_READ_FAULT();
  TScratchFolder Folder;
  for (const char* Name : ListFileNames) WriteFile(Name, "a\r\nb\r\nc");
  TLines Output;
  Output.Lines = {"typed"};
  TFailingRead Failing(GetParam(), 1);
  EXPECT_IN_OUT_ERROR(GenerateSentences(5, Output), 5, "I/O error 5", GetParam());
  EXPECT_EQ(Output.Lines, std::vector<std::string>{"typed"});
}

INSTANTIATE_TEST_SUITE_P(read_error, read_error_generate, testing::ValuesIn(ListFileNames),
                         [](const auto& Info) {
                           const std::string Name = Info.param;
                           return Name.substr(0, Name.find('.'));
                         });

}  // namespace
