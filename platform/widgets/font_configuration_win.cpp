// Windows keeps its fonts' list itself: the program has nothing to read ahead.
#include "widgets/font_configuration.h"

void ReadFontConfiguration() {}
