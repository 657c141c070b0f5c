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

struct TChunkFacts {
  bool LoneLineFeed;
  std::size_t FirstHighByte;  // Bytes.size() when there is none
};

// LoneLineFeedIn and FirstHighByte in one pass: both look at every byte until they find theirs,
// so a block looks for both, and once one is found the other goes on alone from there.
TChunkFacts ScanChunk(std::string_view Bytes, bool AfterCarriageReturn) {
  const char* Data = Bytes.data();
  const auto High = [](char Byte) { return (static_cast<unsigned char>(Byte) & 0x80) != 0; };
  if (Bytes.empty()) return {false, 0};
  if (High(Data[0]) || (Data[0] == LineFeed && !AfterCarriageReturn))
    return {LoneLineFeedIn(Bytes, AfterCarriageReturn), FirstHighByte(Bytes)};
  constexpr std::size_t Block = 64;
  std::size_t Index = 1;
  for (; Index + Block <= Bytes.size(); Index += Block) {
    const char* Window = Data + Index;
    const char* Before = Window - 1;
    unsigned char Found = 0;
    for (std::size_t Offset = 0; Offset < Block; ++Offset) {
      const bool Lone = (Window[Offset] == LineFeed) & (Before[Offset] != CarriageReturn);
      Found |=
          (static_cast<unsigned char>(Window[Offset]) & 0x80) | static_cast<unsigned char>(Lone);
    }
    if (Found) break;
  }
  // The byte before Index is neither: each fact is looked for on from there.
  return {LoneLineFeedIn(Bytes.substr(Index - 1),
                         Index > 1 ? Data[Index - 2] == CarriageReturn : AfterCarriageReturn),
          Index + FirstHighByte(Bytes.substr(Index))};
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

// Where the first CR or LF in Bytes is, or Bytes.size(): the end of a UTF-8 line, looked for in
// blocks as above.
std::size_t Utf8LineEndIn(std::string_view Bytes) {
  constexpr std::size_t Block = 64;
  const char* Data = Bytes.data();
  std::size_t Index = 0;
  for (; Index + Block <= Bytes.size(); Index += Block) {
    unsigned char Found = 0;
    for (std::size_t Offset = 0; Offset < Block; ++Offset)
      Found |= (Data[Index + Offset] == CarriageReturn) | (Data[Index + Offset] == LineFeed);
    if (Found) break;
  }
  for (; Index < Bytes.size(); ++Index)
    if (Data[Index] == CarriageReturn || Data[Index] == LineFeed) return Index;
  return Bytes.size();
}

// KeptLineStartIn for a UTF-8 file, where a line starts after every CR and LF: an LF right after
// a CR then starts an empty line, which is skipped all the same.
std::size_t KeptUtf8LineStartIn(std::string_view Bytes, char Mark) {
  const char* Data = Bytes.data();
  const auto KeptLineAt = [&](std::size_t Index) {
    const char Byte = Data[Index];
    const char Before = Data[Index - 1];
    return (Before == CarriageReturn || Before == LineFeed) && Byte != Mark &&
           Byte != CarriageReturn && Byte != LineFeed;
  };
  constexpr std::size_t Block = 64;
  std::size_t Index = 1;
  for (; Index + Block <= Bytes.size(); Index += Block) {
    const char* Window = Data + Index;
    const char* Before = Window - 1;
    unsigned char Found = 0;
    for (std::size_t Offset = 0; Offset < Block; ++Offset) {
      const bool LineStart = (Before[Offset] == CarriageReturn) | (Before[Offset] == LineFeed);
      Found |= LineStart & (Window[Offset] != Mark) & (Window[Offset] != CarriageReturn) &
               (Window[Offset] != LineFeed);
    }
    if (Found) break;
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
  const ssize_t Count = ReadChunk(Descriptor, {Buffer.data(), ChunkSize});
  if (Count < 0) throw InOutErrorFromErrno(errno, Name);
  // The mark is looked for once a chunk, not once a line: what lies past it is never part of a
  // line, so the chunk simply ends there.
  const std::string_view Bytes(Buffer.data(), static_cast<std::size_t>(Count));
  const std::size_t Mark = Bytes.find(EndOfFileMark);
  Position = 0;
  Filled = std::min(Mark, Bytes.size());
  Ended = Count == 0 || Mark != std::string_view::npos;
  ChunkOffset = ReadOffset;
  ReadOffset += static_cast<std::size_t>(Count);
  const bool LoneLineFeedBefore = LoneLineFeed;
  const bool Undecided = Decision.Result() == TUtf8Decision::TResult::Open;
  const std::size_t Read = Filled;
  std::size_t Scanned = 0;   // how far the LF alone has been looked for
  std::size_t First = Read;  // the first byte above 0x7F, when it is in the chunk
  if (Undecided && Decision.Searching()) {
    // The search for the first byte above 0x7F goes with the one for an LF alone.
    const TChunkFacts Facts = LoneLineFeed
                                  ? TChunkFacts{true, FirstHighByte({Buffer.data(), Read})}
                                  : ScanChunk({Buffer.data(), Read}, ChunkEndedWithCarriageReturn);
    LoneLineFeed = Facts.LoneLineFeed;
    Scanned = Read;
    First = Facts.FirstHighByte;
    Decide(First);
  } else if (Undecided) {
    Decide(0);
  }
  // A UTF-8 file has no use for the sign; the rest of a decision's window gets looked at here.
  if (!LoneLineFeed && !Utf8() && Filled > Scanned) {
    const bool AfterCarriageReturn =
        Scanned > 0 ? Buffer[Scanned - 1] == CarriageReturn : ChunkEndedWithCarriageReturn;
    LoneLineFeed = LoneLineFeedIn({Buffer.data() + Scanned, Filled - Scanned}, AfterCarriageReturn);
  }
  if (LoneLineFeed && ReadingEntry) KeptSinceLoneLineFeed = true;
  if (Undecided && LoneLineFeed && !KeptSinceLoneLineFeed) NoteUtf8Lines(std::min(First, Filled));
  if (Filled > 0) {
    ChunkEndedWithCarriageReturn = Buffer[Filled - 1] == CarriageReturn;
    ChunkEndedWithLineEnd = ChunkEndedWithCarriageReturn || Buffer[Filled - 1] == LineFeed;
  }
  if (Undecided && Utf8()) {
    // The lines read so far were read as Windows-1251, which split them at CR alone. When
    // neither reading kept a line since the first LF alone, up to the line of the byte that
    // told, the lines before that line give no entry either way, and the reading goes on from
    // there; else it starts over.
    if (LoneLineFeedBefore) {
      const bool Partly = !KeptSinceLoneLineFeed && !ReadingEntry && Utf8KeptAt >= LastLineStart;
      Rewind(Partly ? LastLineStart : 0);
      return Fill();
    }
    if (Decision.OpenedWithMark()) MarkLeft = 3;
  }
  if (MarkLeft > 0) {
    const std::size_t Dropped = std::min(MarkLeft, Filled);
    Position = Dropped;
    MarkLeft -= Dropped;
    if (Position == Filled) return Fill();
  }
  return Filled > 0;
}

void TTextFile::Decide(std::size_t From) {
  Decision.Take({Buffer.data() + From, Filled - From});
  // A window that runs on past the chunk is read whole now, into the room behind the chunk, so
  // that no byte of the chunk is read before the file is known to be UTF-8 or not.
  while (Decision.Result() == TUtf8Decision::TResult::Open && !Decision.Searching() && !Ended) {
    const std::size_t Room = std::min(Decision.BytesToClose(), Buffer.size() - Filled);
    const ssize_t Count = ReadChunk(Descriptor, {Buffer.data() + Filled, Room});
    if (Count < 0) throw InOutErrorFromErrno(errno, Name);
    const std::string_view More(Buffer.data() + Filled, static_cast<std::size_t>(Count));
    const std::size_t Kept = std::min(More.find(EndOfFileMark), More.size());
    Decision.Take(More.substr(0, Kept));
    Filled += Kept;
    ReadOffset += static_cast<std::size_t>(Count);
    Ended = Count == 0 || Kept < More.size();
  }
  if (Ended) Decision.End();
}

void TTextFile::Rewind(std::size_t Offset) {
  if (::lseek(Descriptor.Get(), static_cast<off_t>(Offset), SEEK_SET) < 0)
    throw InOutErrorFromErrno(errno, Name);
  ReadOffset = Offset;
  Position = 0;
  Filled = 0;
  Ended = false;
  Converter.Reset();
  ++RewindCount;
  if (Offset == 0) ++EntryRewinds;
}

void TTextFile::NoteUtf8Lines(std::size_t End) {
  const std::string_view Bytes(Buffer.data(), End);
  if (Bytes.empty()) return;
  if (Utf8KeptAt == NoOffset) {
    const char Byte = Bytes[0];
    std::size_t Kept =
        ChunkEndedWithLineEnd && Byte != CommentMark && Byte != CarriageReturn && Byte != LineFeed
            ? 0
            : KeptUtf8LineStartIn(Bytes, CommentMark);
    if (Kept != std::string_view::npos) Utf8KeptAt = ChunkOffset + Kept;
  }
  const void* LastCarriageReturn = ::memrchr(Bytes.data(), CarriageReturn, Bytes.size());
  const void* LastLineFeed = ::memrchr(Bytes.data(), LineFeed, Bytes.size());
  const char* LastEnd = static_cast<const char*>(std::max(LastCarriageReturn, LastLineFeed));
  if (LastEnd) LastLineStart = ChunkOffset + static_cast<std::size_t>(LastEnd - Bytes.data()) + 1;
}

std::size_t TTextFile::ReadLine(std::span<char> Kept) {
  ReadingEntry = !Kept.empty();
  if (ReadingEntry && LoneLineFeed) KeptSinceLoneLineFeed = true;
  const std::size_t Stored = ReadWholeLine(Kept);
  ReadingEntry = false;
  return Stored;
}

std::size_t TTextFile::ReadWholeLine(std::span<char> Kept) {
  const unsigned RewindsBefore = RewindCount;
  std::size_t Stored = 0;
  for (;;) {
    if (Position == Filled && !Fill()) return Stored;
    if (RewindCount != RewindsBefore) return 0;
    if (Utf8()) return ReadUtf8Line(Kept, Stored);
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
      if (RewindCount != RewindsBefore) return 0;
      if (Position < Filled && Buffer[Position] == LineFeed) ++Position;
      return Stored;
    }
  }
}

// Goes on with a line from Position, Stored characters of it kept already: the bytes so far were
// ASCII, so they are its characters too.
std::size_t TTextFile::ReadUtf8Line(std::span<char> Kept, std::size_t Stored) {
  const auto Put = [&](char Character) {
    if (Stored < Kept.size()) Kept[Stored++] = Character;
  };
  for (;;) {
    if (Position == Filled && !Fill()) break;
    const std::string_view Rest(Buffer.data() + Position, Filled - Position);
    const std::size_t Length = Utf8LineEndIn(Rest);
    // Past the cut only the line's end is looked for.
    for (std::size_t Index = 0; Index < Length && Stored < Kept.size(); ++Index)
      Converter.Take(static_cast<unsigned char>(Rest[Index]), Put);
    Position += Length;
    if (Length < Rest.size()) {
      ++Position;
      if (Rest[Length] == CarriageReturn) {
        if (Position == Filled) Fill();
        if (Position < Filled && Buffer[Position] == LineFeed) ++Position;
      }
      break;
    }
  }
  Converter.Finish(Put);
  return Stored;
}

void TTextFile::SkipEmptyAndMarkedLines(char Mark) {
  CommentMark = Mark;
  for (;;) {
    if (Position == Filled && !Fill()) return;
    const bool Utf8Lines = Utf8();
    const char First = Buffer[Position];
    if (First != Mark && First != CarriageReturn && !(Utf8Lines && First == LineFeed)) return;
    const std::string_view Rest(Buffer.data() + Position, Filled - Position);
    const std::size_t Kept =
        Utf8Lines ? KeptUtf8LineStartIn(Rest, Mark) : KeptLineStartIn(Rest, Mark);
    if (Kept != std::string_view::npos) {
      Position += Kept;
      return;
    }
    // What follows the last line end of the chunk, and the LF of a CR there, may go on in the
    // next chunk; ReadLine reads across the seam. From that end it reads an empty line and its
    // end; with no end the line opens with Mark and runs past the chunk.
    const char* LastEnd =
        static_cast<const char*>(::memrchr(Rest.data(), CarriageReturn, Rest.size()));
    if (Utf8Lines) {
      const auto* LastLineFeed =
          static_cast<const char*>(::memrchr(Rest.data(), LineFeed, Rest.size()));
      if (LastLineFeed && (!LastEnd || LastLineFeed > LastEnd)) LastEnd = LastLineFeed;
    }
    if (LastEnd) Position = static_cast<std::size_t>(LastEnd - Buffer.data());
    ReadWholeLine({});
  }
}

bool TTextFile::Eof() { return Position == Filled && !Fill(); }

bool TTextFile::Settle() {
  const unsigned RewindsBefore = RewindCount;
  while (Decision.Result() == TUtf8Decision::TResult::Open && LoneLineFeed && !Ended) {
    Position = Filled;
    Fill();
  }
  return RewindCount != RewindsBefore;
}
