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
};

// The failures users meet most, under the platform's numbers; any other errno keeps its own
// number, so an EIO (5) is never mistaken for a denied access (also 5).
constexpr std::array<TKnownError, 10> KnownErrors{{
    {ENOENT, 2, "File not found"},
    {ENOTDIR, 3, "Invalid filename"},
    {ENAMETOOLONG, 3, "Invalid filename"},
    {ELOOP, 3, "Invalid filename"},
    {EMFILE, 4, "Too many open files"},
    {ENFILE, 4, "Too many open files"},
    {EACCES, 5, "File access denied"},
    {EPERM, 5, "File access denied"},
    {EISDIR, 5, "File access denied"},
    {EROFS, 5, "File access denied"},
}};

}  // namespace

EInOutError InOutErrorFromErrno(int SystemError, std::string_view FileName) {
  for (const TKnownError& Known : KnownErrors) {
    if (Known.SystemError == SystemError) return {Known.ErrorCode, Known.Message, FileName};
  }
  return {SystemError, "I/O error " + std::to_string(SystemError), FileName};
}
