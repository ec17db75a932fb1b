#include "toolkit/core/polygon_paint.h"

#include "toolkit/core/paint.h"

namespace toolkit {

void fillPolygon(GpGraphics* graphics, std::span<const PointF> points, Argb colour) {
  if (!graphics || points.size() < 3) return;
  GpSolidFill* brush = createSolidBrush(colour);
  if (!brush) return;
  GdipFillPolygon(graphics, brush, points.data(), static_cast<INT>(points.size()),
                  Gdiplus::FillModeAlternate);
  GdipDeleteBrush(brush);
}

void drawPolygon(GpGraphics* graphics, std::span<const PointF> points, Argb colour, float width) {
  if (!graphics || points.size() < 2) return;
  GpPen* pen = createPen(colour, width);
  if (!pen) return;
  GdipDrawPolygon(graphics, pen, points.data(), static_cast<INT>(points.size()));
  GdipDeletePen(pen);
}

}  // namespace toolkit
