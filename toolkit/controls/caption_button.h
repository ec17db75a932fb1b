#pragma once
// UiCaptionButton: a button of a host's caption bar (close, maximise /
// restore, minimise, and the menu, skin, speech-bubble and settings buttons,
// which have no action of their own).
//
// Each button shows one of three pictures of the shared caption-button
// strip (captionButtonSprite): normal, hot (mouse over) and pressed, and
// cross-fades between them.  It is not interactive, so it never takes the
// focus, but it answers UIM_WANTMOUSEDOWN and so still takes the press and
// the mouse capture.  A click posts the window command of its kind to the
// host window; every click also reaches the host's onClick callback.
#include <optional>

#include "toolkit/core/element.h"

namespace toolkit {

class UiCaptionButton : public UiElement {
 public:
  UiCaptionButton();
  ~UiCaptionButton() override = default;

  using UiElement::create;

  // The class's message handler: 0 for UIM_WANTMOUSEDOWN, -1 for every
  // other message.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Redraws the picture of `state`, which becomes the button's look,
  // unless it is the look shown already and not forced.  The fade starts
  // from startAlpha.
  void paintState(UiVisualState state, bool force = false, int startAlpha = 0);
  // Creates the button of `kind` (a UiCaptionStyle bit from kCaptionClose
  // to kCaptionSettings) under `parent`; visible defaults to 1.  Returns the
  // handle or 0.
  UiHandle create(UiHandle parent, int left, int top, int width, int height, int kind,
                  std::optional<int> visible = std::nullopt);
  int kind() const { return kind_; }

  // The strip rectangle {x, 2, w, 19} of a kind in a state; `zoomed`
  // selects the restore pictures of the maximise button.  Nothing for an
  // unknown kind or a state other than -1 to 3.
  static std::optional<UiRect> spriteRect(int kind, UiVisualState state, bool zoomed);

 protected:
  // It takes the press although it is not interactive.
  bool takesPress() const override { return true; }
  // The picture of the button's look.
  void renderLook(int startAlpha) override;

 private:
  int kind_ = 0;  // UiCaptionStyle bit
};

}  // namespace toolkit
