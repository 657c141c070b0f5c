// The base of the errors that concern one file: they say which file, so the user can be told.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class EFileError : public std::runtime_error {
 public:
  EFileError(const std::string& Message, std::string_view FileName, bool MessageNamesFile)
      : std::runtime_error(Message), FileName(FileName), MessageNamesFile(MessageNamesFile) {}

  // The name as it was opened, a bare one resolved against the working folder; empty when the
  // error was raised without it.
  std::string FileName;
  // Whether the message itself already says which file it is.
  bool MessageNamesFile;
};
