// fillPolygon, drawPolygon and withAlpha, read back from the pixels of a
// 32-bpp ARGB bitmap.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "support/canvas.h"
#include "toolkit/core/polygon_paint.h"

using namespace toolkit;
using painttest::Canvas;
using painttest::Pixel;

namespace {

// A triangle pointing down, well inside a 20 x 20 canvas.
const std::array<PointF, 3> kTriangle = {PointF(2, 2), PointF(18, 2), PointF(10, 18)};

TEST(Polygon, FillCoversTheInsideInTheColourAndNothingOutside) {
  Canvas canvas(20, 20);
  fillPolygon(canvas.graphics(), kTriangle, 0x80FF0000);
  const Pixel inside = canvas.pixel(10, 7);
  EXPECT_NEAR(inside.a, 128, 2);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(canvas.alpha(2, 17), 0) << "beside the tip";
  EXPECT_EQ(canvas.alpha(10, 0), 0) << "above the top edge";
  // Nothing for fewer than three points or no graphics.
  Canvas empty(20, 20);
  fillPolygon(empty.graphics(), std::span<const PointF>(kTriangle.data(), 2), 0xFF000000);
  fillPolygon(nullptr, kTriangle, 0xFF000000);
  EXPECT_EQ(empty.count([](const Pixel& p, int, int) { return p.a > 0; }), 0);
}

TEST(Polygon, OutlineTracesTheEdgesAndLeavesTheInsideEmpty) {
  Canvas canvas(20, 20);
  drawPolygon(canvas.graphics(), kTriangle, 0xFF0000FF);
  EXPECT_GT(canvas.alpha(10, 2), 100) << "on the top edge";
  EXPECT_GT(canvas.alpha(14, 10), 60) << "on the right edge";
  EXPECT_EQ(canvas.alpha(10, 7), 0) << "inside";
  // A wider pen reaches further in.
  Canvas wide(20, 20);
  drawPolygon(wide.graphics(), kTriangle, 0xFF0000FF, 4.0f);
  EXPECT_GT(wide.alpha(10, 3), 100);
  EXPECT_EQ(canvas.alpha(10, 3), 0);
}

TEST(Polygon, WithAlphaReplacesTheAlphaByteAsGiven) {
  struct Case {
    Argb colour;
    int alpha;
    Argb expected;
  };
  const Case cases[] = {
      {0xFE123456, 140, 0x8C123456},
      {0x00ABCDEF, 255, 0xFFABCDEF},  // 255 stays 255
      {0xA0000000, 0, 0x00000000},
  };
  for (const Case& c : cases) EXPECT_EQ(withAlpha(c.colour, c.alpha), c.expected) << std::hex << c.colour;
}

}  // namespace
