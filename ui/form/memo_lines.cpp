// The memo's lines as the output of the commands, decoded from Windows-1251 for display.
#include "form/memo_lines.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "runtime/cp1251.h"
#include "widgets/platform_text.h"

namespace {

// A control character other than TAB would break the line or show as nothing or a hollow box,
// so each one takes one mark in its place: a sentence stays on one line and shows that the list
// holds something there. The marks are ones the fonts of a plain desktop draw, as Unicode's
// control pictures are not. An LF, the one a list saved with Unix line ends holds, gets a mark
// of its own; the rest, the C0 controls and DEL, get the replacement character, which is also
// what the byte 0x98, unused in Windows-1251, decodes to.
void ShowControlMarks(QString& Text) {
  for (QChar& Character : Text) {
    if (Character == u'\n')
      Character = QChar(u'\u21B5');
    else if (Character.category() == QChar::Other_Control && Character != u'\t')
      Character = QChar(QChar::ReplacementCharacter);
  }
}

// The character the memo shows for a byte, by the same rule as ShowControlMarks: the C0
// controls and DEL are Unicode's only control characters that Windows-1251 decodes to.
constexpr char16_t ShownCharacter(unsigned char Byte) {
  if (Byte == '\n') return u'\u21B5';
  if ((Byte < 0x20 && Byte != '\t') || Byte == 0x7F) return u'\uFFFD';
  return Cp1251Character(static_cast<char>(Byte));
}

// A byte's character in UTF-8, one to three bytes, padded to four with the count last, so that
// a copy of all four bytes and a step by the count write it; kept as bytes, so no machine's byte
// order comes into it.
using TUtf8Entry = std::array<char, 4>;

constexpr TUtf8Entry Utf8Entry(char16_t Character) {
  const auto Byte = [](unsigned Value) { return static_cast<char>(Value); };
  if (Character < 0x80) return {Byte(Character), 0, 0, 1};
  if (Character < 0x800)
    return {Byte(0xC0 | Character >> 6), Byte(0x80 | (Character & 0x3F)), 0, 2};
  return {Byte(0xE0 | Character >> 12), Byte(0x80 | (Character >> 6 & 0x3F)),
          Byte(0x80 | (Character & 0x3F)), 3};
}

using TShownUtf8Table = std::array<TUtf8Entry, 256>;

constexpr TShownUtf8Table MakeShownUtf8Table() {
  TShownUtf8Table Table{};
  for (unsigned Byte = 0; Byte < Table.size(); ++Byte)
    Table[Byte] = Utf8Entry(ShownCharacter(static_cast<unsigned char>(Byte)));
  return Table;
}

constexpr TShownUtf8Table ShownUtf8 = MakeShownUtf8Table();

}  // namespace

char* AppendShownUtf8(std::string_view Line, char* Out) {
  for (const char Byte : Line) {
    const TUtf8Entry& Entry = ShownUtf8[static_cast<unsigned char>(Byte)];
    std::memcpy(Out, Entry.data(), Entry.size());
    Out += Entry[3];
  }
  return Out;
}

QString SentenceAsShown(std::string_view Line) {
  QString Text = FromPlatformText(Line);
  ShowControlMarks(Text);
  return Text;
}

void TMemoLines::Append(std::string_view Line) {
  const QString Text = SentenceAsShown(Line);
  Memo.Append(Text);
  ++Added.Count;
  Added.Last = Text;
}

void TMemoLines::Clear() { Memo.Clear(); }
