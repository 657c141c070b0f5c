// The program's options, read before anything of the window starts, and the print mode.
#include "command_line.h"

#include <unistd.h>

#include <QByteArray>
#include <array>
#include <cerrno>
#include <csignal>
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
  // Raised by Append when a write fails, with its errno.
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
    const bool Written = WriteAll(STDOUT_FILENO, Pending);
    Pending.clear();
    if (!Written) throw TWriteFailure{errno};
  }

 private:
  static constexpr qsizetype BatchSize = 64 * 1024;
  QByteArray Pending;
};

}  // namespace

bool WriteAll(int Descriptor, const QByteArray& Bytes) {
  const char* Next = Bytes.constData();
  qsizetype Left = Bytes.size();
  while (Left > 0) {
    const ssize_t Written = ::write(Descriptor, Next, static_cast<std::size_t>(Left));
    if (Written < 0 && errno == EINTR) continue;
    if (Written < 0) return false;
    // A write that takes nothing and names no error would be tried for ever: a fault of the
    // file's device, said as one.
    if (Written == 0) {
      errno = EIO;
      return false;
    }
    Next += Written;
    Left -= Written;
  }
  return true;
}

bool WriteAll(int Descriptor, const QString& Text) { return WriteAll(Descriptor, Text.toUtf8()); }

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
  // A reader that goes away, as head does, fails the write with EPIPE instead of killing the
  // program: the program then ends quietly.
  std::signal(SIGPIPE, SIG_IGN);
  TTerminalLines Lines;
  try {
    GenerateSentences(Count, Lines);
    Lines.Flush();
  } catch (const TTerminalLines::TWriteFailure& Failure) {
    if (Failure.SystemError == EPIPE) return 0;
    WriteAll(STDERR_FILENO, WriteErrorWords(Language, TOutput::Sentences, Failure.SystemError));
    return 1;
  } catch (...) {
    WriteAll(STDERR_FILENO, ErrorWordsForTerminal(std::current_exception()));
    return 1;
  }
  return 0;
}
