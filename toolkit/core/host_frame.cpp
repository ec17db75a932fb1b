// Frame rendering: UiHost::renderFrame and the window cross-fade.
#include "toolkit/core/host_frame.h"

#include <algorithm>

#include "toolkit/core/compositing.h"
#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/support.h"
#include "toolkit/core/window_style.h"

namespace toolkit {

namespace {

// GDI drawing on a DC that a GDI+ graphics also draws on: GDI+ first
// finishes what it has queued.
void syncGdi(GpGraphics* graphics) {
  if (graphics) GdipFlush(graphics, Gdiplus::FlushIntentionSync);
  GdiFlush();
}

// A square or round window shape as a GDI+ region (window coordinates).
fw::GdipRegion roundRegion(HWND window, int width, int height, int inset, int ellipse, UiCorners corners) {
  const fw::GdiRegion hrgn = createRoundRegion(window, width, height, inset, ellipse, corners);
  return regionFromHrgn(hrgn.get());
}

}  // namespace

void UiHostFrame::reset() {
  clipShape_.reset();
  // An image of our own goes; a borrowed one stays with its owner.
  ownImage_.reset();
  borrowedImage_ = nullptr;
  windowFade_.reset();
}

void UiHostFrame::chooseSkin(std::optional<std::string_view> imageBytes, std::optional<int> colour) {
  // Skin source: a hosted window whose image and colour this host shows.
  if (const UiHostFrame* source = owner_.skinSource()) {
    ownImage_.reset();
    borrowedImage_ = source->skinImage();
    backgroundColour_ = source->backgroundColour();
    return;
  }
  // An image borrowed from a window that is gone is not ours to draw or to
  // release.
  borrowedImage_ = nullptr;
  if (imageBytes) {
    ownImage_ = UiImage(*imageBytes);
    backgroundColour_ = static_cast<int>(imageAverageColour(host_.backBuffer().dc(), ownImage_.image()));
  }
  if (colour && *colour != -1) backgroundColour_ = *colour;
}

void UiHostFrame::drawBackground(GpGraphics* g, int width, int height, bool layered) {
  HWND window = host_.window();
  const UiFrameStyle& style = owner_.frameStyle();
  GpImage* image = skinImage();
  const float imageW = static_cast<float>(imageWidth(image));
  const float imageH = static_cast<float>(imageHeight(image));
  const UiRect imageRect = makeRect(0, 0, imageW, imageH);
  const COLORREF skinColour = static_cast<COLORREF>(backgroundColour_);
  if (!image) {
    GdipGraphicsClear(g, colourToArgb(skinColour, layered ? style.backgroundAlpha : 255));
  } else {
    GdipGraphicsClear(g, colourToArgb(skinColour, 255));
    switch (static_cast<UiBackgroundMode>(style.backgroundMode)) {
      case UiBackgroundMode::TopLeft:  // its right and bottom edges dissolved
        GdipDrawImageRect(g, image, 5, 5, imageW, imageH);
        fadeImageEdges(g, imageRect, skinColour, 100, false, false, true, true, 6);
        break;
      case UiBackgroundMode::Stretched:  // over the inner rectangle
        GdipDrawImageRect(g, image, 5, 5, static_cast<float>(width - 10), static_cast<float>(height - 10));
        break;
      case UiBackgroundMode::Centred: {  // all four edges dissolved
        UiRect r = makeRect((width - imageW) / 2, (height - imageH) / 2, imageW, imageH);
        drawImageUnscaled(g, image, r, true);
        r = makeRect(r.left - 1, r.top - 1, r.width + 1, r.height + 1);
        fadeImageEdges(g, r, skinColour, 100, true, true, true, true, 6);
        break;
      }
      default:
        break;
    }
    if (layered) {
      // The skin at the window's alpha: an opaque copy of the buffer is
      // drawn back at backgroundAlpha.
      syncGdi(g);
      const auto copy =
          fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromHBITMAP, host_.backBuffer().bitmap(), nullptr);
      if (copy) {
        GdipGraphicsClear(g, 0x00000000);
        drawImageAlpha(g, copy.get(), makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                       style.backgroundAlpha);
      }
    }
  }
  if (owner_.captionStyle() & kCaptionIcon) {
    syncGdi(g);
    if (HICON icon = windowIcon(window, false)) {
      DrawIconEx(host_.backBuffer().dc(), 11, 11, icon, 16, 16, 0, nullptr, DI_NORMAL);
    }
  }
}

void UiHostFrame::drawFrameLines(GpGraphics* g, int width, int height, bool layered) {
  const UiFrameStyle& style = owner_.frameStyle();
  const UiCorners corners = style.cornerStyle;
  const UiRect inner = makeRect(5, 5, static_cast<float>(width - 10), static_cast<float>(height - 10));
  UiRect f = makeRect(inner.left + 1, inner.top + 1, inner.width - 2, inner.height - 2);
  if (corners == UiCorners::Square) {
    drawFrame(g, f, colourToArgb(0, 102));
    f = makeRect(f.left + 1, f.top + 1, f.width - 2, f.height - 2);
    drawFrame(g, f, colourToArgb(0xFFFFFF, 102));
  } else {
    drawRoundRect(g, f, 7, colourToArgb(0, 102), 1.0f);
    f = makeRect(f.left + 1, f.top + 1, f.width - 2, f.height - 2);
    drawRoundRect(g, f, 6, colourToArgb(0xFFFFFF, 102), 1.0f);
  }
  resetClip(g);
  if (!layered) {
    setRoundWindowRegion(host_.window(), width, height, 6, 5, corners);
  } else {
    const int border = style.borderColour;
    drawWindowBorder(g, inner, corners, border == -1 ? 0 : static_cast<COLORREF>(border));
  }
}

