#pragma once
// Polygons in one colour: the scroll bar's arrows and the popup menu's
// sub-menu marks.  Coordinates are floats in the space of the graphics drawn
// on; colours are Argb values.
#include <cstdint>
#include <span>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Fills the closed polygon through the points with a solid brush of the
// colour (alternate fill mode).  Fewer than three points draw nothing.
void fillPolygon(GpGraphics* graphics, std::span<const PointF> points, Argb colour);

// Outlines the closed polygon through the points with a pen of the colour
// and width.  Fewer than two points draw nothing.
void drawPolygon(GpGraphics* graphics, std::span<const PointF> points, Argb colour, float width = 1.0f);

// The colour with its alpha byte replaced by `alpha` as given (255 stays
// 255, unlike colourToArgb).
constexpr Argb withAlpha(Argb colour, std::uint8_t alpha) {
  return (colour & 0x00FFFFFFu) | (static_cast<Argb>(alpha) << 24);
}

}  // namespace toolkit
