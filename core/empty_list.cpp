// Tells the user which list is empty, and why it most likely is.
#include "core/empty_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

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

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFileMark = '\x1A';

std::string MessageFor(std::string_view FileName, bool LineFeedsAlone) {
  std::string Message(FilePrefix);
  Message.append(FileName).append(NoEntry);
  if (LineFeedsAlone) Message.append(LineFeedCause);
  return Message;
}

struct TFileDescriptor {
  int Value = -1;
  ~TFileDescriptor() {
    if (Value >= 0) ::close(Value);
  }
};

}  // namespace

EEmptyList::EEmptyList(std::string_view FileName, bool LineFeedsAlone)
    : std::runtime_error(MessageFor(FileName, LineFeedsAlone)),
      FileName(FileName),
      LineFeedsAlone(LineFeedsAlone) {}

bool HoldsLoneLineFeed(std::string_view FileName) {
  // The list may have been swapped for a FIFO since it loaded: open without waiting for a
  // writer and read regular files only, as the loader does.
  TFileDescriptor File{
      ::open(std::string(FileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (File.Value < 0) return false;
  struct stat Status {};
  if (::fstat(File.Value, &Status) != 0 || !S_ISREG(Status.st_mode)) return false;
  std::array<char, 64 * 1024> Chunk;
  char Previous = '\0';
  for (;;) {
    const ssize_t Count = ::read(File.Value, Chunk.data(), Chunk.size());
    if (Count < 0 && errno == EINTR) continue;
    if (Count <= 0) return false;
    for (const char Byte : std::string_view(Chunk.data(), static_cast<std::size_t>(Count))) {
      // Past the mark nothing was loaded, so nothing there explains the empty list.
      if (Byte == EndOfFileMark) return false;
      if (Byte == LineFeed && Previous != CarriageReturn) return true;
      Previous = Byte;
    }
  }
}

void CheckListHasEntries(std::string_view FileName, const TWordList& List) {
  // Only the rare empty list pays for reading its file a second time.
  if (List.Count == 0) throw EEmptyList(FileName, HoldsLoneLineFeed(FileName));
}
