// Host input: mouse, keyboard, mnemonics, tooltips and hit testing.
//
// The window procedure (host.cpp) routes WM_MOUSEMOVE, WM_LBUTTONDOWN / UP,
// WM_RBUTTONDOWN / UP (also the double-click WM_LBUTTONDOWN with
// kDoubleClickMarker) to onMouse, WM_KEYDOWN to onKeyDown, WM_SYSKEYDOWN to
// onSysKeyDown, WM_CAPTURECHANGED to onCaptureChanged and UIM_MNEMONIC to
// registerMnemonic; elements reach setTooltip through
// UiElement::applyTooltip.
//
// A left press that an element takes holds the mouse capture until the
// button is released; meanwhile every mouse message goes to the pressed
// element only (with its own handle as wParam) and hover tracking rests.
#include <windowsx.h>

#include "toolkit/core/host.h"

namespace toolkit {

namespace {

int typeOf(UiHandle handle) {
  const UiElement* element = UiElement::fromHandle(handle);
  return element ? element->typeId_ : 0;
}

void notify(const UiElementCallback& callback, HWND window, UiHandle element, WPARAM wParam,
            LPARAM lParam, int typeId) {
  if (callback) callback(window, element, wParam, lParam, typeId);
}

bool isShown(UiHandle handle) {
  const UiElement* element = UiElement::fromHandle(handle);
  return element && element->visible_ == 1;
}

// Restores a maximised window, maximises any other; then the system's move
// loop runs while the button is held.  The posted command runs after it.
void toggleMaximize(HWND window) {
  PostMessageA(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// The resize zone (a WMSZ_ value, 0 for none) of a point of a window of
// width w and height h, with its cursor.  The bands are 8 pixels deep at
// the top and the left, 9 at the bottom and the right.
int resizeZone(int x, int y, int w, int h, LPCSTR* cursor) {
  const bool left = x <= 9;
  const bool right = x > w - 10;
  if (y <= 7) {
    if (left) return *cursor = IDC_SIZENWSE, WMSZ_TOPLEFT;
    if (!right) return *cursor = IDC_SIZENS, WMSZ_TOP;
    return *cursor = IDC_SIZENESW, WMSZ_TOPRIGHT;
  }
  if (y > h - 10) {
    if (left) return *cursor = IDC_SIZENESW, WMSZ_BOTTOMLEFT;
    if (!right) return *cursor = IDC_SIZENS, WMSZ_BOTTOM;
    return *cursor = IDC_SIZENWSE, WMSZ_BOTTOMRIGHT;
  }
  if (x <= 7) return *cursor = IDC_SIZEWE, WMSZ_LEFT;
  if (right) return *cursor = IDC_SIZEWE, WMSZ_RIGHT;
  return 0;
}

// Ends a press that will not become a click: the capture went elsewhere, or
// the button came up while the host was animating.  The pressed element
// sees its release and loses the hover, so it paints itself normal again.
void endPressWithoutClick(UiHost& host, WPARAM wParam, LPARAM lParam) {
  const UiHandle pressed = host.pressedElement_;
  host.pressing_ = 0;
  host.pressedElement_ = 0;
  host.hoverElement_ = 0;
  if (GetCapture() == host.window_) ReleaseCapture();
  UiElement::sendEventTo(pressed, WM_LBUTTONUP, static_cast<WPARAM>(pressed), lParam);
  if (UiElement* element = UiElement::fromHandle(pressed); element && element->visible_ == 1) {
    const int typeId = element->typeId_;
    element->sendEvent(UIM_MOUSELEAVE, wParam, 0);
    notify(host.onMouseLeave, host.window_, pressed, wParam, lParam, typeId);
  }
}

bool sameCharacter(int a, int b) {
  if (a == b) return true;
  if (a <= 0 || b <= 0 || a > 0xFF || b > 0xFF) return false;
  const char left[2] = {static_cast<char>(a), 0};
  const char right[2] = {static_cast<char>(b), 0};
  return lstrcmpiA(left, right) == 0;
}

}  // namespace

// --- Hit testing -------------------------------------------------------------------

int rectContainsPoint(const UiRect& rect, float x, float y) {
  constexpr float kTolerance = 1e-7f;
  return (x - rect.left >= -kTolerance) && (x - (rect.left + rect.width) < -kTolerance) &&
                 (y - rect.top >= -kTolerance) && (y - (rect.top + rect.height) < -kTolerance)
             ? 1
             : 0;
}

UiHandle hitTestElement(UiHandle start, int x, int y) {
  for (UiHandle at = start; at;) {
    const UiElement* element = UiElement::fromHandle(at);
    if (!element) return 0;
    if (element->visible_ == 1 && element->disabled_ == 0 &&
        rectContainsPoint(element->rect_, static_cast<float>(x), static_cast<float>(y))) {
      const UiHandle child = hitTestElement(element->lastChild_, x, y);
      return child ? child : at;
    }
    at = element->prevSibling_;
  }
  return 0;
}

void focusHostWindow(HWND window) {
  HWND focus = GetFocus();
  if (focus == window) return;
  if (focus) SendMessageA(focus, WM_KILLFOCUS, 0, 0);
  SetFocus(window);
}

// --- Mouse --------------------------------------------------------------------------

void UiHost::onMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_;
  if (animating) {
    // The button may come up while a window animation runs: the press must
    // not outlive it, or the capture would stay with the window.
    if (message == WM_LBUTTONUP && pressing_) endPressWithoutClick(*this, wParam, lParam);
    return;
  }
  if (onBorderMouse(message, lParam)) return;
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);

