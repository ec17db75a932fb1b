// drawText and drawGlowText: where the text and its halo land, compared
// with the measured size of the text (never with fixed glyph pixels: fonts
// differ between systems).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/canvas.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/string_format.h"

using namespace toolkit;

using painttest::Canvas;
using painttest::describe;
using painttest::Pixel;
using painttest::rectWithin;

namespace {

UiRect grown(const UiRect& r, float by) {
  return UiRect{r.left - by, r.top - by, r.width + 2 * by, r.height + 2 * by};
}

class TextPaint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::GdipFontFamily family =
        fw::gdipMake<fw::GdipFontFamily>(GdipCreateFontFamilyFromName, L"宋体", nullptr);
    if (!family) family = fw::gdipMake<fw::GdipFontFamily>(GdipGetGenericFontFamilySansSerif);
    ASSERT_TRUE(family);
    fontOwner_ = fw::gdipMake<fw::GdipFont>(GdipCreateFont, family.get(), 12.0f, Gdiplus::FontStyleRegular,
                                            Gdiplus::UnitPixel);
    font_ = fontOwner_.get();
    ASSERT_NE(font_, nullptr);
  }
  static void TearDownTestSuite() {
    font_ = nullptr;
    fontOwner_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(format_.create(0x1000, 0));
    // The measured box of the text in the layout rect, in canvas
    // coordinates.
    Canvas probe(8, 8);
    const RectF layout(kRect.left, kRect.top, kRect.width, kRect.height);
    RectF box;
    ASSERT_EQ(GdipMeasureString(probe.graphics(), kText.c_str(), -1, font_, &layout, format_.handle(), &box,
                                nullptr, nullptr),
              Gdiplus::Ok);
    measured_ = UiRect{box.X, box.Y, box.Width, box.Height};
    ASSERT_GT(measured_.width, 20);
  }

  // Bounding box of everything drawn.
  static UiRect ink(const Canvas& c) {
    return c.bounds([](const Pixel& p, int, int) { return p.a > 0; });
  }

  void draw(Canvas& c, Argb colour, int effect, Argb effectColour = 0, const std::wstring& text = kText) {
    drawText(c.graphics(), kRect, text, font_, colour, format_.handle(), effect, effectColour);
  }

  // The halo: pixels drawn with the effect where the plain text left the
  // canvas empty.
  template <typename Check>
  int forEachHaloPixel(const Canvas& plain, const Canvas& withEffect, Check check) {
    int n = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        if (plain.alpha(x, y) == 0 && withEffect.alpha(x, y) > 0) {
          ++n;
          // Nearly transparent pixels carry rounding noise in their
          // colour; judge the colour where the halo shows.
          if (withEffect.alpha(x, y) >= 16) check(withEffect.pixel(x, y), x, y);
        }
    return n;
  }

  static inline fw::GdipFont fontOwner_;
  static inline GpFont* font_ = nullptr;  // fontOwner_
  static inline const std::wstring kText = L"添加并启动 Tallowick";
  static constexpr UiRect kRect{30, 20, 200, 30};
  UiStringFormat format_;
  UiRect measured_;
};

TEST_F(TextPaint, PlainTextLiesInItsMeasuredBox) {
  Canvas plain(280, 80);
  draw(plain, 0xFE000000, 1);
  const UiRect drawn = ink(plain);
  ASSERT_GT(drawn.width, 0) << "nothing drawn";
  EXPECT_TRUE(rectWithin(drawn, grown(measured_, 1))) << describe(drawn) << " not in " << describe(measured_);
  // The text fills most of its measured width (GDI+ pads a few pixels).
  EXPECT_GT(drawn.width, measured_.width - 10);

  // Effects other than 3 and 4 draw exactly the plain text.
  for (int effect : {0, 2, 5, -1}) {
    Canvas other(280, 80);
    draw(other, 0xFE000000, effect, 0xFFFF0000);
    EXPECT_EQ(other.snapshot(), plain.snapshot()) << "effect " << effect;
  }
}

