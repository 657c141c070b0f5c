// The shared test helpers over Windows: folders alone of the special files, handles, and the
// system's own code page 1251.
#include <windows.h>

#include "support/test_support.h"

bool MakeSpecialFile(TSpecialFile Kind, const std::filesystem::path& Name) {
  std::error_code Error;
  std::filesystem::remove_all(Name, Error);
  return Kind == TSpecialFile::Folder && std::filesystem::create_directory(Name, Error);
}

const char* SpecialFileMissing(TSpecialFile Kind) {
  switch (Kind) {
    case TSpecialFile::Fifo:
      return "Windows has no FIFO in a folder; its pipes live in their own name space";
    case TSpecialFile::DevZeroBySymlink:
      return "Windows has no /dev/zero, and a symbolic link needs a privilege users lack";
    case TSpecialFile::SymlinkLoop:
      return "a symbolic link on Windows needs a privilege users lack";
    case TSpecialFile::Folder:
      return nullptr;
  }
  return nullptr;
}

TFifoWriter::TFifoWriter(const std::filesystem::path&) : Descriptor(-1) {}

TFifoWriter::~TFifoWriter() = default;

int OpenDescriptorCount() {
  DWORD Count = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &Count);
  return static_cast<int>(Count);
}

// The system's table gives the one byte it lacks, 0x98, as the C1 control of its number, which
// is no character to show: it counts as none.
char32_t SystemCp1251Character(char Byte) {
  wchar_t Wide[2] = {};
  const int Count = ::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &Byte, 1, Wide, 2);
  if (Count != 1 || (Wide[0] >= 0x80 && Wide[0] < 0xA0)) return U'\uFFFD';
  return Wide[0];
}
