// The memo's lines as the output of the commands, decoded from Windows-1251 for display.
#include "form/memo_lines.h"

namespace {

// A control byte other than TAB would break the line or vanish; its Unicode control picture
// keeps a sentence on one line and shows what the list holds.
void ShowControlPictures(QString& Text) {
  for (QChar& Character : Text) {
    const char16_t Code = Character.unicode();
    if (Code < 0x20 && Code != u'\t')
      Character = QChar(u'\u2400' + Code);
    else if (Code == 0x7F)
      Character = QChar(u'\u2421');
  }
}

}  // namespace

void TMemoLines::Append(std::string_view Line) {
  QString Text = Decoder.decode(QByteArrayView(Line.data(), static_cast<qsizetype>(Line.size())));
  ShowControlPictures(Text);
  Memo.Append(Text);
}

void TMemoLines::Clear() { Memo.Clear(); }
