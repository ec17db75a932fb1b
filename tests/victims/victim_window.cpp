// A victim with one top-level window of a title and colour of the caller's
// choice:
//
//   victim_window [--title="..."] [--colour=RRGGBB] [--rect=x,y,w,h]
//                 [--hidden=1] [--lifetime=ms]
//
// It runs until it is ended from outside, closed (exit code kExitClosed) or
// its lifetime is over (kExitTimedOut), so nothing is left running.
#include <windows.h>

#include <cstdio>

#include "victim_args.h"
#include "victim_codes.h"

namespace {

constexpr UINT_PTR kLifetimeTimer = 1;

LRESULT CALLBACK victimProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kLifetimeTimer) PostQuitMessage(static_cast<int>(victims::kExitTimedOut));
      return 0;
    case WM_CLOSE:
      PostQuitMessage(static_cast<int>(victims::kExitClosed));
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::string title = victims::argument("title", victims::kDefaultTitle);
  const unsigned long rgb = victims::numberArgument("colour", 0x3080C0, 16);
  const COLORREF colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  int x = 100, y = 100, w = 240, h = 160;
  const std::string rect = victims::argument("rect", "");
  if (!rect.empty()) std::sscanf(rect.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h);
  const bool hidden = victims::numberArgument("hidden", 0) != 0;

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = victimProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(colour);
  wc.lpszClassName = victims::kWindowClass;
  RegisterClassExA(&wc);
  HWND window =
      CreateWindowExA(0, wc.lpszClassName, title.c_str(), WS_POPUP, x, y, w, h, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  // Shown without taking the activation: the focus leaving a test's window
  // reaches it late, and would cut short whatever the test has begun there
  // meanwhile (a press that holds the mouse capture ends with it).
  if (!hidden) ShowWindow(window, SW_SHOWNOACTIVATE);
  SetTimer(window, kLifetimeTimer, victims::numberArgument("lifetime", victims::kDefaultLifetimeMs), nullptr);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DestroyWindow(window);
  return static_cast<int>(msg.wParam);
}
