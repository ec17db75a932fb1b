// Back buffer, compositing and pushing to the screen.
#include "toolkit/core/compositing.h"

#include <dwmapi.h>

#include "toolkit/core/element.h"
#include "toolkit/core/host.h"
#include "toolkit/core/toolkit_globals.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;

std::size_t g_layeredPushes = 0;

UiHost* hostOf(UiHandle host) { return UiHost::fromHostHandle(host); }

int truncated(float value) { return static_cast<int>(value); }

}  // namespace

// --- Surfaces ----------------------------------------------------------------

void createDibSurface(HWND window, HDC referenceDc, int width, int height, HDC& dc,
                      HBITMAP& bitmap, HGDIOBJ& oldBitmap) {
  destroyDibSurface(window, dc, bitmap, oldBitmap);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
  dc = CreateCompatibleDC(referenceDc);
  bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  oldBitmap = SelectObject(dc, bitmap);
}

void destroyDibSurface(HWND, HDC& dc, HBITMAP& bitmap, HGDIOBJ& oldBitmap) {
  if (dc && oldBitmap) SelectObject(dc, oldBitmap);
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  dc = nullptr;
  bitmap = nullptr;
  oldBitmap = nullptr;
}

void resetBackBuffer(HWND window, HDC referenceDc, int width, int height, HDC& dc,
                     GpGraphics*& graphics, HBITMAP& bitmap, HGDIOBJ& oldBitmap) {
  if (graphics) GdipDeleteGraphics(graphics);
  graphics = nullptr;
  createDibSurface(window, referenceDc, width, height, dc, bitmap, oldBitmap);
  if (GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) graphics = nullptr;
  if (graphics) {
    GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
    GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
  }
}

void destroyBackBuffer(HWND window, HDC& dc, GpGraphics*& graphics, HBITMAP& bitmap,
                       HGDIOBJ& oldBitmap) {
  if (graphics) GdipDeleteGraphics(graphics);
  graphics = nullptr;
  destroyDibSurface(window, dc, bitmap, oldBitmap);
}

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

void pushRect(HWND window, UiHandle host, const UiRect& rect, int) {
  UiHost* h = hostOf(host);
  if (!h || h->animating) return;
  if (h->backgroundAlpha_ == -1) {
    BitBlt(h->windowDC_, truncated(rect.left), truncated(rect.top), truncated(rect.width),
           truncated(rect.height), h->bufferDC_, truncated(rect.left), truncated(rect.top),
           SRCCOPY);
  } else {
    pushLayered(window, h->bufferDC_, h->size_);
  }
}

// --- Compositing -------------------------------------------------------------------

void compositeRect(HWND window, const UiRect& rect, UiHandle host, GpGraphics* graphics,
                   bool push) {
  UiHost* h = hostOf(host);
  if (!h || h->animating) return;
  if (h->clipRegion_) setClipRegion(graphics, h->clipRegion_, Gdiplus::CombineModeReplace);
  GdipSetClipRect(graphics, rect.left, rect.top, rect.width, rect.height,
                  Gdiplus::CombineModeIntersect);
  // The whole background under the rect; the GDI+ clip does not limit it.
  BitBlt(h->bufferDC_, truncated(rect.left), truncated(rect.top), truncated(rect.width),
         truncated(rect.height), h->skinDC_, truncated(rect.left), truncated(rect.top), SRCCOPY);
  compositeElements(h->firstElement, rect, graphics);
  GdipResetClip(graphics);
  if (push) pushRect(window, host, rect, 255);
}

void compositeElements(UiHandle first, const UiRect& rect, GpGraphics* graphics) {
  UiHandle current = first;
  while (current) {
    UiElement* element = UiElement::fromHandle(current);
    if (!element) break;
    UiHandle next = element->nextSibling_;
    if (element->visible_ == 1) {
      UiCompositeItem item;
      item.rect = element->rect_;
      if (rectsIntersect(rect, item.rect)) {
        item.graphics = graphics;
        item.bitmap = element->bitmap_;
        item.previousFrame = element->previousFrame_;
        if (element->disabled_) {
          drawImageAlpha(graphics, element->bitmap_, item.rect, element->targetAlpha_);
        } else {
          LRESULT answer =
              element->sendEvent(UIM_COMPOSITE, 0, reinterpret_cast<LPARAM>(&item));
          // The element may have been destroyed by a handler meanwhile.
          if (!UiElement::isLive(current)) break;
          if (answer <= 0) {
            if (element->previousFrame_) {
              drawImageAlpha(graphics, element->previousFrame_, item.rect,
                             element->targetAlpha_ - element->currentAlpha_);
            }
            drawImageAlpha(graphics, element->bitmap_, item.rect, element->currentAlpha_);
          }
        }
        if (element->firstChild_) {
          UiRect bounds = visibleClipBounds(graphics);
          GdipSetClipRect(graphics, item.rect.left, item.rect.top, item.rect.width,
                          item.rect.height, Gdiplus::CombineModeIntersect);
          compositeElements(element->firstChild_, rect, graphics);
          GdipSetClipRect(graphics, bounds.left, bounds.top, bounds.width, bounds.height,
                          Gdiplus::CombineModeReplace);
        }
        next = element->nextSibling_;
      }
    }
    current = next;
  }
}

