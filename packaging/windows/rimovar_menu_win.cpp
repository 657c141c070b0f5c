// What the Start menu entry runs on Windows: fills the user's own word-list folder once, then
// starts rimovar there, as rimovar-menu does on Linux.
//
// The folder is Documents\Римовар, where Explorer shows it ("Документи"), following Documents
// when it was moved (to OneDrive, say). A list already there is never overwritten; a list that
// is missing is copied from the samples beside the program. When the folder can't be made or
// filled the window opens all the same, on the samples, and RIMOVAR_MENU_PROBLEM tells it why.
#include <windows.h>
// After windows.h, whose types they use.
#include <knownfolders.h>
#include <shlobj.h>

#include <array>
#include <string>

namespace {

constexpr std::array<const wchar_t*, 4> Lists = {L"opred.txt", L"skaz.txt", L"sasht.txt",
                                                 L"dopul.txt"};

struct TCoTaskText {
  wchar_t* Text = nullptr;
  TCoTaskText() = default;
  TCoTaskText(const TCoTaskText&) = delete;
  TCoTaskText& operator=(const TCoTaskText&) = delete;
  ~TCoTaskText() { CoTaskMemFree(Text); }
};

struct THandle {
  HANDLE Handle = nullptr;
  THandle() = default;
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() {
    if (Handle) CloseHandle(Handle);
  }
};

std::wstring ProgramFolder() {
  std::wstring Path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
    if (Length < Path.size()) {
      Path.resize(Length);
      break;
    }
    Path.resize(Path.size() * 2);
  }
  return Path.substr(0, Path.find_last_of(L'\\'));
}

// Windows' own words for an error, in the user's language, without the line end it adds.
std::wstring ErrorWords(DWORD Error) {
  wchar_t* Buffer = nullptr;
  const DWORD Length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Error, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  std::wstring Words = Length ? std::wstring(Buffer, Length) : L"";
  LocalFree(Buffer);
  while (!Words.empty() && (Words.back() == L'\n' || Words.back() == L'\r' ||
                            Words.back() == L' ' || Words.back() == L'.'))
    Words.pop_back();
  return Words.empty() ? L"грешка " + std::to_wstring(Error) : Words;
}

// Makes the folder and copies each missing list into it; the error that stopped it, or 0.
DWORD Fill(const std::wstring& Folder, const std::wstring& Samples) {
  if (!CreateDirectoryW(Folder.c_str(), nullptr)) {
    const DWORD Error = GetLastError();
    if (Error != ERROR_ALREADY_EXISTS) return Error;
    const DWORD Attributes = GetFileAttributesW(Folder.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    if (!(Attributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
  }
  for (const wchar_t* List : Lists) {
    const std::wstring Target = Folder + L'\\' + List;
    if (GetFileAttributesW(Target.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    const DWORD Missing = GetLastError();
    if (Missing != ERROR_FILE_NOT_FOUND) return Missing;
    // Copied under another name first, so that a copy cut short never passes for the user's
    // list; the move refuses to replace a list that came meanwhile.
    const std::wstring Partial = Folder + L"\\." + List + L".new";
    if (!CopyFileW((Samples + L'\\' + List).c_str(), Partial.c_str(), FALSE)) {
      const DWORD Error = GetLastError();
      DeleteFileW(Partial.c_str());
      return Error;
    }
    if (!MoveFileExW(Partial.c_str(), Target.c_str(), 0)) {
      const DWORD Error = GetLastError();
      DeleteFileW(Partial.c_str());
      if (Error != ERROR_ALREADY_EXISTS) return Error;
    }
  }
  return 0;
}

bool IsFolder(const std::wstring& Path) {
  const DWORD Attributes = GetFileAttributesW(Path.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* Arguments, int Show) {
  const std::wstring Here = ProgramFolder();
  const std::wstring Samples = Here + L"\\samples";

  std::wstring Folder;
  DWORD Error = 0;
  TCoTaskText Documents;
  const HRESULT Found = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &Documents.Text);
  if (SUCCEEDED(Found)) {
    Folder = std::wstring(Documents.Text) + L"\\Римовар";
    Error = Fill(Folder, Samples);
  } else {
    Folder = L"Документи\\Римовар";
    Error = HRESULT_CODE(Found);
  }

  std::wstring WorkIn = Folder;
  if (Error == 0) {
    // Set by this launcher alone: a value from elsewhere is none of the program's business.
    SetEnvironmentVariableW(L"RIMOVAR_MENU_PROBLEM", nullptr);
  } else {
    // The window opens all the same: on the samples, which it only reads, or, where they are
    // gone too, in the list folder, whose box then names the missing list.
    WorkIn = IsFolder(Samples) ? Samples : IsFolder(Folder) ? Folder : Here;
    const std::wstring Problem =
        L"Личната ви папка със списъци " + Folder + L" не може да бъде създадена или попълнена: " +
        ErrorWords(Error) +
        L". Проверете дали имате право да пишете там (Защитата на Windows може да пази "
        L"„Документи“ с контролиран достъп до папките), дали на диска има място и дали OneDrive "
        L"е свързан, ако папката е в него. Засега програмата работи в " +
        WorkIn + L".";
    SetEnvironmentVariableW(L"RIMOVAR_MENU_PROBLEM", Problem.c_str());
  }

  std::wstring Program = Here + L"\\rimovar.exe";
  std::wstring CommandLine = L"\"" + Program + L"\"";
  if (Arguments && *Arguments) CommandLine += std::wstring(L" ") + Arguments;
  STARTUPINFOW Startup = {};
  Startup.cb = sizeof Startup;
  Startup.dwFlags = STARTF_USESHOWWINDOW;
  Startup.wShowWindow = static_cast<WORD>(Show);
  PROCESS_INFORMATION Started = {};
  if (!CreateProcessW(Program.c_str(), CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      WorkIn.c_str(), &Startup, &Started)) {
    const std::wstring Words = L"Римовар не може да бъде стартиран (" + Program + L"): " +
                               ErrorWords(GetLastError()) + L".";
    MessageBoxW(nullptr, Words.c_str(), L"Римовар", MB_OK | MB_ICONERROR);
    return 1;
  }
  THandle Process, Thread;
  Process.Handle = Started.hProcess;
  Thread.Handle = Started.hThread;
  // The program answers for its own window: a launcher that waited would only hold a process.
  AllowSetForegroundWindow(Started.dwProcessId);
  return 0;
}
