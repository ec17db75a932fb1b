// Popup windows: creation, the close-by-kind hook, the modal loop and the
// small helpers the popups share.
#include "toolkit/controls/popup_window.h"

#include "toolkit/core/host.h"
#include "toolkit/core/support.h"
#include "toolkit/core/toolkit_startup.h"

namespace toolkit {

namespace {

int popupKindOf(HWND window) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(window, kPopupKindProperty)));
}

// Whether the character is the mnemonic of a shown, enabled element of
// the host (compared as the host compares them, case-insensitively).
bool hasMnemonicFor(const UiHost& host, WPARAM character) {
  if (character == 0 || character > 0xFF) return false;
  const char typed[2] = {static_cast<char>(character), 0};
  for (const UiMnemonic& record : host.input().mnemonics()) {
    if (record.character <= 0 || record.character > 0xFF) continue;
    const char letter[2] = {static_cast<char>(record.character), 0};
    if (lstrcmpiA(letter, typed) != 0) continue;
    const UiElement* element = UiElement::fromHandle(record.element);
    if (element && element->visible() && !element->disabled()) return true;
  }
  return false;
}

}  // namespace

UiWorkArea getWorkArea() {
  RECT work{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return UiWorkArea{};
  return UiWorkArea{work.left, work.top, work.right - work.left, work.bottom - work.top};
}

bool setTopmost(HWND window) {
  return SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE) != FALSE;
}

HWND createPopupWindow(std::optional<HWND> owner, std::optional<std::string> title, std::optional<int> x,
                       std::optional<int> y, std::optional<int> width, std::optional<int> height,
                       std::optional<std::string> className, std::optional<DWORD> style,
                       std::optional<DWORD> exStyle, std::optional<int> show) {
  const int w = width.value_or(380);
  const int h = height.value_or(250);
  int left = 0;
  int top = 0;
  if (x && y) {
    left = *x;
    top = *y;
  } else {
    const UiWorkArea work = getWorkArea();
    left = x ? *x : static_cast<int>(work.left + (work.width - w) / 2.0);
    top = y ? *y : static_cast<int>(work.top + (work.height - h) / 2.0);
  }
  const std::string windowClass = className.value_or(kToolkitWindowClass);
  const std::string text = title.value_or(std::string());
  const DWORD windowStyle =
      style.value_or(WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_CLIPCHILDREN);
  HWND window =
      CreateWindowExA(exStyle.value_or(0), windowClass.c_str(), text.c_str(), windowStyle, left, top, w, h,
                      owner.value_or(nullptr), nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return nullptr;
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon(window, false)));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon(window, true)));
  if (show.value_or(0) != 0) {
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
  }
  return window;
}

LRESULT popupWindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int kind = popupKindOf(window);
  switch (message) {
    case WM_ACTIVATE:
      if (wParam != 0) break;
      if (kind == kPopupKindMenu) {
        HWND activated = reinterpret_cast<HWND>(lParam);
        if (!activated || !GetPropA(activated, kMenuRootProperty)) {
          HWND root = static_cast<HWND>(GetPropA(window, kMenuRootProperty));
          if (root) PostMessageA(root, WM_CLOSE, 0, 0);
        }
      } else if (kind == kPopupKindDropDown) {
        PostMessageA(window, WM_CLOSE, 0, 0);
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(window, WM_CLOSE, 0, 0);
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      // A menu item's letter works with or without Alt.  The character the
      // key produced is matched, not its virtual-key code: F1 (0x70) and
      // the keypad's keys (0x60..0x6F) share their codes with lower-case
      // letters and would choose items.  The choice may close the menu or
      // destroy its window, so nothing of the window is touched after it.
      if (kind == kPopupKindMenu) {
        if (UiHost* host = UiHost::ofWindow(window); host && hasMnemonicFor(*host, wParam)) {
          host->onSysKeyDown(wParam, lParam);
          return 0;
        }
      }
      break;
    case WM_SYSKEYDOWN:
      // Alt + key in a menu: the character comes as WM_SYSCHAR; the host
      // must not match the virtual-key code itself.
      if (kind == kPopupKindMenu) return DefWindowProcA(window, message, wParam, lParam);
      break;
    case WM_DESTROY:
      if (kind == kPopupKindMenu) {
        RemovePropA(window, kMenuRootProperty);
        RemovePropA(window, kMenuSubProperty);
        RemovePropA(window, kMenuActiveProperty);
        RemovePropA(window, kMenuEventProperty);
      } else if (kind == kPopupKindMessageBox) {
        RemovePropA(window, kMessageBoxIconProperty);
      }
      RemovePropA(window, kPopupKindProperty);
      break;
    default:
      break;
  }
  return -1;
}

LRESULT popupWindowHookCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return popupWindowHook(window, message, wParam, lParam);
}

bool isModalInputMessage(UINT message) {
  return (message >= 0x0FF && message <= 0x107) || (message >= 0x200 && message <= 0x20D);
}

std::optional<int> runPopupModalLoop(HWND popup, const std::function<bool(HWND)>& takesInput) {
  MSG message;
  while (IsWindow(popup)) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) break;
    if (message.hwnd && message.hwnd != popup && !IsChild(popup, message.hwnd) &&
        isModalInputMessage(message.message) && !(takesInput && takesInput(message.hwnd))) {
      continue;  // input for the rest of the program waits for no one
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return std::nullopt;
}

UiHandle nextElementOfType(HWND window, UiHandle after, int typeId, bool onlyThatType) {
  UiHost* host = UiHost::ofWindow(window);
  if (!host) return 0;
  UiHandle candidate = 0;
  if (after == 0) {
    candidate = host->firstElement();
  } else {
    candidate = UiElement::nextLinked(after);
  }
  if (!onlyThatType) return candidate;
  while (candidate) {
    // A destroyed element still linked is passed over.
    const UiElement* element = UiElement::fromHandle(candidate);
    if (element && element->typeId() == typeId) return candidate;
    candidate = UiElement::nextLinked(candidate);
  }
  return 0;
}

}  // namespace toolkit