int rectsIntersect(const UiRect& a, const UiRect& b) {
  return (a.left - (b.left + b.width) < -kTolerance) && ((a.left + a.width) - b.left > kTolerance) &&
                 ((a.top + a.height) - b.top > kTolerance) &&
                 (a.top - (b.top + b.height) < -kTolerance)
             ? 1
             : 0;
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
  GpImageAttributes* attributes = nullptr;
  if (GdipCreateImageAttributes(&attributes) != Gdiplus::Ok) return;
  GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                    nullptr, Gdiplus::ColorMatrixFlagsDefault);
  GdipDrawImageRectRect(graphics, image, rect.left, rect.top, rect.width, rect.height, 0, 0,
                        rect.width, rect.height, Gdiplus::UnitPixel, attributes, nullptr, nullptr);
  GdipDisposeImageAttributes(attributes);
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

// --- Blur behind ------------------------------------------------------------------

int enableBlur(HWND window, int left, int top, int right, int bottom, int ellipse, int cornerStyle) {
  if (osMajorVersion < 6 || cornerStyle == 1) return 0;
  // dwmapi exists only from Windows 6 on: bound at run time.
  HMODULE dwm = LoadLibraryA("dwmapi.dll");
  if (!dwm) return 0;
  using IsEnabledFn = HRESULT(WINAPI*)(BOOL*);
  using BlurFn = HRESULT(WINAPI*)(HWND, const DWM_BLURBEHIND*);
  auto isEnabled =
      reinterpret_cast<IsEnabledFn>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
  auto blur = reinterpret_cast<BlurFn>(
      reinterpret_cast<void*>(GetProcAddress(dwm, "DwmEnableBlurBehindWindow")));
  BOOL enabled = FALSE;
  if (isEnabled) isEnabled(&enabled);
  if (enabled && blur) {
    HRGN region = CreateRoundRectRgn(left, top, right, bottom, ellipse, ellipse);
    DWM_BLURBEHIND settings{};
    settings.dwFlags = DWM_BB_ENABLE | DWM_BB_BLURREGION;
    settings.fEnable = TRUE;
    settings.hRgnBlur = region;
    settings.fTransitionOnMaximized = FALSE;
    blur(window, &settings);
    DeleteObject(region);
  }
  FreeLibrary(dwm);
  return enabled ? 1 : 0;
}

// --- Window helpers --------------------------------------------------------------

void addWindowStyle(HWND window, LONG bits, bool extended) {
  int index = extended ? GWL_EXSTYLE : GWL_STYLE;
  LONG value = GetWindowLongA(window, index);
  if ((value & bits) == 0) SetWindowLongA(window, index, value | bits);
}

void removeWindowStyle(HWND window, LONG bits, bool extended) {
  int index = extended ? GWL_EXSTYLE : GWL_STYLE;
  LONG value = GetWindowLongA(window, index);
  if (value & bits) SetWindowLongA(window, index, value & ~bits);
}

int hasWindowStyle(HWND window, LONG bits, bool extended) {
  return (GetWindowLongA(window, extended ? GWL_EXSTYLE : GWL_STYLE) & bits) ? 1 : 0;
}

int trackMouseLeave(HWND window, DWORD flags) {
  TRACKMOUSEEVENT request{};
  request.cbSize = sizeof(request);
  request.dwFlags = flags;
  request.hwndTrack = window;
  request.dwHoverTime = 0;
  return TrackMouseEvent(&request) ? 1 : 0;
}

// --- The host's back buffer ----------------------------------------------------------

void UiHost::createBackBuffer() {
  resetBackBuffer(window_, windowDC_, size_.width, size_.height, bufferDC_, bufferGraphics_,
                  bufferBitmap_, bufferOldBitmap_);
}

void UiHost::releaseBackBuffer() {
  destroyBackBuffer(window_, bufferDC_, bufferGraphics_, bufferBitmap_, bufferOldBitmap_);
}

}  // namespace toolkit
