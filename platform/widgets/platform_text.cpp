// The platform's text, Windows-1251 bytes, as Qt's strings.
#include "widgets/platform_text.h"

#include <algorithm>

#include "runtime/cp1251.h"

QString FromPlatformText(std::string_view Text) {
  QString Decoded(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
  std::transform(Text.begin(), Text.end(), Decoded.begin(),
                 [](char Byte) { return QChar(Cp1251Character(Byte)); });
  return Decoded;
}
