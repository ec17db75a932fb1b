#include "toolkit/controls/check_box.h"

#include "toolkit/core/compositing.h"
#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/images.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/pictures.h"

namespace toolkit {

namespace {

// The sprite: four 17 x 17 frames side by side, at these x offsets.
constexpr int kFrameSize = 17;
constexpr int kFrameUnchecked = 0;
constexpr int kFrameUncheckedHot = 17;
constexpr int kFrameChecked = 34;
constexpr int kFrameCheckedHot = 51;

// The sprite, shared by every check box: decoded at the first WM_CREATE
// that finds the picture, kept for the whole run (never released: GDI+ may
// be shut down before static objects go).
UiImage& checkBoxSprite() {
  static UiImage& sprite = *new UiImage;
  return sprite;
}

void loadCheckBoxSprite() {
  UiImage& sprite = checkBoxSprite();
  // Stored without the PNG signature.
  if (!sprite) sprite = UiImage(toolkitPictures().checkBox, true);
}

}  // namespace

int UiCheckBox::checked(int value) {
  if (value != checkState_) {
    checkState_ = value;
    repaint();
  }
  return checkState_;
}

LRESULT UiCheckBox::preHandleMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CREATE:
      setTypeId(kTypeCheckBox);
      loadCheckBoxSprite();
      break;
    case WM_DESTROY:
      checkState_ = 0;
      break;
    case UIM_CLICK:
      // Only bit 0 flips: a box set to 2 becomes 1.
      checkState_ = (checkState_ & 1) ^ 1;
      repaint();
      break;
    default:
      break;
  }
  return -1;
}

int UiCheckBox::paintBackgroundHook(UiPaintContext&, UiVisualState) { return 1; }

int UiCheckBox::paintContentHook(UiPaintContext& context, UiVisualState state, UiRect& captionRect) {
  GpGraphics* g = context.graphics;
  const UiRect& r = context.rect;  // the element at (0, 0)
  const UiRect box = makeRect(4, 3, 20, r.height - 8);

  // The caption stands beside the box.  Pressed, it stays where it is: the
  // button moves it one pixel down, this takes it back up.
  captionRect.left = box.left + box.width;
  if (state == kStatePressed) captionRect.top -= 1;

  const UiRect savedClip = visibleClipBounds(g);
  setClipRect(g, box, Gdiplus::CombineModeReplace);
  // The focused look is the normal one; hot, pressed and disabled show the
  // hot frame.
  const bool plain = state == kStateNormal || state == kStateFocused;
  const bool isChecked = checkState_ != 0;
  const int frameX = plain ? (isChecked ? kFrameChecked : kFrameUnchecked)
                           : (isChecked ? kFrameCheckedHot : kFrameUncheckedHot);
  if (GpImage* sprite = checkBoxSprite().image()) {
    const fw::GdipBitmap frame =
        cloneImageArea(sprite, makeRect(static_cast<float>(frameX), 0, kFrameSize, kFrameSize));
    drawImageUnscaled(g, frame.get(), box, true);
  }
  resetClip(g);

  if (hasKeyboardFocus()) {
    UiRect focus = captionRect;
    adjustRect(-1, -2, 2, 3, focus);
    // A frame that would come within 8 pixels of the element's right edge
    // (or pass it) ends 2 pixels before that edge.
    if (focus.left + focus.width - (r.width - 8) > 1e-7f) focus.width = r.width - focus.left - 2;
    drawFrame(g, focus, kFrameDashed);
  }
  setClipRect(g, savedClip, Gdiplus::CombineModeReplace);
  return 1;
}

}  // namespace toolkit