int UiHostFrame::render(std::optional<std::string_view> imageBytes, std::optional<int> colour,
                        std::optional<int> mode) {
  const UiSize size = owner_.size();
  const int width = size.width;
  const int height = size.height;
  HWND window = host_.window();
  const UiFrameStyle& style = owner_.frameStyle();
  // A render between two frames of a window animation (a resize, a skin
  // change) must leave the animation in charge of the screen.
  const bool animationRunning = host_.isAnimating();
  host_.setAnimating(true);

  chooseSkin(imageBytes, colour);

  // Mode 0 pushes the frame, 1 cross-fades to it, any other only renders.
  enum class FrameMode { Push, CrossFade, RenderOnly };
  const int modeValue = mode.value_or(0);
  const FrameMode frameMode = modeValue == 0   ? FrameMode::Push
                              : modeValue == 1 ? FrameMode::CrossFade
                                               : FrameMode::RenderOnly;
  const bool layered = style.backgroundAlpha != -1;
  GpGraphics* g = host_.backBuffer().graphics();
  HDC buffer = host_.backBuffer().dc();
  // The old frame for the window cross-fade.
  if (frameMode == FrameMode::CrossFade && layered) {
    syncGdi(g);
    windowFade_.create(nullptr, width, height);
    BitBlt(windowFade_.dc(), 0, 0, width, height, buffer, 0, 0, SRCCOPY);
  }

  if (g) GdipGraphicsClear(g, 0x00000000);

  const UiCorners corners = style.cornerStyle;
  fw::GdipRegion background;
  if (corners == UiCorners::PictureShaped) {
    // The picture itself shapes the window.
    GpImage* image = skinImage();
    if (image && g) {
      const std::array<int, 4>& margins = style.margins;
      const RECT marginRect{margins[0], margins[1], margins[2], margins[3]};
      if (IsRectEmpty(&marginRect)) {
        drawImageUnscaled(g, image, makeRect(0, 0, 0, 0), false);
      } else {
        drawNineGrid(g, image, makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                     ltrbToRect(margins));
      }
    }
  } else if (g) {
    background = roundRegion(window, width, height, 6, 4, corners);
    setClipRegion(g, background.get(), Gdiplus::CombineModeReplace);
    drawBackground(g, width, height, layered);
  }

  owner_.paintBackground(g, width, height);

  if (corners != UiCorners::PictureShaped && g) drawFrameLines(g, width, height, layered);
  background.reset();

  // The finished background is the skin surface of every later redraw.
  syncGdi(g);
  BitBlt(host_.skinSurface().dc(), 0, 0, width, height, buffer, 0, 0, SRCCOPY);

  // The elements are drawn inside the window shape.
  fw::GdipRegion elementClip;
  if (corners != UiCorners::PictureShaped) {
    clipShape_ = createRoundRegion(window, width, height, 7, 3, corners);
    elementClip = regionFromHrgn(clipShape_.get());
    setClipRegion(g, elementClip.get(), Gdiplus::CombineModeReplace);
  }

  owner_.layoutCaption();
  syncGdi(g);
  // A picture-shaped window keeps the elements' clip it had.
  paintElementTree(host_.firstElement(), buffer, clipShape_.get(), true);
  if (corners != UiCorners::PictureShaped && g) resetClip(g);
  syncGdi(g);
  host_.setAnimating(animationRunning);
  // A new frame: the next push sends all of it.
  host_.pendingPush().addAll();

  if (style.blurBehind && layered) enableBlur(window, 6, 6, width - 5, height - 5, 6, style.cornerStyle);

  if (frameMode == FrameMode::Push) {
    pushRect(owner_.compositeTarget(), makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  } else if (frameMode == FrameMode::CrossFade) {
    // The host's timer blends the new frame over the old one.
    host_.setAnimating(true);
    windowFadeAlpha_ = 0;
    startTimer(window, host_.hostHandle(), 50);
  }
  return 1;
}

void UiHostFrame::stepWindowFade(WPARAM timerId) {
  HWND window = host_.window();
  const UiSize size = owner_.size();
  const bool layered = owner_.frameStyle().backgroundAlpha != -1;
  HDC buffer = host_.backBuffer().dc();
  // The new frame over the old one, 51 alpha a step.
  HDC target = host_.windowDC();
  if (layered) {
    target = windowFade_.dc();
    if (target) pushLayered(window, target, size);
  }
  if (windowFadeAlpha_ < 255) {
    windowFadeAlpha_ = std::min(windowFadeAlpha_ + 51, 255);
    if (target) {
      BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(windowFadeAlpha_), 0};
      GdiAlphaBlend(target, 0, 0, size.width, size.height, buffer, 0, 0, size.width, size.height, blend);
    }
  }
  if (windowFadeAlpha_ >= 255) {
    KillTimer(window, timerId);
    windowFade_.reset();
    // The window showed the fade surface: the whole frame again.
    if (layered) pushLayered(window, buffer, size);
    host_.pendingPush().addAll();
    host_.setAnimating(false);
    compositeRect(owner_.compositeTarget(),
                  makeRect(0, 0, static_cast<float>(size.width), static_cast<float>(size.height)), true);
  }
}

}  // namespace toolkit
