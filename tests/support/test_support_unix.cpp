// The shared test helpers over POSIX: special files, FIFOs, descriptors and iconv.
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "support/test_support.h"

bool MakeSpecialFile(TSpecialFile Kind, const std::filesystem::path& Name) {
  std::error_code Error;
  // Clears the name first so a leftover file or folder doesn't make the create fail; a missing
  // name is no error.
  std::filesystem::remove_all(Name, Error);
  switch (Kind) {
    case TSpecialFile::Fifo:
      // An owner-only FIFO; mkfifo reports failure only through its return value.
      return ::mkfifo(Name.c_str(), 0600) == 0;
    case TSpecialFile::DevZeroBySymlink:
      std::filesystem::create_symlink("/dev/zero", Name, Error);
      return !Error;
    case TSpecialFile::Folder:
      return std::filesystem::create_directory(Name, Error);
    case TSpecialFile::SymlinkLoop:
      // A relative link to its own file name, so resolving it comes back to itself.
      std::filesystem::create_symlink(Name.filename(), Name, Error);
      return !Error;
  }
  // Reached only for a Kind outside the four listed.
  return false;
}

// POSIX can make all four kinds, so no test skips here.
const char* SpecialFileMissing(TSpecialFile) { return nullptr; }

// Read and write, so that the open neither waits for a reader nor is a reader itself.
TFifoWriter::TFifoWriter(const std::filesystem::path& Name)
    : Descriptor(::open(Name.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}

TFifoWriter::~TFifoWriter() {
  if (Descriptor >= 0) ::close(Descriptor);
}

int OpenDescriptorCount() {
  int Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++Count;
  return Count;
}

char32_t SystemCp1251Character(char Byte) {
  const iconv_t Converter = iconv_open("UTF-32LE", "CP1251");
  if (Converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP1251 in iconv");
  char In[1] = {Byte};
  unsigned char Out[8] = {};
  char* InNext = In;
  char* OutNext = reinterpret_cast<char*>(Out);
  std::size_t InLeft = 1, OutLeft = sizeof Out;
  const std::size_t Done = iconv(Converter, &InNext, &InLeft, &OutNext, &OutLeft);
  iconv_close(Converter);
  // A byte iconv can't convert counts as no character.
  if (Done == static_cast<std::size_t>(-1)) return U'\uFFFD';
  if (sizeof Out - OutLeft != 4) throw std::runtime_error("not one character");
  // Exactly four bytes make one UTF-32 character; they are assembled low byte first, as UTF-32LE
  // orders them.
  return static_cast<char32_t>(Out[0] | Out[1] << 8 | Out[2] << 16 | Out[3] << 24);
}
