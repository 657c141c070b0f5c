// The platform's I/O error made from the system's error numbers.
#include "runtime/in_out_error.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <string>

namespace {

// One row of the errno table: an errno value in, and the platform error number and message
// expected out. Name becomes the test's suffix through the naming lambda below.
struct TErrnoCase {
  const char* Name;
  int SystemError;
  // The platform's number, not the errno. EPERM and EROFS both expect 5, while EIO and EXDEV
  // expect their own errno values back.
  int ErrorCode;
  const char* Message;
};

// Each TErrnoCase row runs maps_to_the_platform_error once.
class in_out_error_from_errno : public testing::TestWithParam<TErrnoCase> {};

// The errors no load here can be made to meet. An errno the platform has no name for keeps its
// number, even where that number means something else on the platform (EIO is 5).
TEST_P(in_out_error_from_errno, maps_to_the_platform_error) {
  const EInOutError Error = InOutErrorFromErrno(GetParam().SystemError, "list.txt");
  EXPECT_EQ(Error.ErrorCode, GetParam().ErrorCode);
  // EXPECT_STREQ compares the text; comparing what() as a pointer against a literal would fail
  // even when the words match.
  EXPECT_STREQ(Error.what(), GetParam().Message);
  // The name passed in must come back unchanged, since the error box builds its report from it.
  EXPECT_EQ(Error.FileName, "list.txt");
}

// Every Name must be unique and made of letters, digits and underscores, as googletest requires of
// parameter names.
INSTANTIATE_TEST_SUITE_P(
    in_out_error, in_out_error_from_errno,
    testing::Values(TErrnoCase{"system_file_table_full", ENFILE, 4, "Too many open files"},
                    TErrnoCase{"not_permitted", EPERM, 5, "File access denied"},
                    TErrnoCase{"read_only_file_system", EROFS, 5, "File access denied"},
                    TErrnoCase{"io_error_keeps_its_number", EIO, EIO, "I/O error 5"},
                    TErrnoCase{"unnamed_error_keeps_its_number", EXDEV, EXDEV, "I/O error 18"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

#ifdef _WIN32
// The Windows row also carries the cause, because several codes share one number and only Cause
// tells them apart.
struct TWindowsCase {
  const char* Name;
  unsigned long SystemError;
  int ErrorCode;
  const char* Message;
  // For example, ERROR_PATH_NOT_FOUND and ERROR_INVALID_NAME both give 3 with BadName. The cloud
  // codes keep their own numbers (362, 388, …) but share OnlineOnly.
  TInOutCause Cause;
};

// Built only under _WIN32, where the ERROR_ constants come from windows.h.
class in_out_error_from_windows : public testing::TestWithParam<TWindowsCase> {};

// Each code of Windows's own under the number, message and cause of its POSIX twin, so that a
// list that fails says the same on both systems.
TEST_P(in_out_error_from_windows, maps_as_its_posix_twin) {
  // The Windows code goes in as unsigned long, the width the table gives every SystemError.
  const EInOutError Error = InOutErrorFromWindowsError(GetParam().SystemError, "list.txt");
  EXPECT_EQ(Error.ErrorCode, GetParam().ErrorCode);
  EXPECT_STREQ(Error.what(), GetParam().Message);
  // Cause is checked here but not in the errno test, whose rows carry no cause.
  EXPECT_EQ(Error.Cause, GetParam().Cause);
  EXPECT_EQ(Error.FileName, "list.txt");
}

// The last row expects Other rather than OnlineOnly even though it is a cloud code: a corrupt
// record is not a file waiting to be fetched.
INSTANTIATE_TEST_SUITE_P(
    in_out_error, in_out_error_from_windows,
    testing::Values(TWindowsCase{"file_not_found", ERROR_FILE_NOT_FOUND, 2, "File not found",
                                 TInOutCause::NotFound},
                    TWindowsCase{"path_not_found", ERROR_PATH_NOT_FOUND, 3, "Invalid filename",
                                 TInOutCause::BadName},
                    TWindowsCase{"invalid_name", ERROR_INVALID_NAME, 3, "Invalid filename",
                                 TInOutCause::BadName},
                    TWindowsCase{"name_too_long", ERROR_FILENAME_EXCED_RANGE, 3, "Invalid filename",
                                 TInOutCause::BadName},
                    TWindowsCase{"too_many_open_files", ERROR_TOO_MANY_OPEN_FILES, 4,
                                 "Too many open files", TInOutCause::TooManyFiles},
                    TWindowsCase{"access_denied", ERROR_ACCESS_DENIED, 5, "File access denied",
                                 TInOutCause::Denied},
                    TWindowsCase{"sharing_violation", ERROR_SHARING_VIOLATION, 5,
                                 "File access denied", TInOutCause::Denied},
                    TWindowsCase{"lock_violation", ERROR_LOCK_VIOLATION, 5, "File access denied",
                                 TInOutCause::Denied},
                    TWindowsCase{"write_protected", ERROR_WRITE_PROTECT, 5, "File access denied",
                                 TInOutCause::Denied},
                    TWindowsCase{"crc_error_keeps_its_number", ERROR_CRC, 23, "I/O error 23",
                                 TInOutCause::Other},
                    // A cloud file not fetched keeps its number too.
                    TWindowsCase{"cloud_client_not_running", ERROR_CLOUD_FILE_PROVIDER_NOT_RUNNING,
                                 362, "I/O error 362", TInOutCause::OnlineOnly},
                    TWindowsCase{"cloud_network_unavailable", ERROR_CLOUD_FILE_NETWORK_UNAVAILABLE,
                                 388, "I/O error 388", TInOutCause::OnlineOnly},
                    TWindowsCase{"cloud_downloads_blocked", ERROR_CLOUD_FILE_ACCESS_DENIED, 395,
                                 "I/O error 395", TInOutCause::OnlineOnly},
                    TWindowsCase{"cloud_client_terminated", ERROR_CLOUD_FILE_PROVIDER_TERMINATED,
                                 404, "I/O error 404", TInOutCause::OnlineOnly},
                    TWindowsCase{"cloud_request_timeout", ERROR_CLOUD_FILE_REQUEST_TIMEOUT, 426,
                                 "I/O error 426", TInOutCause::OnlineOnly},
                    TWindowsCase{"cloud_metadata_corrupt_is_no_fetch",
                                 ERROR_CLOUD_FILE_METADATA_CORRUPT, 363, "I/O error 363",
                                 TInOutCause::Other}),
    [](const auto& Info) { return std::string(Info.param.Name); });
#endif

}  // namespace
