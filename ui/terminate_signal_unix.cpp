// SIGTERM on POSIX: its handler, and the notifier that closes the windows on the loop's side.
#include "terminate_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

namespace {

// The handler may run on any thread at any moment; a lock-free atomic is safe to read there.
std::atomic<int> EventDescriptor{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminate(int) {
  // write is async-signal-safe; errno is kept for the code the signal broke into. A counter
  // that is full fails the write harmlessly: a signal is waiting to be read already.
  const int SavedErrno = errno;
  const std::uint64_t One = 1;
  [[maybe_unused]] const ssize_t Written = ::write(EventDescriptor.load(), &One, sizeof One);
  errno = SavedErrno;
}

void SetDisposition(void (*Handler)(int)) {
  struct sigaction Action = {};
  Action.sa_handler = Handler;
  sigemptyset(&Action.sa_mask);
  // A read or a wait that the signal breaks into goes on instead of failing with EINTR.
  Action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &Action, nullptr);
}

}  // namespace

TTerminateSignal::TTerminateSignal() : Event(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // Without the descriptor the signal keeps its default action and ends the program at once.
  if (Event < 0) return;
  EventDescriptor.store(Event);
  SetDisposition(&OnTerminate);
}

TTerminateSignal::~TTerminateSignal() {
  if (Event < 0) return;
  // A signal that comes while the program winds down must not turn its normal end into a
  // killed one. A handler that started before this may still write: the descriptor stays open
  // until the process ends, so the number cannot be taken by another file in the meantime.
  SetDisposition(SIG_IGN);
}

void TTerminateSignal::CloseWindowsOnSignal() {
  if (Event < 0) return;
  Notifier.emplace(Event, QSocketNotifier::Read);
  QObject::connect(&*Notifier, &QSocketNotifier::activated, [Descriptor = Event] {
    std::uint64_t Count;
    [[maybe_unused]] const ssize_t Read = ::read(Descriptor, &Count, sizeof Count);
    QApplication::closeAllWindows();
  });
}
