// Host input: mouse, keyboard, mnemonics, tooltips and hit testing.
#include <windowsx.h>

#include "toolkit/core/host_input.h"

#include "toolkit/core/element.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/window_style.h"

namespace toolkit {

namespace {

int typeOf(UiHandle handle) {
  const UiElement* element = UiElement::fromHandle(handle);
  return element ? element->typeId() : 0;
}

bool isShown(UiHandle handle) {
  const UiElement* element = UiElement::fromHandle(handle);
  return element && element->visible();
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

// Gives up the mouse capture when `window` holds it, and only then: another
// window of the thread may have taken it meanwhile (a menu, a message box,
// the picker's target), and ReleaseCapture would end its capture instead.
void releaseCaptureOf(HWND window) {
  if (window && GetCapture() == window) ReleaseCapture();
}

// The pointer's place in the window's client coordinates, as a mouse
// message's lParam.
LPARAM pointerIn(HWND window) {
  POINT point{};
  GetCursorPos(&point);
  if (window) ScreenToClient(window, &point);
  return MAKELPARAM(point.x, point.y);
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

bool rectContainsPoint(const UiRect& rect, float x, float y) {
  constexpr float kTolerance = 1e-7f;
  return (x - rect.left >= -kTolerance) && (x - (rect.left + rect.width) < -kTolerance) &&
         (y - rect.top >= -kTolerance) && (y - (rect.top + rect.height) < -kTolerance);
}

UiHandle hitTestElement(UiHandle start, int x, int y) {
  for (UiHandle at = start; at;) {
    const UiElement* element = UiElement::fromHandle(at);
    if (!element) {
      // Destroyed but still linked: the elements before it still hit.
      at = UiElement::prevLinked(at);
      continue;
    }
    if (element->visible() && !element->disabled() &&
        rectContainsPoint(element->rect(), static_cast<float>(x), static_cast<float>(y))) {
      const UiHandle child = hitTestElement(element->lastChild(), x, y);
      return child ? child : at;
    }
    at = element->prevSibling();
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

void UiHostInput::notify(const UiElementCallback& callback, UiHandle element, WPARAM wParam, LPARAM lParam,
                         int typeId) const {
  if (callback) callback(host_.window(), element, wParam, lParam, typeId);
}

void UiHostInput::onMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = host_.window();
  if (host_.isAnimating()) {
    // The button may come up while a window animation runs: the press must
    // not outlive it, or the capture would stay with the window.
    if (message == WM_LBUTTONUP && pressing_) endPressWithoutClick(wParam, lParam);
    return;
  }
  if (onBorderMouse(message, lParam)) return;
  // Client coordinates of the hosted window.
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);

  if (pressing_) {
    const UiHandle pressed = pressed_;
    UiElement::sendEventTo(pressed, message, static_cast<WPARAM>(pressed), lParam);
    if (message != WM_LBUTTONUP || !pressing_) return;
    const UiHandle r = hitTestElement(host_.lastElement(), x, y);
    notify(callbacks_.mouseUp, r, wParam, lParam, typeOf(r));
    // The press is over before anything the click starts (a modal loop, a
    // new press) can run.
    pressing_ = false;
    pressed_ = 0;
    releaseCaptureOf(window);
    const bool pressedLives = UiElement::isLive(pressed);
    if (pressedLives && r == pressed) {
      UiElement::sendEventTo(r, UIM_CLICK, static_cast<WPARAM>(r), lParam);
      notify(callbacks_.click, r, wParam, lParam, typeOf(r));
    } else if (!pressedLives) {
      // The pressed element was destroyed during its press: nothing is
      // clicked or left, and the element under the pointer is entered.
      UiElement::sendEventTo(r, UIM_MOUSEENTER, wParam, 0);
      notify(callbacks_.mouseEnter, r, wParam, lParam, typeOf(r));
      showTooltipOf(r);
    } else if (isShown(pressed)) {
      const int pressedType = typeOf(pressed);
      UiElement::sendEventTo(pressed, UIM_MOUSELEAVE, wParam, static_cast<LPARAM>(r));
      notify(callbacks_.mouseLeave, pressed, wParam, lParam, pressedType);
      UiElement::sendEventTo(r, UIM_MOUSEENTER, wParam, static_cast<LPARAM>(pressed));
      notify(callbacks_.mouseEnter, r, wParam, lParam, typeOf(r));
      showTooltipOf(r);
    }
    hover_ = r;
    return;
  }

  const UiHandle r = hitTestElement(host_.lastElement(), x, y);
  const UiHandle previousHover = hover_;
  if (r != previousHover && isShown(previousHover)) {
    const int hoverType = typeOf(previousHover);
    UiElement::sendEventTo(previousHover, UIM_MOUSELEAVE, wParam, static_cast<LPARAM>(r));
    notify(callbacks_.mouseLeave, previousHover, wParam, lParam, hoverType);
  }

  const int captionStyle = owner_.captionStyle();
  switch (message) {
    case WM_LBUTTONDOWN: {
      focusHostWindow(window);
      const bool doubleClick = wParam == kDoubleClickMarker;
      if (UiElement* element = UiElement::fromHandle(r)) {
        bool taken = false;
        if (element->sendEvent(UIM_WANTMOUSEDOWN, wParam, lParam) != -1 || element->interactive()) {
          taken = true;
          notify(callbacks_.mouseDown, r, wParam, lParam, typeOf(r));
          pressing_ = true;
          pressed_ = r;
          element = UiElement::fromHandle(r);
          if (element && element->interactive() && host_.focusElement() != r) {
            const UiHandle old = host_.focusElement();
            owner_.moveFocus(r, 0);
            UiElement::sendEventTo(old, UIM_KILLFOCUS, wParam, static_cast<LPARAM>(r));
            notify(callbacks_.blur, old, wParam, lParam, typeOf(old));
            UiElement::sendEventTo(r, UIM_SETFOCUS, wParam, static_cast<LPARAM>(old));
            notify(callbacks_.focus, r, wParam, lParam, typeOf(r));
          }
          if (doubleClick) notify(callbacks_.doubleClick, r, wParam, lParam, typeOf(r));
          SetCapture(window);
        } else if (doubleClick && (captionStyle & kCaptionTitle) && (captionStyle & kCaptionMaximize) &&
                   owner_.captionLabel() && owner_.captionLabel()->handle() == r) {
          toggleMaximize(window);
        }
        if (!taken && owner_.dragsByBackground()) SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      } else if (doubleClick) {
        if (y < 30 && (captionStyle & kCaptionMaximize)) toggleMaximize(window);
      } else if (owner_.dragsByBackground()) {
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
      break;
    }
    case WM_MOUSEMOVE:
      if (r != previousHover) {
        UiElement::sendEventTo(r, UIM_MOUSEENTER, wParam, static_cast<LPARAM>(previousHover));
        notify(callbacks_.mouseEnter, r, wParam, lParam, typeOf(r));
        showTooltipOf(r);
      }
      break;
    case WM_RBUTTONDOWN:
      notify(callbacks_.rightDown, r, wParam, lParam, typeOf(r));
      break;
    case WM_RBUTTONUP:
      notify(callbacks_.rightUp, r, wParam, lParam, typeOf(r));
      break;
    default:
      break;
  }

  UiElement::sendEventTo(r, message, wParam, lParam);
  hover_ = r;
}

// Ends a press that will not become a click: the capture went elsewhere, the
// window lost the activation, or the button came up while the host was
// animating.  The pressed element sees its release and loses the hover, so
// it paints itself normal again.
void UiHostInput::endPressWithoutClick(WPARAM wParam, LPARAM lParam) {
  const UiHandle pressed = pressed_;
  pressing_ = false;
  pressed_ = 0;
  hover_ = 0;
  releaseCaptureOf(host_.window());
  UiElement::sendEventTo(pressed, WM_LBUTTONUP, static_cast<WPARAM>(pressed), lParam);
  if (UiElement* element = UiElement::fromHandle(pressed); element && element->visible()) {
    const int typeId = element->typeId();
    element->sendEvent(UIM_MOUSELEAVE, wParam, 0);
    notify(callbacks_.mouseLeave, pressed, wParam, lParam, typeId);
  }
}

void UiHostInput::trackLeave() {
  if (!mouseTracking_) mouseTracking_ = trackMouseLeave(host_.window(), TME_LEAVE);
}

void UiHostInput::onMouseLeave(WPARAM wParam, LPARAM lParam) {
  mouseTracking_ = false;
  // While an element holds the press the capture stays: the release may
  // come from outside the window.
  if (pressing_) return;
  releaseCaptureOf(host_.window());
  if (UiElement* hover = UiElement::fromHandle(hover_)) {
    const UiHandle leaving = hover_;
    const int typeId = hover->typeId();
    hover->sendEvent(UIM_MOUSELEAVE, wParam, lParam);
    notify(callbacks_.mouseLeave, leaving, 0, 0, typeId);
  }
  hover_ = 0;
}

void UiHostInput::onCaptureChanged(HWND newOwner) {
  // Our own ReleaseCapture (newOwner 0) is part of ending the press; only a
  // capture taken by another window cuts the press short.
  if (!pressing_ || !newOwner || newOwner == host_.window()) return;
  endPressWithoutClick(0, pointerIn(host_.window()));
}

void UiHostInput::onDeactivate() {
  if (!pressing_) return;
  endPressWithoutClick(0, pointerIn(host_.window()));
}

void UiHostInput::applyCursor(HCURSOR hostCursor) const {
  UiElement* hover = UiElement::fromHandle(hover_);
  SetCursor(hover && hover->cursor() ? hover->cursor() : hostCursor);
}

bool UiHostInput::onBorderMouse(UINT message, LPARAM lParam) {
  if (!owner_.bordersResize() || pressing_ || (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN) ||
      IsZoomed(host_.window())) {
    return false;
  }
  LPCSTR cursor = nullptr;
  const UiSize size = owner_.size();
  const int zone = resizeZone(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), size.width, size.height, &cursor);
  if (zone == 0) return false;
  SetCursor(LoadCursorA(nullptr, cursor));
  const UiHandle hover = hover_;
  hover_ = 0;
  UiElement::sendEventTo(hover, UIM_MOUSELEAVE, 0, 0);
  if (message == WM_LBUTTONDOWN) SendMessageA(host_.window(), WM_SYSCOMMAND, SC_SIZE | zone, 0);
  return true;
}

// --- Keyboard -----------------------------------------------------------------------

void UiHostInput::onKeyDown(UINT message, WPARAM key, LPARAM lParam) {
  if (UiElement* focus = UiElement::fromHandle(host_.focusElement())) {
    if (focus->sendEvent(message, key, lParam) != -1) return;
  }
  if (key == VK_TAB) {
    walkTab();
    return;
  }
  if (key == VK_RETURN || key == VK_SPACE) {
    const UiHandle focus = host_.focusElement();
    UiElement* element = UiElement::fromHandle(focus);
    if (!element || !element->visible() || element->disabled()) return;
    const int typeId = element->typeId();
    element->sendEvent(UIM_CLICK, 0, 0);
    notify(callbacks_.click, focus, 0, 0, typeId);
  }
}

void UiHostInput::walkTab() {
  const UiHandle firstElement = host_.firstElement();
  const UiHandle start = host_.focusElement() ? host_.focusElement() : firstElement;
  if (!start || !UiElement::fromHandle(start)) return;
  // The walk follows the start's own list and goes on in the top-level
  // list, round to the start.  A start inside a child list is never met
  // again: then one full round of the top-level list ends the search.
  bool metFirst = false;
  UiHandle candidate = start;
  for (;;) {
    // A destroyed element still linked is walked past, not stopped at.
    UiHandle next = candidate == host_.lastElement() ? firstElement : UiElement::nextLinked(candidate);
    if (!next) next = firstElement;
    if (next == firstElement) {
      if (metFirst) return;
      metFirst = true;
    }
    candidate = next;
    const UiElement* element = UiElement::fromHandle(candidate);
    if (element && element->visible() && element->interactive() && !element->disabled() &&
        element->typeId() != kTypeCaptionButton) {
      setFocus(candidate, true);
      return;
    }
    if (candidate == start) return;
  }
}

bool UiHostInput::clickMnemonic(WPARAM character, LPARAM lParam) {
  // A copy: the click may change the mnemonics.
  const std::vector<UiMnemonic> records = mnemonics_;
  for (const UiMnemonic& record : records) {
    if (!sameCharacter(record.character, static_cast<int>(character))) continue;
    UiElement* element = UiElement::fromHandle(record.element);
    if (!element || !element->visible() || element->disabled()) continue;
    const int typeId = element->typeId();
    element->sendEvent(UIM_CLICK, 0, 0);
    notify(callbacks_.click, record.element, character, lParam, typeId);
    return true;
  }
  return false;
}

void UiHostInput::setFocus(UiHandle handle, bool byKeyboard) {
  // The handle may come from another program (UIM_SETFOCUS): only a live
  // element of this host takes the focus.
  UiElement* element = host_.ownElement(handle);
  if (!element || element->disabled() ||
      !element->visible() || !element->interactive() || element->typeId() == kTypeCaptionButton ||
      host_.focusElement() == handle) {
    return;
  }
  const UiHandle old = host_.focusElement();
  owner_.moveFocus(handle, 0);
  UiElement::sendEventTo(old, UIM_KILLFOCUS, 0, static_cast<LPARAM>(handle));
  if (byKeyboard) owner_.moveFocus(host_.focusElement(), handle);
  UiElement::sendEventTo(handle, UIM_SETFOCUS, 0, static_cast<LPARAM>(old));
}

bool UiHostInput::onImeComposition(WPARAM wParam, LPARAM lParam) {
  UiElement* focus = UiElement::fromHandle(host_.focusElement());
  return focus && focus->sendEvent(WM_IME_COMPOSITION, wParam, lParam) != -1;
}

LRESULT UiHostInput::registerMnemonic(UiHandle element, int character) {
  // The handle may come from another program (UIM_MNEMONIC): a letter is
  // kept only for a live element of this host.
  if (character != 0 && !host_.ownElement(element)) return 0;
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

void UiHostInput::createTooltipWindow(HWND window) {
  tooltipWindow_ = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                                   0, nullptr, nullptr, nullptr, nullptr);
  if (tooltipWindow_) {
    SetWindowPos(tooltipWindow_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  tooltipInfo_ = TTTOOLINFOA{};
  tooltipInfo_.cbSize = TTTOOLINFOA_V2_SIZE;
  tooltipInfo_.uFlags = TTF_SUBCLASS;
  tooltipInfo_.hwnd = window;
  if (tooltipWindow_) SendMessageA(tooltipWindow_, TTM_SETMAXTIPWIDTH, 0, 1024);
}

void UiHostInput::setTooltip(UiHandle element, const std::string& text) {
  if (!element) return;
  if (tooltipWindow_) {
    SendMessageA(tooltipWindow_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
  }
  tooltipElement_ = 0;
  const UiElement* target = UiElement::fromHandle(element);
  if (text.empty() || !target || !tooltipWindow_) return;
  tooltipElement_ = element;
  tooltipText_ = std::string(text);
  tooltipInfo_.lpszText = tooltipText_.data();
  // The tool's rectangle is in the hosted window's client coordinates.
  const UiRect& r = target->rect();
  tooltipInfo_.rect = RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top),
                           static_cast<LONG>(r.left + r.width), static_cast<LONG>(r.top + r.height)};
  SendMessageA(tooltipWindow_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
  SendMessageA(tooltipWindow_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
  SendMessageA(tooltipWindow_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
}

void UiHostInput::showTooltipOf(UiHandle element) {
  UiElement* target = UiElement::fromHandle(element);
  if (!target) return;
  const std::string text = target->tooltipText();
  setTooltip(element, text);
}

void UiHostInput::forgetElement(UiHandle element) {
  if (!element) return;
  if (hover_ == element) hover_ = 0;
  // The press itself (and its capture) ends with the button's release.
  if (pressed_ == element) pressed_ = 0;
  std::erase_if(mnemonics_, [element](const UiMnemonic& m) { return m.element == element; });
  // Its tip would go on showing over the place where it was.
  if (tooltipElement_ == element) {
    if (tooltipWindow_)
      SendMessageA(tooltipWindow_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
    tooltipElement_ = 0;
  }
}

void UiHostInput::reset(HWND window) {
  if (tooltipWindow_) {
    SendMessageA(tooltipWindow_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
    DestroyWindow(tooltipWindow_);
  }
  tooltipWindow_ = nullptr;
  tooltipElement_ = 0;
  if (pressing_ || mouseTracking_) {
    pressing_ = false;
    mouseTracking_ = false;
    releaseCaptureOf(window);
  }
  pressed_ = 0;
  hover_ = 0;
  mnemonics_.clear();
}

}  // namespace toolkit
