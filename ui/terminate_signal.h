// SIGTERM taken as a request to close the windows, so the program ends as when the user closes it.
#pragma once

#include <QSocketNotifier>
#include <optional>

// A desktop session that ends, or a service manager that stops the program, sends SIGTERM. Its
// handler only writes to an event descriptor, which the message loop reads: the windows close
// and the program ends with status 0, also from inside a modal box or after a running command.
// Nothing is blocked, so no thread and no program started from here inherits a blocked signal.
class TTerminateSignal {
 public:
  // Takes the signal from here on, before the application object exists: one that comes while
  // the program starts waits in the descriptor.
  TTerminateSignal();
  ~TTerminateSignal();
  TTerminateSignal(const TTerminateSignal&) = delete;
  TTerminateSignal& operator=(const TTerminateSignal&) = delete;

  // Closes every window when the signal comes, or at once if it came already; needs the
  // application object, whose message loop reads the descriptor.
  void CloseWindowsOnSignal();

 private:
  // Left open at the end, for a handler that may still be writing to it; the process's end
  // closes it (and a program started from here never gets it: it is close-on-exec).
  const int Event;
  std::optional<QSocketNotifier> Notifier;
};