TEST_F(TextPaint, GlowSurroundsTheTextInsideItsArea) {
  Canvas plain(280, 80), glow(280, 80);
  draw(plain, 0xFE0000FF, 1);
  draw(glow, 0xFE0000FF, kTextEffectGlow, 0xFFFF0000);
  const UiRect textInk = ink(plain), glowInk = ink(glow);
  ASSERT_GT(textInk.width, 0);

  // Everything lies in the glow's work area (the rect grown by 4 on the
  // top left and 3 on the bottom right) and near the measured text.
  const UiRect area{kRect.left - 4, kRect.top - 4, kRect.width + 7, kRect.height + 7};
  EXPECT_TRUE(rectWithin(glowInk, area)) << describe(glowInk);
  EXPECT_TRUE(rectWithin(glowInk, grown(measured_, 6))) << describe(glowInk) << " vs " << describe(measured_);
  // The halo reaches beyond the glyphs on every side.
  EXPECT_LT(glowInk.left, textInk.left);
  EXPECT_LT(glowInk.top, textInk.top);
  EXPECT_GT(glowInk.left + glowInk.width, textInk.left + textInk.width);
  EXPECT_GT(glowInk.top + glowInk.height, textInk.top + textInk.height);

  // The halo is in the effect colour, the glyphs stay in the text colour.
  const int halo = forEachHaloPixel(plain, glow, [](const Pixel& p, int x, int y) {
    EXPECT_GT(p.r, 200) << x << "," << y;
    EXPECT_EQ(p.b, 0) << x << "," << y;
  });
  EXPECT_GT(halo, 50);
  const int glyphs = plain.count([&](const Pixel& p, int x, int y) {
    if (p.a < 180)  // mostly covered by a glyph
      return false;
    const Pixel g = glow.pixel(x, y);
    EXPECT_GT(g.b, g.r) << x << "," << y;
    return true;
  });
  EXPECT_GT(glyphs, 10);
}

// Effect colour 0 picks white behind dark text and black behind light
// text; an explicit colour wins whatever the text colour.
TEST_F(TextPaint, GlowColourFollowsTheTextColour) {
  struct Case {
    const char* what;
    Argb text, effectColour;
    int minChannel, maxChannel;  // range of r, g and b in the halo
  };
  const Case cases[] = {
      {"dark text, automatic: white", 0xFE000000, 0, 235, 255},
      {"dark text just under the boundary", 0xFEBFBFBF, 0, 235, 255},
      {"light text, automatic: black", 0xFEFFFFFF, 0, 0, 20},
      {"light text at the boundary", 0xFEC0C0C0, 0, 0, 20},
      {"light text, explicit white", 0xFEFFFFFF, 0xFFFFFFFF, 235, 255},
      {"dark text, explicit black", 0xFE000000, 0xFF000000, 0, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (int effect : {kTextEffectGlow, kTextEffectOutline}) {
      SCOPED_TRACE(effect);
      Canvas plain(280, 80), glow(280, 80);
      draw(plain, k.text, 1);
      draw(glow, k.text, effect, k.effectColour);
      const int halo = forEachHaloPixel(plain, glow, [&](const Pixel& p, int x, int y) {
        for (int channel : {p.r, p.g, p.b}) {
          EXPECT_GE(channel, k.minChannel) << x << "," << y;
          EXPECT_LE(channel, k.maxChannel) << x << "," << y;
        }
      });
      EXPECT_GT(halo, 20);
    }
  }
}

// Effect 4 keeps the halo sharp: one pixel around the glyphs.  Effect 3
// blurs it further out.
TEST_F(TextPaint, OutlineHugsTheGlyphs) {
  Canvas plain(280, 80), outline(280, 80), glow(280, 80);
  draw(plain, 0xFE000000, 1);
  draw(outline, 0xFE000000, kTextEffectOutline, 0xFFFF0000);
  draw(glow, 0xFE000000, kTextEffectGlow, 0xFFFF0000);
  const UiRect textInk = ink(plain), outlineInk = ink(outline), glowInk = ink(glow);
  EXPECT_TRUE(rectWithin(outlineInk, grown(textInk, 2)))
      << describe(outlineInk) << " vs " << describe(textInk);
  EXPECT_TRUE(rectWithin(textInk, outlineInk));
  EXPECT_TRUE(rectWithin(outlineInk, glowInk)) << describe(outlineInk) << " vs " << describe(glowInk);

  // Every halo pixel of the outline touches a glyph pixel (8-neighbour).
  forEachHaloPixel(plain, outline, [&](const Pixel&, int x, int y) {
    bool touches = false;
    for (int dy = -1; dy <= 1 && !touches; ++dy)
      for (int dx = -1; dx <= 1 && !touches; ++dx) touches = plain.alpha(x + dx, y + dy) > 0;
    EXPECT_TRUE(touches) << x << "," << y;
  });
  // The blurred halo has pixels that touch no glyph.
  int distant = 0;
  forEachHaloPixel(plain, glow, [&](const Pixel&, int x, int y) {
    bool touches = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) touches = touches || plain.alpha(x + dx, y + dy) > 0;
    distant += touches ? 0 : 1;
  });
  EXPECT_GT(distant, 10);
}

