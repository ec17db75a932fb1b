#pragma once
// Compositing: blending the element pictures into a host's back buffer with
// their cross-fades, and pushing the result to the window
// (UpdateLayeredWindowIndirect with the changed area for a layered host,
// BitBlt for a plain one).
//
// Each element keeps its finished picture premultiplied in a DIB of its own
// (UiElement::picture); a composite copies the background from the skin
// surface, sets the clip once as a GDI region on the back buffer (window
// shape and the redrawn rectangles), and blends the pictures with
// GdiAlphaBlend, a fade's alpha as the constant alpha.  Children are cut to
// their parent's rectangle.
//
// Every routine works on the surfaces it is handed in a UiCompositeTarget;
// none looks a host up.  Rectangles are in host client coordinates.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/gdiplus_flat.h"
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
  HRGN shape = nullptr;                // the window shape for the elements, or none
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
// The same, sending only `dirty` (window coordinates) where the system has
// UpdateLayeredWindowIndirect; the whole dc otherwise, or when `dirty` is
// nullptr.  The window must already show the rest of the dc.
void pushLayered(HWND window, HDC dc, const UiSize& size, const RECT* dirty);
// Pushes the rect of the back buffer to the window: a blit for a plain
// host; for a layered one the rect joins the host's pending push, which is
// pushed (unless a hold defers it).  Nothing while the host animates.
void pushRect(const UiCompositeTarget& target, const UiRect& rect);
// A layered host: pushes what of the back buffer the window does not show
// yet, once, unless a hold defers it or there is nothing to push.
void pushPending(const UiCompositeTarget& target);
// A layered host: pushes the whole back buffer (unless a hold defers it).
void pushWhole(const UiCompositeTarget& target);
// Number of pushLayered calls so far in this process (tests, benchmarks).
std::size_t layeredPushCount();

// --- Compositing -------------------------------------------------------------------

// Redraws one rectangle of the back buffer: the background from the skin
// surface, then the element tree inside the rectangle; pushes it when
// `push`.  Nothing while the host animates.
void compositeRect(const UiCompositeTarget& target, const UiRect& rect, bool push);
// Redraws several rectangles in one walk of the element tree, each element
// that meets any of them once (a tick of the animation clock).
void compositeRects(const UiCompositeTarget& target, const std::vector<UiRect>& rects, bool push);
// Draws a sibling chain and their children into the target's back buffer
// inside `rect`, under the clip the caller set.  False when the target
// expired on the way.
bool compositeElements(UiHandle first, const UiRect& rect, const UiCompositeTarget& target);
// Blends a premultiplied picture whose top-left corner lies at `origin`
// into dc at a constant alpha (0 or less draws nothing, 255 and more the
// picture as it is), using only its top-left `extent`, and only inside
// `within` (dc coordinates).
void blendPicture(HDC dc, const UiSurface& picture, POINT origin, UiSize extent, int alpha,
                  const RECT& within);
// The pixels a rect covers: its left and top truncated, and its width and
// height truncated from there.
RECT pixelRect(const UiRect& rect);
// True when the two rects overlap by more than 1e-7 on both axes; rects
// that only touch do not overlap.
bool rectsIntersect(const UiRect& a, const UiRect& b);
// Draws the image at `alpha` with GDI+ (skin and frame drawing; elements
// are blended from their pictures): 255 scales it into the rect; any other
// alpha draws it unscaled from its top-left corner through an alpha colour
// matrix.
void drawImageAlpha(GpGraphics* graphics, GpImage* image, const UiRect& rect, int alpha);
// The image scaled into the rect.
void drawImageRect(GpGraphics* graphics, GpImage* image, const UiRect& rect);
void setClipRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode combineMode);
UiRect visibleClipBounds(GpGraphics* graphics);

}  // namespace toolkit
