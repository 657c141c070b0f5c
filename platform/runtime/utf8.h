// UTF-8 in list files: whether a file's bytes are UTF-8, and its characters as Windows-1251.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A character of several bytes under way, after the table of well-formed sequences: the
// continuation bytes it still needs and the range of the next one. Inline, for a UTF-8 list's
// reading takes every byte of its entries through it.
struct TUtf8Sequence {
  // Opens a character at Byte, above 0x7F; false for a byte that opens none.
  bool Start(unsigned char Byte) {
    if (Byte >= 0xC2 && Byte <= 0xDF)
      Pending = 1;
    else if (Byte >= 0xE0 && Byte <= 0xEF)
      Pending = 2;
    else if (Byte >= 0xF0 && Byte <= 0xF4)
      Pending = 3;
    else
      return false;
    // The second byte's range rules out the overlong forms after E0 and F0, the surrogates after
    // ED and the code points past U+10FFFF after F4.
    Lowest = Byte == 0xE0 ? 0xA0 : Byte == 0xF0 ? 0x90 : 0x80;
    Highest = Byte == 0xED ? 0x9F : Byte == 0xF4 ? 0x8F : 0xBF;
    // The lead's own bits: those below its marker of length.
    Code = Byte & (0x3Fu >> Pending);
    return true;
  }

  // Takes the next byte of the open character; false when it does not fit.
  bool Continue(unsigned char Byte) {
    if (Byte < Lowest || Byte > Highest) return false;
    Code = (Code << 6) | (Byte & 0x3Fu);
    Lowest = 0x80;
    Highest = 0xBF;
    --Pending;
    return true;
  }

  std::uint8_t Pending = 0;
  unsigned char Lowest = 0x80, Highest = 0xBF;
  char32_t Code = 0;
};

// Tells, from the bytes of a file up to its 0x1A, whether the file is UTF-8: when it opens with
// the byte-order mark, or when every byte above 0x7F in the window from the first one on is part
// of a well-formed character. The window ends at the line's end, the file's end or after
// WindowSize bytes; a character cut by that size counts as well-formed so far.
class TUtf8Decision {
 public:
  enum class TResult : std::uint8_t { Open, Utf8, Windows1251 };
  static constexpr std::size_t WindowSize = 256;

  // Takes the file's next bytes, none of them 0x1A, until the result is known.
  void Take(std::string_view Bytes);
  // The file ends, at its real end or at a 0x1A.
  void End();

  TResult Result() const { return State; }
  bool OpenedWithMark() const { return AtFileStart && WindowBytes == 3; }  // decided at the mark

 private:
  void TakeWindowByte(unsigned char Byte);
  void Conclude(bool Utf8) { State = Utf8 ? TResult::Utf8 : TResult::Windows1251; }

  TResult State = TResult::Open;
  bool InWindow = false;
  bool AtFileStart = true;  // no byte came before the window, which may then be the mark
  std::size_t WindowBytes = 0;
  TUtf8Sequence Character;
};

// Turns UTF-8 text into Windows-1251 one byte at a time, carrying a character that is cut off
// across calls. A character Windows-1251 lacks becomes "?", except "ѝ" and "Ѝ", which become "и"
// and "И"; so does each maximal part of a sequence that is not well-formed.
class TUtf8Converter {
 public:
  // Converts Byte, giving 0, 1 or 2 characters through Out (a bad part ended by Byte, and Byte's
  // own character).
  template <typename TOut>
  void Take(unsigned char Byte, TOut&& Out) {
    if (Character.Pending > 0) {
      if (Character.Continue(Byte)) {
        if (Character.Pending == 0) Out(Windows1251Of(Character.Code));
        return;
      }
      Character.Pending = 0;
      Out('?');
    }
    if (Byte < 0x80)
      Out(static_cast<char>(Byte));
    else if (!Character.Start(Byte))
      Out('?');
  }

  // The line ends: a character still waiting for bytes is a bad part.
  template <typename TOut>
  void Finish(TOut&& Out) {
    if (Character.Pending > 0) Out('?');
    Character.Pending = 0;
  }

 private:
  // The Windows-1251 byte of a character.
  static char Windows1251Of(char32_t Code);

  TUtf8Sequence Character;
};
