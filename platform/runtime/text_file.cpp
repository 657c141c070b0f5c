// Reads list files in chunks, so a line of any length costs one buffer of memory, not its size.
#include "runtime/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "runtime/in_out_error.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFileMark = '\x1A';

// A missing file inside a folder that is missing too is a bad name rather than a missing file.
[[noreturn]] void RaiseOpenError(const std::string& Name, int SystemError) {
  if (SystemError == ENOENT) {
    const std::size_t Slash = Name.rfind('/');
    if (Slash != std::string::npos && Slash > 0) {
      struct stat Folder {};
      if (::stat(Name.substr(0, Slash).c_str(), &Folder) != 0) SystemError = ENOTDIR;
    }
  }
  throw InOutErrorFromErrno(SystemError);
}

}  // namespace

TTextFile::TFileDescriptor& TTextFile::TFileDescriptor::operator=(
    TFileDescriptor&& Other) noexcept {
  if (this != &Other) {
    if (Value >= 0) ::close(Value);
    Value = std::exchange(Other.Value, -1);
  }
  return *this;
}

TTextFile::TFileDescriptor::~TFileDescriptor() {
  if (Value >= 0) ::close(Value);
}

TTextFile::TTextFile(std::string_view FileName) {
  const std::string Name(FileName);
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the check
  // below then turns away everything that is not a regular file before a single read.
  Descriptor.Value = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Descriptor.Value < 0) RaiseOpenError(Name, errno);
  struct stat Status {};
  if (::fstat(Descriptor.Value, &Status) != 0) throw InOutErrorFromErrno(errno);
  // A folder, a FIFO or a device would fail, block or never end: none of them is a list.
  if (!S_ISREG(Status.st_mode))
    throw InOutErrorFromErrno(S_ISDIR(Status.st_mode) ? EISDIR : EACCES);
  ::posix_fadvise(Descriptor.Value, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TTextFile::~TTextFile() = default;

bool TTextFile::Fill() {
  if (Ended) return false;
  ssize_t Count;
  do {
    Count = ::read(Descriptor.Value, Buffer.data(), Buffer.size());
  } while (Count < 0 && errno == EINTR);
  if (Count < 0) throw InOutErrorFromErrno(errno);
  Position = 0;
  Filled = static_cast<std::size_t>(Count);
  Ended = Count == 0;
  return !Ended;
}

std::size_t TTextFile::ReadLine(std::span<char> Kept) {
  std::size_t Stored = 0;
  for (;;) {
    if (Position == Filled && !Fill()) return Stored;
    const char* Begin = Buffer.data() + Position;
    const std::size_t Available = Filled - Position;
    const auto* LineEnd = static_cast<const char*>(std::memchr(Begin, CarriageReturn, Available));
    std::size_t Length = LineEnd ? static_cast<std::size_t>(LineEnd - Begin) : Available;
    const auto* Mark = static_cast<const char*>(std::memchr(Begin, EndOfFileMark, Length));
    if (Mark) Length = static_cast<std::size_t>(Mark - Begin);

    const std::size_t Taken = std::min(Length, Kept.size() - Stored);
    std::copy_n(Begin, Taken, Kept.data() + Stored);
    Stored += Taken;
    Position += Length;

    if (Mark) {
      Ended = true;
      return Stored;
    }
    if (LineEnd) {
      ++Position;
      // The LF of a CR LF pair may be the first byte of the next chunk.
      if (Position == Filled) Fill();
      if (Position < Filled && Buffer[Position] == LineFeed) ++Position;
      return Stored;
    }
  }
}

bool TTextFile::Eof() {
  if (Ended) return true;
  if (Position == Filled && !Fill()) return true;
  if (Buffer[Position] == EndOfFileMark) Ended = true;
  return Ended;
}
