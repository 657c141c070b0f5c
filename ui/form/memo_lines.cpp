// The memo's lines as the output of the commands, shown decoded from Windows-1251.
#include "form/memo_lines.h"

void TMemoLines::Append(std::string_view Line) {
  Memo.Append(Decoder.decode(QByteArrayView(Line.data(), static_cast<qsizetype>(Line.size()))));
}

void TMemoLines::Clear() { Memo.Clear(); }
