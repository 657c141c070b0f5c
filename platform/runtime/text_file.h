// A text file read line by line under the rules of the program's list files.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

// A line ends at CR, and one LF right after the CR belongs to that line end; an LF alone is
// ordinary text. A byte 0x1A ends the file. The file is open for as long as the object lives.
class TTextFile {
 public:
  // Opens an existing regular file for reading; raises EInOutError when it can't.
  explicit TTextFile(std::string_view FileName);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Reads one whole line, however long, and copies its first bytes into Kept; returns how many
  // were copied. Raises EInOutError on a read error.
  std::size_t ReadLine(std::span<char> Kept);

  // True when no byte is left or the next byte is 0x1A.
  bool Eof();

 private:
  bool Fill();  // reads the next chunk; false at the end of the file

  // Closes the file on every way out, a constructor that throws included. Move-only: a copy
  // would close the same descriptor twice.
  struct TFileDescriptor {
    int Value = -1;
    TFileDescriptor() = default;
    TFileDescriptor(TFileDescriptor&& Other) noexcept : Value(std::exchange(Other.Value, -1)) {}
    TFileDescriptor& operator=(TFileDescriptor&& Other) noexcept;
    ~TFileDescriptor();
  };

  TFileDescriptor Descriptor;
  std::size_t Position = 0;
  std::size_t Filled = 0;
  bool Ended = false;  // a 0x1A or the real end of the file has been met
  std::array<char, 64 * 1024> Buffer;
};
