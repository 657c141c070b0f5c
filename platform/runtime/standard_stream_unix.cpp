// Standard output and standard error on POSIX: descriptors 1 and 2.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "runtime/standard_stream.h"

int WriteStandard(TStandardStream Stream, std::string_view Utf8Text) {
  const int Descriptor = Stream == TStandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  while (!Utf8Text.empty()) {
    const ssize_t Written = ::write(Descriptor, Utf8Text.data(), Utf8Text.size());
    if (Written < 0 && errno == EINTR) continue;
    if (Written < 0) return errno;
    Utf8Text.remove_prefix(static_cast<std::size_t>(Written));
  }
  return 0;
}

bool ReaderWentAway(int SystemError) { return SystemError == EPIPE; }

std::string SystemErrorText(int SystemError) { return std::strerror(SystemError); }

// The write then fails with EPIPE instead of SIGPIPE killing the program.
void KeepWritingWhenTheReaderLeaves() { std::signal(SIGPIPE, SIG_IGN); }
