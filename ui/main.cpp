// The program's entry point: the application object, the main form and the message loop.
#include <QApplication>
#include <QTimer>

#include "built_in_icon.h"
#include "form/form1.h"
#include "terminate_signal.h"
#include "widgets/application.h"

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

}  // namespace

int main(int argc, char* argv[]) {
  const QString MenuProblem = TakeMenuProblem();
  // Made before the application object and gone after it, so that the signal is taken for as
  // long as Qt runs.
  TTerminateSignal Terminate;
  TApplication Application(argc, argv);
  Terminate.CloseWindowsOnSignal();
  // A list not found is nearly always a start in a folder without the lists.
  Application.SetMissingFileAdvice(QStringLiteral(
      "Програмата чете четирите си списъка с думи от папката, в която е стартирана. Стартирайте "
      "я в папка, в която има файловете opred.txt, skaz.txt, sasht.txt и dopul.txt, или, ако е "
      "инсталирана, от менюто на работния плот: тогава тя работи с вашата лична папка със "
      "списъци."));
  // A Wayland desktop takes the icon from the menu entry that this id names.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rimovar.Rimovar"));
  ShowMessageOver(Application.CreateForm<TForm1>(), MenuProblem);
  // Handed to the window system once the window is shown, so that reading the pictures never
  // holds the window up; a window manager takes an icon that comes later all the same.
  QTimer::singleShot(0, [] { QApplication::setWindowIcon(BuiltInIcon()); });
  return Application.Run();
}
