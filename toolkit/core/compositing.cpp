// Compositing element pictures into a back buffer and pushing it.
#include "toolkit/core/compositing.h"

#include <algorithm>

#include "framework/gdi_owners.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/element.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;

std::size_t g_layeredPushes = 0;

int truncated(float value) { return static_cast<int>(value); }

using UpdateLayeredWindowIndirectFn = BOOL(WINAPI*)(HWND, const UPDATELAYEREDWINDOWINFO*);

// Vista and later; looked up at run time so that the program still starts
// where it is missing.
UpdateLayeredWindowIndirectFn updateLayeredWindowIndirect() {
  static const UpdateLayeredWindowIndirectFn function = [] {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<UpdateLayeredWindowIndirectFn>(
                        reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindowIndirect")))
                  : nullptr;
  }();
  return function;
}

RECT intersection(const RECT& a, const RECT& b) {
  RECT out{};
  IntersectRect(&out, &a, &b);
  return out;
}

// The rectangles one composite redraws (host client coordinates).
struct CompositeArea {
  const std::vector<UiRect>& rects;
  bool meets(const UiRect& r) const {
    return std::any_of(rects.begin(), rects.end(), [&](const UiRect& a) { return rectsIntersect(a, r); });
  }
};

// An element's pictures blended at their place, inside `within`.
void blendElement(HDC dc, UiElement& element, int alpha, const RECT& within) {
  const UiSurface* picture = element.picture();
  if (!picture) return;
  const UiRect& r = element.rect();
  blendPicture(dc, *picture, POINT{truncated(r.left), truncated(r.top)}, picture->size(), alpha, within);
}

void blendPreviousPicture(HDC dc, const UiElement& element, int alpha, const RECT& within) {
  const UiSurface* previous = element.previousPicture();
  if (!previous) return;
  const UiRect& r = element.rect();
  blendPicture(dc, *previous, POINT{truncated(r.left), truncated(r.top)}, element.previousPictureExtent(),
               alpha, within);
}

bool compositeChain(UiHandle first, const CompositeArea& area, const RECT& within,
                    const UiCompositeTarget& target) {
  GpGraphics* graphics = target.buffer->graphics();
  HDC dc = target.buffer->dc();
  UiHandle current = first;
  while (current) {
    UiElement* element = UiElement::fromHandle(current);
    if (!element) {
      // Destroyed but still linked: its siblings are drawn all the same.
      current = UiElement::nextLinked(current);
      continue;
    }
    UiHandle next = element->nextSibling();
    if (element->visible()) {
      UiCompositeItem item;
      item.rect = element->rect();
      if (area.meets(item.rect)) {
        item.graphics = graphics;
        item.bitmap = element->bitmap();
        item.previousFrame = element->previousFrame();
        if (element->disabled()) {
          blendElement(dc, *element, element->opacity(), within);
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
            // The old look at what the new one leaves, the new one over it.
            if (element->previousFrame()) {
              blendPreviousPicture(dc, *element, element->opacity() - element->fadeAlpha(), within);
            }
            blendElement(dc, *element, element->fadeAlpha(), within);
          } else if (graphics) {
            // It drew itself with GDI+: that lands before the next blend.
            GdipFlush(graphics, Gdiplus::FlushIntentionSync);
          }
        }
        if (element->firstChild()) {
          // The children inside their parent: the blends through `inner`,
          // GDI+ drawers through the graphics' clip, restored afterwards.
          const RECT inner = intersection(within, pixelRect(item.rect));
          fw::GdipRegion saved;
          if (graphics) {
            saved = fw::gdipMake<fw::GdipRegion>(GdipCreateRegion);
            if (saved) GdipGetClip(graphics, saved.get());
            GdipSetClipRect(graphics, item.rect.left, item.rect.top, item.rect.width, item.rect.height,
                            Gdiplus::CombineModeIntersect);
          }
          if (!compositeChain(element->firstChild(), area, inner, target)) return false;
          if (graphics && saved) GdipSetClipRegion(graphics, saved.get(), Gdiplus::CombineModeReplace);
        }
        next = element->nextSibling();
      }
    }
    current = next;
  }
  return true;
}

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

void pushLayered(HWND window, HDC dc, const UiSize& size) { pushLayered(window, dc, size, nullptr); }

