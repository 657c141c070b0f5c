// The system's side of reading a list: an open file, its size, its reads; one form per system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// An existing regular file open for reading, closed on every way out, a constructor that throws
// included. Folders, devices and pipes are refused: none of them is a list. Every failure raises
// EInOutError about the file's name, with the platform's number for the system's error.
class TListFile {
 public:
  // FileName is UTF-8, as the program's names are on every system.
  explicit TListFile(std::string_view FileName);
  ~TListFile();
  TListFile(const TListFile&) = delete;
  TListFile& operator=(const TListFile&) = delete;

  // The size the file had at its open; 0 for files that tell none, as /proc's.
  std::size_t Size() const { return OpenSize; }
  // Reads what the system gives, up to Into's size; 0 only at the end.
  std::size_t Read(std::span<char> Into);
  // Makes the next read start at the file's first byte.
  void Rewind();

 private:
  std::string Name;  // for the errors, which say the file they concern
  // A descriptor on POSIX, a HANDLE on Windows; -1 (INVALID_HANDLE_VALUE) when closed.
  std::intptr_t Handle = -1;
  std::size_t OpenSize = 0;
};
