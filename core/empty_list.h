// The error Generate raises for a word list that loaded without a single entry.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/word_list.h"

// Names the file in its Windows-1251 message; LineFeedsAlone adds the likely cause, lines that
// end in LF alone, which make a file whose first line is a comment one single comment line.
class EEmptyList : public std::runtime_error {
 public:
  EEmptyList(std::string_view FileName, bool LineFeedsAlone);

  std::string FileName;
  bool LineFeedsAlone;
};

// True when the named file, up to its 0x1A mark if it has one, holds an LF that no CR comes
// right before. Reads the file again on its own; a file that is gone, is no regular file or
// fails to read gives false, so only the plain message is shown.
bool HoldsLoneLineFeed(std::string_view FileName);

// Raises EEmptyList when the list, just loaded from the named file, holds no entry.
void CheckListHasEntries(std::string_view FileName, const TWordList& List);
