// The error Generate raises for a word list that loaded without a single entry.
#pragma once

#include <string_view>

#include "core/word_list.h"
#include "runtime/file_error.h"

// Names the file; LineFeedsAlone tells the likely cause, lines that end in LF alone, which make
// a file whose first line is a comment one single comment line. The program says it to the user
// in its own words; the message is the error's plain English name.
class EEmptyList : public EFileError {
 public:
  EEmptyList(std::string_view FileName, bool LineFeedsAlone);

  const bool LineFeedsAlone;
};

// Raises EEmptyList when the list, just loaded from the named file, holds no entry.
void CheckListHasEntries(std::string_view FileName, const TWordList& List);
