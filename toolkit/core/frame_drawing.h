#pragma once
// Drawing helpers of a host's frame rendering (UiHostFrame): the skin's average colour, unscaled and
// nine-grid image drawing, round window regions, the edge fades of a skin picture and the soft border of a
// layered window.  The combo box also draws its body with drawNineGrid.
#include <windows.h>

#include <array>
#include <optional>

#include "framework/gdi_owners.h"
#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The mean colour of the image as an RGB value (0x00BBGGRR); transparent
// pixels count as black.  0 (black) for no image, an empty image, or when
// the pixels cannot be read.  referenceDC may be 0 (the screen).
COLORREF imageAverageColour(HDC referenceDC, GpImage* image);

// Draws the image at its own size at (rect.left, rect.top), or, when
// centred, centred on the rect (offsets rounded half away from zero).
void drawImageUnscaled(GpGraphics* graphics, GpImage* image, const UiRect& rect, bool centred);

// {left, top, right, bottom} as a UiRect {left, top, right - left, bottom - top}.
UiRect ltrbToRect(const std::array<int, 4>& ltrb);

// Draws the image into `destination` as a nine-grid: `centre` (image
// pixels) is the stretched middle cell; the corners keep their size, the
// edge cells stretch along their edge.  With 0 <= alpha < 255 every cell is
// drawn at that opacity, otherwise opaque.  Nothing for a null graphics or
// image.
void drawNineGrid(GpGraphics* graphics, GpImage* image, const UiRect& destination, const UiRect& centre,
                  std::optional<int> alpha = std::nullopt);

// CreateRoundRectRgn(inset, inset, width - inset + 1, height - inset + 1, e, e)
// with e = ellipse, or 0 for square corners.
fw::GdiRegion createRoundRegion(HWND window, int width, int height, int inset, int ellipse, UiCorners corners);

// A GDI+ region of the HRGN, which stays the caller's; empty when GDI+
// fails.
fw::GdipRegion regionFromHrgn(HRGN region);

// Gives the window the round region (inset one less while it is maximised).
// The system owns the region afterwards.
void setRoundWindowRegion(HWND window, int width, int height, int inset, int ellipse, UiCorners corners);

// Gradient bands that dissolve the chosen edges of an image drawn in `rect`
// into `colour` (RGB value): opaque colour at the outer edge, transparent
// `depth` pixels inwards.  The bottom and right bands are moved right and
// down by `offset`.
void fadeImageEdges(GpGraphics* graphics, const UiRect& rect, COLORREF colour, int depth, bool top, bool left,
                    bool bottom, bool right, int offset = 6);

// Re-renders (UIM_RERENDER, when rerender) and blends a whole element tree
// into dc at the elements' opacity, inside `shape` (a GDI region in dc
// coordinates; nullptr: anywhere); children cut to their parent.
void paintElementTree(UiHandle first, HDC dc, HRGN shape, bool rerender);

// The soft border of a layered window: four 1-px outlines growing outwards
// from `rect` with alphas 60, 35, 15, 5 in `colour` (RGB value); rounded
// diameters 10, 12, 15, 18, square ones 1, 4, 7, 11.
void drawWindowBorder(GpGraphics* graphics, const UiRect& rect, UiCorners corners, COLORREF colour);

}  // namespace toolkit
