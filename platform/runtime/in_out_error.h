// The error a file operation raises: the platform's error number, the message users see and the
// file it concerns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/file_error.h"

// What kind of failure the system reported, for the program to say in its own words what it
// means: the platform's English message is terse, and one number can stand for two causes.
// Endless and Utf16 are the reader's own refusals of a list's bytes, which no system reports.
enum class TInOutCause : std::uint8_t {
  NotFound,
  BadName,
  TooManyFiles,
  Denied,
  OnlineOnly,  // a file a cloud client such as OneDrive keeps online only, and could not fetch
  Endless,     // a file that told no size and went on past any list
  Utf16,       // a list saved in UTF-16, as Notepad's "Unicode"
  Other
};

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

// The error of one of the reader's own refusals, Endless or Utf16, under the platform's number
// for such a failure, the same on every system: 223, a file too large, and 1113, text with no
// mapping to the code page. No errno reaches either, so neither is taken for another failure.
EInOutError InOutErrorOfList(TInOutCause Cause, std::string_view FileName);

#ifdef _WIN32
// The same from a code of Windows's own (GetLastError), each under the number, message and cause
// of its POSIX twin, so that a list fails alike on both systems. The cloud files' failures to
// fetch a file kept online only have no twin: they keep their own number, as OnlineOnly.
EInOutError InOutErrorFromWindowsError(unsigned long SystemError, std::string_view FileName = {});
#endif
