// Reads list files in chunks, so a line of any length costs one buffer of memory, not its size.
#include "runtime/text_file.h"

#include <algorithm>
#include <cstring>

#include "runtime/byte_scan.h"
#include "runtime/utf8.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFileMark = '\x1A';

// Where the last Byte of Bytes is, or null. glibc's memrchr searches in vectors, which the tail
// of a long skipped line read across chunks gains by; other C libraries lack it.
const char* LastOf(std::string_view Bytes, char Byte) {
#if defined(__GLIBC__)
  return static_cast<const char*>(::memrchr(Bytes.data(), Byte, Bytes.size()));
#else
  const std::size_t At = Bytes.rfind(Byte);
  return At == std::string_view::npos ? nullptr : Bytes.data() + At;
#endif
}

// Where the first line of Bytes that is kept starts at From or after it, or Bytes.size(); Bytes
// opens with a line that is empty or opens with Mark. A line starts after a CR and, in a UTF-8
// file, after an LF; in a Windows-1251 file the LF of a CR LF pair goes with the CR instead. A
// line is kept when it opens with neither Mark nor a line end. In bulk, for the lists of many
// short comments. With LoneLineFeedToo, a Windows-1251 search stops as well at an LF that no CR
// comes right before: one pass over the skipped bytes then looks for both, where a second pass
// for the LF costs the empty lists of many short lines a third of `wc -l`.
RIMOVAR_BLOCK_SEARCH std::size_t KeptLineStartIn(std::string_view Bytes, std::size_t From,
                                                 char Mark, bool Utf8, bool LoneLineFeedToo) {
  if (Utf8)
    return FirstWhere(Bytes, std::max<std::size_t>(From, 1),
                      [Mark](const char* Data, std::size_t Index) {
                        const char Before = Data[Index - 1];
                        const char Byte = Data[Index];
                        return ((Before == CarriageReturn) | (Before == LineFeed)) &
                               (Byte != Mark) & (Byte != CarriageReturn) & (Byte != LineFeed);
                      });
  const TMask Looking = Where(LoneLineFeedToo);
  const auto FoundAt = [Mark, Looking](char BeforeLast, char Before, char Byte) -> TMask {
    const TMask AfterCarriageReturn = Where(Before == CarriageReturn);
    const TMask AtLineFeed = Where(Byte == LineFeed);
    const TMask LineStart = (AfterCarriageReturn & ~AtLineFeed) |
                            (Where(Before == LineFeed) & Where(BeforeLast == CarriageReturn));
    const TMask Skipped = Where(Byte == Mark) | Where(Byte == CarriageReturn);
    return (LineStart & ~Skipped) | (Looking & AtLineFeed & ~AfterCarriageReturn);
  };
  // The first byte of Bytes is no LF, so whether 1 is found needs no byte before it.
  if (From <= 1 && Bytes.size() >= 2 && FoundAt('\0', Bytes[0], Bytes[1])) return 1;
  return FirstWhere(Bytes, std::max<std::size_t>(From, 2),
                    [&FoundAt](const char* Data, std::size_t Index) {
                      return FoundAt(Data[Index - 2], Data[Index - 1], Data[Index]);
                    });
}

// Where a line that starts at Bytes' first byte ends: the first CR, or in a UTF-8 file the first
// CR or LF; Bytes.size() when the line goes on past them.
RIMOVAR_BLOCK_SEARCH std::size_t LineEndIn(std::string_view Bytes, bool Utf8) {
  if (Utf8)
    return FirstWhere(Bytes, 0, [](const char* Data, std::size_t Index) {
      return (Data[Index] == CarriageReturn) | (Data[Index] == LineFeed);
    });
  const void* End = std::memchr(Bytes.data(), CarriageReturn, Bytes.size());
  return End ? static_cast<std::size_t>(static_cast<const char*>(End) - Bytes.data())
             : Bytes.size();
}

// Whether Bytes hold an LF that no CR comes right before; out of the class, for its copies for
// the vectors of each processor are made from this file alone.
RIMOVAR_BLOCK_SEARCH bool HoldsLoneLineFeed(std::string_view Bytes) {
  // Bytes starts a line or goes on with one, so an LF first in it follows no CR. In bulk, for
  // the lists of many short CR LF lines, an LF on every one of them.
  return !Bytes.empty() &&
         (Bytes[0] == LineFeed || FirstWhere(Bytes, 1, [](const char* Data, std::size_t Index) {
                                    return (Data[Index] == LineFeed) &
                                           (Data[Index - 1] != CarriageReturn);
                                  }) < Bytes.size());
}

}  // namespace

TTextFile::TTextFile(std::string_view FileName) : Name(FileName), File(Name), Size(File.Size()) {}

