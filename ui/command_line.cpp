// The program's options, read before anything of the window starts.
#include "command_line.h"

#include <QByteArray>
#include <array>
#include <charconv>
#include <string_view>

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
    if (Argument == "--seed" || Argument.starts_with("--seed=")) {
      const bool Joined = Argument != "--seed";
      if (!Joined && Index + 1 == argc) return Refused(MissingSeedWords(Language));
      const std::string_view Text =
          Joined ? Argument.substr(Argument.find('=') + 1) : argv[++Index];
      Command.Seed = SeedFrom(Text);
      if (!Command.Seed)
        return Refused(BadSeedWords(Language, QString::fromLocal8Bit(Text.data(), Text.size())));
      continue;
    }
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
  // The window reseeds from the clock at every Generate, so a seed would hold for nothing there.
  if (Command.Seed && Command.Action != TCommandAction::Print)
    return Refused(SeedWithoutPrintWords(Language));
  return Command;
}
