// The list file format, the loader's errors and the draw of an entry.
#include "core/word_list.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/in_out_error.h"
#include "runtime/text_file.h"
#include "support/expect_in_out_error.h"
#include "support/test_support.h"

namespace {

struct TFormatCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Entries;
};

std::string Repeat(char Letter, std::size_t Count) { return std::string(Count, Letter); }

// The reader works in chunks: a CR LF pair may straddle two of them.
std::string LongLineEndingAt(std::size_t CarriageReturnAt) {
  return Repeat('x', CarriageReturnAt) + "\r\nb";
}

std::vector<std::string> NumberedLines(int Count) {
  std::vector<std::string> Lines;
  for (int Index = 0; Index < Count; ++Index) Lines.push_back("w" + std::to_string(Index));
  return Lines;
}

std::vector<TFormatCase> FormatCases() {
  const std::vector<std::string> Thousand = NumberedLines(1000);
  return {
      {"crlf_lines", "one\r\ntwo\r\n", {"one", "two"}},
      {"other_marks_are_entries", "#one\r\n//two\r\n", {"#one", "//two"}},
      {"comments_only", ";a\r\n;b\r\n", {}},
      {"semicolon_counts_only_first", ";x\r\n ;x\r\n", {" ;x"}},
      {"spaces_are_kept", "  a  \r\n", {"  a  "}},
      {"line_of_80_cut_at_50",
       Repeat('a', 30) + Repeat('b', 50),
       {Repeat('a', 30) + Repeat('b', 20)}},
      {"last_line_without_end", "a\r\nb", {"a", "b"}},
      {"cr_alone_ends_a_line", "a\rb\r", {"a", "b"}},
      {"lf_alone_stays_in_the_line", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}},
      {"lf_only_file_cut_at_50",
       Repeat('a', 30) + "\n" + Repeat('b', 30) + "\n",
       {Repeat('a', 30) + "\n" + Repeat('b', 19)}},
      {"only_one_lf_goes_with_the_cr", "a\r\n\nb", {"a", "\nb"}},
      {"cr_cr_lf_skips_the_empty_line", "a\r\r\nb", {"a", "b"}},
      {"eof_mark_ends_the_file",
       "a\r\nb\x1A"
       "c\r\nd",
       {"a", "b"}},
      {"eof_mark_after_line_end",
       "a\r\n\x1A"
       "b",
       {"a"}},
      {"eof_mark_first",
       "\x1A"
       "abc",
       {}},
      {"empty_file", "", {}},
      {"blank_last_line_is_skipped", "a\r\n\r\n", {"a"}},
      {"crlf_split_before_chunk_end",
       LongLineEndingAt(TTextFile::ChunkSize - 2),
       {Repeat('x', 50), "b"}},
      {"crlf_split_across_chunks",
       LongLineEndingAt(TTextFile::ChunkSize - 1),
       {Repeat('x', 50), "b"}},
      {"cr_first_in_second_chunk", LongLineEndingAt(TTextFile::ChunkSize), {Repeat('x', 50), "b"}},
      {"line_of_a_mebibyte", Repeat('y', 1 << 20) + "\r\nz", {Repeat('y', 50), "z"}},
      {"thousand_entries_fill_the_list", JoinCrLf(Thousand), Thousand},
      {"lines_past_the_thousandth_dropped", JoinCrLf(NumberedLines(1005)), Thousand},
  };
}

class word_list_format : public testing::TestWithParam<TFormatCase> {};

TEST_P(word_list_format, gives_its_entries) {
  TScratchFolder Folder;
  WriteFile("list.txt", GetParam().Bytes);
  TWordList List;
  LoadWordList("list.txt", List);
  EXPECT_EQ(EntriesOf(List), GetParam().Entries);
}

