// The character set of the terminal on Windows: UTF-8 always, which the console's writer turns
// into the console's characters and a file or a pipe gets as it is.
#include <clocale>

#include "runtime/terminal_charset.h"

void TakeTheLocale() { std::setlocale(LC_CTYPE, ""); }

TTerminalCharset TerminalCharset() { return TTerminalCharset::Utf8; }

std::string ToTerminalCharset(std::string_view Utf8Text) { return std::string(Utf8Text); }
