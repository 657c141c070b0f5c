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
      struct stat Folder = {};
      if (::stat(Name.substr(0, Slash).c_str(), &Folder) != 0) SystemError = ENOTDIR;
    }
  }
  throw InOutErrorFromErrno(SystemError, Name);
}

// Opens an existing regular file for reading; gives 0, or the errno of what went wrong.
// O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the check after
// it turns away everything that is not a regular file before a single read: a folder, a FIFO
// or a device would fail, block or never end, and none of them is a list.
int OpenRegularFile(const std::string& Name, TFileDescriptor& File) {
  File = TFileDescriptor(::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!File.IsOpen()) return errno;
  struct stat Status = {};
  if (::fstat(File.Get(), &Status) != 0) return errno;
  if (!S_ISREG(Status.st_mode)) return S_ISDIR(Status.st_mode) ? EISDIR : EACCES;
  return 0;
}

// One read, again when a signal broke it off; the count, 0 at the end, or -1 with errno set.
ssize_t ReadChunk(const TFileDescriptor& File, std::span<char> Chunk) {
  ssize_t Count;
  do {
    Count = ::read(File.Get(), Chunk.data(), Chunk.size());
  } while (Count < 0 && errno == EINTR);
  return Count;
}

}  // namespace

TTextFile::TTextFile(std::string_view FileName) : Name(FileName) {
  if (const int Error = OpenRegularFile(Name, Descriptor)) RaiseOpenError(Name, Error);
  ::posix_fadvise(Descriptor.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

TTextFile::~TTextFile() = default;

bool TTextFile::Fill() {
  if (Ended) return false;
  const ssize_t Count = ReadChunk(Descriptor, Buffer);
  if (Count < 0) throw InOutErrorFromErrno(errno, Name);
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

bool HoldsLoneLineFeed(std::string_view FileName) {
  TFileDescriptor File;
  if (OpenRegularFile(std::string(FileName), File) != 0) return false;
  std::array<char, 64 * 1024> Chunk;
  char Previous = '\0';  // carried across chunks, where a CR LF pair may be split
  for (;;) {
    const ssize_t Count = ReadChunk(File, Chunk);
    if (Count <= 0) return false;
    for (const char Byte : std::string_view(Chunk.data(), static_cast<std::size_t>(Count))) {
      // Past the mark nothing is loaded, so nothing there can explain what the list holds.
      if (Byte == EndOfFileMark) return false;
      if (Byte == LineFeed && Previous != CarriageReturn) return true;
      Previous = Byte;
    }
  }
}
