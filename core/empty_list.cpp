// Tells the user which list is empty, and why it most likely is.
#include "core/empty_list.h"

#include <string>

namespace {

// Windows-1251 bytes, like every text of the program.
constexpr std::string_view FilePrefix = "\xD4\xE0\xE9\xEB\xFA\xF2 ";  // "Файлът "
// " не съдържа нито един запис"
constexpr std::string_view NoEntry =
    " \xED\xE5 \xF1\xFA\xE4\xFA\xF0\xE6\xE0 \xED\xE8\xF2\xEE \xE5\xE4\xE8\xED "
    "\xE7\xE0\xEF\xE8\xF1";
// ": редовете му завършват с LF вместо с CR LF"
constexpr std::string_view LineFeedCause =
    ": \xF0\xE5\xE4\xEE\xE2\xE5\xF2\xE5 \xEC\xF3 \xE7\xE0\xE2\xFA\xF0\xF8\xE2\xE0\xF2 \xF1 LF "
    "\xE2\xEC\xE5\xF1\xF2\xEE \xF1 CR LF";

std::string MessageFor(std::string_view FileName, bool LineFeedsAlone) {
  std::string Message(FilePrefix);
  Message.append(FileName).append(NoEntry);
  if (LineFeedsAlone) Message.append(LineFeedCause);
  return Message;
}

}  // namespace

EEmptyList::EEmptyList(std::string_view FileName, bool LineFeedsAlone)
    : EFileError(MessageFor(FileName, LineFeedsAlone), FileName, true) {}

void CheckListHasEntries(std::string_view FileName, const TWordList& List) {
  // The load noted the cause as it read: an empty list has been read to its end.
  if (List.Count == 0) throw EEmptyList(FileName, List.LineFeedsAlone);
}
