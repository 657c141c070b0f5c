// The platform's I/O error made from the system's error numbers.
#include "runtime/in_out_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

struct TErrnoCase {
  const char* Name;
  int SystemError;
  int ErrorCode;
  const char* Message;
};

class in_out_error_from_errno : public testing::TestWithParam<TErrnoCase> {};

// The errors no load here can be made to meet. An errno the platform has no name for keeps its
// number, even where that number means something else on the platform (EIO is 5).
TEST_P(in_out_error_from_errno, maps_to_the_platform_error) {
  const EInOutError Error = InOutErrorFromErrno(GetParam().SystemError, "list.txt");
  EXPECT_EQ(Error.ErrorCode, GetParam().ErrorCode);
  EXPECT_STREQ(Error.what(), GetParam().Message);
  EXPECT_EQ(Error.FileName, "list.txt");
}

INSTANTIATE_TEST_SUITE_P(
    in_out_error, in_out_error_from_errno,
    testing::Values(TErrnoCase{"system_file_table_full", ENFILE, 4, "Too many open files"},
                    TErrnoCase{"not_permitted", EPERM, 5, "File access denied"},
                    TErrnoCase{"read_only_file_system", EROFS, 5, "File access denied"},
                    TErrnoCase{"io_error_keeps_its_number", EIO, EIO, "I/O error 5"},
                    TErrnoCase{"unnamed_error_keeps_its_number", EXDEV, EXDEV, "I/O error 18"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
