// The character set of the terminal, the locale's, and text converted into it: the locale of
// LC_CTYPE, LC_MESSAGES, LC_ALL and LANG, as the C library takes it.
#include <langinfo.h>
#include <libintl.h>
#include <strings.h>

#include <clocale>

#include "runtime/terminal_charset.h"
#include "runtime/utf8.h"

void TakeTheLocale() {
  // The character set and the messages alone: nothing of the program reads numbers or dates.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  // strerror's words, in the domain of the C library's own messages.
  ::bind_textdomain_codeset("libc", "UTF-8");
}

TTerminalCharset TerminalCharset() {
  // Asked for once: print mode asks for every line.
  static const TTerminalCharset Charset = [] {
    const char* Name = ::nl_langinfo(CODESET);
    return ::strcasecmp(Name, "CP1251") == 0 || ::strcasecmp(Name, "WINDOWS-1251") == 0
               ? TTerminalCharset::Windows1251
               : TTerminalCharset::Utf8;
  }();
  return Charset;
}

std::string ToTerminalCharset(std::string_view Utf8Text) {
  if (TerminalCharset() == TTerminalCharset::Utf8) return std::string(Utf8Text);
  std::string Converted;
  Converted.reserve(Utf8Text.size());
  TUtf8Converter Converter;
  const auto Out = [&Converted](char Character) { Converted += Character; };
  for (const char Byte : Utf8Text) Converter.Take(static_cast<unsigned char>(Byte), Out);
  Converter.Finish(Out);
  return Converted;
}