std::size_t TTextFile::ReadAt(std::size_t From) {
  const std::size_t Count = File.Read({Buffer.data() + From, ChunkSize - From});
  // The mark is looked for once a chunk, not once a line: what lies past it is never part of a
  // line, so the chunk simply ends there.
  const std::string_view Bytes(Buffer.data() + From, Count);
  const std::size_t Kept = std::min(Bytes.find(EndOfFileMark), Bytes.size());
  // A read that reaches the size the file had at its open ends it, without one more read to
  // tell: a list is read as it was then. Files that tell no size, as /proc's, read to a read of 0.
  Offset += Count;
  Ended = Count == 0 || Kept < Bytes.size() || (Size > 0 && Offset >= Size);
  Filled = From + Kept;
  return Kept;
}

void TTextFile::Decide() {
  Decided = true;
  TUtf8Decision Decision;
  Decision.Take({Buffer.data(), ReadAt(0)});
  // The first chunk stays while it has room; a read past it lets the file's first bytes go.
  bool ReadOn = false;
  while (Decision.Result() == TUtf8Decision::TResult::Open && !Ended) {
    ReadOn = ReadOn || Filled == ChunkSize;
    const std::size_t From = ReadOn ? 0 : Filled;
    Decision.Take({Buffer.data() + From, ReadAt(From)});
  }
  Decision.End();
  Utf8 = Decision.Result() == TUtf8Decision::TResult::Utf8;
  LookForLoneLineFeed = !Utf8;
  Position = Decision.OpenedWithMark() ? 3 : 0;  // the mark is no text
  // The mark tells by the third byte, so a file read on has none and is read again from 0.
  if (ReadOn) {
    File.Rewind();
    Position = 0;
    Offset = 0;
    Filled = 0;
    Ended = false;
  }
}

bool TTextFile::Fill() {
  if (!Decided) {
    Decide();
    if (Position < Filled) return true;
  }
  if (Ended) return false;
  Position = 0;
  return ReadAt(0) > 0;
}

bool TTextFile::LoneLineFeedIn(std::string_view Bytes) { return HoldsLoneLineFeed(Bytes); }

std::string_view TTextFile::ReadLineAcrossChunks(std::span<char> Kept) {
  if (!Kept.empty()) LookForLoneLineFeed = false;
  TUtf8Converter Converter;
  std::size_t Stored = 0;
  const auto Put = [&](char Character) {
    if (Stored < Kept.size()) Kept[Stored++] = Character;
  };
  while (Position < Filled || Fill()) {
    const std::string_view Rest(Buffer.data() + Position, Filled - Position);
    std::size_t Length = 0;
    if (Utf8) {
      // The characters are converted on the way to the line's end; past the cut only the end is
      // looked for.
      for (; Length < Rest.size() && Stored < Kept.size(); ++Length) {
        const char Byte = Rest[Length];
        if (Byte == CarriageReturn || Byte == LineFeed) break;
        Converter.Take(static_cast<unsigned char>(Byte), Put);
      }
      if (Stored == Kept.size()) Length += LineEndIn(Rest.substr(Length), true);
    } else {
      Length = LineEndIn(Rest, false);
      NoteLoneLineFeed(Rest.substr(0, Length));
      const std::size_t Taken = std::min(Length, Kept.size() - Stored);
      std::copy_n(Rest.data(), Taken, Kept.data() + Stored);
      Stored += Taken;
    }
    Position += Length;
    if (Length < Rest.size()) {
      // One LF right after a CR belongs to its line end, maybe as the next chunk's first byte.
      const bool AtCarriageReturn = Rest[Length] == CarriageReturn;
      ++Position;
      if (AtCarriageReturn && (Position < Filled || Fill()) && Buffer[Position] == LineFeed)
        ++Position;
      break;
    }
  }
  Converter.Finish(Put);
  return {Kept.data(), Stored};
}

void TTextFile::SkipLines(char Mark) {
  while (Position < Filled || Fill()) {
    if (!Skipped(Buffer[Position], Mark)) return;
    const std::string_view Rest(Buffer.data() + Position, Filled - Position);
    const bool LookingForLineFeed = LookForLoneLineFeed && !LoneLineFeed;
    std::size_t Kept = KeptLineStartIn(Rest, 1, Mark, Utf8, LookingForLineFeed);
    // An LF opens a kept line only right after a CR LF; found on any other byte, the LF is alone
    // (one after a lone LF would have been found at that one first).
    if (LookingForLineFeed && Kept < Rest.size() && Rest[Kept] == LineFeed &&
        Rest[Kept - 1] != LineFeed) {
      LoneLineFeed = true;
      Kept = KeptLineStartIn(Rest, Kept + 1, Mark, Utf8, false);
    }
    if (Kept < Rest.size()) {
      Position += Kept;
      return;
    }
    // The chunk's last line, and the LF of a CR that ends the chunk, may go on in the next
    // chunk: read from that line's end, or from its start when it has none here.
    const auto* LastEnd = LastOf(Rest, CarriageReturn);
    if (Utf8) {
      const auto* LastLineFeed = LastOf(Rest, LineFeed);
      if (LastLineFeed && (!LastEnd || LastLineFeed > LastEnd)) LastEnd = LastLineFeed;
    }
    if (LastEnd) Position += static_cast<std::size_t>(LastEnd - Rest.data());
    ReadLineAcrossChunks({});
  }
}
