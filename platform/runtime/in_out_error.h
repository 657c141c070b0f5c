// The error a file operation raises: the platform's error number, the message users see and the
// file it concerns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/file_error.h"

// What kind of failure the system reported, for the program to say in its own words what it
// means: the platform's English message is terse, and one number can stand for two causes.
enum class TInOutCause : std::uint8_t { NotFound, BadName, TooManyFiles, Denied, Other };

// The message follows the number alone and never names the file; FileName does.
class EInOutError : public EFileError {
 public:
  EInOutError(int ErrorCode, const std::string& Message, std::string_view FileName = {},
              TInOutCause Cause = TInOutCause::Other)
      : EFileError(Message, FileName, false), ErrorCode(ErrorCode), Cause(Cause) {}

  // Read-only: the number is the error's identity, set once where it is raised.
  const int ErrorCode;
  const TInOutCause Cause;
};

// The platform's number of a file that is not there.
inline constexpr int FileNotFoundCode = 2;

// Turns a system errno met on the named file into the platform's error: its number, its
// message and its cause.
EInOutError InOutErrorFromErrno(int SystemError, std::string_view FileName = {});

#ifdef _WIN32
// The same from a code of Windows's own (GetLastError), each under the number, message and cause
// of its POSIX twin, so that a list fails alike on both systems.
EInOutError InOutErrorFromWindowsError(unsigned long SystemError, std::string_view FileName = {});
#endif
