#pragma once
// The paint context of an element: every element class opens it on its own
// bitmap (beginElementPaint), draws with the routines of paint.h and closes
// it (endElementPaint), which hands the painted rectangle to the host for
// compositing and starts the element's fade timer.
#include <windows.h>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiElement;

// The drawing surfaces a paint may reach besides the element's graphics.
struct UiPaintSurfaces {
  UiHandle host = 0;                     // the element's host
  HDC windowDC = nullptr;                // the host's DC of its window
  HDC bufferDC = nullptr;                // the host's back buffer
  GpGraphics* bufferGraphics = nullptr;  // GDI+ graphics on the back buffer
  GpBitmap* bitmap = nullptr;            // the element's own bitmap
};

struct UiPaintContext {
  HWND hostWindow = nullptr;       // the element's host window
  GpGraphics* graphics = nullptr;  // the element's graphics (on its bitmap)
  UiRect rect;                     // the area to paint
  bool clear = false;              // the paint started on a cleared bitmap
  UiPaintSurfaces surfaces;
};

// Opens a paint of the element.  Without `absolute` the area is the
// element's rect moved to (0, 0), otherwise `rect` as given.  Drops a
// previous frame left from an earlier fade.  With `clear` the bitmap becomes
// fully transparent, and, when the element fades (and its host is not
// animating), its fade timer stops and the old picture is kept as the
// previous frame whenever the element's current alpha differs from its
// target (a fade from it starts).  False, with nothing done, for an element
// without host window or host.
bool beginElementPaint(UiElement& element, UiPaintContext& context, const UiRect& rect = {},
                       bool absolute = false, bool clear = false);

// Fills the context's host window, graphics, rect and surfaces from the
// element and its host.  False when the element has no host window or no
// (living) host.
bool fillPaintContext(UiElement& element, UiPaintContext& context, const UiRect& rect);

// Closes the paint: UIM_INVALIDATE (append) with the painted area (the
// element's rect, or the part an absolute paint opened) is sent to the host,
// so the area is composited before this returns (unless a flush is already
// running); then, when the element fades, it joins its host's animation
// clock, whose ticks step the fade.
void endElementPaint(UiElement& element, const UiPaintContext& context);

// SetTimer(window, id, milliseconds) without a procedure; its result.  The
// host turns WM_TIMER with an element's handle as id into WM_TIMER for that
// element.
UINT_PTR startTimer(HWND window, UINT_PTR id, UINT milliseconds);

// Field reads used by the paint routines of the element classes.
HDC hostDc(UiHandle host);      // the host's window DC
HDC hostBackDc(UiHandle host);  // the host's back-buffer DC
// The element that shows the keyboard focus cue (it got the focus by
// keyboard); 0 for none or an unknown host.
UiHandle keyboardFocusElement(UiHandle host);
// The GDI+ graphics of the element's own bitmap (for measuring text outside
// painting); nullptr for a handle of no living element.
GpGraphics* elementGraphics(UiHandle element);

// True when more than 4 of 9 sample points of the host's skin surface (the
// window background without elements) under `rect` are dark; false for a
// window without a host.
bool isBackgroundDark(HWND window, const UiRect& rect);

}  // namespace toolkit
