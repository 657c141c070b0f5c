// The program's entry point: the options, then the application object, the main form and the
// message loop; or, in print mode, sentences written to the terminal with no window at all.
#include <QApplication>
#include <QTimer>
#include <optional>

#include "built_in_icon.h"
#include "command_line.h"
#include "display_start.h"
#include "form/form1.h"
#include "print_mode.h"
#include "terminate_signal.h"
#include "widgets/application.h"
#include "words/words.h"

namespace {

// The menu's launcher, rimovar-menu, names in this variable why it could not make or fill the
// user's list folder, as plain text. It is the one thing the program is ever told from outside,
// and only the launcher tells it: the window shows it in a box once it is up.
constexpr const char* MenuProblemVariable = "RIMOVAR_MENU_PROBLEM";

// Taken out of the environment as soon as it is read, so that nothing the program starts
// inherits it.
QString TakeMenuProblem() {
  const QString Problem = qEnvironmentVariable(MenuProblemVariable);
  qunsetenv(MenuProblemVariable);
  return Problem;
}

int RunWindow(int argc, char* argv[], TLanguage Language) {
  const QString MenuProblem = TakeMenuProblem();
  // Made before the application object and gone after it, so that the signal is taken for as
  // long as Qt runs.
  TTerminateSignal Terminate;
  std::optional<TDisplayStart> Start(std::in_place);
  TApplication Application(argc, argv);
  // Qt has taken its own options out: anything left is no option of the program's, and its
  // one line is all that is said, whatever Qt warned of on the way.
  if (argc > 1) {
    Start->Drop();
    Start.reset();
    WriteAll(TStandardStream::Error, UnknownOptionWords(Language, QString::fromLocal8Bit(argv[1])));
    return 2;
  }
  Start.reset();
  Terminate.CloseWindowsOnSignal();
  // A Wayland desktop takes the icon from the menu entry that this id names.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rimovar.Rimovar"));
  ShowMessageOver(Application.CreateForm<TForm1>(), MenuProblem);
  // Handed to the window system once the window is shown, so that reading the pictures never
  // holds the window up; a window manager takes an icon that comes later all the same.
  QTimer::singleShot(0, [] { QApplication::setWindowIcon(BuiltInIcon()); });
  return Application.Run();
}

// Writes the help or the version; a write that fails says why, as print mode does.
int WriteOut(const QString& Text, TLanguage Language) {
  const int Error = WriteAll(TStandardStream::Output, Text);
  if (Error == 0) return 0;
  WriteAll(TStandardStream::Error, WriteErrorWords(Language, Error));
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const TLanguage Language = LocaleLanguage();
  const TCommandLine Command = ReadCommandLine(argc, argv, Language);
  switch (Command.Action) {
    case TCommandAction::Help:
      return WriteOut(UsageWords(Language), Language);
    case TCommandAction::Version:
      return WriteOut(VersionWords(), Language);
    case TCommandAction::Refused:
      WriteAll(TStandardStream::Error, Command.Refusal);
      return 2;
    case TCommandAction::Print:
      return PrintSentences(Command.Count, Command.Seed, Language);
    case TCommandAction::Window:
      break;
  }
  return RunWindow(argc, argv, Language);
}
