// Compositing element bitmaps into a back buffer and pushing it.
#include "toolkit/core/compositing.h"

#include "toolkit/core/element.h"
#include "toolkit/core/gdiplus_objects.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;

std::size_t g_layeredPushes = 0;

int truncated(float value) { return static_cast<int>(value); }

}  // namespace

// --- Pushing to the screen -----------------------------------------------------

void paintFromBackBuffer(HWND window, HDC windowDC, HDC bufferDC) {
  PAINTSTRUCT ps{};
  BeginPaint(window, &ps);
  // The kept window DC, not the one BeginPaint returns.
  BitBlt(windowDC, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, bufferDC, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  EndPaint(window, &ps);
}

void pushLayered(HWND window, HDC dc, const UiSize& size) {
  SIZE extent{size.width, size.height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ++g_layeredPushes;
  UpdateLayeredWindow(window, nullptr, nullptr, &extent, dc, &source, 0, &blend, ULW_ALPHA);
}

std::size_t layeredPushCount() { return g_layeredPushes; }

void pushRect(const UiCompositeTarget& target, const UiRect& rect) {
  if (!target.valid() || target.host->isAnimating()) return;
  if (!target.layered) {
    BitBlt(target.host->windowDC(), truncated(rect.left), truncated(rect.top), truncated(rect.width),
           truncated(rect.height), target.buffer->dc(), truncated(rect.left), truncated(rect.top), SRCCOPY);
  } else {
    pushLayered(target.window, target.buffer->dc(), target.buffer->size());
  }
}

// --- Compositing -------------------------------------------------------------------

void compositeRect(const UiCompositeTarget& target, const UiRect& rect, bool push) {
  if (!target.valid() || target.host->isAnimating()) return;
  GpGraphics* graphics = target.buffer->graphics();
  if (target.clip) setClipRegion(graphics, target.clip, Gdiplus::CombineModeReplace);
  GdipSetClipRect(graphics, rect.left, rect.top, rect.width, rect.height, Gdiplus::CombineModeIntersect);
  // The whole background under the rect; the GDI+ clip does not limit it.
  if (target.skin) {
    BitBlt(target.buffer->dc(), truncated(rect.left), truncated(rect.top), truncated(rect.width),
           truncated(rect.height), target.skin->dc(), truncated(rect.left), truncated(rect.top), SRCCOPY);
  }
  // A composite cut short by its own handlers leaves the released surfaces
  // alone: no clip reset, no push.
  if (!compositeElements(target.host->firstElement(), rect, target)) return;
  GdipResetClip(graphics);
  if (push) pushRect(target, rect);
}

bool compositeElements(UiHandle first, const UiRect& rect, const UiCompositeTarget& target) {
  GpGraphics* graphics = target.buffer->graphics();
  UiHandle current = first;
  while (current) {
    UiElement* element = UiElement::fromHandle(current);
    if (!element) {
      // Destroyed but still linked: its siblings are drawn all the same.
      current = UiElement::nextLinked(current);
      continue;
    }
    UiHandle next = element->nextSibling();
    if (element->isVisible()) {
      UiCompositeItem item;
      item.rect = element->rect();
      if (rectsIntersect(rect, item.rect)) {
        item.graphics = graphics;
        item.bitmap = element->bitmap();
        item.previousFrame = element->previousFrame();
        if (element->isDisabled()) {
          drawImageAlpha(graphics, element->bitmap(), item.rect, element->targetAlpha());
        } else {
          LRESULT answer = element->sendEvent(UIM_COMPOSITE, 0, reinterpret_cast<LPARAM>(&item));
          // A handler that destroyed the window, or resized it, took the
          // surfaces with it: nothing more is drawn.
          if (!target.valid()) return false;
          // A handler may have destroyed the element meanwhile.
          if (!UiElement::isLive(current)) {
            current = UiElement::nextLinked(current);
            continue;
          }
          if (answer <= 0) {
            if (element->previousFrame()) {
              drawImageAlpha(graphics, element->previousFrame(), item.rect,
                             element->targetAlpha() - element->currentAlpha());
            }
            drawImageAlpha(graphics, element->bitmap(), item.rect, element->currentAlpha());
          }
        }
        if (element->firstChild()) {
          UiRect bounds = visibleClipBounds(graphics);
          GdipSetClipRect(graphics, item.rect.left, item.rect.top, item.rect.width, item.rect.height,
                          Gdiplus::CombineModeIntersect);
          if (!compositeElements(element->firstChild(), rect, target)) return false;
          GdipSetClipRect(graphics, bounds.left, bounds.top, bounds.width, bounds.height,
                          Gdiplus::CombineModeReplace);
        }
        next = element->nextSibling();
      }
    }
    current = next;
  }
  return true;
}

bool rectsIntersect(const UiRect& a, const UiRect& b) {
  return (a.left - (b.left + b.width) < -kTolerance) && ((a.left + a.width) - b.left > kTolerance) &&
         ((a.top + a.height) - b.top > kTolerance) && (a.top - (b.top + b.height) < -kTolerance);
}

void drawImageAlpha(GpGraphics* graphics, GpImage* image, const UiRect& rect, int alpha) {
  if (alpha == 255) {
    drawImageRect(graphics, image, rect);
    return;
  }
  if (!graphics || !image) return;
  Gdiplus::ColorMatrix matrix{};
  matrix.m[0][0] = 1.0f;
  matrix.m[1][1] = 1.0f;
  matrix.m[2][2] = 1.0f;
  matrix.m[3][3] = static_cast<float>(alpha) / 255.0f;
  matrix.m[4][4] = 1.0f;
  GpImageAttributes* created = nullptr;
  if (GdipCreateImageAttributes(&created) != Gdiplus::Ok) return;
  const UiImageAttributesPtr attributes(created);
  GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix, nullptr,
                                    Gdiplus::ColorMatrixFlagsDefault);
  GdipDrawImageRectRect(graphics, image, rect.left, rect.top, rect.width, rect.height, 0, 0, rect.width,
                        rect.height, Gdiplus::UnitPixel, attributes.get(), nullptr, nullptr);
}

void drawImageRect(GpGraphics* graphics, GpImage* image, const UiRect& rect) {
  if (!graphics || !image) return;
  GdipDrawImageRect(graphics, image, rect.left, rect.top, rect.width, rect.height);
}

void setClipRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode combineMode) {
  if (graphics && region) GdipSetClipRegion(graphics, region, combineMode);
}

UiRect visibleClipBounds(GpGraphics* graphics) {
  RectF bounds{};
  if (graphics) GdipGetVisibleClipBounds(graphics, &bounds);
  return UiRect{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

}  // namespace toolkit
