// The program's entry point: the application object, the main form and the message loop.
#include <QGuiApplication>

#include "form/form1.h"
#include "widgets/application.h"

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  // Lets a Wayland desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rimovar.Rimovar"));
  Application.CreateForm<TForm1>();
  return Application.Run();
}
