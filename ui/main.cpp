// The program's entry point: the application object, the main form and the message loop.
#include <sys/signalfd.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

#include "built_in_icon.h"
#include "form/form1.h"
#include "runtime/file_descriptor.h"
#include "widgets/application.h"

namespace {

// A desktop session that ends, or a service manager that stops the program, sends SIGTERM; it is
// taken from a descriptor instead of ending the process at once, so that the windows close and
// the message loop ends as when the user closes the form. The signal is blocked before Qt starts
// its threads, which inherit the mask, and only once its descriptor exists.
class TTerminateSignal {
 public:
  TTerminateSignal() {
    sigemptyset(&Signals);
    sigaddset(&Signals, SIGTERM);
    Descriptor = TFileDescriptor(signalfd(-1, &Signals, SFD_CLOEXEC | SFD_NONBLOCK));
    if (Descriptor.IsOpen()) pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
  }
  // The signal stays blocked once the descriptor is closed: one that comes while the program
  // winds down must not turn its normal end into a killed one.

  // Closes every window when the signal comes, for as long as Notifier lives.
  void CloseWindowsOnSignal(QSocketNotifier& Notifier) const {
    QObject::connect(&Notifier, &QSocketNotifier::activated, [Descriptor = Descriptor.Get()] {
      signalfd_siginfo Info;
      while (read(Descriptor, &Info, sizeof Info) == sizeof Info) {
      }
      QApplication::closeAllWindows();
    });
  }
  int Handle() const { return Descriptor.Get(); }

 private:
  sigset_t Signals;
  TFileDescriptor Descriptor;
};

}  // namespace

int main(int argc, char* argv[]) {
  TTerminateSignal Terminate;
  TApplication Application(argc, argv);
  // A Wayland desktop takes the icon from the menu entry that this id names.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rimovar.Rimovar"));
  QApplication::setWindowIcon(BuiltInIcon());
  Application.CreateForm<TForm1>();
  if (Terminate.Handle() < 0) return Application.Run();
  QSocketNotifier Notifier(Terminate.Handle(), QSocketNotifier::Read);
  Terminate.CloseWindowsOnSignal(Notifier);
  return Application.Run();
}
