/*
 * GDI+ flat-API drawing helpers for elements: rect arithmetic, clipping, solid and gradient fills,
 * lines, frames, a colour-darkness test and text with an optional halo. Each call makes its own
 * brush, pen or path, frees it on return, and silently draws nothing when GDI+ cannot create that
 * object. drawText draws the halo through drawGlowText first and the text on top. drawGlowText
 * draws five offset copies of the text into a work bitmap, shrinks it by `scale` and stretches it
 * back over the text, so the copies blur into a halo.
 */
#include "toolkit/core/paint.h"

#include <cstddef>

namespace toolkit {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Offsets of the five copies of the text in the glow work area; the last one
// lies exactly under the text itself.
struct GlowOffset {
  float x;
  float y;
};
// The four outer offsets lie one pixel off the centre (4, 4) in each direction; drawGlowText later
// shifts the work area by -4 so the centre copy meets the text.
constexpr GlowOffset kGlowOffsets[] = {{5, 4}, {3, 4}, {4, 3}, {4, 5}, {4, 4}};

// Draws a rectangle outline (left, top, width - 1, height - 1) with a new pen.
void drawFlatFrame(GpGraphics* graphics, const UiRect& rect, Argb colour, float width, bool dashed) {
  const fw::GdipPen pen = createPen(colour, width);
  if (!pen) return;
  if (dashed) GdipSetPenDashStyle(pen.get(), DashStyleDash);
  // Width and height are reduced by 1 so the outline stays inside the rect: a rect (0, 0, 10, 10)
  // is outlined from 0 to 9 on each axis.
  GdipDrawRectangle(graphics, pen.get(), rect.left, rect.top, rect.width - 1, rect.height - 1);
}

void drawTwoLines(GpGraphics* graphics, Argb colour, float width, float ax1, float ay1, float ax2, float ay2,
                  float bx1, float by1, float bx2, float by2) {
  const fw::GdipPen pen = createPen(colour, width);
  if (!pen) return;
  GdipDrawLine(graphics, pen.get(), ax1, ay1, ax2, ay2);
  // Both lines share one pen, so they get the same colour and width.
  GdipDrawLine(graphics, pen.get(), bx1, by1, bx2, by2);
}

}  // namespace

// --- Geometry and clipping ---------------------------------------------------

void adjustRect(float dLeft, float dTop, float dWidth, float dHeight, UiRect& rect) {
  // The deltas are added in place: (1, 1, -2, -2) shrinks the rect by one pixel on every side.
  rect.left += dLeft;
  rect.top += dTop;
  rect.width += dWidth;
  rect.height += dHeight;
}

fw::GdipPath createRoundPath(const UiRect& rect, float diameter, FillMode fillMode) {
  fw::GdipPath path = fw::gdipMake<fw::GdipPath>(GdipCreatePath, fillMode);
  if (!path) return path;
  // These are the origins of the right and bottom corner circles: rect (0, 0, 100, 40) with
  // diameter 10 gives 89 and 29, so the arcs end at 99 and 39, the rect's last pixels.
  const float right = rect.left + rect.width - diameter - 1;
  const float bottom = rect.top + rect.height - diameter - 1;
  // The arcs go clockwise from the top-left corner; closing the figure joins them with the
  // straight edges.
  GdipAddPathArc(path.get(), rect.left, rect.top, diameter, diameter, 180, 90);
  GdipAddPathArc(path.get(), right, rect.top, diameter, diameter, 270, 90);
  GdipAddPathArc(path.get(), right, bottom, diameter, diameter, 0, 90);
  GdipAddPathArc(path.get(), rect.left, bottom, diameter, diameter, 90, 90);
  GdipClosePathFigure(path.get());
  return path;
}

void setClipPath(GpGraphics* graphics, GpPath* path, CombineMode combineMode) {
  GdipSetClipPath(graphics, path, combineMode);
}

void setClipRect(GpGraphics* graphics, const UiRect& rect, CombineMode combineMode) {
  GdipSetClipRect(graphics, rect.left, rect.top, rect.width, rect.height, combineMode);
}

void resetClip(GpGraphics* graphics) { GdipResetClip(graphics); }

// --- Fills, pens and lines -----------------------------------------------------

fw::GdipSolidFill createSolidBrush(Argb colour) {
  return fw::gdipMake<fw::GdipSolidFill>(GdipCreateSolidFill, colour);
}

fw::GdipPen createPen(Argb colour, float width, GpUnit unit) {
  return fw::gdipMake<fw::GdipPen>(GdipCreatePen1, colour, width, unit);
}

