// UTF-8 in list files: whether a file's bytes are UTF-8, and its characters as Windows-1251.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Tells, byte by byte from the start of a file up to its 0x1A, whether the file is UTF-8: when
// it opens with the byte-order mark, or when every byte above 0x7F in the window from the first
// one on is part of a well-formed character. The window ends at the line's end, the file's end
// or after WindowSize bytes; a character cut by that size counts as well-formed so far.
class TUtf8Decision {
 public:
  enum class TResult : std::uint8_t { Open, Utf8, Windows1251 };
  static constexpr std::size_t WindowSize = 256;

  // Takes the next bytes of the file, none of them 0x1A; stops taking once the result is known.
  // The caller may skip what comes before FirstHighByte(Bytes) while searching.
  void Take(std::string_view Bytes);
  // The file ends, at its real end or at a 0x1A.
  void End();

  TResult Result() const { return State; }
  bool Searching() const { return Phase == TPhase::Search; }
  bool OpenedWithMark() const { return MarkOpened; }
  // How many bytes more at most close the decision once the search has found its byte.
  std::size_t BytesToClose() const;

 private:
  enum class TPhase : std::uint8_t { Mark, Search, Window };
  void Conclude(bool Utf8) { State = Utf8 ? TResult::Utf8 : TResult::Windows1251; }
  bool TakeWindowByte(unsigned char Byte);  // false once the window has told its result

  TResult State = TResult::Open;
  TPhase Phase = TPhase::Mark;
  bool MarkOpened = false;
  std::uint8_t MarkMatched = 0;
  std::uint8_t Pending = 0;  // continuation bytes the current character still needs
  unsigned char Lowest = 0x80, Highest = 0xBF;  // the range of the next continuation byte
  std::size_t WindowBytes = 0;
};

// Where the first byte above 0x7F in Bytes is, or Bytes.size() when there is none. Looks at whole
// blocks at a time, which the compiler makes vector code of.
std::size_t FirstHighByte(std::string_view Bytes);

// Turns UTF-8 text into Windows-1251 one byte at a time, carrying a character that is cut off
// across calls. A character Windows-1251 lacks becomes "?", except "ѝ" and "Ѝ", which become "и"
// and "И"; so does each maximal part of a sequence that is not well-formed.
class TUtf8Converter {
 public:
  // Converts Byte, giving 0, 1 or 2 characters through Out (a bad part ended by Byte, and Byte's
  // own character).
  template <typename TOut>
  void Take(unsigned char Byte, TOut&& Out) {
    if (Pending > 0) {
      if (Byte >= Lowest && Byte <= Highest) {
        Code = (Code << 6) | (Byte & 0x3Fu);
        Lowest = 0x80;
        Highest = 0xBF;
        if (--Pending == 0) Out(Windows1251Of(Code));
        return;
      }
      Pending = 0;
      Out('?');
    }
    Start(Byte, Out);
  }

  // The line ends: a character still waiting for bytes is a bad part.
  template <typename TOut>
  void Finish(TOut&& Out) {
    if (Pending > 0) Out('?');
    Pending = 0;
  }

  void Reset() { Pending = 0; }

 private:
  // The Windows-1251 byte of a character.
  static char Windows1251Of(char32_t Code);

  template <typename TOut>
  void Start(unsigned char Byte, TOut& Out) {
    if (Byte < 0x80) {
      Out(static_cast<char>(Byte));
      return;
    }
    if (!Lead(Byte)) Out('?');
  }
  bool Lead(unsigned char Byte);  // false for a byte that starts no character

  char32_t Code = 0;
  std::uint8_t Pending = 0;
  unsigned char Lowest = 0x80, Highest = 0xBF;
};
