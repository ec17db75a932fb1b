#include "framework/events.h"

#include <cstring>

#include "framework/handle_owners.h"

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

// Puts a copy of `text` on the open clipboard as CF_TEXT.
bool placeClipboardText(const std::string& text) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
  if (!memory) return false;
  {
    const GlobalMemoryLock lock(memory.get());
    if (!lock) return false;
    std::memcpy(lock.data(), text.c_str(), text.size() + 1);
  }
  if (!SetClipboardData(CF_TEXT, memory.get())) return false;
  // The clipboard owns the block from here on.
  (void)memory.release();
  return true;
}

}  // namespace

std::string clipboardText() {
  if (!openClipboard()) return std::string();
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    // The block stays the clipboard's: it is only locked for reading.
    if (const GlobalMemoryLock lock(data); lock) {
      const auto* p = static_cast<const char*>(lock.data());
      text.assign(p, strnlen(p, GlobalSize(data)));
    }
  }
  CloseClipboard();
  return text;
}

bool setClipboardText(const std::string& text) {
  if (!openClipboard()) return false;
  EmptyClipboard();
  const bool ok = text.empty() || placeClipboardText(text);
  CloseClipboard();
  return ok;
}

}  // namespace fw
