// The memo's lines as the output of the commands, decoded from Windows-1251 for display.
#include "form/memo_lines.h"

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

}  // namespace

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
