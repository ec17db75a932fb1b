#pragma once
// UiHostInput: the part of a host that turns the window's mouse and
// keyboard messages into element messages and the host's element
// callbacks: hover tracking, the press and its mouse capture, focus moves,
// the Tab walk, mnemonics and the host's single tooltip.
//
// A left press that an element takes holds the mouse capture until the
// button is released; meanwhile every mouse message goes to the pressed
// element only (with its own handle as wParam) and hover tracking rests.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiHost;

// The wParam of the WM_LBUTTONDOWN the host sends itself for a
// WM_LBUTTONDBLCLK: a WM_LBUTTONDOWN with it is a double click.
inline constexpr WPARAM kDoubleClickMarker = 10086;

// A host callback for element events, called with (host window, element,
// wParam, lParam, element type id).
using UiElementCallback =
    std::function<void(HWND hostWindow, UiHandle element, WPARAM wParam, LPARAM lParam, int typeId)>;

// One mnemonic record: an element and the character after its "&".
struct UiMnemonic {
  UiHandle element = 0;
  int character = 0;
};

// The element-event callback slots of a host.
struct UiElementCallbacks {
  UiElementCallback mouseDown, mouseUp, click, doubleClick, rightDown, rightUp, mouseEnter, mouseLeave, focus,
      blur;
};

class UiHostInput {
 public:
  explicit UiHostInput(UiHost& host) : host_(host) {}
  UiHostInput(const UiHostInput&) = delete;
  UiHostInput& operator=(const UiHostInput&) = delete;

  // Mouse messages in host client coordinates.
  void onMouse(UINT message, WPARAM wParam, LPARAM lParam);
  // Resize borders; true when the border took the message.
  bool onBorderMouse(UINT message, LPARAM lParam);
  // WM_MOUSEMOVE starts the tracking of the pointer leaving the window.
  void trackLeave();
  // WM_MOUSELEAVE: the hover ends, unless a press holds the capture.
  void onMouseLeave(WPARAM wParam, LPARAM lParam);
  // WM_CAPTURECHANGED: a press whose capture another window took ends
  // without a click.
  void onCaptureChanged(HWND newOwner);
  // WM_ACTIVATE: deactivation ends a press without a click, as a lost
  // capture does.
  void onDeactivate();
  void onKeyDown(UINT message, WPARAM key, LPARAM lParam);
  void onSysKeyDown(WPARAM key, LPARAM lParam);
  // WM_IME_COMPOSITION goes to the focus element.  True when the element
  // took it (answered other than -1): the window must then not pass it on,
  // or DefWindowProc would send the result's characters again as WM_CHAR.
  bool onImeComposition(WPARAM wParam, LPARAM lParam);
  LRESULT registerMnemonic(UiHandle element, int character);
  // WM_SETCURSOR over the client area: the hover element's cursor or the
  // host's default.
  void applyCursor(HCURSOR hostCursor) const;

  void createTooltipWindow(HWND window);
  void setTooltip(UiHandle element, const std::string& text);
  void setTooltip(UiHandle element);
  // Drops every trace of the window (detach): tooltip window, capture,
  // press, hover and mnemonics.
  void reset(HWND window);
  // Forgets an element that is being destroyed: no longer under the mouse,
  // holding the press, answering a letter or showing the tooltip.
  void forgetElement(UiHandle element);

  UiElementCallbacks& callbacks() { return callbacks_; }

  UiHandle hoverElement() const { return hover_; }
  UiHandle pressedElement() const { return pressed_; }
  bool isPressing() const { return pressing_; }
  bool isTrackingLeave() const { return mouseTracking_; }
  const std::vector<UiMnemonic>& mnemonics() const { return mnemonics_; }
  HWND tooltipWindow() const { return tooltipWindow_; }
  const TTTOOLINFOA& tooltipInfo() const { return tooltipInfo_; }

 private:
  void endPressWithoutClick(WPARAM wParam, LPARAM lParam);
  void notify(const UiElementCallback& callback, UiHandle element, WPARAM wParam, LPARAM lParam,
              int typeId) const;
  void walkTab();

  UiHost& host_;
  UiElementCallbacks callbacks_;
  UiHandle hover_ = 0;          // element under the mouse
  UiHandle pressed_ = 0;        // element holding the left press
  bool pressing_ = false;       // while that press lasts (mouse captured)
  bool mouseTracking_ = false;  // TrackMouseEvent(TME_LEAVE) is active
  std::vector<UiMnemonic> mnemonics_;
  HWND tooltipWindow_ = nullptr;
  TTTOOLINFOA tooltipInfo_{};  // the host's single tool
  std::string tooltipText_;    // text of that tool
  UiHandle tooltipElement_ = 0;  // the element the tool is for; 0 = no tool
};

// --- Hit testing -------------------------------------------------------------

// True when left <= x < left + width and top <= y < top + height
// (tolerance 1e-7).
bool rectContainsPoint(const UiRect& rect, float x, float y);
// The element under a point, searched backwards from `start` (the last
// drawn first) and into the children of a hit; 0 when none.
UiHandle hitTestElement(UiHandle start, int x, int y);
// Gives the window the keyboard focus.
void focusHostWindow(HWND window);

}  // namespace toolkit
