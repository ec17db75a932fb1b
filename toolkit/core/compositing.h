#pragma once
// Compositing: the host's back buffer and skin surface, drawing the element
// bitmaps into the back buffer with their cross-fades, and pushing the
// result to the window (UpdateLayeredWindow for a layered host, BitBlt for
// a plain one).  Also the window-style bit helpers, mouse-leave tracking and
// DWM blur behind, which the host, the animations and several controls
// share.
#include <windows.h>

#include <cstddef>

#include "toolkit/core/gdiplus_flat.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Width and height of a window rectangle.
struct UiSize {
  int width = 0;
  int height = 0;
  bool operator==(const UiSize&) const = default;
};

// The record whose address is the lParam of UIM_COMPOSITE.  An element that
// answers UIM_COMPOSITE with a value > 0 has drawn itself through it and
// the default cross-fade is skipped.
struct UiCompositeItem {
  GpGraphics* graphics = nullptr;  // the host's back-buffer graphics
  GpBitmap* bitmap = nullptr;      // the element's bitmap
  GpImage* previousFrame = nullptr;  // its previous frame, or nullptr
  UiRect rect;                     // a copy of the element's rect
};

// --- Surfaces ----------------------------------------------------------------

// Releases what dc / bitmap / oldBitmap hold, then makes a memory DC
// compatible with referenceDc (0 = the screen) with a 32-bit bottom-up DIB
// section of width x height selected into it.
void createDibSurface(HWND window, HDC referenceDc, int width, int height, HDC& dc,
                      HBITMAP& bitmap, HGDIOBJ& oldBitmap);
// Selects the old bitmap back, deletes the DIB and the DC; all three end 0.
void destroyDibSurface(HWND window, HDC& dc, HBITMAP& bitmap, HGDIOBJ& oldBitmap);
// A DIB surface plus a GDI+ graphics on it (smoothing 4, text hint 3).
void resetBackBuffer(HWND window, HDC referenceDc, int width, int height, HDC& dc,
                     GpGraphics*& graphics, HBITMAP& bitmap, HGDIOBJ& oldBitmap);
void destroyBackBuffer(HWND window, HDC& dc, GpGraphics*& graphics, HBITMAP& bitmap,
                       HGDIOBJ& oldBitmap);

// --- Pushing to the screen -----------------------------------------------------

// WM_PAINT: copies the invalid area from the back buffer to windowDC.
void paintFromBackBuffer(HWND window, HDC windowDC, HDC bufferDC);
// UpdateLayeredWindow of the whole dc (per-pixel alpha); the window keeps
// its position.
void pushLayered(HWND window, HDC dc, const UiSize& size);
// Pushes the rect of the host's back buffer to the window: a blit for a
// plain host, the whole buffer for a layered one.  Nothing while the host
// animates.  `alpha` has no effect (callers pass 255).
void pushRect(HWND window, UiHandle host, const UiRect& rect, int alpha = 255);
// Number of pushLayered calls so far in this process (tests, benchmarks).
std::size_t layeredPushCount();

// --- Compositing -------------------------------------------------------------------

// Redraws one rectangle of the host's back buffer: the background from the
// skin surface, then the element tree inside the rectangle; pushes it when
// `push`.  Nothing while the host animates.
void compositeRect(HWND window, const UiRect& rect, UiHandle host, GpGraphics* graphics,
                   bool push);
// Draws a sibling chain and their children into `graphics` inside `rect`.
void compositeElements(UiHandle first, const UiRect& rect, GpGraphics* graphics);
// 1 when the two rects overlap by more than 1e-7 on both axes; rects that
// only touch do not overlap.
int rectsIntersect(const UiRect& a, const UiRect& b);
// Draws the image at `alpha`: 255 scales it into the rect; any other alpha
// draws it unscaled from its top-left corner through an alpha colour
// matrix.
void drawImageAlpha(GpGraphics* graphics, GpImage* image, const UiRect& rect, int alpha);
// The image scaled into the rect.
void drawImageRect(GpGraphics* graphics, GpImage* image, const UiRect& rect);
void setClipRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode combineMode);
UiRect visibleClipBounds(GpGraphics* graphics);

// --- Blur behind ------------------------------------------------------------------

// DWM blur behind the round rect (left, top)-(right, bottom); nothing before
// Windows 6 or with corner style 1.  Returns whether composition is on.
int enableBlur(HWND window, int left, int top, int right, int bottom, int ellipse, int cornerStyle);

// --- Window helpers --------------------------------------------------------------

// Adds the bits when none of them is set.
void addWindowStyle(HWND window, LONG bits, bool extended);
// Clears the bits when any of them is set.
void removeWindowStyle(HWND window, LONG bits, bool extended);
// 1 when any of the bits is set.
int hasWindowStyle(HWND window, LONG bits, bool extended);
// TrackMouseEvent for the window with the flags; its result.
int trackMouseLeave(HWND window, DWORD flags);

}  // namespace toolkit
