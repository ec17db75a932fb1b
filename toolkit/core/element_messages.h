#pragma once
// The element messages: custom window messages between elements and their
// host, element type ids and visual states.
//
// "sent" means SendMessage or a direct UiElement::sendEvent, "posted" means
// PostMessage to the host window.  Element handles travel as UiHandle values
// in wParam / lParam; a receiver looks them up with UiElement::fromHandle
// and ignores handles of elements that no longer live.
#include <windows.h>

#include "toolkit/core/ui_types.h"

namespace toolkit {

enum : UINT {
  // host -> element gaining the focus: wParam 0 (the press's wParam when a
  // press moves the focus), lParam the element that had the focus or 0.
  // element -> host (popup menu, combo box): wParam 0, lParam the element:
  // the host gives it the focus (not by keyboard).
  UIM_SETFOCUS = 0x2800,
  // host -> element losing the focus: wParam 0 (or the press's wParam),
  // lParam the element that gets the focus or 0.  Also element -> itself
  // (0, 0) when it is disabled while focused.
  UIM_KILLFOCUS = 0x2801,
  // host -> element now under the mouse: wParam the mouse message's wParam,
  // lParam the element previously under the mouse (or, after a release away
  // from a pressed element, that element), or 0.
  UIM_MOUSEENTER = 0x2802,
  // host -> element no longer under the mouse: wParam the mouse message's
  // wParam, lParam the element now under the mouse or 0.  Also element ->
  // itself (0, 0) from UiElement::disabled.
  UIM_MOUSELEAVE = 0x2803,
  // host -> element: its action.  wParam the element itself (mouse) or 0
  // (keys), lParam the release's lParam (mouse) or 0.
  UIM_CLICK = 0x2804,
  // element -> itself from UiElement::move: wParam new width, lParam new height.
  UIM_RESIZED = 0x2805,
  // element -> itself from UiElement::visible, (0, 0).
  UIM_HIDDEN = 0x2806,
  UIM_SHOWN = 0x2807,
  // host -> each visible, enabled element while compositing: wParam 0,
  // lParam the composite item; an answer > 0 means the element drew itself.
  UIM_COMPOSITE = 0x2808,
  // menu item -> the other items of its menu: wParam 0, lParam the sender.
  UIM_PEERNOTIFY = 0x2809,
  // host -> element under a left press: the press's wParam and lParam; any
  // answer other than -1 lets a non-interactive element take the press.
  UIM_WANTMOUSEDOWN = 0x280A,
  // element -> host, sent: wParam the element, lParam the character after
  // "&" (0 = remove).  The host answers 1 when stored.
  UIM_MNEMONIC = 0x280B,
  // 0x280C is not used.
  // element -> host, (0, 0): push the whole back buffer to the screen.
  UIM_PUSHLAYERED = 0x280D,
  // element -> itself from UiElement::disabled: wParam 0, lParam the new
  // state 0 or 1; -1 = apply the default dimming.
  UIM_DISABLECHANGED = 0x280E,
  // element -> host, posted by UiElement::repaint: wParam 0, lParam the
  // element.  The host sends the element WM_PAINT (0, 0).
  UIM_REPAINT = 0x280F,
  // element -> host: recomposite a rectangle.  wParam: the mode
  // (kInvalidateAppend, kInvalidateNow, kInvalidateFirst) in the low byte.
  // lParam: a ticket of the host (UiHostBase::keepInvalidation) under which
  // the rectangle waits; an unknown ticket is ignored.
  UIM_INVALIDATE = 0x2810,
  // element -> host, sent by UiElement::move: wParam the element, lParam
  // 1 = redraw.  The host passes UIM_MOVED (0, 0) to the element and
  // recomposites the element's previous and current rect; answers 0.
  UIM_MOVED = 0x2811,
  // element -> host: wParam a detail, lParam the element; the host sends it
  // back to the element as (0, detail).
  UIM_CONTENTCHANGED = 0x2812,
  // list view -> host: wParam a row, lParam the element; the host sends it
  // back to the element as (0, row).
  UIM_ROWCHANGED = 0x2813,
  // element -> itself from UiElement::isFocused, (0, 0): 1 focused, 0 not,
  // -1 the default rule (the host's focus element).
  UIM_QUERYFOCUS = 0x2814,
  // element -> itself from UiElement::opacity: wParam 0, lParam new opacity.
  UIM_OPACITYCHANGED = 0x2815,
  // host -> element when a whole element tree is repainted, (0, 0): render
  // the bitmap now, like WM_PAINT.
  UIM_RERENDER = 0x2816,
};

// Modes of UIM_INVALIDATE.
inline constexpr WPARAM kInvalidateAppend = 0;  // append to the redraw queue
inline constexpr WPARAM kInvalidateNow = 1;     // composite at once
inline constexpr WPARAM kInvalidateFirst = 2;   // put at the front of the queue
inline int invalidateModeOf(WPARAM wParam) { return static_cast<int>(wParam & 0xFF); }

// Element type ids (UiElement::typeId, passed to the host callbacks).
enum UiElementType : int {
  kTypeCaptionButton = 1,
  kTypeButton = 2,
  kTypeLabel = 3,
  kTypeAnimatedImage = 4,
  kTypeHyperlink = 5,
  kTypeListView = 8,
  kTypeEditBox = 9,
  kTypeCheckBox = 10,
  kTypeComboBox = 15,
  kTypeGroupBox = 16,
  kTypeScrollBar = 19,
  kTypeMenuItem = 20,
};

// The state argument of the element paint routines and their hooks.
enum UiVisualState : int {
  kStateDisabled = -1,
  kStateNormal = 0,
  kStateHot = 1,
  kStatePressed = 2,
  kStateFocused = 3,
};

}  // namespace toolkit
