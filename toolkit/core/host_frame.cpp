// Frame rendering: the skin surface, UiHost::renderFrame and its helpers,
// and paintElementTree.  The open and close animations are in
// window_animation.cpp.
#include "toolkit/core/host_frame.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;

// GDI drawing on a DC that a GDI+ graphics also draws on: GDI+ first
// finishes what it has queued.
void syncGdi(GpGraphics* graphics) {
  if (graphics) GdipFlush(graphics, Gdiplus::FlushIntentionSync);
  GdiFlush();
}

// The element clip region, the background clip, a square or round shape.
GpRegion* roundRegion(HWND window, int width, int height, int inset, int ellipse, int rounded) {
  HRGN hrgn = createRoundRegion(window, width, height, inset, ellipse, rounded);
  GpRegion* region = regionFromHrgn(hrgn);
  if (hrgn) DeleteObject(hrgn);
  return region;
}

}  // namespace

// --- The skin surface --------------------------------------------------------

void UiHost::createSkinSurface() {
  createDibSurface(window_, windowDC_, size_.width, size_.height, skinDC_, skinBitmap_,
                   skinOldBitmap_);
}

void UiHost::releaseSkinSurface() {
  destroyDibSurface(window_, skinDC_, skinBitmap_, skinOldBitmap_);
}

// --- Helpers -------------------------------------------------------------------

COLORREF imageAverageColour(HDC referenceDC, GpImage* image) {
  if (!image) return 0;
  const unsigned width = imageWidth(image);
  const unsigned height = imageHeight(image);
  if (width == 0 || height == 0) return 0;
  HBITMAP bitmap = nullptr;
  // Background 0: transparent pixels count as black.
  if (GdipCreateHBITMAPFromBitmap(reinterpret_cast<GpBitmap*>(image), &bitmap, 0) != Gdiplus::Ok ||
      !bitmap) {
    return 0;
  }
  HDC dc = CreateCompatibleDC(referenceDC);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(pixels * 4);
  COLORREF result = 0;
  std::vector<std::uint8_t> bits;
  bool read = false;
  if (dc) {
    bits.resize(static_cast<std::size_t>(pixels * 4));
    // The bitmap stays out of the DC: GetDIBits wants it unselected.
    read = GetDIBits(dc, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS) != 0;
  }
  if (read) {
    // 64-bit sums: a 32-bit sum overflows from about 8.4 million pixels on.
    std::uint64_t blue = 0, green = 0, red = 0;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
      blue += bits[i];
      green += bits[i + 1];
      red += bits[i + 2];
    }
    result = RGB(static_cast<BYTE>(red / pixels), static_cast<BYTE>(green / pixels),
                 static_cast<BYTE>(blue / pixels));
  }
  if (dc) DeleteDC(dc);
  DeleteObject(bitmap);
  return result;
}

void drawImageUnscaled(GpGraphics* graphics, GpImage* image, const UiRect& rect, bool centred) {
  if (!graphics || !image) return;
  const float width = static_cast<float>(imageWidth(image));
  const float height = static_cast<float>(imageHeight(image));
  float x = rect.left;
  float y = rect.top;
  if (centred) {
    x = std::round(rect.left - (width - rect.width) / 2);
    y = std::round(rect.top - (height - rect.height) / 2);
  }
  GdipDrawImageRect(graphics, image, x, y, width, height);
}

UiRect ltrbToRect(const std::array<int, 4>& ltrb) {
  return makeRect(static_cast<float>(ltrb[0]), static_cast<float>(ltrb[1]),
                  static_cast<float>(ltrb[2] - ltrb[0]), static_cast<float>(ltrb[3] - ltrb[1]));
}

