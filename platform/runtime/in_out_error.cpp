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
  std::string_view Meaning;
};

// Windows-1251, like every text of the program.
// "Файлът не е намерен."
constexpr std::string_view NotFound =
    "\xD4\xE0\xE9\xEB\xFA\xF2 \xED\xE5 \xE5 \xED\xE0\xEC\xE5\xF0\xE5\xED.";
// "Неправилно име на файл: пътят до файла не е верен."
constexpr std::string_view BadName =
    "\xCD\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xED\xEE \xE8\xEC\xE5 \xED\xE0 \xF4\xE0\xE9\xEB: "
    "\xEF\xFA\xF2\xFF\xF2 \xE4\xEE \xF4\xE0\xE9\xEB\xE0 \xED\xE5 \xE5 \xE2\xE5\xF0\xE5\xED.";
// "Отворени са твърде много файлове. Затворете някоя програма и опитайте отново."
constexpr std::string_view TooMany =
    "\xCE\xF2\xE2\xEE\xF0\xE5\xED\xE8 \xF1\xE0 \xF2\xE2\xFA\xF0\xE4\xE5 \xEC\xED\xEE\xE3\xEE "
    "\xF4\xE0\xE9\xEB\xEE\xE2\xE5. \xC7\xE0\xF2\xE2\xEE\xF0\xE5\xF2\xE5 \xED\xFF\xEA\xEE\xFF "
    "\xEF\xF0\xEE\xE3\xF0\xE0\xEC\xE0 \xE8 \xEE\xEF\xE8\xF2\xE0\xE9\xF2\xE5 "
    "\xEE\xF2\xED\xEE\xE2\xEE.";
// "Достъпът до файла е отказан: нямате право да го четете или той не е обикновен файл, а
// например папка."
constexpr std::string_view Denied =
    "\xC4\xEE\xF1\xF2\xFA\xEF\xFA\xF2 \xE4\xEE \xF4\xE0\xE9\xEB\xE0 \xE5 \xEE\xF2\xEA\xE0\xE7\xE0"
    "\xED: \xED\xFF\xEC\xE0\xF2\xE5 \xEF\xF0\xE0\xE2\xEE \xE4\xE0 \xE3\xEE \xF7\xE5\xF2\xE5\xF2"
    "\xE5 \xE8\xEB\xE8 \xF2\xEE\xE9 \xED\xE5 \xE5 \xEE\xE1\xE8\xEA\xED\xEE\xE2\xE5\xED "
    "\xF4\xE0\xE9\xEB, \xE0 \xED\xE0\xEF\xF0\xE8\xEC\xE5\xF0 \xEF\xE0\xEF\xEA\xE0.";
// "Грешка при четене на файла: системна грешка номер ", then the number and a full stop.
constexpr std::string_view OtherError =
    "\xC3\xF0\xE5\xF8\xEA\xE0 \xEF\xF0\xE8 \xF7\xE5\xF2\xE5\xED\xE5 \xED\xE0 \xF4\xE0\xE9\xEB"
    "\xE0: \xF1\xE8\xF1\xF2\xE5\xEC\xED\xE0 \xE3\xF0\xE5\xF8\xEA\xE0 \xED\xEE\xEC\xE5\xF0 ";

// The failures users meet most, under the platform's numbers; any other errno keeps its own
// number, so an EIO (5) is never mistaken for a denied access (also 5).
constexpr std::array<TKnownError, 10> KnownErrors{{
    {ENOENT, FileNotFoundCode, "File not found", NotFound},
    {ENOTDIR, 3, "Invalid filename", BadName},
    {ENAMETOOLONG, 3, "Invalid filename", BadName},
    {ELOOP, 3, "Invalid filename", BadName},
    {EMFILE, 4, "Too many open files", TooMany},
    {ENFILE, 4, "Too many open files", TooMany},
    {EACCES, 5, "File access denied", Denied},
    {EPERM, 5, "File access denied", Denied},
    {EISDIR, 5, "File access denied", Denied},
    {EROFS, 5, "File access denied", Denied},
}};

}  // namespace

EInOutError InOutErrorFromErrno(int SystemError, std::string_view FileName) {
  for (const TKnownError& Known : KnownErrors) {
    if (Known.SystemError == SystemError)
      return {Known.ErrorCode, Known.Message, FileName, Known.Meaning};
  }
  const std::string Number = std::to_string(SystemError);
  return {SystemError, "I/O error " + Number, FileName, std::string(OtherError) + Number + '.'};
}
