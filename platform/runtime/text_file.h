// A text file read line by line under the rules of the program's list files.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "runtime/file_descriptor.h"
#include "runtime/utf8.h"

// The fuzz build reads in small chunks, so that short inputs already cross the seams between reads.
#ifndef RIMOVAR_TEXT_FILE_CHUNK
#define RIMOVAR_TEXT_FILE_CHUNK (64 * 1024)
#endif

// A line ends at CR, and one LF right after the CR belongs to that line end; an LF alone is
// ordinary text. A byte 0x1A ends the file. The file is open for as long as the object lives.
// A UTF-8 file (see TUtf8Decision) is read as its Windows-1251 text instead: its byte-order mark
// is dropped, LF ends a line as CR and CR LF do, and each character gives one byte.
//
// Which of the two a file is, the bytes tell as they come in, the first byte above 0x7F maybe
// far into the file. Till then its lines are read as Windows-1251, which gives the same lines as
// UTF-8 would while no LF alone has been read. Should a file turn out UTF-8 after one was, it
// is read again: from the line that told, when no line since the LF alone gave an entry either
// way, else from its start, and then Rewinds() tells the reader to drop what it had.
class TTextFile {
 public:
  // What one read asks of the system.
  static constexpr std::size_t ChunkSize = RIMOVAR_TEXT_FILE_CHUNK;

  // Opens an existing regular file for reading; raises EInOutError when it can't.
  explicit TTextFile(std::string_view FileName);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Reads one whole line, however long, and copies its first characters into Kept; returns how
  // many were copied. Raises EInOutError on a read error. A line cut off by a rewind gives 0.
  std::size_t ReadLine(std::span<char> Kept);

  // Skips every line from here on that is empty or whose first byte is Mark, up to the first
  // line that is neither or the end of the file. Raises EInOutError on a read error.
  void SkipEmptyAndMarkedLines(char Mark);

  // True when no byte is left or the next byte is 0x1A.
  bool Eof();

  // True once the bytes read so far, up to a 0x1A, held an LF that no CR comes right before: the
  // sign of a file saved with Unix line ends. Noted as each chunk comes in, so a file read to its
  // end needs no second reading to tell.
  // A UTF-8 file has no such sign: LF ends its lines.
  bool LoneLineFeedRead() const { return !Utf8() && LoneLineFeed; }

  // How many times the file has been read again from its start, as it turned out UTF-8: the
  // lines read before are void then.
  unsigned Rewinds() const { return EntryRewinds; }

  // Reads on, past what the reader needs, until the lines read so far are known to be right:
  // only while undecided after an LF alone. True when that rewound the file.
  bool Settle();

 private:
  // Whether the file has turned out UTF-8 so far; undecided it reads as Windows-1251.
  bool Utf8() const { return Decision.Result() == TUtf8Decision::TResult::Utf8; }
  bool Fill();  // reads the next chunk, up to a 0x1A in it; false when that gives no byte
  // Takes the chunk from From into the decision, reading on to the window's end if need be.
  void Decide(std::size_t From);
  void Rewind(std::size_t Offset);
  // Notes, for the bytes of the chunk before End, where a UTF-8 reading would keep a line and
  // where the last line starts.
  void NoteUtf8Lines(std::size_t End);
  std::size_t ReadWholeLine(std::span<char> Kept);
  std::size_t ReadUtf8Line(std::span<char> Kept, std::size_t Stored);

  std::string Name;            // for the errors, which say the file they concern
  TFileDescriptor Descriptor;  // closed on every way out, a constructor that throws included
  std::size_t Position = 0;
  std::size_t Filled = 0;
  bool Ended = false;  // nothing follows the buffer: a 0x1A or the real end has been met
  bool LoneLineFeed = false;
  bool ChunkEndedWithCarriageReturn = false;  // an LF first in the next chunk then is no lone one
  TUtf8Decision Decision;
  TUtf8Converter Converter;   // the character a UTF-8 line has cut off at a chunk's end
  unsigned RewindCount = 0;   // every rewind; a line being read then is cut off
  unsigned EntryRewinds = 0;  // the rewinds to the start
  // What a rewind needs to know while the file is undecided after an LF alone.
  static constexpr std::size_t NoOffset = static_cast<std::size_t>(-1);
  std::size_t ChunkOffset = 0;  // where in the file the chunk starts
  std::size_t ReadOffset = 0;   // where the next read starts
  bool ReadingEntry = false;    // inside a ReadLine that keeps the line's text
  bool KeptSinceLoneLineFeed = false;
  bool ChunkEndedWithLineEnd = false;
  char CommentMark = ';';
  std::size_t Utf8KeptAt = NoOffset;  // the first line start a UTF-8 reading keeps, so far
  std::size_t LastLineStart = 0;      // the start of the last UTF-8 line, so far
  std::size_t MarkLeft = 0;           // bytes of a UTF-8 byte-order mark still to drop
  // Room past the chunk for the rest of a decision's window, so a chunk ends decided. Aligned to
  // a cache line, where the system copies a read fastest, whatever the stack gives the object.
  alignas(64) std::array<char, ChunkSize + TUtf8Decision::WindowSize> Buffer;
};