TEST_F(TextPaint, GlowTextAloneDrawsOnlyTheHalo) {
  Canvas halo(280, 80);
  drawGlowText(halo.graphics(), kRect, kText, font_, format_.handle(), 0xFFFF0000);
  const UiRect drawn = ink(halo);
  ASSERT_GT(drawn.width, 0);
  EXPECT_TRUE(rectWithin(drawn, grown(measured_, 6)));
  EXPECT_EQ(halo.count([](const Pixel& p, int, int) { return p.a > 0 && (p.g > 0 || p.b > 0); }), 0);
}

TEST_F(TextPaint, EmptyTextDrawsNothing) {
  Canvas c(280, 80);
  draw(c, 0xFE000000, kTextEffectGlow, 0, L"");
  draw(c, 0xFE000000, 1, 0, std::wstring(1, L'\0') + L"hidden");
  drawGlowText(c.graphics(), kRect, L"", font_, format_.handle(), 0xFFFF0000);
  EXPECT_EQ(ink(c).width, 0);
}

// A rect with no room for a halo: the glow adds nothing to the text (which
// GDI+ still lays out as it does for such a rect), and the halo alone draws
// nothing at all; the rest of the canvas stays as it was.
TEST_F(TextPaint, DegenerateRects) {
  constexpr Argb kBackground = 0xFF336699;
  const UiRect noRoom{10, 10, -20, -20};
  Canvas plain(280, 80), glow(280, 80);
  GdipGraphicsClear(plain.graphics(), kBackground);
  GdipGraphicsClear(glow.graphics(), kBackground);
  drawText(plain.graphics(), noRoom, kText, font_, 0xFE000000, format_.handle(), 1);
  drawText(glow.graphics(), noRoom, kText, font_, 0xFE000000, format_.handle(), kTextEffectGlow, 0xFFFF0000);
  const auto differing = [](const std::vector<Argb>& a, const std::vector<Argb>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  };
  EXPECT_EQ(differing(glow.snapshot(), plain.snapshot()), 0) << "pixels of a halo";

  Canvas c(280, 80);
  GdipGraphicsClear(c.graphics(), kBackground);
  const std::vector<Argb> before = c.snapshot();
  drawGlowText(c.graphics(), noRoom, kText, font_, format_.handle(), 0xFFFF0000, 3.0f);
  drawGlowText(c.graphics(), UiRect{10, 10, 0, 0}, kText, font_, format_.handle(), 0xFFFF0000, 0.0f);
  EXPECT_EQ(differing(c.snapshot(), before), 0) << "pixels the halo alone drew";
}

}  // namespace
