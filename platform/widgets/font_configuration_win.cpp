// Windows keeps its fonts' list itself: there is no configuration to read ahead.
#include "widgets/font_configuration.h"

TFontConfiguration::TFontConfiguration() = default;

void TFontConfiguration::Wait() {}
