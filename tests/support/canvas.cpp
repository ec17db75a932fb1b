/*
 * Implements the test Canvas, a 32-bpp ARGB GDI+ bitmap with a graphics on it. The graphics uses
 * anti-aliased shapes and grid-fitted anti-aliased text, and the bitmap starts fully transparent.
 * Pixels are read back one at a time through GdipBitmapGetPixel. The file also registers the
 * shared GDI+ environment while static objects are initialised, so any test program linking it has
 * GDI+ started before its first test.
 */
#include "support/canvas.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/gdiplus_environment.h"

namespace painttest {

namespace {

// GDI+ for the whole test program.
[[maybe_unused]] ::testing::Environment* const gdiplusEnvironment = testsupport::addGdiplusEnvironment();

}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  bitmap_ = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, width, height, 0, PixelFormat32bppARGB,
                                         nullptr);
  // The graphics draws onto bitmap_, so it can only be made once the bitmap exists.
  graphics_ = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap_.get());
  GdipSetSmoothingMode(graphics_.get(), Gdiplus::SmoothingModeAntiAlias);
  GdipSetTextRenderingHint(graphics_.get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
  // Clearing to 0 leaves every pixel transparent black, alpha 0.
  clear();
}

Argb Canvas::argb(int x, int y) const {
  Gdiplus::ARGB value = 0;
  GdipBitmapGetPixel(bitmap_.get(), x, y, &value);
  return value;
}

Pixel Canvas::pixel(int x, int y) const {
  const Argb v = argb(x, y);
  // Splits the 32-bit value into its bytes. For example, 0x80FF0000 gives a 128, r 255, g 0, b 0.
  return Pixel{int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

// The result is row-major, so pixel (x, y) sits at index y * width + x.
std::vector<Argb> Canvas::snapshot() const {
  std::vector<Argb> all;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) all.push_back(argb(x, y));
  return all;
}

// Edges are inclusive: a rect equal to outer counts as within it.
bool rectWithin(const UiRect& inner, const UiRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

std::string describe(const UiRect& rect) {
  char text[96];
  // %g drops trailing zeros, so a rect prints like {10, 20, 30.5, 4}.
  std::snprintf(text, sizeof text, "{%g, %g, %g, %g}", rect.left, rect.top, rect.width, rect.height);
  return text;
}

}  // namespace painttest
