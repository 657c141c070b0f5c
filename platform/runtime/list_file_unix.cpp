// The list file on POSIX: a descriptor opened without waiting, checked to be a regular file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/in_out_error.h"
#include "runtime/list_file.h"

namespace {

int Descriptor(std::intptr_t Handle) { return static_cast<int>(Handle); }

// A missing file inside a folder that is missing too is a bad name rather than a missing file.
[[noreturn]] void RaiseOpenError(const std::string& Name, int SystemError) {
  if (SystemError == ENOENT) {
    const std::size_t Slash = Name.rfind('/');
    if (Slash != std::string::npos && Slash > 0) {
      struct stat Folder = {};
      if (::stat(Name.substr(0, Slash).c_str(), &Folder) != 0) SystemError = ENOTDIR;
    }
  }
  throw InOutErrorFromErrno(SystemError, Name);
}

// Opens an existing regular file for reading; gives 0, or the errno of what went wrong.
// O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the check after
// it turns away everything that is not a regular file before a single read: a folder, a FIFO
// or a device would fail, block or never end, and none of them is a list. A regular file then
// loses the flag, which a FUSE file system may answer with EAGAIN instead of waiting for its
// bytes; it is the one status flag the open sets.
int OpenRegularFile(const std::string& Name, std::intptr_t& Handle, std::size_t& Size) {
  Handle = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Handle < 0) return errno;
  struct stat Status = {};
  if (::fstat(Descriptor(Handle), &Status) != 0) return errno;
  if (!S_ISREG(Status.st_mode)) return S_ISDIR(Status.st_mode) ? EISDIR : EACCES;
  if (::fcntl(Descriptor(Handle), F_SETFL, 0) != 0) return errno;
  Size = static_cast<std::size_t>(Status.st_size);
  return 0;
}

}  // namespace

TListFile::TListFile(std::string_view FileName) : Name(FileName) {
  if (const int Error = OpenRegularFile(Name, Handle, OpenSize)) {
    const int Saved = Error;
    if (Handle >= 0) ::close(Descriptor(Handle));
    RaiseOpenError(Name, Saved);
  }
}

TListFile::~TListFile() { ::close(Descriptor(Handle)); }

std::size_t TListFile::Read(std::span<char> Into) {
  ssize_t Count;
  do {
    Count = ::read(Descriptor(Handle), Into.data(), Into.size());
  } while (Count < 0 && errno == EINTR);
  if (Count < 0) throw InOutErrorFromErrno(errno, Name);
  return static_cast<std::size_t>(Count);
}

void TListFile::Rewind() {
  if (::lseek(Descriptor(Handle), 0, SEEK_SET) < 0) throw InOutErrorFromErrno(errno, Name);
}