void pushLayered(HWND window, HDC dc, const UiSize& size, const RECT* dirty) {
  SIZE extent{size.width, size.height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ++g_layeredPushes;
  if (dirty) {
    if (const UpdateLayeredWindowIndirectFn indirect = updateLayeredWindowIndirect()) {
      UPDATELAYEREDWINDOWINFO info{};
      info.cbSize = sizeof(info);
      info.psize = &extent;
      info.hdcSrc = dc;
      info.pptSrc = &source;
      info.pblend = &blend;
      info.dwFlags = ULW_ALPHA;
      info.prcDirty = dirty;
      if (indirect(window, &info)) return;
      // Refused (a size change wants the whole frame): the whole frame.
    }
  }
  UpdateLayeredWindow(window, nullptr, nullptr, &extent, dc, &source, 0, &blend, ULW_ALPHA);
}

std::size_t layeredPushCount() { return g_layeredPushes; }

void pushRect(const UiCompositeTarget& target, const UiRect& rect) {
  if (!target.valid() || target.host->isAnimating()) return;
  if (!target.layered) {
    BitBlt(target.host->windowDC(), truncated(rect.left), truncated(rect.top), truncated(rect.width),
           truncated(rect.height), target.buffer->dc(), truncated(rect.left), truncated(rect.top), SRCCOPY);
  } else {
    target.host->pendingPush().add(pixelRect(rect));
    pushPending(target);
  }
}

void pushPending(const UiCompositeTarget& target) {
  if (!target.valid() || !target.layered || target.host->isAnimating()) return;
  UiPendingPush& pending = target.host->pendingPush();
  if (pending.held() || pending.empty()) return;
  const UiSize size = target.buffer->size();
  const RECT whole{0, 0, size.width, size.height};
  const RECT dirty = intersection(pending.area(), whole);
  GdiFlush();
  if (pending.whole() || EqualRect(&dirty, &whole)) {
    pushLayered(target.window, target.buffer->dc(), size);
  } else if (!IsRectEmpty(&dirty)) {
    pushLayered(target.window, target.buffer->dc(), size, &dirty);
  }
  pending.clear();
}

void pushWhole(const UiCompositeTarget& target) {
  if (!target.valid() || !target.layered) return;
  target.host->pendingPush().addAll();
  pushPending(target);
}

// --- Compositing -------------------------------------------------------------------

void compositeRect(const UiCompositeTarget& target, const UiRect& rect, bool push) {
  compositeRects(target, std::vector<UiRect>{rect}, push);
}

void compositeRects(const UiCompositeTarget& target, const std::vector<UiRect>& rects, bool push) {
  if (!target.valid() || target.host->isAnimating() || rects.empty()) return;
  HDC dc = target.buffer->dc();
  GpGraphics* graphics = target.buffer->graphics();
  // The whole background under each rect; the window shape does not limit
  // this copy.
  if (target.skin) {
    for (const UiRect& r : rects) {
      BitBlt(dc, truncated(r.left), truncated(r.top), truncated(r.width), truncated(r.height),
             target.skin->dc(), truncated(r.left), truncated(r.top), SRCCOPY);
    }
  }
  // One clip for the whole composite: the window shape and the rects, as a
  // GDI region for the blends and as the graphics' clip for elements that
  // draw themselves (UIM_COMPOSITE) with GDI+.
  const fw::GdiRegion clip(CreateRectRgn(0, 0, 0, 0));
  for (const UiRect& r : rects) {
    const RECT pixels = pixelRect(r);
    const fw::GdiRegion piece(CreateRectRgnIndirect(&pixels));
    CombineRgn(clip.get(), clip.get(), piece.get(), RGN_OR);
  }
  if (target.shape) CombineRgn(clip.get(), clip.get(), target.shape, RGN_AND);
  SelectClipRgn(dc, clip.get());
  if (graphics) GdipSetClipHrgn(graphics, clip.get(), Gdiplus::CombineModeReplace);

  const UiSize size = target.buffer->size();
  const CompositeArea area{rects};
  // A composite cut short by its own handlers leaves the released surfaces
  // alone: no clip reset, no push.
  if (!compositeChain(target.host->firstElement(), area, RECT{0, 0, size.width, size.height}, target)) return;
  SelectClipRgn(dc, nullptr);
  if (graphics) GdipResetClip(graphics);

  if (target.layered) {
    for (const UiRect& r : rects) target.host->pendingPush().add(pixelRect(r));
  }
  if (!push) return;
  if (!target.layered) {
    for (const UiRect& r : rects) pushRect(target, r);
  } else {
    pushPending(target);
  }
}

bool compositeElements(UiHandle first, const UiRect& rect, const UiCompositeTarget& target) {
  if (!target.valid()) return false;
  const std::vector<UiRect> rects{rect};
  const UiSize size = target.buffer->size();
  return compositeChain(first, CompositeArea{rects}, RECT{0, 0, size.width, size.height}, target);
}

void blendPicture(HDC dc, const UiSurface& picture, POINT origin, UiSize extent, int alpha,
                  const RECT& within) {
  if (!dc || !picture || alpha <= 0) return;
  // Never past the picture's own edges: GdiAlphaBlend refuses such a source.
  const int w = std::min(extent.width, picture.width());
  const int h = std::min(extent.height, picture.height());
  if (w <= 0 || h <= 0) return;
  const RECT placed{origin.x, origin.y, origin.x + w, origin.y + h};
  const RECT shown = intersection(placed, within);
  if (IsRectEmpty(&shown)) return;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::min(alpha, 255)), AC_SRC_ALPHA};
  GdiAlphaBlend(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, picture.dc(),
                shown.left - origin.x, shown.top - origin.y, shown.right - shown.left,
                shown.bottom - shown.top, blend);
}

RECT pixelRect(const UiRect& rect) {
  const int left = truncated(rect.left);
  const int top = truncated(rect.top);
  return RECT{left, top, left + truncated(rect.width), top + truncated(rect.height)};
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
  const auto attributes = fw::gdipMake<fw::GdipImageAttributes>(GdipCreateImageAttributes);
  if (!attributes) return;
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
