// Host input: mouse, keyboard, mnemonics, tooltips and hit testing.
//
// This file is where the host's input handling lives.  The window procedure
// (host.cpp) already routes WM_MOUSEMOVE, WM_LBUTTONDOWN / UP,
// WM_RBUTTONDOWN / UP (also the double-click WM_LBUTTONDOWN with
// kDoubleClickMarker) to onMouse, WM_KEYDOWN to onKeyDown, WM_SYSKEYDOWN to
// onSysKeyDown and UIM_MNEMONIC to registerMnemonic; elements reach
// setTooltip through UiElement::applyTooltip.  The host fields for this
// part are hoverElement_, pressedElement_, pressing_, keyboardFocus_,
// mnemonics_, tooltipWindow_, tooltipInfo_, tooltipText_, resizable_,
// dragByBackground_ and the callback slots.
//
// Not written yet: every operation below answers "nothing happened".
#include "toolkit/core/host.h"

int rectContainsPoint(const UiRect& rect, float x, float y) {
  constexpr float kTolerance = 1e-7f;
  return (x - rect.left >= -kTolerance) && (x - (rect.left + rect.width) < -kTolerance) &&
                 (y - rect.top >= -kTolerance) && (y - (rect.top + rect.height) < -kTolerance)
             ? 1
             : 0;
}

UiHandle hitTestElement(UiHandle, int, int) { return 0; }

void focusHostWindow(HWND) {}

void UiHost::onMouse(UINT, WPARAM, LPARAM) {}

bool UiHost::onBorderMouse(UINT, LPARAM) { return false; }

void UiHost::onKeyDown(UINT, WPARAM, LPARAM) {}

void UiHost::onSysKeyDown(WPARAM, LPARAM) {}

LRESULT UiHost::registerMnemonic(UiHandle, int) { return 0; }

void UiHost::setTooltip(UiHandle, const std::string&) {}

void UiHost::setTooltip(UiHandle) {}
