#pragma once
// UiCheckBox: a two-state option made from the push button.
//
// It keeps the button's creation, caption, font, fading and click handling,
// paints no button face, draws a 17 x 17 box from the check-box sprite at
// its left edge with the caption beside it (x 24), and shows the dashed
// focus frame around the caption only while it has the focus by keyboard.
// Every click (mouse, Enter, Space, Alt with its mnemonic) flips the checked
// state before the routines bound to UIM_CLICK run, so those routines read
// the new state.
//
// Create it with UiButton::create; it takes its own element type id
// (kTypeCheckBox) on WM_CREATE.
#include <optional>

#include "toolkit/controls/button.h"

namespace toolkit {

class UiCheckBox : public UiButton {
 public:
  UiCheckBox() = default;
  ~UiCheckBox() override = default;

  // Non-zero = checked.  Setting a different value stores it as given and
  // repaints.
  int checked() const { return checkState_; }
  int checked(int value);

 protected:
  // The face, its frames and the bottom line are never drawn.
  int paintBackgroundHook(UiPaintContext& context, UiVisualState state) override;
  // Draws the box (the sprite frame for the state and the checked state)
  // and, with the keyboard focus, the focus frame; moves the caption to
  // x 24.  Answers 1: the button draws no focus frame of its own.
  int paintContentHook(UiPaintContext& context, UiVisualState state, UiRect& captionRect) override;
  // WM_CREATE: the type id and the sprite; WM_DESTROY: unchecked; UIM_CLICK:
  // the checked state flips and the box repaints.  Always -1, so the
  // button's own handling follows.
  LRESULT preHandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int checkState_ = 0;  // a click leaves it 0 or 1
};

}  // namespace toolkit
