// The program's options, read before anything of the window starts.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "runtime/standard_stream.h"
#include "words/words.h"

enum class TCommandAction { Window, Help, Version, Print, Refused };

struct TCommandLine {
  TCommandAction Action = TCommandAction::Window;
  int Count = 0;    // the sentences to print
  QString Refusal;  // the one line that says why the options were refused
  // --seed's, for the sentences to print
  std::optional<std::uint64_t> Seed = std::nullopt;
};

// Reads the program's own options and passes over Qt's, which the window's application object
// takes; the first option that is neither refuses the whole command line.
TCommandLine ReadCommandLine(int argc, const char* const argv[], TLanguage Language);

// Writes the whole text, or all the bytes, to standard output or error (see WriteStandard);
// gives 0, or the system's code of the write's error.
int WriteAll(TStandardStream Stream, const QString& Text);
int WriteAll(TStandardStream Stream, const QByteArray& Bytes);
