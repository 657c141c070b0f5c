// The list file's descriptor as the reader holds it.
#include "runtime/text_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/test_support.h"

namespace {

// The open may not wait for a FIFO's writer, but the reads of a regular file must wait for its
// bytes: a file system that honours the flag would answer them with EAGAIN.
TEST(text_file, reads_of_a_regular_file_wait_for_their_bytes) {
#ifdef _WIN32
  GTEST_SKIP() << "a descriptor's flags are POSIX's; a Windows handle reads as opened";
#else
  TScratchFolder Folder;
  WriteFile("list.txt", "a\r\n");
  // An open takes the lowest free number.
  const int Next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(Next, 0);
  ASSERT_EQ(::close(Next), 0);
  TTextFile File("list.txt");
  struct stat Opened = {}, List = {};
  ASSERT_EQ(::fstat(Next, &Opened), 0);
  ASSERT_EQ(::stat("list.txt", &List), 0);
  ASSERT_EQ(Opened.st_ino, List.st_ino) << "the descriptor is not the list's";
  const int Flags = ::fcntl(Next, F_GETFL);
  ASSERT_GE(Flags, 0);
  EXPECT_EQ(Flags & O_NONBLOCK, 0);
  EXPECT_EQ(Flags & O_ACCMODE, O_RDONLY);
#endif
}

}  // namespace