INSTANTIATE_TEST_SUITE_P(word_list, word_list_format, testing::ValuesIn(FormatCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Skipped lines after an entry, enough of them that the entry is not among the last bytes of the
// file, which are looked at one by one.
std::string Tail(std::string_view Lines) {
  std::string Bytes;
  while (Bytes.size() < 200) Bytes += Lines;
  return Bytes;
}

struct TSkippedRunCase {
  const char* Name;
  std::string Run;    // comments or empty lines, repeated up to the place of After
  std::string After;  // what follows the run, its first byte at that place
  std::vector<std::string> Entries;
  bool LineFeedsAlone;
};

class word_list_skipped_run : public testing::TestWithParam<TSkippedRunCase> {};

// Runs of comments and empty lines are passed over many bytes at a time: a run whose end falls
// at each place around the seam of the first two chunks, and at each place in the blocks on
// either side of it, still ends where the line after it starts.
TEST_P(word_list_skipped_run, ends_at_the_line_after_it) {
  constexpr std::size_t Seam = TTextFile::ChunkSize;
  const std::string& Run = GetParam().Run;
  TScratchFolder Folder;
  TWordList List;
  for (std::size_t End = Seam - 140; End <= Seam + 140; ++End) {
    SCOPED_TRACE("run ends at " + std::to_string(End));
    // Empty lines of a lone CR first, so the repeated run ends right at End.
    std::string Bytes(End % Run.size(), '\r');
    while (Bytes.size() < End) Bytes += Run;
    WriteFile("list.txt", Bytes + GetParam().After);
    LoadWordList("list.txt", List);
    ASSERT_EQ(EntriesOf(List), GetParam().Entries);
    ASSERT_EQ(List.LineFeedsAlone, GetParam().LineFeedsAlone);
  }
}

INSTANTIATE_TEST_SUITE_P(
    word_list, word_list_skipped_run,
    testing::Values(
        TSkippedRunCase{"comments_then_entry", ";c\r\n", "k\r\n" + Tail(";t\r\n"), {"k"}, false},
        TSkippedRunCase{"empty_lines_then_last_line_without_end", "\r\n", "k", {"k"}, false},
        TSkippedRunCase{"lone_crs_then_entry", "\r", "k" + Tail("\r"), {"k"}, false},
        TSkippedRunCase{
            "lf_after_a_lone_cr_ends_that_line", "\r", "\nk" + Tail("\r"), {"k"}, false},
        TSkippedRunCase{
            "lf_after_crlf_opens_an_entry", ";c\r\n", "\nk" + Tail("\r\n"), {"\nk"}, false},
        TSkippedRunCase{"comments_between_empty_lines",
                        ";c\r\n\r\n",
                        ";\r\r\nk\r\n" + Tail(";c\r\n\r\n"),
                        {"k"},
                        false},
        TSkippedRunCase{"comment_longer_than_a_chunk",
                        ";c\r\n",
                        ";" + Repeat('x', 70000) + "\r\nk",
                        {"k"},
                        false},
        TSkippedRunCase{"run_to_the_end_of_the_file", ";c\r\n", ";c", {}, false},
        TSkippedRunCase{"eof_mark_in_the_run",
                        ";c\r\n",
                        ";c\x1A"
                        "k\r\nm\n",
                        {},
                        false},
        // The sign of LF line ends is looked for only while no entry has been read, and it
        // counts only for a list without entries.
        TSkippedRunCase{"lone_lf_in_a_skipped_comment", ";c\r\n", ";\n\r\nk", {"k"}, false},
        TSkippedRunCase{"lone_lf_in_a_comment_after_an_entry",
                        "\r\n",
                        "k\r\n;\n\r\n" + Tail(";c\r\n"),
                        {"k"},
                        false},
        TSkippedRunCase{"lone_lf_after_the_run_of_an_empty_list", ";c\r\n", ";\n\r\n;c", {}, true},
        TSkippedRunCase{"comment_with_lf_after_a_run_of_crs", "\r", "\n;\nx\r\n;c", {}, true},
        TSkippedRunCase{"lf_of_crlf_at_the_run_end_is_no_sign", ";c\r", "\n;c\r\n", {}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(word_list, reload_of_a_shorter_file_draws_only_the_new_entries) {
  TScratchFolder Folder;
  WriteFile("list.txt", JoinCrLf(NumberedLines(10)));
  TWordList List;
  LoadWordList("list.txt", List);
  WriteFile("list.txt", "a\r\nb\r\nc\r\n");
  LoadWordList("list.txt", List);
  EXPECT_EQ(EntriesOf(List), (std::vector<std::string>{"a", "b", "c"}));

  TScriptedDraws Draws({2});
  EXPECT_EQ(PickEntry(List).View(), "c");
  EXPECT_EQ(Draws.Ranges, std::vector<std::int32_t>{3});
}

struct TEmptyPickCase {
  const char* Name;
  std::vector<std::string> EarlierLoad;  // loaded before the empty file, when not empty
};

class word_list_empty_pick : public testing::TestWithParam<TEmptyPickCase> {};

// A list loaded empty keeps its old slots; a draw must never reach them.
TEST_P(word_list_empty_pick, draws_once_and_gives_empty_text) {
  TScratchFolder Folder;
  TWordList List;
  if (!GetParam().EarlierLoad.empty()) {
    WriteFile("list.txt", JoinCrLf(GetParam().EarlierLoad));
    LoadWordList("list.txt", List);
  }
  WriteFile("list.txt", ";comments only\r\n");
  LoadWordList("list.txt", List);
  ASSERT_EQ(List.Count, 0);

  TScriptedDraws Draws({0});
  EXPECT_TRUE(PickEntry(List).View().empty());
  EXPECT_EQ(Draws.Ranges, std::vector<std::int32_t>{0});
}

INSTANTIATE_TEST_SUITE_P(word_list, word_list_empty_pick,
                         testing::Values(TEmptyPickCase{"never_held_entries", {}},
                                         TEmptyPickCase{"held_entries_before", {"old", "older"}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// What a load needs of its process besides the files: root reads every file, and the
// descriptors to run out of are the process's own.
enum class TLimit { None, NoRoot, NoDescriptorLeft };

#ifndef _WIN32
// UBSan checks an object's type through a pipe the first time it meets that type: with no
// descriptor left it would take the error for a broken object, so it meets one beforehand,
// through the same check as the error to come, which reads every part of it.
bool MeetOneError() {
  TWordList Scratch;
  return RaisesInOutError("the load of a missing file", 2, "File not found", "missing.txt",
                          [&] { LoadWordList("missing.txt", Scratch); });
}

bool Impose(TLimit Limit) {
  switch (Limit) {
    case TLimit::None:
      return true;
    case TLimit::NoRoot:
      return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
    case TLimit::NoDescriptorLeft: {
      if (!MeetOneError()) return false;
      // The descriptor an open takes next becomes the first one past the limit.
      const int Next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      rlimit Descriptors{};
      if (Next < 0 || ::close(Next) != 0 || getrlimit(RLIMIT_NOFILE, &Descriptors) != 0)
        return false;
      Descriptors.rlim_cur = static_cast<rlim_t>(Next);
      return setrlimit(RLIMIT_NOFILE, &Descriptors) == 0;
    }
  }
  return false;
}
#endif

struct TErrorCase {
  const char* Name;
  std::string FileName;
  TLimit Limit;
  int ErrorCode;
  const char* Message;
};

void PrintTo(const TErrorCase& Case, std::ostream* Out) { *Out << Case.Name; }

class word_list_error : public testing::TestWithParam<TErrorCase> {};

// Each way a list can't be opened, met for real, gives its number and message and leaves the
// list as it was. The load runs in a child, whose limits end with it.
TEST_P(word_list_error, raises_and_keeps_the_list) {
  TScratchFolder Folder;
  WriteFile("plain.txt", "x\r\n");
  WriteFile("locked.txt", "x\r\n");
  std::filesystem::permissions("locked.txt", std::filesystem::perms::none);
  // A child that gave up root may pass through the folder to meet the locked file itself.
  std::filesystem::permissions(
      Folder.Path, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  for (const auto& [Kind, Name] :
       {std::pair{TSpecialFile::Folder, "folder.txt"}, std::pair{TSpecialFile::Fifo, "fifo.txt"},
        std::pair{TSpecialFile::DevZeroBySymlink, "zero.txt"},
        std::pair{TSpecialFile::SymlinkLoop, "loop.txt"}}) {
    if (GetParam().FileName == Name && SpecialFileMissing(Kind)) {
      GTEST_SKIP() << SpecialFileMissing(Kind);
    }
    if (!SpecialFileMissing(Kind)) {
      ASSERT_TRUE(MakeSpecialFile(Kind, Name));
    }
  }

#ifdef _WIN32
  // Windows's users can't shed a right as root can, nor lower their handles' limit.
  if (GetParam().Limit != TLimit::None) {
    GTEST_SKIP() << "a limit of the process is taken in a child made by fork, which Windows lacks";
  }
  TWordList List;
  SetList(List, {"kept", "too"});
  EXPECT_IN_OUT_ERROR(LoadWordList(GetParam().FileName, List), GetParam().ErrorCode,
                      GetParam().Message, GetParam().FileName);
  EXPECT_EQ(EntriesOf(List), (std::vector<std::string>{"kept", "too"}));
#else
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    TWordList List;
    SetList(List, {"kept", "too"});
    if (Impose(GetParam().Limit)) {
      EXPECT_IN_OUT_ERROR(LoadWordList(GetParam().FileName, List), GetParam().ErrorCode,
                          GetParam().Message, GetParam().FileName);
      EXPECT_EQ(EntriesOf(List), (std::vector<std::string>{"kept", "too"}));
    } else {
      ADD_FAILURE() << "the child could not take its limit";
    }
    std::fflush(stdout);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the child failed as shown above";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    word_list, word_list_error,
    testing::Values(
        TErrorCase{"missing_file", "opred.txt", TLimit::None, 2, "File not found"},
        TErrorCase{"missing_folder", "nowhere/opred.txt", TLimit::None, 3, "Invalid filename"},
        TErrorCase{"file_as_folder", "plain.txt/opred.txt", TLimit::None, 3, "Invalid filename"},
        TErrorCase{"name_too_long", Repeat('n', 300), TLimit::None, 3, "Invalid filename"},
        TErrorCase{"symlink_loop", "loop.txt", TLimit::None, 3, "Invalid filename"},
        TErrorCase{"folder", "folder.txt", TLimit::None, 5, "File access denied"},
        TErrorCase{"fifo_never_blocks", "fifo.txt", TLimit::None, 5, "File access denied"},
        TErrorCase{"device_never_ends", "zero.txt", TLimit::None, 5, "File access denied"},
        TErrorCase{"no_permission", "locked.txt", TLimit::NoRoot, 5, "File access denied"},
        TErrorCase{"too_many_open_files", "plain.txt", TLimit::NoDescriptorLeft, 4,
                   "Too many open files"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(word_list, every_load_closes_its_file) {
  TScratchFolder Folder;
  WriteFile("list.txt", "a\r\nb\r\n");
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::Folder, "folder.txt"));
  // Where there are no FIFOs, the folder stands in the FIFO's place.
  const TSpecialFile Fifo =
      SpecialFileMissing(TSpecialFile::Fifo) ? TSpecialFile::Folder : TSpecialFile::Fifo;
  ASSERT_TRUE(MakeSpecialFile(Fifo, "fifo.txt"));
  TWordList List;
  const int Before = OpenDescriptorCount();
  for (int Round = 0; Round < 50; ++Round) {
    LoadWordList("list.txt", List);
    for (const char* Failing : {"missing.txt", "folder.txt", "fifo.txt"})
      EXPECT_THROW(LoadWordList(Failing, List), EInOutError);
  }
  EXPECT_EQ(OpenDescriptorCount(), Before);
}

}  // namespace
