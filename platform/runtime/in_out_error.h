// The error a file operation raises: the platform's error number, the message users see and the
// file it concerns.
#pragma once

#include <string>
#include <string_view>

#include "runtime/file_error.h"

// The message follows the number alone and never names the file; FileName does. Meaning says in
// Bulgarian, in Windows-1251 like every text of the program, what the English message means.
class EInOutError : public EFileError {
 public:
  EInOutError(int ErrorCode, const std::string& Message, std::string_view FileName = {},
              std::string_view Meaning = {})
      : EFileError(Message, FileName, false), ErrorCode(ErrorCode), Meaning(Meaning) {}

  // Read-only: the number is the error's identity, set once where it is raised.
  const int ErrorCode;
  std::string Meaning;
};

// The platform's number of a file that is not there.
inline constexpr int FileNotFoundCode = 2;

// Turns a system errno met on the named file into the platform's error: its number, its
// message and what the message means.
EInOutError InOutErrorFromErrno(int SystemError, std::string_view FileName = {});
