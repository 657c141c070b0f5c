// The installer's helper for the user's PATH: adds or removes one folder in HKCU\Environment.
//
//   path_entry add|remove FOLDER
//
// NSIS strings stop at 1024 characters, fewer than a PATH may hold, so the value is read and
// written whole here. It stays REG_EXPAND_SZ, so that entries such as %USERPROFILE%\bin keep
// working; the other entries and their order are left as they were.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct TKey {
  HKEY Handle = nullptr;
  TKey() = default;
  TKey(const TKey&) = delete;
  TKey& operator=(const TKey&) = delete;
  ~TKey() {
    if (Handle) RegCloseKey(Handle);
  }
};

// The same folder, whatever the case of its letters and a trailing backslash.
bool SameFolder(std::wstring_view Left, std::wstring_view Right) {
  while (!Left.empty() && Left.back() == L'\\') Left.remove_suffix(1);
  while (!Right.empty() && Right.back() == L'\\') Right.remove_suffix(1);
  return !Left.empty() &&
         CompareStringOrdinal(Left.data(), static_cast<int>(Left.size()), Right.data(),
                              static_cast<int>(Right.size()), TRUE) == CSTR_EQUAL;
}

std::vector<std::wstring> Split(std::wstring_view Path) {
  std::vector<std::wstring> Entries;
  while (!Path.empty()) {
    const size_t End = Path.find(L';');
    const std::wstring_view Entry = Path.substr(0, End);
    if (!Entry.empty()) Entries.emplace_back(Entry);
    if (End == std::wstring_view::npos) break;
    Path.remove_prefix(End + 1);
  }
  return Entries;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 3) return 2;
  const std::wstring_view Action = argv[1];
  const std::wstring_view Folder = argv[2];
  if ((Action != L"add" && Action != L"remove") || Folder.empty()) return 2;

  TKey Key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Environment", 0, nullptr, 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &Key.Handle,
                      nullptr) != ERROR_SUCCESS)
    return 1;
  std::wstring Path;
  DWORD Bytes = 0;
  const LONG Found =
      RegGetValueW(Key.Handle, nullptr, L"Path",
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr, &Bytes);
  if (Found == ERROR_SUCCESS && Bytes > 0) {
    Path.resize(Bytes / sizeof(wchar_t));
    if (RegGetValueW(Key.Handle, nullptr, L"Path",
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, Path.data(),
                     &Bytes) != ERROR_SUCCESS)
      return 1;
    Path.resize(wcsnlen(Path.c_str(), Path.size()));
  } else if (Found != ERROR_FILE_NOT_FOUND) {
    return 1;
  }

  std::vector<std::wstring> Entries = Split(Path);
  bool Present = false;
  for (const std::wstring& Entry : Entries) Present = Present || SameFolder(Entry, Folder);
  if (Action == L"add" && Present) return 0;
  if (Action == L"remove" && !Present) return 0;
  if (Action == L"add") Entries.emplace_back(Folder);

  std::wstring NewPath;
  for (const std::wstring& Entry : Entries) {
    if (Action == L"remove" && SameFolder(Entry, Folder)) continue;
    if (!NewPath.empty()) NewPath += L';';
    NewPath += Entry;
  }
  LONG Written;
  if (NewPath.empty()) {
    Written = RegDeleteValueW(Key.Handle, L"Path");
  } else {
    Written = RegSetValueExW(Key.Handle, L"Path", 0, REG_EXPAND_SZ,
                             reinterpret_cast<const BYTE*>(NewPath.c_str()),
                             static_cast<DWORD>((NewPath.size() + 1) * sizeof(wchar_t)));
  }
  if (Written != ERROR_SUCCESS) return 1;
  // Explorer reads the environment again, so programs started from it from now on see the change.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
  return 0;
}