  if (pressing_) {
    const UiHandle pressed = pressedElement_;
    UiElement::sendEventTo(pressed, message, static_cast<WPARAM>(pressed), lParam);
    if (message != WM_LBUTTONUP || !pressing_) return;
    const UiHandle r = hitTestElement(lastElement, x, y);
    notify(onMouseUp, window, r, wParam, lParam, typeOf(r));
    // The press is over before anything the click starts (a modal loop, a
    // new press) can run.
    pressing_ = 0;
    pressedElement_ = 0;
    ReleaseCapture();
    if (r == pressed) {
      UiElement::sendEventTo(r, UIM_CLICK, static_cast<WPARAM>(r), lParam);
      notify(onClick, window, r, wParam, lParam, typeOf(r));
    } else if (isShown(pressed)) {
      const int pressedType = typeOf(pressed);
      UiElement::sendEventTo(pressed, UIM_MOUSELEAVE, wParam, static_cast<LPARAM>(r));
      notify(onMouseLeave, window, pressed, wParam, lParam, pressedType);
      UiElement::sendEventTo(r, UIM_MOUSEENTER, wParam, static_cast<LPARAM>(pressed));
      notify(onMouseEnter, window, r, wParam, lParam, typeOf(r));
      setTooltip(r);
    }
    hoverElement_ = r;
    return;
  }

  const UiHandle r = hitTestElement(lastElement, x, y);
  const UiHandle previousHover = hoverElement_;
  if (r != previousHover && isShown(previousHover)) {
    const int hoverType = typeOf(previousHover);
    UiElement::sendEventTo(previousHover, UIM_MOUSELEAVE, wParam, static_cast<LPARAM>(r));
    notify(onMouseLeave, window, previousHover, wParam, lParam, hoverType);
  }

