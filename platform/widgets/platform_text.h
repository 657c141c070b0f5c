// The platform's text, Windows-1251 bytes, as Qt's strings.
#pragma once

#include <QString>
#include <string_view>

// Decoded with the program's own table, so the text shows the same whichever converters Qt was
// built with, and a window that decodes a sentence pages in no converter's data.
QString FromPlatformText(std::string_view Text);
