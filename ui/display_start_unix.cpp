// The window's start on POSIX: standard error held back in a memory file while Qt looks for a
// display, and one line that says why when none can be had.
#include "display_start.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <utility>

#include "command_line.h"
#include "words/words.h"

namespace {

// Qt's message handler is a plain function that nothing can be handed to, and may run on any
// thread: what it needs is here, the descriptors as lock-free atomics.
std::atomic<int> SavedError{-1};  // the real standard error
std::atomic<int> HeldError{-1};   // what standard error writes to while it is held back
TDisplayRequest Request;          // set before the handler is installed, then only read

// Gives standard error back, and with it what the start wrote, unless PassOn is false.
void GiveBackStandardError(bool PassOn) {
  const int Saved = SavedError.exchange(-1);
  const int Held = HeldError.exchange(-1);
  if (Saved < 0) return;
  ::dup2(Saved, STDERR_FILENO);
  ::close(Saved);
  std::array<char, 4096> Buffer;
  ssize_t Read;
  ::lseek(Held, 0, SEEK_SET);
  while (PassOn && (Read = ::read(Held, Buffer.data(), Buffer.size())) > 0) {
    // What cannot be passed on now has nowhere else to go.
    if (WriteAll(TStandardStream::Error, QByteArray::fromRawData(Buffer.data(), Read)) != 0) break;
  }
  ::close(Held);
}

void OnStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  const QString Line = qFormatLogMessage(Type, Context, Message) + u'\n';
  if (Type != QtFatalMsg) {
    WriteAll(TStandardStream::Error, Line);
    return;
  }
  if (NoDisplayToReach(Request)) {
    GiveBackStandardError(false);
    WriteAll(TStandardStream::Error, NoDisplayWords(LocaleLanguage()));
    ::_exit(1);
  }
  // Qt's own words, which name what went wrong and what there is; Qt aborts once this returns.
  GiveBackStandardError(true);
  WriteAll(TStandardStream::Error, Line);
}

}  // namespace

TDisplayStart::TDisplayStart(TDisplayRequest Asked) {
  Request = std::move(Asked);
  const int Saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int Held = ::memfd_create("rimovar-start", MFD_CLOEXEC);
  // Without either, the start's own messages go out as they come.
  if (Saved < 0 || Held < 0 || ::dup2(Held, STDERR_FILENO) < 0) {
    if (Saved >= 0) ::close(Saved);
    if (Held >= 0) ::close(Held);
  } else {
    SavedError.store(Saved);
    HeldError.store(Held);
  }
  qInstallMessageHandler(&OnStartMessage);
}

void TDisplayStart::Drop() { PassOn = false; }

TDisplayStart::~TDisplayStart() {
  qInstallMessageHandler(nullptr);
  GiveBackStandardError(PassOn);
}
