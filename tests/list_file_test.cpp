// The list's open on each system: names in UTF-8 of any length, files other programs hold open,
// folders refused.
#include "runtime/list_file.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "core/word_list.h"
#include "support/expect_in_out_error.h"
#include "support/test_support.h"

namespace {

// Another program's handle on a list, open for writing as an editor or a spreadsheet keeps it,
// for as long as this lives. Shared, it lets readers in; unshared, it keeps them out.
class TOtherWriter {
 public:
  TOtherWriter(const std::filesystem::path& Name, bool Shared) {
#ifdef _WIN32
    Handle = ::CreateFileW(Name.c_str(), GENERIC_WRITE, Shared ? FILE_SHARE_READ : 0, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Open = Handle != INVALID_HANDLE_VALUE;
#else
    static_cast<void>(Shared);
    Descriptor = ::open(Name.c_str(), O_WRONLY | O_CLOEXEC);
    Open = Descriptor >= 0;
#endif
  }
  ~TOtherWriter() {
#ifdef _WIN32
    if (Open) ::CloseHandle(Handle);
#else
    if (Open) ::close(Descriptor);
#endif
  }
  TOtherWriter(const TOtherWriter&) = delete;
  TOtherWriter& operator=(const TOtherWriter&) = delete;
  bool Open = false;

 private:
#ifdef _WIN32
  HANDLE Handle = INVALID_HANDLE_VALUE;
#else
  int Descriptor = -1;
#endif
};

std::vector<std::string> Loaded(std::string_view Name) {
  TWordList List;
  LoadWordList(Name, List);
  return EntriesOf(List);
}

TEST(list_file, reads_while_another_program_writes_it) {
  TScratchFolder Folder;
  WriteFile("opred.txt", "a\r\nb\r\n");
  const TOtherWriter Editor("opred.txt", true);
  ASSERT_TRUE(Editor.Open);
  EXPECT_EQ(Loaded("opred.txt"), (std::vector<std::string>{"a", "b"}));
}

// The open tries again for a moment, then gives up with the error of a denied access, which
// names the remedy: to close the program that holds the list.
TEST(list_file, a_list_held_unshared_is_denied) {
#ifndef _WIN32
  GTEST_SKIP() << "POSIX files have no share modes: a writer never keeps a reader out";
#endif
  TScratchFolder Folder;
  WriteFile("opred.txt", "a\r\n");
  const TOtherWriter Holder("opred.txt", false);
  ASSERT_TRUE(Holder.Open);
  EXPECT_IN_OUT_ERROR(Loaded("opred.txt"), 5, "File access denied", "opred.txt");
}

// As a user's folders may be named: in a name that goes through UTF-8, and as the working folder.
TEST(list_file, cyrillic_names_open) {
  TScratchFolder Folder;
  std::filesystem::create_directory(std::filesystem::path(u8"Списъци"));
  WriteFile(std::filesystem::path(u8"Списъци/прилагателни.txt"), "нов\r\n");
  EXPECT_EQ(Loaded("Списъци/прилагателни.txt"), (std::vector<std::string>{Cp1251("нов")}));
  EXPECT_IN_OUT_ERROR(Loaded("Списъци/няма.txt"), 2, "File not found", "Списъци/няма.txt");
  std::filesystem::current_path(std::filesystem::path(u8"Списъци"));
  EXPECT_EQ(Loaded("прилагателни.txt"), (std::vector<std::string>{Cp1251("нов")}));
}

// Past Windows's old limit of 260 characters, given whole and from the working folder.
TEST(list_file, a_path_over_260_characters_opens) {
  TScratchFolder Folder;
  std::filesystem::path Deep = std::filesystem::absolute(Folder.Path);
  for (int Level = 0; Level < 6; ++Level) Deep /= std::string(60, static_cast<char>('a' + Level));
  std::filesystem::path Created = Deep;
#ifdef _WIN32
  // The test's own C library makes folders of this length only in the \\?\ form.
  Created = L"\\\\?\\" + Deep.make_preferred().wstring();
#endif
  std::filesystem::create_directories(Created);
  WriteFile(Created / "opred.txt", "a\r\n");
  const std::u8string Name = (Deep / "opred.txt").u8string();
  ASSERT_GT(Name.size(), 300u);
  EXPECT_EQ(Loaded(std::string(Name.begin(), Name.end())), (std::vector<std::string>{"a"}));
}

// Whatever the system calls it, a folder where a list should be is a denied access.
TEST(list_file, a_folder_is_denied) {
  TScratchFolder Folder;
  ASSERT_TRUE(MakeSpecialFile(TSpecialFile::Folder, "opred.txt"));
  EXPECT_IN_OUT_ERROR(Loaded("opred.txt"), 5, "File access denied", "opred.txt");
}

}  // namespace
