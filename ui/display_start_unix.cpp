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

#include "command_line.h"
#include "words/words.h"

namespace {

// The real standard error, for Qt's message handler, a plain function that nothing can be
// handed to; a lock-free atomic, as the handler may run on any thread.
std::atomic<int> SavedError{-1};

void OnStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Type != QtFatalMsg) {
    WriteAll(TStandardStream::Error, qFormatLogMessage(Type, Context, Message) + u'\n');
    return;
  }
  ::dup2(SavedError.load(), STDERR_FILENO);
  WriteAll(TStandardStream::Error, NoDisplayWords(LocaleLanguage()));
  ::_exit(1);
}

}  // namespace

TDisplayStart::TDisplayStart() {
  const int Saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  Held = ::memfd_create("rimovar-start", MFD_CLOEXEC);
  // Without either, the start's own messages go out as they come.
  if (Saved < 0 || Held < 0 || ::dup2(Held, STDERR_FILENO) < 0) {
    if (Saved >= 0) ::close(Saved);
    if (Held >= 0) ::close(Held);
    Held = -1;
  } else {
    SavedError.store(Saved);
  }
  qInstallMessageHandler(&OnStartMessage);
}

void TDisplayStart::Drop() { PassOn = false; }

TDisplayStart::~TDisplayStart() {
  qInstallMessageHandler(nullptr);
  if (Held < 0) return;
  const int Saved = SavedError.exchange(-1);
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
