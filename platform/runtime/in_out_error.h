// The error a file operation raises: the platform's error number and the message users see.
#pragma once

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
 public:
  EInOutError(int ErrorCode, const std::string& Message)
      : std::runtime_error(Message), ErrorCode(ErrorCode) {}

  // Read-only: the number is the error's identity, set once where it is raised.
  const int ErrorCode;
};

// Turns a system errno into the platform's error: its number and its message.
EInOutError InOutErrorFromErrno(int SystemError);
