// The program's entry point: the application object, the main form and the message loop.
#include <QApplication>
#include <QTimer>

#include "built_in_icon.h"
#include "form/form1.h"
#include "terminate_signal.h"
#include "widgets/application.h"

int main(int argc, char* argv[]) {
  // Made before the application object and gone after it, so that the signal is taken for as
  // long as Qt runs.
  TTerminateSignal Terminate;
  TApplication Application(argc, argv);
  Terminate.CloseWindowsOnSignal();
  // A Wayland desktop takes the icon from the menu entry that this id names.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rimovar.Rimovar"));
  Application.CreateForm<TForm1>();
  // Handed to the window system once the window is shown, so that reading the pictures never
  // holds the window up; a window manager takes an icon that comes later all the same.
  QTimer::singleShot(0, [] { QApplication::setWindowIcon(BuiltInIcon()); });
  return Application.Run();
}
