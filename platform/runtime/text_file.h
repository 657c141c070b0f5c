// A text file read line by line under the rules of the program's list files.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "runtime/file_descriptor.h"

// The fuzz build reads in small chunks, so that short inputs already cross the seams between reads.
#ifndef RIMOVAR_TEXT_FILE_CHUNK
#define RIMOVAR_TEXT_FILE_CHUNK (64 * 1024)
#endif

// A line ends at CR, and one LF right after the CR belongs to that line end; an LF alone is
// ordinary text. A byte 0x1A ends the file. The file is open for as long as the object lives.
class TTextFile {
 public:
  // What one read asks of the system.
  static constexpr std::size_t ChunkSize = RIMOVAR_TEXT_FILE_CHUNK;

  // Opens an existing regular file for reading; raises EInOutError when it can't.
  explicit TTextFile(std::string_view FileName);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Reads one whole line, however long, and copies its first bytes into Kept; returns how many
  // were copied. Raises EInOutError on a read error.
  std::size_t ReadLine(std::span<char> Kept);

  // Skips every line from here on that is empty or whose first byte is Mark, up to the first
  // line that is neither or the end of the file. Raises EInOutError on a read error.
  void SkipEmptyAndMarkedLines(char Mark);

  // True when no byte is left or the next byte is 0x1A.
  bool Eof();

  // True once the bytes read so far, up to a 0x1A, held an LF that no CR comes right before: the
  // sign of a file saved with Unix line ends. Noted as each chunk comes in, so a file read to its
  // end needs no second reading to tell.
  bool LoneLineFeedRead() const { return LoneLineFeed; }

 private:
  bool Fill();  // reads the next chunk, up to a 0x1A in it; false when that gives no byte

  std::string Name;            // for the errors, which say the file they concern
  TFileDescriptor Descriptor;  // closed on every way out, a constructor that throws included
  std::size_t Position = 0;
  std::size_t Filled = 0;
  bool Ended = false;  // nothing follows the buffer: a 0x1A or the real end has been met
  bool LoneLineFeed = false;
  bool ChunkEndedWithCarriageReturn = false;  // an LF first in the next chunk then is no lone one
  std::array<char, ChunkSize> Buffer;
};

// True when the named file, up to its 0x1A mark if it has one, holds an LF that no CR comes
// right before. Reads the file on its own; one that is gone, is no regular file or fails to read
// gives false.
bool HoldsLoneLineFeed(std::string_view FileName);
