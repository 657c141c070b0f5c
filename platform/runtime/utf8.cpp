// The UTF-8 decision and conversion of list files, after the table of well-formed sequences.
#include "runtime/utf8.h"

#include <array>

#include "runtime/byte_scan.h"
#include "runtime/cp1251.h"

namespace {

constexpr unsigned char ByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

// The Windows-1251 bytes of the Cyrillic block, U+0400 to U+045F, where a list's letters are:
// looked up at once, where the rest of the table is searched. 0 where the code page lacks one.
constexpr std::array<char, 0x60> CyrillicBytes = [] {
  std::array<char, 0x60> Bytes{};
  for (std::size_t Index = 0; Index < Cp1251UpperHalf.size(); ++Index) {
    const char16_t Code = Cp1251UpperHalf[Index];
    if (Code >= 0x400 && Code < 0x460) Bytes[Code - 0x400] = static_cast<char>(0x80 + Index);
  }
  Bytes[0x45D - 0x400] = '\xE8';  // ѝ as и
  Bytes[0x40D - 0x400] = '\xC8';  // Ѝ as И
  return Bytes;
}();

}  // namespace

void TUtf8Decision::Take(std::string_view Bytes) {
  for (std::size_t Index = 0; State == TResult::Open && Index < Bytes.size(); ++Index) {
    if (!InWindow) {
      const std::size_t First = FirstWhere(Bytes, Index, [](const char* Data, std::size_t At) {
        return (static_cast<unsigned char>(Data[At]) & 0x80) != 0;
      });
      AtFileStart = AtFileStart && First == 0;
      if (First == Bytes.size()) return;
      Index = First;
      InWindow = true;
    }
    TakeWindowByte(static_cast<unsigned char>(Bytes[Index]));
  }
}

void TUtf8Decision::TakeWindowByte(unsigned char Byte) {
  if (Byte == '\r' || Byte == '\n') return Conclude(Character.Pending == 0);
  if (Character.Pending > 0 ? !Character.Continue(Byte) : Byte >= 0x80 && !Character.Start(Byte))
    return Conclude(false);
  // The mark is the window's first three bytes when nothing comes before them.
  if (AtFileStart && WindowBytes < sizeof ByteOrderMark)
    AtFileStart = Byte == ByteOrderMark[WindowBytes];
  if (++WindowBytes == sizeof ByteOrderMark && AtFileStart) return Conclude(true);
  // The size cuts the window: a character cut with it is right so far.
  if (WindowBytes == WindowSize) Conclude(true);
}

void TUtf8Decision::End() {
  // A character the end cuts off is not well-formed; no byte above 0x7F leaves Windows-1251.
  if (State == TResult::Open) Conclude(InWindow && Character.Pending == 0);
}

char TUtf8Converter::Windows1251Of(char32_t Code) {
  if (Code < 0x80) return static_cast<char>(Code);
  if (Code >= 0x400 && Code < 0x460) {
    const char Byte = CyrillicBytes[Code - 0x400];
    return Byte != 0 ? Byte : '?';
  }
  for (std::size_t Index = 0; Index < Cp1251UpperHalf.size(); ++Index) {
    // 0x98 stands for no character; its U+FFFD is not given back. The table's units are whole
    // characters, none of them half of a surrogate pair.
    const auto Character = static_cast<char32_t>(Cp1251UpperHalf[Index]);
    if (Index != 0x18 && Character == Code) return static_cast<char>(0x80 + Index);
  }
  return '?';
}
