// The program's options, read before anything of the window starts, and the print mode.
#pragma once

#include <QByteArray>
#include <QString>

#include "runtime/standard_stream.h"
#include "words/words.h"

enum class TCommandAction { Window, Help, Version, Print, Refused };

struct TCommandLine {
  TCommandAction Action = TCommandAction::Window;
  int Count = 0;    // the sentences to print
  QString Refusal;  // the one line that says why the options were refused
};

// Reads the program's own options and passes over Qt's, which the window's application object
// takes; the first option that is neither refuses the whole command line.
TCommandLine ReadCommandLine(int argc, const char* const argv[], TLanguage Language);

// Writes Count sentences from the lists in the working folder to standard output, one a line in
// UTF-8, as the window shows them, with no window; returns the exit status. A list that fails
// writes its box's text to standard error.
int PrintSentences(int Count, TLanguage Language);

// Writes the whole text, or all the bytes, to standard output or error (see WriteStandard);
// gives 0, or the system's code of the write's error.
int WriteAll(TStandardStream Stream, const QString& Text);
int WriteAll(TStandardStream Stream, const QByteArray& Bytes);