void drawNineGrid(GpGraphics* graphics, GpImage* image, const UiRect& destination,
                  const UiRect& centre, std::optional<int> alpha) {
  if (!graphics || !image) return;
  const float w = static_cast<float>(imageWidth(image));
  const float h = static_cast<float>(imageHeight(image));
  const float left = centre.left;
  const float top = centre.top;
  const float right = w - centre.left - centre.width;
  const float bottom = h - centre.top - centre.height;
  // Source and destination lines: x0 < x1 < x2 < x3, y likewise.
  const float sx[4] = {0, left, w - right, w};
  const float sy[4] = {0, top, h - bottom, h};
  const float dx[4] = {destination.left, destination.left + left,
                       destination.left + destination.width - right,
                       destination.left + destination.width};
  const float dy[4] = {destination.top, destination.top + top,
                       destination.top + destination.height - bottom,
                       destination.top + destination.height};

  GpImageAttributes* attributes = nullptr;
  if (alpha && *alpha >= 0 && *alpha < 255) {
    Gdiplus::ColorMatrix matrix{};
    matrix.m[0][0] = 1.0f;
    matrix.m[1][1] = 1.0f;
    matrix.m[2][2] = 1.0f;
    matrix.m[3][3] = static_cast<float>(*alpha) / 255.0f;
    matrix.m[4][4] = 1.0f;
    if (GdipCreateImageAttributes(&attributes) == Gdiplus::Ok) {
      GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                        nullptr, Gdiplus::ColorMatrixFlagsDefault);
    } else {
      attributes = nullptr;
    }
  }
  // Row by row, left to right.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      GdipDrawImageRectRect(graphics, image, dx[column], dy[row], dx[column + 1] - dx[column],
                            dy[row + 1] - dy[row], sx[column], sy[row],
                            sx[column + 1] - sx[column], sy[row + 1] - sy[row],
                            Gdiplus::UnitPixel, attributes, nullptr, nullptr);
    }
  }
  if (attributes) GdipDisposeImageAttributes(attributes);
}

HRGN createRoundRegion(HWND, int width, int height, int inset, int ellipse, int rounded) {
  const int e = rounded ? ellipse : 0;
  return CreateRoundRectRgn(inset, inset, width - inset + 1, height - inset + 1, e, e);
}

GpRegion* regionFromHrgn(HRGN region) {
  if (!region) return nullptr;
  GpRegion* result = nullptr;
  if (GdipCreateRegionHrgn(region, &result) != Gdiplus::Ok) return nullptr;
  return result;
}

