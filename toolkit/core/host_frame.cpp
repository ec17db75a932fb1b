// Frame rendering, the skin surface and the window animations.
//
// This file is where UiHost::renderFrame, the skin surface and the open and
// close animations live.  What stands here so far is what attach and
// onSize need: the skin surface, a full render that fills the background
// with the background colour, lets the program paint its background
// (onPaintBackground), keeps the result as the skin surface and draws every
// element over it, and animations that show and hide at once.  Not drawn
// yet: the skin image and its placement, frame lines, window region, soft
// border, caption icon, blur; mode 1 (cross-fade from the old frame) pushes
// at once like mode 0; the skin image bytes are not decoded yet.
#include "toolkit/core/host.h"

#include "toolkit/core/support.h"

void UiHost::createSkinSurface() {
  createDibSurface(window_, windowDC_, size_.width, size_.height, skinDC_, skinBitmap_,
                   skinOldBitmap_);
}

void UiHost::releaseSkinSurface() {
  destroyDibSurface(window_, skinDC_, skinBitmap_, skinOldBitmap_);
}

int UiHost::renderFrame(std::optional<std::string_view>, std::optional<int> colour,
                        std::optional<int> mode) {
  animating = 1;
  if (colour && *colour != -1) backgroundColour_ = *colour;
  const int width = size_.width;
  const int height = size_.height;
  if (bufferGraphics_) {
    GdipGraphicsClear(bufferGraphics_, 0x00000000);
    if (backgroundColour_ != -1) {
      GdipGraphicsClear(bufferGraphics_,
                        colourToArgb(static_cast<COLORREF>(backgroundColour_),
                                     backgroundAlpha_ == -1 ? 255 : backgroundAlpha_));
    }
  }
  if (onPaintBackground) onPaintBackground(window_, bufferGraphics_, width, height);
  GdiFlush();
  BitBlt(skinDC_, 0, 0, width, height, bufferDC_, 0, 0, SRCCOPY);
  redrawQueue_.init(window_, hostHandle(), bufferGraphics_);
  layoutCaption();
  paintElementTree(firstElement, bufferGraphics_, true);
  animating = 0;
  const int m = mode.value_or(0);
  if (m == 0 || m == 1) {
    redraw(makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  }
  return 1;
}

void paintElementTree(UiHandle first, GpGraphics* graphics, bool rerender) {
  UiHandle current = first;
  while (UiElement* element = UiElement::fromHandle(current)) {
    if (element->visible_ == 1) {
      if (rerender) element->sendEvent(UIM_RERENDER, 0, 0);
      if (!UiElement::isLive(current)) break;
      drawImageAlpha(graphics, element->bitmap_, element->rect_, element->targetAlpha_);
      if (element->firstChild_) {
        const UiRect bounds = visibleClipBounds(graphics);
        GdipSetClipRect(graphics, element->rect_.left, element->rect_.top, element->rect_.width,
                        element->rect_.height, Gdiplus::CombineModeIntersect);
        paintElementTree(element->firstChild_, graphics, rerender);
        GdipSetClipRect(graphics, bounds.left, bounds.top, bounds.width, bounds.height,
                        Gdiplus::CombineModeReplace);
      }
    }
    current = element->nextSibling_;
  }
}

void playOpenAnimation(HWND window, HDC, int, int, int, int, int) {
  ShowWindow(window, SW_SHOWNORMAL);
}

void playCloseAnimation(HWND, HDC, int, int, int, int) {}
