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

// A list file of either kind, which its first read tells (see TUtf8Decision), reading on only
// when its first byte above 0x7F or the end of that byte's window lies past the first chunk, or
// when it has none; past the first chunk the file is then read again from its start.
// - Windows-1251: a line ends at CR, and one LF right after the CR belongs to that line end; an
//   LF alone is ordinary text.
// - UTF-8: the byte-order mark is dropped, LF ends a line as CR and CR LF do, and each character
//   gives one Windows-1251 byte.
// A byte 0x1A ends the file. The file is open for as long as the object lives.
class TTextFile {
 public:
  // What one read asks of the system.
  static constexpr std::size_t ChunkSize = RIMOVAR_TEXT_FILE_CHUNK;

  // Opens an existing regular file for reading; raises EInOutError when it can't. Reads nothing.
  explicit TTextFile(std::string_view FileName);

  // Reads one whole line, however long, and copies its first characters into Kept; returns how
  // many were copied. Raises EInOutError on a read error, as do the two below.
  std::size_t ReadLine(std::span<char> Kept);

  // Skips every line from here on that is empty or whose first byte is Mark, up to the first
  // line that is neither or the end of the file.
  void SkipEmptyAndMarkedLines(char Mark);

  // True when no byte is left or the next byte is 0x1A.
  bool Eof();

  // True when the lines skipped before the first line read, up to a 0x1A, held an LF that no CR
  // comes right before. Of a list that gave no entry, the sign of a file saved with Unix line
  // ends; looked for only until a line is read. A UTF-8 file has no such sign: LF ends its lines.
  bool LoneLineFeedSkipped() const { return LoneLineFeed; }

 private:
  void Decide();                                  // the kind, from the first bytes on
  std::size_t ReadAt(std::size_t From);           // one read into Buffer from From on; its count
  bool Fill();                                    // the next chunk; false when it gives no byte
  bool NoteLoneLineFeed(std::string_view Bytes);  // looks in Bytes while looking at all

  std::string Name;            // for the errors, which say the file they concern
  TFileDescriptor Descriptor;  // closed on every way out, a constructor that throws included
  bool Decided = false;
  bool Utf8 = false;
  bool LookForLoneLineFeed = true;
  bool LoneLineFeed = false;
  bool Ended = false;  // nothing follows the buffer: a 0x1A or the real end has been met
  std::size_t Position = 0;
  std::size_t Filled = 0;
  std::array<char, ChunkSize> Buffer;
};
