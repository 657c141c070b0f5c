// Maps Windows's own error codes onto the platform's file error numbers and messages.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "runtime/in_out_error.h"

namespace {

struct TKnownError {
  DWORD SystemError;
  int ErrorCode;
  const char* Message;
  TInOutCause Cause;
};

// Each under the entry of its errno twin in in_out_error.cpp; any other code keeps its own
// number. A file that another program holds without sharing (after the open's few tries) is
// denied, as a lock is: the user's remedy is the same, closing the program that holds it.
constexpr std::array<TKnownError, 15> KnownErrors{{
    {ERROR_FILE_NOT_FOUND, FileNotFoundCode, "File not found", TInOutCause::NotFound},
    {ERROR_PATH_NOT_FOUND, 3, "Invalid filename", TInOutCause::BadName},  // ENOTDIR
    {ERROR_INVALID_NAME, 3, "Invalid filename", TInOutCause::BadName},
    {ERROR_BAD_PATHNAME, 3, "Invalid filename", TInOutCause::BadName},
    {ERROR_DIRECTORY, 3, "Invalid filename", TInOutCause::BadName},  // ENOTDIR
    {ERROR_INVALID_DRIVE, 3, "Invalid filename", TInOutCause::BadName},
    {ERROR_BAD_NETPATH, 3, "Invalid filename", TInOutCause::BadName},
    {ERROR_FILENAME_EXCED_RANGE, 3, "Invalid filename", TInOutCause::BadName},   // ENAMETOOLONG
    {ERROR_CANT_RESOLVE_FILENAME, 3, "Invalid filename", TInOutCause::BadName},  // ELOOP
    {ERROR_TOO_MANY_OPEN_FILES, 4, "Too many open files", TInOutCause::TooManyFiles},
    {ERROR_ACCESS_DENIED, 5, "File access denied", TInOutCause::Denied},  // EACCES, EISDIR
    {ERROR_SHARING_VIOLATION, 5, "File access denied", TInOutCause::Denied},
    {ERROR_LOCK_VIOLATION, 5, "File access denied", TInOutCause::Denied},
    {ERROR_WRITE_PROTECT, 5, "File access denied", TInOutCause::Denied},       // EROFS
    {ERROR_PRIVILEGE_NOT_HELD, 5, "File access denied", TInOutCause::Denied},  // EPERM
}};

// A file kept online only is fetched by its cloud client (OneDrive, ...) at the open or at a
// read; these are the codes of a fetch that failed, which keep their own number as any other
// code does, told apart for the remedy: the network, the client, or keeping the file on the
// device. A cloud file's corrupt data or metadata is not among them: fetching again is no cure.
constexpr std::array<DWORD, 10> FetchErrors{
    ERROR_CLOUD_FILE_PROVIDER_NOT_RUNNING,   // the client is not running
    ERROR_CLOUD_FILE_PROVIDER_TERMINATED,    // it ended during the fetch
    ERROR_CLOUD_FILE_NETWORK_UNAVAILABLE,    // no network
    ERROR_CLOUD_FILE_AUTHENTICATION_FAILED,  // the user is signed out
    ERROR_CLOUD_FILE_ACCESS_DENIED,          // the user blocked this program's downloads
    ERROR_CLOUD_FILE_REQUEST_TIMEOUT,        // the client took too long
    ERROR_CLOUD_FILE_US_MESSAGE_TIMEOUT,     // or its answer did
    ERROR_CLOUD_FILE_REQUEST_ABORTED,        // the user or the client gave up the fetch
    ERROR_CLOUD_FILE_REQUEST_CANCELED,       // or cancelled it
    ERROR_CLOUD_FILE_UNSUCCESSFUL,           // the client's own failure
};

}  // namespace

EInOutError InOutErrorFromWindowsError(unsigned long SystemError, std::string_view FileName) {
  for (const TKnownError& Known : KnownErrors) {
    if (Known.SystemError == SystemError)
      return {Known.ErrorCode, Known.Message, FileName, Known.Cause};
  }
  const int Code = static_cast<int>(SystemError);
  const bool Fetch = std::ranges::find(FetchErrors, SystemError) != FetchErrors.end();
  return {Code, "I/O error " + std::to_string(Code), FileName,
          Fetch ? TInOutCause::OnlineOnly : TInOutCause::Other};
}
