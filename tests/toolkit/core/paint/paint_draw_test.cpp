// Fills, gradients, frames, rounded paths, lines, clipping and the colour
// tests, read back from the pixels of a 32-bpp ARGB bitmap.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/canvas.h"
#include "toolkit/core/paint.h"

using namespace toolkit;

using painttest::Canvas;
using painttest::Pixel;

namespace {

// Alpha-scaled values may be off by a little (GDI+ rounds and truncates).
constexpr int kTolerance = 2;

void expectColour(const Canvas& canvas, int x, int y, Argb expected, int tolerance = kTolerance) {
  const Pixel p = canvas.pixel(x, y);
  const int e[4] = {int(expected >> 24), int((expected >> 16) & 0xFF), int((expected >> 8) & 0xFF),
                    int(expected & 0xFF)};
  const int got[4] = {p.a, p.r, p.g, p.b};
  for (int i = 0; i < 4; ++i)
    EXPECT_LE(std::abs(got[i] - e[i]), tolerance) << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                                                  << canvas.argb(x, y) << ", expected 0x" << expected;
}

void expectClear(const Canvas& canvas, int x, int y) {
  EXPECT_EQ(canvas.alpha(x, y), 0) << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                                   << canvas.argb(x, y);
}

bool isWhitish(const Pixel& p) { return p.a > 0 && p.r > 240 && p.g > 240 && p.b > 240; }

// --- drawFrame -------------------------------------------------------------

// The frame rectangle used below: left 5, top 5, right 24, bottom 16.
const UiRect kFrameRect{5, 5, 20, 12};
constexpr int kMidX = 14, kMidY = 10;

void expectInsideAndOutsideClear(const Canvas& c) {
  expectClear(c, kMidX, kMidY);  // inside
  expectClear(c, kMidX, 3);      // above
  expectClear(c, kMidX, 18);     // below
  expectClear(c, 3, kMidY);      // left of it
  expectClear(c, 26, kMidY);     // right of it
}

TEST(DrawFrame, KindNoneDrawsNothing) {
  Canvas c(32, 24);
  drawFrame(c.graphics(), kFrameRect, kFrameNone);
  drawFrame(c.graphics(), kFrameRect, kFrameNone, 0xFFFF0000, 3.0f);
  EXPECT_EQ(c.count([](const Pixel& p, int, int) { return p.a != 0; }), 0);
}

// Kind 3, kind 3 with a colour, and a kind that is itself the colour: a
// one-pixel rectangle on (left, top) - (left + width - 1, top + height - 1).
TEST(DrawFrame, FlatFrames) {
  struct Case {
    const char* what;
    uint32_t kind;
    std::optional<Argb> colour;
    Argb expected;
  };
  const Case cases[] = {
      {"flat, default colour", kFrameFlat, std::nullopt, 0xFE646464},
      {"flat, given colour", kFrameFlat, 0xFE0000FF, 0xFE0000FF},
      {"kind as colour", 0xFF123456, std::nullopt, 0xFF123456},
      {"kind as colour, half alpha", 0x80FF8000, std::nullopt, 0x80FF8000},
      {"kind as colour ignores the colour", 0xFF00FF00, 0xFE0000FF, 0xFF00FF00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Canvas c(32, 24);
    drawFrame(c.graphics(), kFrameRect, k.kind, k.colour);
    expectColour(c, kMidX, 5, k.expected);   // top edge
    expectColour(c, kMidX, 16, k.expected);  // bottom edge
    expectColour(c, 5, kMidY, k.expected);   // left edge
    expectColour(c, 24, kMidY, k.expected);  // right edge
    expectColour(c, 5, 5, k.expected);       // corners are closed
    expectColour(c, 24, 16, k.expected);
    // One pixel wide.
    expectClear(c, kMidX, 6);
    expectClear(c, kMidX, 15);
    expectClear(c, 6, kMidY);
    expectClear(c, 23, kMidY);
    expectInsideAndOutsideClear(c);
  }
}

TEST(DrawFrame, FlatFrameAtPenWidth) {
  Canvas c(40, 30);
  drawFrame(c.graphics(), UiRect{10, 10, 20, 12}, kFrameFlat, 0xFE00FF00, 3.0f);
  // A 3-pixel pen centred on the one-pixel outline.
  for (int y : {9, 10, 11}) expectColour(c, 20, y, 0xFE00FF00);
  expectClear(c, 20, 7);
  expectClear(c, 20, 13);
}

TEST(DrawFrame, DashedFrame) {
  for (std::optional<Argb> colour : {std::optional<Argb>{}, std::optional<Argb>{0xFEFF0000}}) {
    SCOPED_TRACE(colour ? "given colour" : "default colour");
    const Argb expected = colour.value_or(0x78000000);
    Canvas c(64, 24);
    drawFrame(c.graphics(), UiRect{5, 5, 50, 12}, kFrameDashed, colour);
    // Along the top edge dashes alternate with gaps: some pixels carry
    // the full colour, some are (nearly) empty.
    int on = 0, off = 0;
    for (int x = 8; x <= 50; ++x) {
      const Pixel p = c.pixel(x, 5);
      if (std::abs(p.a - int(expected >> 24)) <= kTolerance) {
        ++on;
        EXPECT_EQ(Argb(c.argb(x, 5) & 0x00FFFFFF), expected & 0x00FFFFFF);
      } else if (p.a < int(expected >> 24) / 2) {
        ++off;
      }
    }
    EXPECT_GE(on, 10);
    EXPECT_GE(off, 5);
    expectClear(c, 30, 10);
    expectClear(c, 30, 3);
  }
}

TEST(DrawFrame, SunkenFrame) {
  Canvas c(32, 24);
  drawFrame(c.graphics(), kFrameRect, kFrameSunken);
  // Shadow (black, alpha 160) on top and left at the pen width.
  expectColour(c, kMidX, 5, 0xA0000000);
  expectColour(c, 5, kMidY, 0xA0000000);
  // Light (white, alpha 245) on bottom and right at half the pen width:
  // how much of the pixel a half-pixel pen covers differs between GDI+
  // builds, the colour does not.
  for (auto [x, y] : {std::pair{kMidX, 16}, std::pair{24, kMidY}}) {
    const Pixel p = c.pixel(x, y);
    EXPECT_TRUE(isWhitish(p)) << x << "," << y << " 0x" << std::hex << c.argb(x, y);
    EXPECT_LE(p.a, 245 + kTolerance);
  }
  expectClear(c, kMidX, 6);
  expectClear(c, 6, kMidY);
  expectInsideAndOutsideClear(c);
}

TEST(DrawFrame, RaisedFrame) {
  Canvas c(32, 24);
  drawFrame(c.graphics(), kFrameRect, kFrameRaised);
  // Light (white, alpha 245, half pen) on top and left.
  for (auto [x, y] : {std::pair{kMidX, 5}, std::pair{5, kMidY}}) {
    const Pixel p = c.pixel(x, y);
    EXPECT_TRUE(isWhitish(p)) << x << "," << y << " 0x" << std::hex << c.argb(x, y);
    EXPECT_LE(p.a, 245 + kTolerance);
  }
  // Shadow (black, alpha 168) on bottom and right.
  expectColour(c, kMidX, 16, 0xA8000000);
  expectColour(c, 24, kMidY, 0xA8000000);
  expectClear(c, kMidX, 15);
  expectClear(c, 23, kMidY);
  expectInsideAndOutsideClear(c);
}

// --- Fills -----------------------------------------------------------------

TEST(Fill, FillRectCoversWidthMinusOne) {
  Canvas c(30, 30);
  fillRect(c.graphics(), UiRect{5, 6, 10, 8}, 0xFE112233);
  for (int x = 6; x <= 13; ++x)
    for (int y = 7; y <= 12; ++y) expectColour(c, x, y, 0xFE112233);
  // The filled area ends at left + width - 1 and top + height - 1.
  expectClear(c, 15, 10);
  expectClear(c, 10, 14);
  expectClear(c, 3, 10);
  expectClear(c, 10, 4);
}

TEST(Fill, GradientModes) {
  const Argb red = 0xFFFF0000, blue = 0xFF0000FF;
  struct Case {
    const char* what;
    std::optional<int> mode;
    bool horizontal;
  };
  const Case cases[] = {
      {"mode 0: left to right", 0, true},
      {"mode 1: top to bottom", 1, false},
      {"default mode: top to bottom", std::nullopt, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Canvas c(110, 110);
    const UiRect area{0, 0, 101, 101};
    if (k.mode)
      fillGradient(c.graphics(), area, red, blue, *k.mode);
    else
      fillGradient(c.graphics(), area, red, blue);
    // Position along the gradient -> pixel.
    auto at = [&](int along, int across) {
      return k.horizontal ? c.pixel(along, across) : c.pixel(across, along);
    };
    const Pixel first = at(1, 50), middle = at(50, 50), last = at(99, 50);
    EXPECT_GT(first.r, 240);
    EXPECT_LT(first.b, 15);
    EXPECT_LT(last.r, 15);
    EXPECT_GT(last.b, 240);
    EXPECT_NEAR(middle.r, 127, 12);
    EXPECT_NEAR(middle.b, 127, 12);
    for (int along = 1; along <= 99; ++along) {
      const Pixel p = at(along, 50);
      ASSERT_EQ(p.a, 255) << along;
      if (along > 1) {
        ASSERT_LE(p.r, at(along - 1, 50).r) << along;  // red fades out
        ASSERT_GE(p.b, at(along - 1, 50).b) << along;  // blue fades in
      }
      // Across the gradient the colour does not change.
      ASSERT_EQ(at(along, 10).r, at(along, 90).r) << along;
    }
    // Filled up to width - 1 only.
    EXPECT_EQ(at(101, 50).a, 0);
    EXPECT_EQ(at(50, 101).a, 0);
  }
}

TEST(Fill, GradientOfEmptyRectDrawsNothing) {
  Canvas c(20, 20);
  fillGradient(c.graphics(), UiRect{5, 5, 0, 10}, 0xFFFF0000, 0xFF0000FF, 0);
  fillGradient(c.graphics(), UiRect{5, 5, 10, 0}, 0xFFFF0000, 0xFF0000FF, 1);
  EXPECT_EQ(c.count([](const Pixel& p, int, int) { return p.a != 0; }), 0);
}

// --- Rounded paths ------------------------------------------------------------

TEST(RoundPath, SpansWidthMinusOne) {
  const fw::GdipPath path = createRoundPath(UiRect{10, 20, 30, 40}, 8);
  ASSERT_TRUE(path);
  RectF bounds;
  ASSERT_EQ(GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr), Gdiplus::Ok);
  EXPECT_NEAR(bounds.X, 10, 0.01);
  EXPECT_NEAR(bounds.Y, 20, 0.01);
  EXPECT_NEAR(bounds.Width, 29, 0.01);
  EXPECT_NEAR(bounds.Height, 39, 0.01);
  Gdiplus::FillMode mode{};
  GdipGetPathFillMode(path.get(), &mode);
  EXPECT_EQ(mode, Gdiplus::FillModeAlternate);
}

TEST(RoundPath, FillAndOutline) {
  {
    Canvas c(40, 40);
    fillRoundRect(c.graphics(), UiRect{0, 0, 31, 31}, 12.9f, 0xFE336699);  // diameter 12
    expectColour(c, 15, 15, 0xFE336699);
    expectColour(c, 15, 1, 0xFE336699);
    expectColour(c, 1, 15, 0xFE336699);
    expectClear(c, 0, 0);  // the corner is cut off
    expectClear(c, 1, 1);
    expectClear(c, 29, 29);
    expectClear(c, 35, 15);
  }
  {
    Canvas c(40, 40);
    drawRoundRect(c.graphics(), UiRect{0, 0, 31, 31}, 12, 0xFE336699);
    expectColour(c, 15, 0, 0xFE336699);
    expectColour(c, 30, 15, 0xFE336699);
    expectClear(c, 15, 15);  // outline only
    expectClear(c, 0, 0);
  }
  {
    // A wider pen.
    Canvas c(40, 40);
    drawRoundRect(c.graphics(), UiRect{5, 5, 26, 26}, 6, 0xFE336699, 3.0f);
    expectColour(c, 17, 4, 0xFE336699);
    expectColour(c, 17, 6, 0xFE336699);
    expectClear(c, 17, 9);
  }
}

// --- Lines and clipping ---------------------------------------------------------

TEST(Lines, DrawLineAtWidth) {
  Canvas c(30, 30);
  drawLine(c.graphics(), 0xFE00FF00, 2, 3, 20, 3);
  drawLine(c.graphics(), 0xFEFF0000, 10, 10, 10, 25, 3.0f);
  expectColour(c, 10, 3, 0xFE00FF00);
  expectClear(c, 10, 4);
  expectClear(c, 25, 3);
  for (int x : {9, 10, 11}) expectColour(c, x, 18, 0xFEFF0000);
  expectClear(c, 13, 18);
}

TEST(Clip, RectPathAndReset) {
  Canvas c(40, 40);
  const UiRect all{0, 0, 41, 41};
  setClipRect(c.graphics(), UiRect{5, 5, 10, 10}, Gdiplus::CombineModeReplace);
  setClipRect(c.graphics(), UiRect{10, 0, 40, 40}, Gdiplus::CombineModeIntersect);
  fillRect(c.graphics(), all, 0xFE0000FF);
  expectColour(c, 12, 12, 0xFE0000FF);
  expectClear(c, 7, 7);    // cut by the intersection
  expectClear(c, 20, 20);  // outside the first rect
  resetClip(c.graphics());

  c.clear();
  setClipPath(c.graphics(), createRoundPath(UiRect{0, 0, 21, 21}, 20).get(), Gdiplus::CombineModeReplace);
  fillRect(c.graphics(), all, 0xFE0000FF);
  expectColour(c, 10, 10, 0xFE0000FF);
  expectClear(c, 1, 1);  // outside the circle
  expectClear(c, 30, 10);
  resetClip(c.graphics());
  fillRect(c.graphics(), all, 0xFE00FF00);
  expectColour(c, 1, 1, 0xFE00FF00);
  expectColour(c, 30, 30, 0xFE00FF00);
}

TEST(Geometry, AdjustRect) {
  UiRect r{10, 20, 30, 40};
  adjustRect(2, -3, 4.5f, -5, r);
  EXPECT_EQ(r, (UiRect{12, 17, 34.5f, 35}));
}

// --- Colour tests ----------------------------------------------------------------

TEST(Colour, SplitArgb) {
  int a = 0, r = 0, g = 0, b = 0;
  EXPECT_EQ(splitArgb(0x12345678, a, r, g, b), 0x12);
  EXPECT_EQ(a, 0x12);
  EXPECT_EQ(r, 0x34);
  EXPECT_EQ(g, 0x56);
  EXPECT_EQ(b, 0x78);
  EXPECT_EQ(splitArgb(0xFF00FF01, a, r, g, b), 0xFF);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0xFF);
  EXPECT_EQ(b, 1);
}

TEST(Colour, IsDarkColourAtItsBoundary) {
  struct Case {
    Argb colour;
    bool dark;
  };
  const Case cases[] = {
      {0xFFC0C0C0, false},  // luminance exactly 192: not dark
      {0xFFBFBFBF, true},   // 191
      {0x00C0C0C0, false},  // the alpha never matters
      {0x00BFBFBF, true},  {0x7FBFBFBF, true},  {0xFFC1C0C0, false},
      {0xFF000000, true},  {0xFFFFFFFF, false}, {0xFE00FF00, true},  // pure green: 149.7
      {0xFEFFFF00, false},                                           // yellow: 225.4
      {0xFEFF00FF, true},                                            // magenta: 105.3
      {0xFE00FFFF, true},                                            // cyan: 149.7 + 29.1 = 178.8
      {0xFE40FFFF, false},                                           // 19.1 + 149.7 + 29.1 = 197.9
  };
  for (const Case& k : cases) EXPECT_EQ(isDarkColour(k.colour), k.dark) << std::hex << k.colour;
}

}  // namespace
