#pragma once
// UiHostInput: the part of a host that turns the window's mouse and
// keyboard messages into element messages and the host's element
// callbacks: hover tracking, the press and its mouse capture, focus moves,
// the Tab walk, mnemonics and the host's single tooltip.
//
// A left press that an element takes holds the mouse capture until the
// button is released; meanwhile every mouse message goes to the pressed
// element only (with its own handle as wParam) and hover tracking rests.
//
// The part works on the host's element side (UiHostBase: the window, the
// element list, the focus, the animating flag) and asks the rest of the
// host through UiHostInput::Owner.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiElement;
class UiHostBase;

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
  // What input handling asks of the host besides its element side.
  class Owner {
   public:
    // The window rectangle's size (the resize borders lie along it).
    virtual UiSize size() const = 0;
    // UiCaptionStyle bits and the caption label: a double click on the
    // title, or high on the empty background, maximises.
    virtual int captionStyle() const = 0;
    virtual UiElement* captionLabel() const = 0;
    // Whether pressing the borders resizes the window, and pressing where
    // no element takes the press drags it.
    virtual bool bordersResize() const = 0;
    virtual bool dragsByBackground() const = 0;
    // Sets the focus element and the keyboard focus without a message: the
    // input part sends the element messages itself, in its own order.
    virtual void moveFocus(UiHandle focus, UiHandle keyboardFocus) = 0;

   protected:
    ~Owner() = default;
  };

  UiHostInput(UiHostBase& host, Owner& owner) : host_(host), owner_(owner) {}
  UiHostInput(const UiHostInput&) = delete;
  UiHostInput& operator=(const UiHostInput&) = delete;

  // Mouse messages in host client coordinates.
  void onMouse(UINT message, WPARAM wParam, LPARAM lParam);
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
  // WM_KEYDOWN: the focus element first, then Tab, Enter and Space.
  void onKeyDown(UINT message, WPARAM key, LPARAM lParam);
  // Clicks the element of the first mnemonic that matches the character
  // (case ignored) and is shown and enabled: Alt + key, and a menu's
  // letters.  True when an element was clicked.
  bool clickMnemonic(WPARAM character, LPARAM lParam);
  // Moves the focus (not to disabled, hidden, non-interactive elements,
  // caption buttons nor elements of other hosts) and tells the two
  // elements.  Calls no callback.
  void setFocus(UiHandle element, bool byKeyboard);
  // WM_IME_COMPOSITION goes to the focus element.  True when the element
  // took it (answered other than -1): the window must then not pass it on,
  // or DefWindowProc would send the result's characters again as WM_CHAR.
  bool onImeComposition(WPARAM wParam, LPARAM lParam);
  LRESULT registerMnemonic(UiHandle element, int character);
  // WM_SETCURSOR over the client area: the hover element's cursor or the
  // host's default.
  void applyCursor(HCURSOR hostCursor) const;

  void createTooltipWindow(HWND window);
  // Sets the single tooltip to the element's rect with `text`; an empty
  // text removes it.
  void setTooltip(UiHandle element, const std::string& text);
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
  // Resize borders; true when the border took the message.
  bool onBorderMouse(UINT message, LPARAM lParam);
  // The tooltip with the element's own text.
  void showTooltipOf(UiHandle element);
  void endPressWithoutClick(WPARAM wParam, LPARAM lParam);
  void notify(const UiElementCallback& callback, UiHandle element, WPARAM wParam, LPARAM lParam,
              int typeId) const;
  void walkTab();

  UiHostBase& host_;
  Owner& owner_;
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