void setRoundWindowRegion(HWND window, int width, int height, int inset, int ellipse, int rounded) {
  if (IsZoomed(window)) --inset;
  HRGN region = createRoundRegion(window, width, height, inset, ellipse, rounded);
  // The system owns the region from here on.
  if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

void fadeImageEdges(GpGraphics* graphics, const UiRect& rect, COLORREF colour, int depth,
                    bool top, bool left, bool bottom, bool right, int offset) {
  if (!graphics) return;
  const float d = static_cast<float>(depth);
  const int dx = static_cast<int>(rect.width - d > kTolerance ? d : rect.width / 2);
  const int dy = static_cast<int>(rect.height - d > kTolerance ? d : rect.height / 2);
  const UiRect m = makeRect(rect.left + offset, rect.top + offset, rect.width, rect.height);
  const Argb opaque = colourToArgb(colour, 255);
  const Argb clear = colourToArgb(colour, 0);
  if (top) {
    fillGradient(graphics, makeRect(rect.left, rect.top, rect.width, static_cast<float>(dy)),
                 opaque, clear, 1);
  }
  if (left) {
    fillGradient(graphics, makeRect(rect.left, rect.top, static_cast<float>(dx), rect.height),
                 opaque, clear, 0);
  }
  if (bottom) {
    fillGradient(graphics,
                 makeRect(m.left, m.top + m.height - dy, m.width, static_cast<float>(dy + 1)),
                 clear, opaque, 1);
  }
  if (right) {
    fillGradient(graphics,
                 makeRect(m.left + m.width - dx, m.top, static_cast<float>(dx + 1), m.height),
                 clear, opaque, 0);
  }
}

void drawWindowBorder(GpGraphics* graphics, const UiRect& rect, int rounded, COLORREF colour) {
  static constexpr float kRoundDiameters[4] = {10, 12, 15, 18};
  static constexpr float kSquareDiameters[4] = {1, 4, 7, 11};
  static constexpr int kAlphas[4] = {60, 35, 15, 5};
  UiRect r = rect;
  for (int i = 0; i < 4; ++i) {
    drawRoundRect(graphics, r, rounded ? kRoundDiameters[i] : kSquareDiameters[i],
                  colourToArgb(colour, kAlphas[i]), 1.0f);
    r = makeRect(r.left - 1, r.top - 1, r.width + 2, r.height + 2);
  }
}

// --- The element tree ----------------------------------------------------------

void paintElementTree(UiHandle first, GpGraphics* graphics, bool rerender) {
  UiHandle current = first;
  while (UiElement* element = UiElement::fromHandle(current)) {
    if (element->visible_ == 1) {
      if (rerender) element->sendEvent(UIM_RERENDER, 0, 0);
      // A handler may have destroyed the element.
      if (!UiElement::isLive(current)) break;
      drawImageAlpha(graphics, element->bitmap_, element->rect_, element->targetAlpha_);
      if (element->firstChild_) {
        const UiRect bounds = visibleClipBounds(graphics);
        GdipSetClipRect(graphics, element->rect_.left, element->rect_.top, element->rect_.width,
                        element->rect_.height, Gdiplus::CombineModeIntersect);
        paintElementTree(element->firstChild_, graphics, rerender);
        if (!UiElement::isLive(current)) break;
        GdipSetClipRect(graphics, bounds.left, bounds.top, bounds.width, bounds.height,
                        Gdiplus::CombineModeReplace);
      }
    }
    current = element->nextSibling_;
  }
}

// --- renderFrame -------------------------------------------------------------------

int UiHost::renderFrame(std::optional<std::string_view> imageBytes, std::optional<int> colour,
                        std::optional<int> mode) {
  const int width = size_.width;
  const int height = size_.height;
  HWND window = window_;
  animating = 1;

  // Skin source: a hosted window whose image and colour this host shows.
  UiHost* source = nullptr;
  if (skinSourceWindow_ && IsWindow(skinSourceWindow_)) {
    source = ofWindow(skinSourceWindow_);
    if (source == this || (source && source->window_ != skinSourceWindow_)) source = nullptr;
  }
  // A borrowed image has no memory block of ours.
  const bool borrowed = backgroundImage_ && !backgroundImageMemory_;
  if (source) {
    if (!borrowed) releaseImage(backgroundImage_, backgroundImageMemory_, backgroundImageStream_);
    backgroundImage_ = source->backgroundImage_;
    backgroundColour_ = source->backgroundColour_;
  } else {
    // An image borrowed from a window that is gone is not ours to draw or
    // to release.
    if (borrowed) backgroundImage_ = nullptr;
    if (imageBytes) {
      releaseImage(backgroundImage_, backgroundImageMemory_, backgroundImageStream_);
      backgroundImage_ =
          imageFromBytes(*imageBytes, backgroundImageMemory_, backgroundImageStream_, false);
      backgroundColour_ = static_cast<int>(imageAverageColour(bufferDC_, backgroundImage_));
    }
    if (colour && *colour != -1) backgroundColour_ = *colour;
  }

  const int frameMode = mode.value_or(0);
  const bool layered = backgroundAlpha_ != -1;
  // The old frame for the window cross-fade.
  if (frameMode == 1 && layered) {
    syncGdi(bufferGraphics_);
    createDibSurface(window, nullptr, width, height, windowFadeDC_, windowFadeBitmap_,
                     windowFadeOldBitmap_);
    BitBlt(windowFadeDC_, 0, 0, width, height, bufferDC_, 0, 0, SRCCOPY);
  }

  const UiRect inner = makeRect(5, 5, static_cast<float>(width - 10), static_cast<float>(height - 10));
  GpImage* image = backgroundImage_;
  const float imageW = static_cast<float>(imageWidth(image));
  const float imageH = static_cast<float>(imageHeight(image));
  const UiRect imageRect = makeRect(0, 0, imageW, imageH);
  const COLORREF skinColour = static_cast<COLORREF>(backgroundColour_);
  GpGraphics* g = bufferGraphics_;

  if (g) GdipGraphicsClear(g, 0x00000000);

  GpRegion* background = nullptr;
  if (cornerStyle_ == 1) {
    // The picture itself shapes the window.
    if (image && g) {
      const UiRect centre = ltrbToRect(margins_);
      const RECT margins{margins_[0], margins_[1], margins_[2], margins_[3]};
      if (IsRectEmpty(&margins)) {
        drawImageUnscaled(g, image, makeRect(0, 0, 0, 0), false);
      } else {
        drawNineGrid(g, image, makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                     centre);
      }
    }
  } else if (g) {
    background = roundRegion(window, width, height, 6, 4, cornerStyle_);
    setClipRegion(g, background, Gdiplus::CombineModeReplace);
    if (!image) {
      GdipGraphicsClear(g, colourToArgb(skinColour, layered ? backgroundAlpha_ : 255));
    } else {
      GdipGraphicsClear(g, colourToArgb(skinColour, 255));
      switch (backgroundMode_) {
        case 0:
          GdipDrawImageRect(g, image, 5, 5, imageW, imageH);
          fadeImageEdges(g, imageRect, skinColour, 100, false, false, true, true, 6);
          break;
        case 1:
          GdipDrawImageRect(g, image, 5, 5, static_cast<float>(width - 10),
                            static_cast<float>(height - 10));
          break;
        case 2: {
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
        GpBitmap* copy = nullptr;
        if (GdipCreateBitmapFromHBITMAP(bufferBitmap_, nullptr, &copy) == Gdiplus::Ok && copy) {
          GdipGraphicsClear(g, 0x00000000);
          drawImageAlpha(g, reinterpret_cast<GpImage*>(copy),
                         makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                         backgroundAlpha_);
          GdipDisposeImage(reinterpret_cast<GpImage*>(copy));
        }
      }
    }
    if (captionStyle_ & kCaptionIcon) {
      syncGdi(g);
      if (HICON icon = windowIcon(window, false)) {
        DrawIconEx(bufferDC_, 11, 11, icon, 16, 16, 0, nullptr, DI_NORMAL);
      }
    }
  }

  if (onPaintBackground) onPaintBackground(window, g, width, height);

  if (cornerStyle_ != 1 && g) {
    UiRect f = makeRect(inner.left + 1, inner.top + 1, inner.width - 2, inner.height - 2);
    if (cornerStyle_ == 0) {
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
      setRoundWindowRegion(window, width, height, 6, 5, cornerStyle_);
    } else {
      drawWindowBorder(g, inner, cornerStyle_, borderColour_ == -1 ? 0 : static_cast<COLORREF>(borderColour_));
    }
  }
  if (background) GdipDeleteRegion(background);

  // The finished background is the skin surface of every later redraw.
  syncGdi(g);
  BitBlt(skinDC_, 0, 0, width, height, bufferDC_, 0, 0, SRCCOPY);

  if (cornerStyle_ != 1) {
    if (clipRegion_) GdipDeleteRegion(clipRegion_);
    clipRegion_ = roundRegion(window, width, height, 7, 3, cornerStyle_);
    setClipRegion(g, clipRegion_, Gdiplus::CombineModeReplace);
  }

  redrawQueue_.init(window, hostHandle(), g);
  layoutCaption();
  paintElementTree(firstElement, g, true);
  if (cornerStyle_ != 1 && g) resetClip(g);
  syncGdi(g);
  animating = 0;

  if (blurBehind_ && layered) enableBlur(window, 6, 6, width - 5, height - 5, 6, cornerStyle_);

  if (frameMode == 0) {
    pushRect(window, hostHandle(), makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)),
             255);
  } else if (frameMode == 1) {
    // The host's timer blends the new frame over the old one.
    animating = 1;
    windowFadeAlpha_ = 0;
    startTimer(window, hostHandle(), 50);
  }
  return 1;
}

}  // namespace toolkit
