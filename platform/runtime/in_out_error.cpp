// Maps this system's errno values onto the platform's file error numbers and messages.
#include "runtime/in_out_error.h"

#include <array>
#include <cerrno>
#include <string>

namespace {

struct TKnownError {
  int SystemError;
  int ErrorCode;
  const char* Message;
  TInOutCause Cause;
};

// The failures users meet most, under the platform's numbers; any other errno keeps its own
// number. So an EIO carries 5, as a denied access does: its message ("I/O error 5") and its cause
// tell it apart, and what the program says of an error goes by the cause, never by the number.
constexpr std::array<TKnownError, 10> KnownErrors{{
    {ENOENT, FileNotFoundCode, "File not found", TInOutCause::NotFound},
    {ENOTDIR, 3, "Invalid filename", TInOutCause::BadName},
    {ENAMETOOLONG, 3, "Invalid filename", TInOutCause::BadName},
    {ELOOP, 3, "Invalid filename", TInOutCause::BadName},
    {EMFILE, 4, "Too many open files", TInOutCause::TooManyFiles},
    {ENFILE, 4, "Too many open files", TInOutCause::TooManyFiles},
    {EACCES, 5, "File access denied", TInOutCause::Denied},
    {EPERM, 5, "File access denied", TInOutCause::Denied},
    {EISDIR, 5, "File access denied", TInOutCause::Denied},
    {EROFS, 5, "File access denied", TInOutCause::Denied},
}};

}  // namespace

EInOutError InOutErrorFromErrno(int SystemError, std::string_view FileName) {
  for (const TKnownError& Known : KnownErrors) {
    if (Known.SystemError == SystemError)
      return {Known.ErrorCode, Known.Message, FileName, Known.Cause};
  }
  return {SystemError, "I/O error " + std::to_string(SystemError), FileName, TInOutCause::Other};
}

EInOutError InOutErrorOfList(TInOutCause Cause, std::string_view FileName) {
  const int ErrorCode = Cause == TInOutCause::Utf16 ? 1113 : 223;
  return {ErrorCode, "I/O error " + std::to_string(ErrorCode), FileName, Cause};
}
