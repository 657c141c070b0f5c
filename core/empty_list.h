// The error Generate raises for a word list that loaded without a single entry.
#pragma once

#include <string_view>

#include "core/word_list.h"
#include "runtime/file_error.h"

// Names the file in its Windows-1251 message; LineFeedsAlone adds the likely cause, lines that
// end in LF alone, which make a file whose first line is a comment one single comment line.
class EEmptyList : public EFileError {
 public:
  EEmptyList(std::string_view FileName, bool LineFeedsAlone);
};

// Raises EEmptyList when the list, just loaded from the named file, holds no entry.
void CheckListHasEntries(std::string_view FileName, const TWordList& List);
