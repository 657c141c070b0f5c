// The UTF-8 decision and conversion of list files, after the table of well-formed sequences.
#include "runtime/utf8.h"

#include <array>

#include "runtime/cp1251.h"

namespace {

struct TLead {
  std::uint8_t Following;         // 0 for a byte that starts no character of several bytes
  unsigned char Lowest, Highest;  // the range of the byte right after it
};

// What a byte above 0x7F asks of the bytes after it: the well-formed sequences of Unicode, which
// rule out overlong forms, surrogates and code points past U+10FFFF by the second byte's range.
constexpr TLead LeadOf(unsigned char Byte) {
  if (Byte >= 0xC2 && Byte <= 0xDF) return {1, 0x80, 0xBF};
  if (Byte == 0xE0) return {2, 0xA0, 0xBF};
  if (Byte == 0xED) return {2, 0x80, 0x9F};
  if (Byte >= 0xE1 && Byte <= 0xEF) return {2, 0x80, 0xBF};
  if (Byte == 0xF0) return {3, 0x90, 0xBF};
  if (Byte >= 0xF1 && Byte <= 0xF3) return {3, 0x80, 0xBF};
  if (Byte == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

constexpr unsigned char ByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char CarriageReturn = '\r';
constexpr unsigned char LineFeed = '\n';

}  // namespace

void TUtf8Decision::Take(std::string_view Bytes) {
  std::size_t Index = 0;
  while (Phase == TPhase::Mark && Index < Bytes.size()) {
    const auto Byte = static_cast<unsigned char>(Bytes[Index]);
    if (Byte == ByteOrderMark[MarkMatched]) {
      ++Index;
      if (++MarkMatched == 3) {
        MarkOpened = true;
        Conclude(true);
        return;
      }
      continue;
    }
    // Not the mark: what matched of it opens the window at the first byte.
    Phase = TPhase::Search;
    for (std::uint8_t Matched = 0; Matched < MarkMatched; ++Matched)
      if (!TakeWindowByte(ByteOrderMark[Matched])) return;
  }
  while (State == TResult::Open && Index < Bytes.size()) {
    if (Phase == TPhase::Search) {
      Index += FirstHighByte(Bytes.substr(Index));
      if (Index == Bytes.size()) return;
    }
    if (!TakeWindowByte(static_cast<unsigned char>(Bytes[Index]))) return;
    ++Index;
  }
}

bool TUtf8Decision::TakeWindowByte(unsigned char Byte) {
  if (Phase == TPhase::Search) {
    if (Byte < 0x80) return true;
    Phase = TPhase::Window;
  }
  if (Byte == CarriageReturn || Byte == LineFeed) {
    Conclude(Pending == 0);
    return false;
  }
  if (Pending > 0) {
    if (Byte < Lowest || Byte > Highest) {
      Conclude(false);
      return false;
    }
    --Pending;
    Lowest = 0x80;
    Highest = 0xBF;
  } else if (Byte >= 0x80) {
    const TLead Lead = LeadOf(Byte);
    if (Lead.Following == 0) {
      Conclude(false);
      return false;
    }
    Pending = Lead.Following;
    Lowest = Lead.Lowest;
    Highest = Lead.Highest;
  }
  if (++WindowBytes == WindowSize) {
    Conclude(true);  // the size cuts the window: a character cut with it is right so far
    return false;
  }
  return true;
}

void TUtf8Decision::End() {
  if (State != TResult::Open) return;
  if (Phase == TPhase::Mark) {
    Phase = TPhase::Search;
    for (std::uint8_t Matched = 0; Matched < MarkMatched; ++Matched)
      if (!TakeWindowByte(ByteOrderMark[Matched])) return;
  }
  // A character the end cuts off is not well-formed; no byte above 0x7F leaves Windows-1251.
  Conclude(Phase == TPhase::Window && Pending == 0);
}

std::size_t TUtf8Decision::BytesToClose() const {
  if (Phase == TPhase::Mark) return sizeof ByteOrderMark - MarkMatched;
  return WindowSize - WindowBytes;
}

std::size_t FirstHighByte(std::string_view Bytes) {
  constexpr std::size_t Block = 64;
  const char* Data = Bytes.data();
  std::size_t Index = 0;
  for (; Index + Block <= Bytes.size(); Index += Block) {
    unsigned char High = 0;
    for (std::size_t Offset = 0; Offset < Block; ++Offset)
      High |= static_cast<unsigned char>(Data[Index + Offset]);
    if (High & 0x80) break;  // the loop below finds which byte of the block it is
  }
  for (; Index < Bytes.size(); ++Index)
    if (static_cast<unsigned char>(Data[Index]) & 0x80) return Index;
  return Bytes.size();
}

bool TUtf8Converter::Lead(unsigned char Byte) {
  const TLead Lead = LeadOf(Byte);
  if (Lead.Following == 0) return false;
  Pending = Lead.Following;
  Lowest = Lead.Lowest;
  Highest = Lead.Highest;
  // The lead's own bits: those below its marker of length.
  Code = Byte & (0x3Fu >> Lead.Following);
  return true;
}

namespace {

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
