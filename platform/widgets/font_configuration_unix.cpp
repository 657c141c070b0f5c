// Fontconfig's configuration and font caches, read once for the whole process.
#include <fontconfig/fontconfig.h>

#include "widgets/font_configuration.h"

// Qt reads it again only when it is not yet read; fontconfig makes one reading of it win when two
// threads read at once.
TFontConfiguration::TFontConfiguration() : Reader([] { FcInit(); }) {}

void TFontConfiguration::Wait() {
  if (Reader.joinable()) Reader.join();
}
