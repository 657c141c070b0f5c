// The list file on Windows: a wide-named handle that other programs may hold open meanwhile,
// checked to be a file on a disk.
#include <windows.h>

#include <algorithm>
#include <string>

#include "runtime/in_out_error.h"
#include "runtime/list_file.h"

namespace {

HANDLE AsHandle(std::intptr_t Handle) { return reinterpret_cast<HANDLE>(Handle); }

// The name in UTF-16; false when it is no UTF-8.
bool Utf16(const std::string& Name, std::wstring& Wide) {
  if (Name.empty()) return true;
  const int Length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Name.data(),
                                           static_cast<int>(Name.size()), nullptr, 0);
  if (Length <= 0) return false;
  Wide.resize(static_cast<std::size_t>(Length));
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Name.data(),
                               static_cast<int>(Name.size()), Wide.data(), Length) == Length;
}

// The name as CreateFileW takes it at any length. A full path of MAX_PATH characters or more
// opens only in the \\?\ form, which the system passes on as it stands, without making it
// absolute or turning / into \, so it is made of the full path; a shorter name is left as given.
std::wstring OpenableName(const std::wstring& Wide) {
  // Already in that form, or a device's name (\\.\), which has no long form.
  if (Wide.empty() || Wide.starts_with(L"\\\\?\\") || Wide.starts_with(L"\\\\.\\")) return Wide;
  const DWORD Needed = ::GetFullPathNameW(Wide.c_str(), 0, nullptr, nullptr);
  if (Needed == 0) return Wide;
  std::wstring Full(Needed, L'\0');
  const DWORD Length = ::GetFullPathNameW(Wide.c_str(), Needed, Full.data(), nullptr);
  if (Length == 0 || Length >= Needed) return Wide;
  Full.resize(Length);
  if (Full.size() < MAX_PATH) return Wide;
  if (Full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + Full.substr(2);
  return L"\\\\?\\" + Full;
}

// Whether a part of the name is longer than any file system of Windows keeps (255 characters):
// such a name is no name at all, whatever a given file system would answer for it.
bool PartTooLong(const std::wstring& Wide) {
  std::size_t Part = 0;
  for (const wchar_t Character : Wide) {
    Part = Character == L'\\' || Character == L'/' ? 0 : Part + 1;
    if (Part > 255) return true;
  }
  return false;
}

// A file that another program holds without sharing, as an antivirus scanner or a cloud
// folder's client does for a moment after a save, is tried again a few times before the open
// gives up: 5 tries 50 ms apart, a fifth of a second at most.
constexpr int OpenTries = 5;
constexpr DWORD OpenRetryMilliseconds = 50;

HANDLE OpenShared(const std::wstring& Name) {
  HANDLE File = INVALID_HANDLE_VALUE;
  for (int Try = 1;; ++Try) {
    // Shared for writing and deleting too: a list open in an editor or a spreadsheet still reads.
    File = ::CreateFileW(Name.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (File != INVALID_HANDLE_VALUE || Try == OpenTries) break;
    const DWORD Error = ::GetLastError();
    if (Error != ERROR_SHARING_VIOLATION && Error != ERROR_LOCK_VIOLATION) break;
    ::Sleep(OpenRetryMilliseconds);
  }
  return File;
}

}  // namespace

TListFile::TListFile(std::string_view FileName) : Name(FileName) {
  std::wstring Wide;
  if (!Utf16(Name, Wide)) throw InOutErrorFromWindowsError(ERROR_INVALID_NAME, Name);
  if (PartTooLong(Wide)) throw InOutErrorFromWindowsError(ERROR_FILENAME_EXCED_RANGE, Name);
  const HANDLE File = OpenShared(OpenableName(Wide));
  if (File == INVALID_HANDLE_VALUE) throw InOutErrorFromWindowsError(::GetLastError(), Name);
  DWORD Error = ERROR_SUCCESS;
  LARGE_INTEGER FileSize = {};
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS (access denied, as EISDIR is); a
  // device, a console or a pipe opens, and is turned away here before a single read.
  if (::GetFileType(File) != FILE_TYPE_DISK)
    Error = ERROR_ACCESS_DENIED;
  else if (!::GetFileSizeEx(File, &FileSize))
    Error = ::GetLastError();
  if (Error != ERROR_SUCCESS) {
    ::CloseHandle(File);
    throw InOutErrorFromWindowsError(Error, Name);
  }
  Handle = reinterpret_cast<std::intptr_t>(File);
  OpenSize = static_cast<std::size_t>(FileSize.QuadPart);
}

TListFile::~TListFile() { ::CloseHandle(AsHandle(Handle)); }

std::size_t TListFile::Read(std::span<char> Into) {
  // Bytes as they are: no C library stands between, so CR LF and 0x1A reach the reader untouched.
  const DWORD Asked = static_cast<DWORD>(std::min<std::size_t>(Into.size(), MAXDWORD));
  DWORD Count = 0;
  if (!::ReadFile(AsHandle(Handle), Into.data(), Asked, &Count, nullptr)) {
    const DWORD Error = ::GetLastError();
    if (Error == ERROR_HANDLE_EOF) return 0;
    throw InOutErrorFromWindowsError(Error, Name);
  }
  return Count;
}

void TListFile::Rewind() {
  const LARGE_INTEGER Start = {};
  if (!::SetFilePointerEx(AsHandle(Handle), Start, nullptr, FILE_BEGIN))
    throw InOutErrorFromWindowsError(::GetLastError(), Name);
}
