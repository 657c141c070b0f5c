// Standard output and standard error on Windows: UTF-8 bytes to a file or a pipe, UTF-16 to a
// console, which then shows Cyrillic whatever its code page.
#include <windows.h>

#include <algorithm>
#include <string>

#include "runtime/standard_stream.h"

namespace {

// The program is built for the GUI subsystem, so a start from a console gets no standard handles
// unless they are redirected: the console of the command that started it is taken then, once,
// for both streams, so that --help and --print show where they were typed.
HANDLE ParentConsole() {
  static const HANDLE Console = [] {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  }();
  return Console;
}

HANDLE StreamHandle(TStandardStream Stream) {
  const HANDLE Handle =
      ::GetStdHandle(Stream == TStandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (Handle != nullptr && Handle != INVALID_HANDLE_VALUE) return Handle;
  return ParentConsole();
}

int WriteToConsole(HANDLE Console, std::string_view Utf8Text) {
  std::wstring Wide;
  if (!Utf8Text.empty()) {
    const int Length = ::MultiByteToWideChar(CP_UTF8, 0, Utf8Text.data(),
                                             static_cast<int>(Utf8Text.size()), nullptr, 0);
    Wide.resize(static_cast<std::size_t>(Length));
    ::MultiByteToWideChar(CP_UTF8, 0, Utf8Text.data(), static_cast<int>(Utf8Text.size()),
                          Wide.data(), Length);
  }
  // In pieces: old consoles refuse a single write of more than about 64 KiB.
  constexpr std::size_t Piece = 8192;
  for (std::size_t At = 0; At < Wide.size();) {
    const DWORD Asked = static_cast<DWORD>(std::min(Piece, Wide.size() - At));
    DWORD Written = 0;
    if (!::WriteConsoleW(Console, Wide.data() + At, Asked, &Written, nullptr))
      return static_cast<int>(::GetLastError());
    At += Written;
  }
  return 0;
}

}  // namespace

int WriteStandard(TStandardStream Stream, std::string_view Utf8Text) {
  const HANDLE Handle = StreamHandle(Stream);
  if (Handle == INVALID_HANDLE_VALUE) return 0;
  DWORD Mode = 0;
  if (::GetConsoleMode(Handle, &Mode)) return WriteToConsole(Handle, Utf8Text);
  while (!Utf8Text.empty()) {
    const DWORD Asked = static_cast<DWORD>(std::min<std::size_t>(Utf8Text.size(), 1 << 30));
    DWORD Written = 0;
    if (!::WriteFile(Handle, Utf8Text.data(), Asked, &Written, nullptr))
      return static_cast<int>(::GetLastError());
    Utf8Text.remove_prefix(Written);
  }
  return 0;
}

// A pipe whose reader closed it gives one or another of these, by how far the close had got and
// what stands behind the pipe (Wine's are POSIX pipes, whose EPIPE it gives as the last).
bool ReaderWentAway(int SystemError) {
  return SystemError == ERROR_NO_DATA || SystemError == ERROR_BROKEN_PIPE ||
         SystemError == ERROR_PIPE_NOT_CONNECTED;
}

std::string SystemErrorText(int SystemError) {
  char* Text = nullptr;
  const DWORD Length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(SystemError), 0, reinterpret_cast<char*>(&Text), 0, nullptr);
  std::string Result =
      Length > 0 ? std::string(Text, Length) : "error " + std::to_string(SystemError);
  if (Text) ::LocalFree(Text);
  // The system's messages end in a full stop and a line end, which the words add themselves.
  while (!Result.empty() &&
         (Result.back() == '\n' || Result.back() == '\r' || Result.back() == '.'))
    Result.pop_back();
  return Result;
}

// Windows has no signal for it: the write fails with one of the codes above.
void KeepWritingWhenTheReaderLeaves() {}
