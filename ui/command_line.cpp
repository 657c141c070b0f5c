// The program's options, read before anything of the window starts, and the print mode.
#include "command_line.h"

#include <QByteArray>
#include <array>
#include <string_view>

#include "core/commands.h"
#include "form/memo_lines.h"

namespace {

struct TQtOption {
  std::string_view Name;  // with one leading dash, as Qt's documentation spells it
  bool TakesValue;
};

// The options the application object and its platform plugins take for the window; Qt takes
// each also with two dashes. What Qt leaves of them the program refuses once Qt has read them.
constexpr std::array<TQtOption, 22> QtOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-geometry", true},
    {"-qwindowtitle", true},
    {"-title", true},
    {"-qwindowicon", true},
    {"-icon", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-sync", false},
    {"-qmljsdebugger", true},
}};

// Whether Argument is one of Qt's options; one that takes a value in the next argument skips it.
bool IsQtOption(std::string_view Argument, bool& ValueFollows) {
  if (Argument.starts_with("--")) Argument.remove_prefix(1);
  const std::size_t Equals = Argument.find('=');
  const std::string_view Name = Argument.substr(0, Equals);
  for (const TQtOption& Option : QtOptions) {
    if (Option.Name != Name) continue;
    if (Equals != std::string_view::npos) return Option.TakesValue;
    ValueFollows = Option.TakesValue;
    return true;
  }
  return false;
}

// A count of digits alone from 1 to the limit, however many zeros lead, or 0.
int CountFrom(std::string_view Text) {
  int Count = 0;
  for (const char Digit : Text) {
    if (Digit < '0' || Digit > '9') return 0;
    Count = Count * 10 + (Digit - '0');
    if (Count > PrintCountLimit) return 0;
  }
  return Count;
}

TCommandLine Refused(QString Refusal) { return {TCommandAction::Refused, 0, std::move(Refusal)}; }

// The sentences as the terminal gets them: gathered into large writes, for a million lines.
class TTerminalLines final : public TSentenceSink {
 public:
  // Raised by Append when a write fails, with the system's code of the error.
  struct TWriteFailure {
    int SystemError;
  };

  void Append(std::string_view Line) override {
    Pending += SentenceAsShown(Line).toUtf8();
    Pending += '\n';
    if (Pending.size() >= BatchSize) Flush();
  }
  void Clear() override {}

  void Flush() {
    const int Error = WriteAll(TStandardStream::Output, Pending);
    Pending.clear();
    if (Error != 0) throw TWriteFailure{Error};
  }

 private:
  static constexpr qsizetype BatchSize = 64 * 1024;
  QByteArray Pending;
};

}  // namespace

int WriteAll(TStandardStream Stream, const QByteArray& Bytes) {
  return WriteStandard(Stream, {Bytes.constData(), static_cast<std::size_t>(Bytes.size())});
}

int WriteAll(TStandardStream Stream, const QString& Text) {
  return WriteAll(Stream, Text.toUtf8());
}

TCommandLine ReadCommandLine(int argc, const char* const argv[], TLanguage Language) {
  TCommandLine Command;
  for (int Index = 1; Index < argc; ++Index) {
    const std::string_view Argument = argv[Index];
    const QString Shown = QString::fromLocal8Bit(argv[Index]);
    if (Argument == "-h" || Argument == "--help") return {TCommandAction::Help, 0, {}};
    if (Argument == "--version") return {TCommandAction::Version, 0, {}};
    std::string_view Value;
    QString Option = Shown;
    if (Argument == "-p" || Argument == "--print") {
      if (Index + 1 == argc) return Refused(MissingCountWords(Language, Option));
      Value = argv[++Index];
    } else if (Argument.starts_with("--print=")) {
      Option = QStringLiteral("--print");
      Value = Argument.substr(Argument.find('=') + 1);
    } else {
      bool ValueFollows = false;
      if (!IsQtOption(Argument, ValueFollows)) return Refused(UnknownOptionWords(Language, Shown));
      if (ValueFollows) ++Index;  // Qt says itself when the value is missing
      continue;
    }
    Command.Count = CountFrom(Value);
    if (Command.Count == 0)
      return Refused(BadCountWords(Language, QString::fromLocal8Bit(Value.data(), Value.size())));
    Command.Action = TCommandAction::Print;
  }
  return Command;
}

int PrintSentences(int Count, TLanguage Language) {
  // A reader that goes away, as head does, fails the write instead of killing the program: the
  // program then ends quietly.
  KeepWritingWhenTheReaderLeaves();
  TTerminalLines Lines;
  try {
    GenerateSentences(Count, Lines);
    Lines.Flush();
  } catch (const TTerminalLines::TWriteFailure& Failure) {
    if (ReaderWentAway(Failure.SystemError)) return 0;
    WriteAll(TStandardStream::Error, WriteErrorWords(Language, Failure.SystemError));
    return 1;
  } catch (...) {
    WriteAll(TStandardStream::Error, ErrorWordsForTerminal(std::current_exception()));
    return 1;
  }
  return 0;
}
