// The character set of the terminal, the locale's, and text converted into it.
#pragma once

#include <string>
#include <string_view>

// The sets the program writes in: UTF-8, and its own Windows-1251 under a locale of that set,
// such as glibc's bg_BG. A locale of any other set gets UTF-8, as the C locale does.
enum class TTerminalCharset { Utf8, Windows1251 };

// Takes the environment's locale for the character set and the C library's messages, which it
// then gives in UTF-8, as the program's own texts are, whatever the set; once, first thing.
void TakeTheLocale();

// The locale's character set, once TakeTheLocale has taken it.
TTerminalCharset TerminalCharset();

// UTF-8 text in the terminal's character set: unchanged, or in Windows-1251, where a character
// it lacks becomes "?", as in a list (ѝ and Ѝ become и and И).
std::string ToTerminalCharset(std::string_view Utf8Text);