  switch (message) {
    case WM_LBUTTONDOWN: {
      focusHostWindow(window);
      const bool doubleClick = wParam == kDoubleClickMarker;
      if (UiElement* element = UiElement::fromHandle(r)) {
        bool taken = false;
        if (element->sendEvent(UIM_WANTMOUSEDOWN, wParam, lParam) != -1 ||
            element->interactive_ == 1) {
          taken = true;
          notify(onMouseDown, window, r, wParam, lParam, typeOf(r));
          pressing_ = 1;
          pressedElement_ = r;
          element = UiElement::fromHandle(r);
          if (element && element->interactive_ == 1 && focusElement != r) {
            const UiHandle old = focusElement;
            focusElement = r;
            keyboardFocus_ = 0;
            UiElement::sendEventTo(old, UIM_KILLFOCUS, wParam, static_cast<LPARAM>(r));
            notify(onBlur, window, old, wParam, lParam, typeOf(old));
            UiElement::sendEventTo(r, UIM_SETFOCUS, wParam, static_cast<LPARAM>(old));
            notify(onFocus, window, r, wParam, lParam, typeOf(r));
          }
          if (doubleClick) notify(onDoubleClick, window, r, wParam, lParam, typeOf(r));
          SetCapture(window);
        } else if (doubleClick && (captionStyle_ & kCaptionTitle) &&
                   (captionStyle_ & kCaptionMaximize) && captionLabel_ &&
                   captionLabel_->handle_ == r) {
          toggleMaximize(window);
        }
        if (!taken && dragByBackground_ == 1) SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      } else if (doubleClick) {
        if (y < 30 && (captionStyle_ & kCaptionMaximize)) toggleMaximize(window);
      } else if (dragByBackground_ == 1) {
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
      break;
    }
    case WM_MOUSEMOVE:
      if (r != previousHover) {
        UiElement::sendEventTo(r, UIM_MOUSEENTER, wParam, static_cast<LPARAM>(previousHover));
        notify(onMouseEnter, window, r, wParam, lParam, typeOf(r));
        setTooltip(r);
      }
      break;
    case WM_RBUTTONDOWN:
      notify(onRightDown, window, r, wParam, lParam, typeOf(r));
      break;
    case WM_RBUTTONUP:
      notify(onRightUp, window, r, wParam, lParam, typeOf(r));
      break;
    default:
      break;
  }

  UiElement::sendEventTo(r, message, wParam, lParam);
  hoverElement_ = r;
}

void UiHost::onCaptureChanged(HWND newOwner) {
  // Our own ReleaseCapture (newOwner 0) is part of ending the press; only a
  // capture taken by another window cuts the press short.
  if (!pressing_ || !newOwner || newOwner == window_) return;
  POINT point{};
  GetCursorPos(&point);
  if (window_) ScreenToClient(window_, &point);
  endPressWithoutClick(*this, 0, MAKELPARAM(point.x, point.y));
}

bool UiHost::onBorderMouse(UINT message, LPARAM lParam) {
  if (resizable_ != 1 || pressing_ || (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN) ||
      IsZoomed(window_)) {
    return false;
  }
  LPCSTR cursor = nullptr;
  const int zone =
      resizeZone(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), size_.width, size_.height, &cursor);
  if (zone == 0) return false;
  SetCursor(LoadCursorA(nullptr, cursor));
  const UiHandle hover = hoverElement_;
  hoverElement_ = 0;
  UiElement::sendEventTo(hover, UIM_MOUSELEAVE, 0, 0);
  if (message == WM_LBUTTONDOWN) SendMessageA(window_, WM_SYSCOMMAND, SC_SIZE | zone, 0);
  return true;
}

// --- Keyboard -----------------------------------------------------------------------

void UiHost::onKeyDown(UINT message, WPARAM key, LPARAM lParam) {
  if (UiElement* focus = UiElement::fromHandle(focusElement)) {
    if (focus->sendEvent(message, key, lParam) != -1) return;
  }
  if (key == VK_TAB) {
    const UiHandle start = focusElement ? focusElement : firstElement;
    if (!start || !UiElement::fromHandle(start)) return;
    // The walk follows the start's own list and goes on in the top-level
    // list, round to the start.  A start inside a child list is never met
    // again: then one full round of the top-level list ends the search.
    bool metFirst = false;
    UiHandle candidate = start;
    for (;;) {
      const UiElement* at = UiElement::fromHandle(candidate);
      if (!at) return;
      UiHandle next = candidate == lastElement ? firstElement : at->nextSibling_;
      if (!next) next = firstElement;
      if (next == firstElement) {
        if (metFirst) return;
        metFirst = true;
      }
      candidate = next;
      const UiElement* element = UiElement::fromHandle(candidate);
      if (!element) return;
      if (element->visible_ == 1 && element->interactive_ == 1 && element->disabled_ == 0 &&
          element->typeId_ != kTypeCaptionButton) {
        setFocus(candidate, true);
        return;
      }
      if (candidate == start) return;
    }
  }
  if (key == VK_RETURN || key == VK_SPACE) {
    const UiHandle focus = focusElement;
    UiElement* element = UiElement::fromHandle(focus);
    if (!element || element->visible_ != 1 || element->disabled_) return;
    const int typeId = element->typeId_;
    element->sendEvent(UIM_CLICK, 0, 0);
    notify(onClick, window_, focus, 0, 0, typeId);
  }
}

void UiHost::onSysKeyDown(WPARAM key, LPARAM lParam) {
  // A copy: the click may change the mnemonics.
  const std::vector<UiMnemonic> records = mnemonics_;
  for (const UiMnemonic& record : records) {
    if (!sameCharacter(record.character, static_cast<int>(key))) continue;
    UiElement* element = UiElement::fromHandle(record.element);
    if (!element || element->visible_ != 1 || element->disabled_) continue;
    const int typeId = element->typeId_;
    element->sendEvent(UIM_CLICK, 0, 0);
    notify(onClick, window_, record.element, key, lParam, typeId);
    return;
  }
}

LRESULT UiHost::registerMnemonic(UiHandle element, int character) {
  for (auto it = mnemonics_.begin(); it != mnemonics_.end(); ++it) {
    if (it->element != element) continue;
    if (character != 0) {
      it->character = character;
    } else {
      mnemonics_.erase(it);
    }
    return 1;
  }
  if (character != 0) mnemonics_.push_back(UiMnemonic{element, character});
  return 1;
}

// --- Tooltip ------------------------------------------------------------------------

void UiHost::setTooltip(UiHandle element, const std::string& text) {
  if (!element) return;
  if (tooltipWindow_) {
    SendMessageA(tooltipWindow_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
  }
  const UiElement* target = UiElement::fromHandle(element);
  if (text.empty() || !target || !tooltipWindow_) return;
  tooltipText_ = std::string(text);
  tooltipInfo_.lpszText = tooltipText_.data();
  const UiRect& r = target->rect_;
  tooltipInfo_.rect = RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top),
                           static_cast<LONG>(r.left + r.width), static_cast<LONG>(r.top + r.height)};
  SendMessageA(tooltipWindow_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
  SendMessageA(tooltipWindow_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
  SendMessageA(tooltipWindow_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
}

void UiHost::setTooltip(UiHandle element) {
  const UiElement* target = UiElement::fromHandle(element);
  if (!target) return;
  const std::string text = target->tooltipText_;
  setTooltip(element, text);
}

}  // namespace toolkit
