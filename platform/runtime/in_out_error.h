// The error a file operation raises: the platform's error number, the message users see and the
// file it concerns.
#pragma once

#include <string>
#include <string_view>

#include "runtime/file_error.h"

// The message follows the number alone and never names the file; FileName does.
class EInOutError : public EFileError {
 public:
  EInOutError(int ErrorCode, const std::string& Message, std::string_view FileName = {})
      : EFileError(Message, FileName, false), ErrorCode(ErrorCode) {}

  // Read-only: the number is the error's identity, set once where it is raised.
  const int ErrorCode;
};

// Turns a system errno met on the named file into the platform's error: its number and its
// message.
EInOutError InOutErrorFromErrno(int SystemError, std::string_view FileName = {});
