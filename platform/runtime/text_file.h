// A text file read line by line under the rules of the program's list files.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "runtime/list_file.h"

// The fuzz build reads in small chunks, so that short inputs already cross the seams between reads.
#ifndef RIMOVAR_TEXT_FILE_CHUNK
#define RIMOVAR_TEXT_FILE_CHUNK (64 * 1024)
#endif

// A list file of either kind, which its first read tells (see TUtf8Decision), reading on only
// when its first byte above 0x7F or the end of that byte's window lies past the first chunk, or
// when it has none; past the first chunk the file is then read again from its start.
// - Windows-1251: a line ends at CR, and one LF right after the CR belongs to that line end; an
//   LF alone is ordinary text.
// - UTF-8: the byte-order mark is dropped, LF ends a line as CR and CR LF do, and each character
//   gives one Windows-1251 byte.
// A byte 0x1A ends the file. A UTF-16 list is refused, and so is a file that tells no size once
// it goes on past any list. The file is open for as long as the object lives.
class TTextFile {
 public:
  // What one read asks of the system.
  static constexpr std::size_t ChunkSize = RIMOVAR_TEXT_FILE_CHUNK;
  static_assert(ChunkSize >= 3, "the byte-order mark is told and dropped within the first chunk");
  // The most bytes read of a file that told no size at its open, as /proc's: far past any list of
  // 1000 entries with comments, soon reached by one that never ends. A told size is read whole.
  static constexpr std::size_t UnsizedFileLimit = 16 << 20;

  // Opens an existing regular file for reading; raises EInOutError when it can't. Reads nothing.
  explicit TTextFile(std::string_view FileName);

  // Reads one whole line, however long, and gives as many of its first characters as Kept holds:
  // in Kept, or in the file's own buffer, till the next call. Raises EInOutError on a read error
  // or a refusal, as do the two below.
  std::string_view ReadLine(std::span<char> Kept) {
    LookForLoneLineFeed = false;
    // A Windows-1251 line that ends in the chunk before its last byte, as nearly all do, is given
    // from the chunk uncopied, here in the header: else 1000 entries read no faster than plainly.
    if (!Utf8 && Position < Filled) {
      const std::string_view Rest(Buffer.data() + Position, Filled - Position);
      const std::size_t Length = std::min(Rest.find('\r'), Rest.size());
      if (Length + 1 < Rest.size()) {
        Position += Length + (Rest[Length + 1] == '\n' ? 2 : 1);
        return Rest.substr(0, std::min(Length, Kept.size()));
      }
    }
    return ReadLineAcrossChunks(Kept);
  }

  // Skips every line from here on that is empty or whose first byte is Mark, up to the first
  // line that is neither or the end of the file. At a line that is kept it returns at once, here
  // in the header: that is every line of most lists.
  void SkipEmptyAndMarkedLines(char Mark) {
    if (Position == Filled || Skipped(Buffer[Position], Mark)) SkipLines(Mark);
  }

  // True when no byte is left or the next byte is 0x1A.
  bool Eof() { return Position == Filled && !Fill(); }

  // True when an LF that no CR comes right before was met before the first line read, up to a
  // 0x1A: of a list that gave no entry, the sign of a file saved with Unix line ends; looked for
  // only until a line is read. A UTF-8 file has no such sign: LF ends its lines.
  bool LoneLineFeedSkipped() const { return LoneLineFeed; }

 private:
  void Decide();                         // the kind, from the first bytes on
  std::size_t ReadAt(std::size_t From);  // one read into Buffer from From on; its count
  bool Fill();                           // the next chunk; false when it gives no byte
  // Whether a line that opens with First is skipped: a comment, an empty line or a lone CR.
  bool Skipped(char First, char Mark) const {
    return First == Mark || First == '\r' || (Utf8 && First == '\n');
  }
  void SkipLines(char Mark);
  std::string_view ReadLineAcrossChunks(std::span<char> Kept);

  std::string Name;  // for the errors, which say the file they concern
  TListFile File;    // closed on every way out, a constructor that throws included
  bool Decided = false;
  bool Utf8 = false;
  bool LookForLoneLineFeed = true;
  bool LoneLineFeed = false;
  bool Ended = false;      // nothing follows the buffer: a 0x1A or the real end has been met
  std::size_t Size = 0;    // the file's size at its open
  std::size_t Offset = 0;  // where in the file the next read starts
  std::size_t Position = 0;
  std::size_t Filled = 0;
  std::array<char, ChunkSize> Buffer;
};
