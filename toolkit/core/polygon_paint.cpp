/*
 * Fills or outlines polygons with a brush or pen made for each call, and draws nothing on null
 * graphics, too few points or a failed GDI+ object.
 */
#include "toolkit/core/polygon_paint.h"

#include "toolkit/core/paint.h"

namespace toolkit {

void fillPolygon(GpGraphics* graphics, std::span<const PointF> points, Argb colour) {
  // Three points are the fewest that enclose an area.
  if (!graphics || points.size() < 3) return;
  const fw::GdipSolidFill brush = createSolidBrush(colour);
  if (!brush) return;
  GdipFillPolygon(graphics, brush.get(), points.data(), static_cast<INT>(points.size()),
                  Gdiplus::FillModeAlternate);
}

void drawPolygon(GpGraphics* graphics, std::span<const PointF> points, Argb colour, float width) {
  if (!graphics || points.size() < 2) return;
  const fw::GdipPen pen = createPen(colour, width);
  if (!pen) return;
  GdipDrawPolygon(graphics, pen.get(), points.data(), static_cast<INT>(points.size()));
}

}  // namespace toolkit
