// The list file format, the loader's errors and the draw of an entry.
#include "core/word_list.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/in_out_error.h"
#include "support/expect_in_out_error.h"
#include "support/test_support.h"

namespace {

struct TFormatCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Entries;
};

std::string Repeat(char Letter, std::size_t Count) { return std::string(Count, Letter); }

// The reader works in chunks of 64 KiB: a CR LF pair may straddle two of them.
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
      {"crlf_split_before_chunk_end", LongLineEndingAt(65534), {Repeat('x', 50), "b"}},
      {"crlf_split_across_chunks", LongLineEndingAt(65535), {Repeat('x', 50), "b"}},
      {"cr_first_in_second_chunk", LongLineEndingAt(65536), {Repeat('x', 50), "b"}},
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

TEST(word_list, pick_from_an_empty_list_draws_once_and_gives_empty_text) {
  TWordList List;
  TScriptedDraws Draws({0});
  EXPECT_TRUE(PickEntry(List).Empty());
  EXPECT_EQ(Draws.Ranges, std::vector<std::int32_t>{0});
}

struct TErrorCase {
  const char* Name;
  const char* FileName;
  int ErrorCode;
  const char* Message;
};

class word_list_error : public testing::TestWithParam<TErrorCase> {};

// Each way a list can't be opened gives its message and leaves the list as it was.
TEST_P(word_list_error, raises_and_keeps_the_list) {
  TScratchFolder Folder;
  WriteFile("plain.txt", "x\r\n");
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::Folder, "folder.txt"));
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::Fifo, "fifo.txt"));
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::DevZeroBySymlink, "zero.txt"));
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::SymlinkLoop, "loop.txt"));

  TWordList List;
  SetList(List, {"kept", "too"});
  EXPECT_IN_OUT_ERROR(LoadWordList(GetParam().FileName, List), GetParam().ErrorCode,
                      GetParam().Message);
  EXPECT_EQ(EntriesOf(List), (std::vector<std::string>{"kept", "too"}));
}

INSTANTIATE_TEST_SUITE_P(
    word_list, word_list_error,
    testing::Values(TErrorCase{"missing_file", "opred.txt", 2, "File not found"},
                    TErrorCase{"missing_folder", "nowhere/opred.txt", 3, "Invalid filename"},
                    TErrorCase{"file_as_folder", "plain.txt/opred.txt", 3, "Invalid filename"},
                    TErrorCase{"symlink_loop", "loop.txt", 3, "Invalid filename"},
                    TErrorCase{"folder", "folder.txt", 5, "File access denied"},
                    TErrorCase{"fifo_never_blocks", "fifo.txt", 5, "File access denied"},
                    TErrorCase{"device_never_ends", "zero.txt", 5, "File access denied"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Root reads every file, so as root the load runs in a child that has given up root.
TEST(word_list, unreadable_file_is_access_denied) {
  TScratchFolder Folder;
  WriteFile("locked.txt", "x\r\n");
  std::filesystem::permissions("locked.txt", std::filesystem::perms::none);
  std::filesystem::permissions(
      Folder.Path, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  const auto Load = [] {
    TWordList List;
    try {
      LoadWordList("locked.txt", List);
    } catch (const EInOutError& Error) {
      return Error.ErrorCode == 5 && std::string_view(Error.what()) == "File access denied";
    }
    return false;
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(Load());
    return;
  }
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    const bool Dropped = setgid(65534) == 0 && setuid(65534) == 0;
    _exit(Dropped && Load() ? 0 : 1);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
}

TEST(word_list, every_load_closes_its_file) {
  TScratchFolder Folder;
  WriteFile("list.txt", "a\r\nb\r\n");
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::Folder, "folder.txt"));
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::Fifo, "fifo.txt"));
  TWordList List;
  const int Before = OpenDescriptorCount();
  for (int Round = 0; Round < 50; ++Round) {
    LoadWordList("list.txt", List);
    for (const char* Failing : {"missing.txt", "folder.txt", "fifo.txt"})
      EXPECT_THROW(LoadWordList(Failing, List), EInOutError);
  }
  EXPECT_EQ(OpenDescriptorCount(), Before);
}

struct TErrnoCase {
  int SystemError;
  int ErrorCode;
  std::string Message;
};

// What the file system can say beyond the cases above; an errno the platform has no name for
// keeps its number, even where that number means something else on the platform (EIO is 5).
TEST(in_out_error, system_errors_map_to_platform_errors) {
  const std::vector<TErrnoCase> Cases{
      {ENOENT, 2, "File not found"},
      {ENOTDIR, 3, "Invalid filename"},
      {ENAMETOOLONG, 3, "Invalid filename"},
      {EMFILE, 4, "Too many open files"},
      {ENFILE, 4, "Too many open files"},
      {EACCES, 5, "File access denied"},
      {EPERM, 5, "File access denied"},
      {EROFS, 5, "File access denied"},
      {EIO, EIO, "I/O error 5"},
      {EXDEV, EXDEV, "I/O error 18"},
  };
  for (const TErrnoCase& Case : Cases) {
    const EInOutError Error = InOutErrorFromErrno(Case.SystemError);
    EXPECT_EQ(Error.ErrorCode, Case.ErrorCode) << Case.Message;
    EXPECT_EQ(Error.what(), Case.Message);
  }
}

}  // namespace
