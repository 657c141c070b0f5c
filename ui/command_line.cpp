// The program's options, read before anything of the window starts.
#include "command_line.h"

#include <QByteArray>
#include <array>
#include <charconv>
#include <string_view>

#include "runtime/terminal_charset.h"
#include "widgets/platform_text.h"

namespace {

// How one of Qt's options takes its value.
enum class TQtValue {
  None,          // none: -reverse
  Next,          // the next argument: -platform xcb
  NextOrEquals,  // the next argument, or what follows "=": -style fusion, -style=fusion
};

struct TQtOption {
  std::string_view Name;  // with one dash, as Qt's documentation spells it
  TQtValue Value;
  bool X11Only;  // taken on X11 alone, where the xcb platform opens the window
};

// The options that Qt 6.4 to 6.11 take from the command line of a program of widgets: those of
// QCoreApplication (-qmljsdebugger), of QGuiApplication and its choice of the platform, of
// QApplication (-stylesheet, -widgetcount, and -qdevel and -qdebug, which it takes and ignores)
// and of the xcb platform. Qt takes each with two dashes as well, and "=" only after the three
// that say so; -sync, an option of Qt 4 on X11, is none of them. An option whose value is missing
// Qt either drops without a word (-platform) or leaves over (-style), so the program refuses it
// itself; what Qt leaves over, such as an option of X11 on another platform, the program refuses
// once Qt has read its own.
constexpr auto QtOptions = std::to_array<TQtOption>({
    {"-platform", TQtValue::Next, false},
    {"-platformpluginpath", TQtValue::Next, false},
    {"-platformtheme", TQtValue::Next, false},
    {"-plugin", TQtValue::Next, false},
    {"-qwindowgeometry", TQtValue::Next, false},
    {"-qwindowicon", TQtValue::Next, false},
    {"-qwindowtitle", TQtValue::Next, false},
    {"-session", TQtValue::Next, false},
    {"-style", TQtValue::NextOrEquals, false},
    {"-stylesheet", TQtValue::NextOrEquals, false},
    {"-qmljsdebugger", TQtValue::NextOrEquals, false},
    {"-reverse", TQtValue::None, false},
    {"-testability", TQtValue::None, false},
    {"-widgetcount", TQtValue::None, false},
    {"-qdevel", TQtValue::None, false},
    {"-qdebug", TQtValue::None, false},
    {"-display", TQtValue::Next, true},
    {"-geometry", TQtValue::Next, true},
    {"-title", TQtValue::Next, true},
    {"-icon", TQtValue::Next, true},
    {"-name", TQtValue::Next, true},
    {"-visual", TQtValue::Next, true},
    {"-nograb", TQtValue::None, true},
    {"-dograb", TQtValue::None, true},
});

// Argument as Qt reads it: one of two leading dashes dropped, split at its first "=", if any.
struct TQtArgument {
  explicit TQtArgument(std::string_view Argument) {
    if (Argument.starts_with("--")) Argument.remove_prefix(1);
    const std::size_t Equals = Argument.find('=');
    Name = Argument.substr(0, Equals);
    HasEquals = Equals != std::string_view::npos;
    if (HasEquals) Value = Argument.substr(Equals + 1);
  }

  // The option of Qt's that it names, or none.
  const TQtOption* Option() const {
    for (const TQtOption& Option : QtOptions)
      if (Option.Name == Name) return &Option;
    return nullptr;
  }

  std::string_view Name;
  bool HasEquals = false;
  std::string_view Value;  // what follows the "="
};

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

TCommandLine Only(TCommandAction Action) {
  TCommandLine Command;
  Command.Action = Action;
  return Command;
}

TCommandLine Refused(QString Refusal) {
  TCommandLine Command = Only(TCommandAction::Refused);
  Command.Refusal = std::move(Refusal);
  return Command;
}

// A seed of digits alone, from 0 to 2^64 - 1, or nothing.
std::optional<std::uint64_t> SeedFrom(std::string_view Text) {
  std::uint64_t Seed = 0;
  const char* const End = Text.data() + Text.size();
  const auto [Stop, Error] = std::from_chars(Text.data(), End, Seed);
  if (Error != std::errc() || Stop != End) return std::nullopt;
  return Seed;
}

}  // namespace

