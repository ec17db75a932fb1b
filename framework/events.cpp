#include "framework/events.h"

#include <cstring>

namespace fw {

bool processEvents() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return true;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return false;
}

void delay(DWORD ms) {
  const DWORD start = GetTickCount();
  bool quitting = false;
  for (;;) {
    if (!quitting) quitting = processEvents();
    const DWORD spent = GetTickCount() - start;
    if (spent >= ms) return;
    const DWORD left = ms - spent;
    if (quitting) {
      Sleep(left);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
    }
  }
}

DWORD tickCount() { return GetTickCount(); }

POINT mousePosition() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return p;
}

namespace {

// Another program may hold the clipboard for a moment: try a few times.
bool openClipboard() {
  for (int i = 0; i < 10; ++i) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

std::string clipboardText() {
  if (!openClipboard()) return std::string();
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      text.assign(p, strnlen(p, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool setClipboardText(const std::string& text) {
  if (!openClipboard()) return false;
  EmptyClipboard();
  bool ok = true;
  if (!text.empty()) {
    ok = false;
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
      char* p = static_cast<char*>(GlobalLock(mem));
      std::memcpy(p, text.c_str(), text.size() + 1);
      GlobalUnlock(mem);
      if (SetClipboardData(CF_TEXT, mem)) {
        ok = true;
      } else {
        GlobalFree(mem);
      }
    }
  }
  CloseClipboard();
  return ok;
}

}  // namespace fw