void fillRect(GpGraphics* graphics, const UiRect& rect, Argb colour) {
  const fw::GdipSolidFill brush = createSolidBrush(colour);
  if (!brush) return;
  // As with the frame, the fill stops one pixel short of the right and bottom edges.
  GdipFillRectangle(graphics, brush.get(), rect.left, rect.top, rect.width - 1, rect.height - 1);
}

void fillRoundRect(GpGraphics* graphics, const UiRect& rect, float diameter, Argb colour) {
  // The fill truncates the diameter to a whole number (6.8 becomes 6), while drawRoundRect uses it
  // as given.
  const fw::GdipPath path = createRoundPath(rect, static_cast<float>(static_cast<int>(diameter)));
  if (!path) return;
  if (const fw::GdipSolidFill brush = createSolidBrush(colour))
    GdipFillPath(graphics, brush.get(), path.get());
}

void drawRoundRect(GpGraphics* graphics, const UiRect& rect, float diameter, Argb colour, float width) {
  const fw::GdipPath path = createRoundPath(rect, diameter);
  if (!path) return;
  if (const fw::GdipPen pen = createPen(colour, width)) GdipDrawPath(graphics, pen.get(), path.get());
}

void fillGradient(GpGraphics* graphics, const UiRect& rect, Argb colour1, Argb colour2, int mode) {
  const RectF area(rect.left, rect.top, rect.width, rect.height);
  const auto brush =
      fw::gdipMake<fw::GdipLineGradient>(GdipCreateLineBrushFromRect, &area, colour1, colour2,
                                         static_cast<LinearGradientMode>(mode), WrapModeTileFlipXY);
  if (!brush) return;  // an empty rect makes no brush and has nothing to fill
  GdipFillRectangle(graphics, brush.get(), rect.left, rect.top, rect.width - 1, rect.height - 1);
}

void drawLine(GpGraphics* graphics, Argb colour, float x1, float y1, float x2, float y2, float width) {
  const fw::GdipPen pen = createPen(colour, width);
  if (!pen) return;
  GdipDrawLine(graphics, pen.get(), x1, y1, x2, y2);
}

void drawFrame(GpGraphics* graphics, const UiRect& rect, uint32_t kind, std::optional<Argb> colour,
               float width) {
  const float left = rect.left;
  const float top = rect.top;
  const float right = rect.left + rect.width - 1;
  const float bottom = rect.top + rect.height - 1;
  // The kind values named below select a preset frame; any other value is itself used as the ARGB
  // colour of a flat frame, and `colour` is then ignored.
  switch (kind) {
    case kFrameNone:
      return;
    case kFrameSunken:
      // Shadow on the top and left, light on the bottom and right.
      drawTwoLines(graphics, 0xA0000000, width, left, top, right, top, left, top, left, bottom);
      drawTwoLines(graphics, 0xF5FFFFFF, width / 2, left, bottom, right, bottom, right, top, right, bottom);
      return;
    case kFrameRaised:
      // The light top and left lines use half the width and stop one pixel short of the right and
      // bottom, where the darker lines go.
      drawTwoLines(graphics, 0xF5FFFFFF, width / 2, left, top, right - 1, top, left, top, left, bottom - 1);
      drawTwoLines(graphics, 0xA8000000, width, left, bottom, right, bottom, right, top, right, bottom - 1);
      return;
    case kFrameFlat:
      // Without a colour, flat and dashed frames use their own default colours.
      drawFlatFrame(graphics, rect, colour.value_or(kFrameFlatColour), width, false);
      return;
    case kFrameDashed:
      drawFlatFrame(graphics, rect, colour.value_or(kFrameDashedColour), width, true);
      return;
    default:
      drawFlatFrame(graphics, rect, static_cast<Argb>(kind), width, false);
      return;
  }
}

// --- Colour tests ----------------------------------------------------------------

int splitArgb(Argb argb, int& alpha, int& red, int& green, int& blue) {
  // For example 0x80FF4000 gives alpha 128, red 255, green 64 and blue 0; alpha is also returned.
  alpha = static_cast<int>((argb >> 24) & 0xFF);
  red = static_cast<int>((argb >> 16) & 0xFF);
  green = static_cast<int>((argb >> 8) & 0xFF);
  blue = static_cast<int>(argb & 0xFF);
  return alpha;
}

bool isDarkColour(Argb argb) {
  int alpha, red, green, blue;
  splitArgb(argb, alpha, red, green, blue);
  // Alpha is ignored. Weighted luminance below 192 counts as dark: pure red gives 0.299 * 255 =
  // 76.2, which is dark, and white gives 255, which is not. Exactly 192 is not dark.
  const double luminance = 0.299 * red + 0.587 * green + 0.114 * blue;
  return luminance - 192.0 < -1e-7;
}

