#pragma once
// Compositing: drawing the element bitmaps into a host's back buffer with
// their cross-fades, and pushing the result to the window
// (UpdateLayeredWindow for a layered host, BitBlt for a plain one).
//
// Every routine works on the surfaces it is handed in a UiCompositeTarget;
// none looks a host up.  Rectangles are in host client coordinates.
#include <windows.h>

#include <cstddef>
#include <memory>

#include "toolkit/core/gdiplus_flat.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The record whose address is the lParam of UIM_COMPOSITE.  An element that
// answers UIM_COMPOSITE with a value > 0 has drawn itself through it and
// the default cross-fade is skipped.
struct UiCompositeItem {
  GpGraphics* graphics = nullptr;    // the host's back-buffer graphics
  GpBitmap* bitmap = nullptr;        // the element's bitmap
  GpImage* previousFrame = nullptr;  // its previous frame, or nullptr
  UiRect rect;                       // a copy of the element's rect
};

// What one composite works on: the host's surfaces as they are when the
// target is made.  Element handlers run in the middle of a composite and
// may resize the window or destroy it; the target then expires and the
// composite stops.
struct UiCompositeTarget {
  HWND window = nullptr;
  UiHostBase* host = nullptr;          // its element list and animating flag
  UiSurface* buffer = nullptr;         // the back buffer (with its graphics)
  const UiSurface* skin = nullptr;     // the background without elements
  GpRegion* clip = nullptr;            // the window shape for the elements, or none
  bool layered = false;                // pushed with UpdateLayeredWindow
  std::weak_ptr<const void> lifetime;  // UiHostBase::surfaceLifetime

  // The host is alive and its surfaces are still the ones above.
  bool valid() const { return host && buffer && !lifetime.expired(); }
};

// --- Pushing to the screen -----------------------------------------------------

// WM_PAINT of a plain host: copies the invalid area from the back buffer to
// the window DC.
void paintFromBackBuffer(HWND window, HDC windowDC, HDC bufferDC);
// UpdateLayeredWindow of the whole dc (per-pixel alpha); the window keeps
// its position.
void pushLayered(HWND window, HDC dc, const UiSize& size);
// Pushes the rect of the back buffer to the window: a blit for a plain
// host, the whole buffer for a layered one.  Nothing while the host
// animates.
void pushRect(const UiCompositeTarget& target, const UiRect& rect);
// Number of pushLayered calls so far in this process (tests, benchmarks).
std::size_t layeredPushCount();

// --- Compositing -------------------------------------------------------------------

// Redraws one rectangle of the back buffer: the background from the skin
// surface, then the element tree inside the rectangle; pushes it when
// `push`.  Nothing while the host animates.
void compositeRect(const UiCompositeTarget& target, const UiRect& rect, bool push);
// Draws a sibling chain and their children into the target's graphics
// inside `rect`.  False when the target expired on the way.
bool compositeElements(UiHandle first, const UiRect& rect, const UiCompositeTarget& target);
// True when the two rects overlap by more than 1e-7 on both axes; rects
// that only touch do not overlap.
bool rectsIntersect(const UiRect& a, const UiRect& b);
// Draws the image at `alpha`: 255 scales it into the rect; any other alpha
// draws it unscaled from its top-left corner through an alpha colour
// matrix.
void drawImageAlpha(GpGraphics* graphics, GpImage* image, const UiRect& rect, int alpha);
// The image scaled into the rect.
void drawImageRect(GpGraphics* graphics, GpImage* image, const UiRect& rect);
void setClipRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode combineMode);
UiRect visibleClipBounds(GpGraphics* graphics);

}  // namespace toolkit
