// The program's options, read before anything of the window starts.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/standard_stream.h"
#include "words/words.h"

enum class TCommandAction { Window, Help, Version, Print, Refused };

struct TCommandLine {
  TCommandAction Action = TCommandAction::Window;
  int Count = 0;    // the sentences to print
  QString Refusal;  // the one line that says why the options were refused
  // For the window: the values of the last -platform and -display given, if any.
  std::string Platform;
  std::string XDisplay;
  // --seed's, for the sentences to print
  std::optional<std::uint64_t> Seed = std::nullopt;
};

// Reads the program's own options and passes over Qt's, which the window's application object
// takes; the first option that is neither, or one of Qt's without its value, refuses the whole
// command line, and so does any of Qt's in print mode, which opens no window.
TCommandLine ReadCommandLine(int argc, const char* const argv[], TLanguage Language);

// The one line that refuses Argument, the first of what Qt left over of the command line, once
// the window's platform, Platform, has been chosen.
QString LeftOverWords(std::string_view Argument, const QString& Platform, TLanguage Language);

// Text in the terminal's character set (see TerminalCharset), and the terminal's bytes, such as
// an argument, as text.
QByteArray ToTerminal(const QString& Text);
QString FromTerminal(std::string_view Bytes);

// Writes the whole text, in the terminal's character set, or all the bytes, to standard output or
// error (see WriteStandard); gives 0, or the system's code of the write's error.
int WriteAll(TStandardStream Stream, const QString& Text);
int WriteAll(TStandardStream Stream, const QByteArray& Bytes);