// --- Text --------------------------------------------------------------------------

void drawText(GpGraphics* graphics, const UiRect& rect, const std::wstring& text, GpFont* font, Argb colour,
              GpStringFormat* format, int effect, Argb effectColour) {
  // An empty text, or one starting with NUL, draws neither halo nor text.
  if (text.empty() || text[0] == L'\0') return;
  // An effect colour of 0 means the halo colour is chosen from the text colour.
  if (effectColour == 0) effectColour = isDarkColour(colour) ? kGlowForDarkText : kGlowForLightText;
  // The glow shrinks the copies to a third, which blurs them; the outline uses scale 1, so nothing
  // shrinks and the copies stay sharp. Any other effect draws no halo.
  if (effect == kTextEffectGlow)
    drawGlowText(graphics, rect, text, font, format, effectColour, 3.0f);
  else if (effect == kTextEffectOutline)
    drawGlowText(graphics, rect, text, font, format, effectColour, 1.0f);

  // The text is drawn after the halo so it lies on top.
  const fw::GdipSolidFill brush = createSolidBrush(colour);
  if (!brush) return;
  const RectF layout(rect.left, rect.top, rect.width, rect.height);
  GdipDrawString(graphics, text.c_str(), -1, font, &layout, format, brush.get());
}

void drawGlowText(GpGraphics* graphics, const UiRect& rect, const std::wstring& text, GpFont* font,
                  GpStringFormat* format, Argb glowColour, float scale) {
  // The negated test also rejects a NaN scale.
  if (text.empty() || text[0] == L'\0' || !(scale > 0)) return;
  // The work area is the text rect plus a 7-pixel margin: rect 100x20 with scale 3 gives work
  // 107x27 and small 35x9 (fractions truncated).
  const int workWidth = static_cast<int>(rect.width + 7);
  const int workHeight = static_cast<int>(rect.height + 7);
  const int smallWidth = static_cast<int>(workWidth / scale);
  const int smallHeight = static_cast<int>(workHeight / scale);
  if (workWidth <= 0 || workHeight <= 0 || smallWidth <= 0 || smallHeight <= 0) return;  // no room for a halo

  // Each graphics is made after the bitmap it draws on: it goes first.
  const auto work = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, workWidth, workHeight, 0,
                                                 PixelFormat32bppARGB, nullptr);
  if (!work) return;
  const auto workGraphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, work.get());
  const fw::GdipSolidFill brush = createSolidBrush(glowColour);
  if (!workGraphics || !brush) return;
  GdipSetSmoothingMode(workGraphics.get(), SmoothingModeAntiAlias);
  GdipSetTextRenderingHint(workGraphics.get(), TextRenderingHintAntiAliasGridFit);
  // The five copies are drawn with one brush; where they overlap they thicken each stroke by about
  // a pixel in every direction.
  for (const GlowOffset& offset : kGlowOffsets) {
    const RectF layout(offset.x, offset.y, rect.width, rect.height);
    GdipDrawString(workGraphics.get(), text.c_str(), -1, font, &layout, format, brush.get());
  }

  const auto small = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, smallWidth, smallHeight, 0,
                                                  PixelFormat32bppARGB, nullptr);
  if (!small) return;
  const auto smallGraphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, small.get());
  if (!smallGraphics) return;
  GdipSetSmoothingMode(smallGraphics.get(), SmoothingModeAntiAlias);
  GdipSetCompositingQuality(smallGraphics.get(), CompositingQualityGammaCorrected);
  GdipSetInterpolationMode(smallGraphics.get(), InterpolationModeHighQualityBilinear);
  // Shrinking with high-quality bilinear interpolation averages neighbouring pixels, which softens
  // the copies.
  GdipDrawImageRectRect(smallGraphics.get(), work.get(), 0, 0, static_cast<REAL>(smallWidth),
                        static_cast<REAL>(smallHeight), 0, 0, static_cast<REAL>(workWidth),
                        static_cast<REAL>(workHeight), UnitPixel, nullptr, nullptr, nullptr);
  // Stretching back to the work size, shifted by -4, puts the centre copy at (4, 4) exactly under
  // the text in `graphics`.
  GdipDrawImageRectRect(graphics, small.get(), rect.left - 4, rect.top - 4, rect.width + 7, rect.height + 7,
                        0, 0, static_cast<REAL>(smallWidth), static_cast<REAL>(smallHeight), UnitPixel,
                        nullptr, nullptr, nullptr);
}

}  // namespace toolkit
