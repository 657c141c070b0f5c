// Reads list files in chunks, so a line of any length costs one buffer of memory, not its size.
#include "runtime/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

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

// Whether Bytes holds an LF that no CR comes right before; AfterCarriageReturn tells what came
// before the first byte. Every byte is looked at with the one before it in blocks of a fixed
// size, which the compiler makes vector code of, so a list of short CR LF lines, an LF on every
// line, costs no more than one without any LF; a loop that may stop at any byte it would not.
bool LoneLineFeedIn(std::string_view Bytes, bool AfterCarriageReturn) {
  if (Bytes.empty()) return false;
  if (Bytes.front() == LineFeed && !AfterCarriageReturn) return true;
  constexpr std::size_t Block = 64;
  const char* Data = Bytes.data();
  std::size_t Index = 1;
  for (; Index + Block <= Bytes.size(); Index += Block) {
    const char* Window = Data + Index;
    const char* Before = Window - 1;
    unsigned char Found = 0;
    for (std::size_t Offset = 0; Offset < Block; ++Offset)
      Found |= (Window[Offset] == LineFeed) & (Before[Offset] != CarriageReturn);
    if (Found) return true;
  }
  for (; Index < Bytes.size(); ++Index)
    if (Bytes[Index] == LineFeed && Bytes[Index - 1] != CarriageReturn) return true;
  return false;
}

// Where the first line in Bytes that is neither empty nor opens with Mark starts, or npos when
// none starts in Bytes; Bytes begins at the start of a line that is one or the other. A line
// starts after a CR, or after the LF of a CR LF pair, so each byte is looked at with the two
// before it, in blocks of a fixed size as in LoneLineFeedIn: a run of short comments then costs
// about what reading it does, where a loop that stops at every line would cost far more.
std::size_t KeptLineStartIn(std::string_view Bytes, char Mark) {
  const char* Data = Bytes.data();
  const auto KeptLineAt = [&](std::size_t Index) {
    const char Byte = Data[Index];
    const char Before = Data[Index - 1];
    const bool LineStart = (Before == CarriageReturn && Byte != LineFeed) ||
                           (Before == LineFeed && Index >= 2 && Data[Index - 2] == CarriageReturn);
    return LineStart && Byte != Mark && Byte != CarriageReturn;
  };
  if (Bytes.size() >= 2 && KeptLineAt(1)) return 1;
  constexpr std::size_t Block = 64;
  std::size_t Index = 2;
  for (; Index + Block <= Bytes.size(); Index += Block) {
    const char* Window = Data + Index;
    const char* Before = Window - 1;
    const char* Second = Window - 2;
    unsigned char Found = 0;
    for (std::size_t Offset = 0; Offset < Block; ++Offset) {
      const bool LineStart = ((Before[Offset] == CarriageReturn) & (Window[Offset] != LineFeed)) |
                             ((Before[Offset] == LineFeed) & (Second[Offset] == CarriageReturn));
      Found |= LineStart & (Window[Offset] != Mark) & (Window[Offset] != CarriageReturn);
    }
    if (Found) break;  // the loop below finds which byte of the block it is
  }
  for (; Index < Bytes.size(); ++Index)
    if (KeptLineAt(Index)) return Index;
  return std::string_view::npos;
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
  // The mark is looked for once a chunk, not once a line: what lies past it is never part of a
  // line, so the chunk simply ends there.
  const std::string_view Bytes(Buffer.data(), static_cast<std::size_t>(Count));
  const std::size_t Mark = Bytes.find(EndOfFileMark);
  Position = 0;
  Filled = std::min(Mark, Bytes.size());
  Ended = Count == 0 || Mark != std::string_view::npos;
  if (!LoneLineFeed && Filled > 0) {
    LoneLineFeed = LoneLineFeedIn(Bytes.substr(0, Filled), ChunkEndedWithCarriageReturn);
    ChunkEndedWithCarriageReturn = Buffer[Filled - 1] == CarriageReturn;
  }
  return Filled > 0;
}

std::size_t TTextFile::ReadLine(std::span<char> Kept) {
  std::size_t Stored = 0;
  for (;;) {
    if (Position == Filled && !Fill()) return Stored;
    const char* Begin = Buffer.data() + Position;
    const std::size_t Available = Filled - Position;
    const auto* LineEnd = static_cast<const char*>(std::memchr(Begin, CarriageReturn, Available));
    const std::size_t Length = LineEnd ? static_cast<std::size_t>(LineEnd - Begin) : Available;

    const std::size_t Taken = std::min(Length, Kept.size() - Stored);
    std::copy_n(Begin, Taken, Kept.data() + Stored);
    Stored += Taken;
    Position += Length;

    if (LineEnd) {
      ++Position;
      // The LF of a CR LF pair may be the first byte of the next chunk.
      if (Position == Filled) Fill();
      if (Position < Filled && Buffer[Position] == LineFeed) ++Position;
      return Stored;
    }
  }
}

void TTextFile::SkipEmptyAndMarkedLines(char Mark) {
  for (;;) {
    if (Position == Filled && !Fill()) return;
    const char First = Buffer[Position];
    if (First != Mark && First != CarriageReturn) return;
    const std::string_view Rest(Buffer.data() + Position, Filled - Position);
    const std::size_t Kept = KeptLineStartIn(Rest, Mark);
    if (Kept != std::string_view::npos) {
      Position += Kept;
      return;
    }
    // What follows the last CR of the chunk, and the LF of that CR, may go on in the next
    // chunk; ReadLine reads across the seam. From that CR it reads an empty line and its end;
    // with no CR the line opens with Mark and runs past the chunk.
    if (const void* LastEnd = ::memrchr(Rest.data(), CarriageReturn, Rest.size()))
      Position = static_cast<std::size_t>(static_cast<const char*>(LastEnd) - Buffer.data());
    ReadLine({});
  }
}

bool TTextFile::Eof() { return Position == Filled && !Fill(); }

bool HoldsLoneLineFeed(std::string_view FileName) {
  try {
    TTextFile File(FileName);
    while (!File.Eof()) File.ReadLine({});
    return File.LoneLineFeedRead();
  } catch (const EInOutError&) {
    return false;
  }
}
