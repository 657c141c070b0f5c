// A stand-in for rimovar's Windows build, for the installer's tests while no real one exists:
// a window titled Римовар (GUI) or a line on the console (the .com). Never shipped.
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllimport) int StandInQt();

#ifdef STANDIN_CONSOLE
int wmain() {
  std::puts("stand-in");
  return StandInQt();
}
#else
int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, wchar_t*, int Show) {
  WNDCLASSW Class = {};
  Class.lpfnWndProc = [](HWND Window, UINT Message, WPARAM W, LPARAM L) -> LRESULT {
    if (Message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(Window, Message, W, L);
  };
  Class.hInstance = Instance;
  Class.lpszClassName = L"StandIn";
  RegisterClassW(&Class);
  HWND Window = CreateWindowW(L"StandIn", L"Римовар", WS_OVERLAPPEDWINDOW, 100, 100, 387, 316,
                              nullptr, nullptr, Instance, nullptr);
  ShowWindow(Window, Show);
  MSG Message;
  while (GetMessageW(&Message, nullptr, 0, 0) > 0) DispatchMessageW(&Message);
  return StandInQt();
}
#endif
