// Tells which list is empty, and why it most likely is.
#include "core/empty_list.h"

#include <string>

EEmptyList::EEmptyList(std::string_view FileName, bool LineFeedsAlone)
    : EFileError("File " + std::string(FileName) + " has no entry", FileName, true),
      LineFeedsAlone(LineFeedsAlone) {}

void CheckListHasEntries(std::string_view FileName, const TWordList& List) {
  // The load noted the cause as it read: an empty list has been read to its end.
  if (List.Count == 0) throw EEmptyList(FileName, List.LineFeedsAlone);
}