int WriteAll(TStandardStream Stream, const QByteArray& Bytes) {
  return WriteStandard(Stream, {Bytes.constData(), static_cast<std::size_t>(Bytes.size())});
}

int WriteAll(TStandardStream Stream, const QString& Text) {
  return WriteAll(Stream, ToTerminal(Text));
}

QByteArray ToTerminal(const QString& Text) {
  if (TerminalCharset() == TTerminalCharset::Utf8) return Text.toUtf8();
  return QByteArray::fromStdString(ToTerminalCharset(Text.toStdString()));
}

QString FromTerminal(std::string_view Bytes) {
  if (TerminalCharset() == TTerminalCharset::Windows1251) return FromPlatformText(Bytes);
  return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

TCommandLine ReadCommandLine(int argc, const char* const argv[], TLanguage Language) {
  TCommandLine Command;
  QString FirstQtOption;  // for print mode, which opens no window for it
  for (int Index = 1; Index < argc; ++Index) {
    const std::string_view Argument = argv[Index];
    const QString Shown = FromTerminal(Argument);
    if (Argument == "-h" || Argument == "--help") return Only(TCommandAction::Help);
    if (Argument == "--version") return Only(TCommandAction::Version);
    std::string_view Value;
    QString Option = Shown;
    if (Argument == "--seed" || Argument.starts_with("--seed=")) {
      const bool Joined = Argument != "--seed";
      if (!Joined && Index + 1 == argc) return Refused(MissingSeedWords(Language));
      const std::string_view Text =
          Joined ? Argument.substr(Argument.find('=') + 1) : argv[++Index];
      Command.Seed = SeedFrom(Text);
      if (!Command.Seed) return Refused(BadSeedWords(Language, FromTerminal(Text)));
      continue;
    }
    if (Argument == "-p" || Argument == "--print") {
      if (Index + 1 == argc) return Refused(MissingCountWords(Language, Option));
      Value = argv[++Index];
    } else if (Argument.starts_with("--print=")) {
      Option = QStringLiteral("--print");
      Value = Argument.substr(Argument.find('=') + 1);
    } else {
      const TQtArgument Qt(Argument);
      const TQtOption* QtOption = Qt.Option();
      if (QtOption == nullptr || (Qt.HasEquals && QtOption->Value == TQtValue::None))
        return Refused(UnknownOptionWords(Language, Shown));
      if (Qt.HasEquals && QtOption->Value == TQtValue::Next)
        return Refused(ValueAfterEqualsWords(Language, Shown, Shown.section(u'=', 0, 0)));
      if (Qt.HasEquals && Qt.Value.empty()) return Refused(MissingValueWords(Language, Shown));
      if (!Qt.HasEquals && QtOption->Value != TQtValue::None) {
        if (Index + 1 == argc) return Refused(MissingValueWords(Language, Shown));
        ++Index;
        if (QtOption->Name == "-platform") Command.Platform = argv[Index];
        if (QtOption->Name == "-display") Command.XDisplay = argv[Index];
      }
      if (FirstQtOption.isEmpty()) FirstQtOption = Shown;
      continue;
    }
    Command.Count = CountFrom(Value);
    if (Command.Count == 0) return Refused(BadCountWords(Language, FromTerminal(Value)));
    Command.Action = TCommandAction::Print;
  }
  if (Command.Action == TCommandAction::Print && !FirstQtOption.isEmpty())
    return Refused(QtOptionInPrintWords(Language, FirstQtOption));
  // The window reseeds from the clock at every Generate, so a seed would hold for nothing there.
  if (Command.Seed && Command.Action != TCommandAction::Print)
    return Refused(SeedWithoutPrintWords(Language));
  return Command;
}

QString LeftOverWords(std::string_view Argument, const QString& Platform, TLanguage Language) {
  const QString Shown = FromTerminal(Argument);
  const TQtOption* QtOption = TQtArgument(Argument).Option();
  if (QtOption != nullptr && QtOption->X11Only) return X11OptionWords(Language, Shown, Platform);
  // One whose value the one before it took, as in -style -qwindowtitle.
  if (QtOption != nullptr && QtOption->Value != TQtValue::None)
    return MissingValueWords(Language, Shown);
  return UnknownOptionWords(Language, Shown);
}
