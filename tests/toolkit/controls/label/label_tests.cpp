// UiLabel: vertical placement and horizontal alignment from measured text
// sizes, the automatic text colour, border and background, word wrap, the
// setters that do and do not measure, fonts and string formats, and the
// host's caption label showing the window title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "toolkit/controls/label.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"

using namespace toolkit;

using namespace uitest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

constexpr COLORREF kDark = RGB(30, 30, 60);
constexpr COLORREF kLight = RGB(235, 235, 220);

bool redInk(const Colour& c) { return c.a > 80 && c.r - c.g > 60; }

// A red label without background.
UiLabelOptions redText(const std::string& text) {
  UiLabelOptions o;
  o.text = text;
  o.textColour = colourToArgb(RGB(255, 0, 0), 255);
  o.backgroundMode = -1;
  return o;
}

class LabelTest : public HostedWindowTest {};

// A label that counts its measures.
class CountingLabel : public UiLabel {
 public:
  void measureText() override {
    ++measures;
    UiLabel::measureText();
  }
  int measures = 0;
};

TEST_F(LabelTest, VerticalAlignmentPlacesTheLineByTheMeasuredTextHeight) {
  open(kLight);
  const int w = 200, h = 60;
  UiLabel label;
  ASSERT_NE(label.create(parent(), 10, 10, w, h, redText("标签文字")), 0u);
  EXPECT_EQ(label.vAlign(), kVAlignCentre) << "centre after create";
  const int th = label.textHeight();
  ASSERT_GT(th, 8);
  ASSERT_LT(th, h - 8);

  // Any other value puts the text rectangle at the inner top (y 2): the
  // offset of the ink inside its rectangle comes from there.
  label.vAlign(7);
  label.sendEvent(WM_PAINT, 0, 0);
  const UiRect atInnerTop = inkBounds(label, redInk);
  ASSERT_GT(atInnerTop.height, 3);
  const float inkOffset = atInnerTop.top - 2;

  struct Case {
    int vAlign;
    float rectTop;
  };
  const Case cases[] = {
      {kVAlignTop, 4},                                  // 4 below the element's top
      {kVAlignCentre, 2 + (h - 4 - th) / 2.0f},         // centred in the inner rect
      {kVAlignBottom, static_cast<float>(h - 4 - th)},  // bottom 4 above the element's bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vAlign);
    EXPECT_EQ(label.vAlign(c.vAlign), c.vAlign);
    label.sendEvent(WM_PAINT, 0, 0);
    const UiRect ink = inkBounds(label, redInk);
    // A half-pixel position may round either way in the rasteriser.
    EXPECT_NEAR(ink.top, c.rectTop + inkOffset, 1.0);
    EXPECT_EQ(ink.height, atInnerTop.height);
    EXPECT_EQ(ink.left, atInnerTop.left) << "near alignment keeps the left edge";
  }
}

TEST_F(LabelTest, HorizontalAlignmentPlacesTheTextInTheInnerWidth) {
  open(kLight);
  UiLabel label;
  ASSERT_NE(label.create(parent(), 10, 10, 248, 64, redText("请勿重复添加")), 0u);
  const int tw = label.textWidth();
  ASSERT_GT(tw, 20);
  ASSERT_LT(tw, 244);
  EXPECT_EQ(label.hAlign(), 0);
  const UiRect nearInk = inkBounds(label, redInk);
  EXPECT_GE(nearInk.left, 2);

  // The text box (measured width) starts at x 2, is centred between 2 and
  // 246, or ends at 246: the ink moves with it.
  EXPECT_EQ(label.hAlign(1), 1);
  label.sendEvent(WM_PAINT, 0, 0);
  const UiRect centred = inkBounds(label, redInk);
  EXPECT_NEAR(centred.left - nearInk.left, (244 - tw) / 2.0, 1.0);
  EXPECT_EQ(centred.width, nearInk.width);

  EXPECT_EQ(label.hAlign(2), 2);
  label.sendEvent(WM_PAINT, 0, 0);
  const UiRect farInk = inkBounds(label, redInk);
  EXPECT_NEAR(farInk.left - nearInk.left, 244 - tw, 1.0);
  EXPECT_LE(farInk.left + farInk.width, 246);

  // A text wider than the inner rectangle is cut at its right edge.
  UiLabel wide;
  ASSERT_NE(wide.create(parent(), 10, 150, 60, 30, redText("一二三四五六七八九十")), 0u);
  const UiRect cut = inkBounds(wide, redInk);
  EXPECT_GT(cut.width, 20);
  EXPECT_LE(cut.left + cut.width, 58);

  // Created with hAlign given.
  UiLabelOptions o = redText("请勿重复添加");
  o.hAlign = 1;
  UiLabel given;
  ASSERT_NE(given.create(parent(), 10, 80, 248, 64, o), 0u);
  EXPECT_EQ(given.hAlign(), 1);
  EXPECT_EQ(inkBounds(given, redInk).left, centred.left);
}

TEST_F(LabelTest, AutomaticTextColourIsWhiteOnDarkAndBlackOnLightSkinsWithTheTextAlpha) {
  struct Case {
    const char* name;
    COLORREF skin;
    double expected;
  };
  for (const Case& c : {Case{"dark", kDark, 255}, Case{"light", kLight, 0}}) {
    SCOPED_TRACE(c.name);
    open(c.skin);
    EXPECT_EQ(isDarkColour(colourToArgb(c.skin)), c.expected == 255);
    UiLabelOptions o = redText("■");
    o.textColour = colourToArgb(RGB(255, 0, 0), 200);
    o.autoTextColour = 1;
    o.fontSize = 28;
    UiLabel label;
    ASSERT_NE(label.create(parent(), 10, 10, 60, 50, o), 0u);
    Colour strongest;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 60; ++x) {
        const Colour p = elementPixel(label, x, y);
        if (p.a > strongest.a) strongest = p;
      }
    EXPECT_NEAR(strongest.a, 200, 2);
    EXPECT_TRUE(closeTo(strongest, Colour{strongest.a, c.expected, c.expected, c.expected}, 2));

    // Off again: the colour as given.
    label.autoTextColour(0);
    label.sendEvent(WM_PAINT, 0, 0);
    EXPECT_GT(inkBounds(label, redInk).width, 5);
    label.destroy();
    TearDown();
  }
}

TEST_F(LabelTest, BorderAndGradientBackgroundAndAnEmptyTextWithoutFocusFrame) {
  open(kLight);
  const int w = 100, h = 40;

  UiLabelOptions o;
  o.border = kFrameFlat;
  o.backgroundMode = -1;
  UiLabel framed;  // empty text: frame only
  ASSERT_NE(framed.create(parent(), 10, 10, w, h, o), 0u);
  EXPECT_TRUE(closeTo(elementPixel(framed, 0, h / 2), fromArgb(kFrameFlatColour), 2));
  EXPECT_TRUE(closeTo(elementPixel(framed, w / 2, 0), fromArgb(kFrameFlatColour), 2));
  EXPECT_EQ(elementPixel(framed, w / 2, h / 2).a, 0);
  // Even with the keyboard focus cue, an empty label shows no focus frame.
  framed.interactive(1);
  giveKeyboardFocus(framed.handle());
  framed.sendEvent(UIM_SETFOCUS, 0, 0);
  EXPECT_EQ(elementPixel(framed, 2, h / 2).a, 0);
  EXPECT_EQ(elementPixel(framed, w / 2, h / 2).a, 0);

  // Any other border value is the colour of a flat frame.
  const Argb green = colourToArgb(RGB(0, 160, 0), 200);
  framed.border(static_cast<int>(green));
  framed.sendEvent(WM_PAINT, 0, 0);
  EXPECT_TRUE(closeTo(elementPixel(framed, 0, h / 2), fromArgb(green), 2));

  // A vertical gradient from colour 1 at the top to colour 2 at the bottom.
  UiLabelOptions g;
  g.backgroundMode = 1;
  g.gradientColour1 = colourToArgb(RGB(255, 0, 0), 255);
  g.gradientColour2 = colourToArgb(RGB(0, 0, 255), 255);
  UiLabel shaded;
  ASSERT_NE(shaded.create(parent(), 10, 60, w, h, g), 0u);
  const Colour top = elementPixel(shaded, w / 2, 1);
  const Colour bottom = elementPixel(shaded, w / 2, h - 3);
  EXPECT_GT(top.r, 220);
  EXPECT_LT(top.b, 35);
  EXPECT_GT(bottom.b, 220);
  EXPECT_LT(bottom.r, 35);
  // The gradient runs horizontally with mode 0.
  shaded.backgroundMode(0);
  shaded.sendEvent(WM_PAINT, 0, 0);
  EXPECT_GT(elementPixel(shaded, 1, h / 2).r, 220);
  EXPECT_GT(elementPixel(shaded, w - 3, h / 2).b, 220);

  // Not given, the background mode is 0 with both colours 0: nothing visible.
  UiLabel plain;
  ASSERT_NE(plain.create(parent(), 10, 110, w, h), 0u);
  EXPECT_EQ(plain.backgroundMode(), 0);
  EXPECT_EQ(elementPixel(plain, w / 2, h / 2).a, 0);
}

TEST_F(LabelTest, WithTextTheKeyboardFocusCueDrawsTheDashedFrameOnTheWholeRect) {
  open(kLight);
  const int w = 100, h = 40;
  UiLabel label;
  ASSERT_NE(label.create(parent(), 10, 10, w, h, redText("文字")), 0u);
  auto edge = [&] {
    int n = 0;
    for (int y = 0; y < h; ++y) n += elementPixel(label, 0, y).a > 40 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(edge(), 0);
  label.interactive(1);
  giveKeyboardFocus(label.handle());
  label.sendEvent(UIM_SETFOCUS, 0, 0);
  const int dashes = edge();
  EXPECT_GT(dashes, 4);
  EXPECT_LT(dashes, h) << "dashed, with gaps";
  // Without interactive, focus messages do not repaint.
  label.interactive(0);
  takeFocusAway();
  ASSERT_EQ(host->keyboardFocusElement(), 0u);
  label.sendEvent(UIM_KILLFOCUS, 0, 0);
  EXPECT_EQ(edge(), dashes);
}

TEST_F(LabelTest, WordWrapStartsAtTheInnerTopAndTheLayoutSettersDoNotMeasure) {
  open(kLight);
  const int w = 200, h = 80;
  UiLabelOptions o = redText("第一行\r\n第二行");
  o.wordWrap = 1;
  CountingLabel label;
  ASSERT_NE(label.create(parent(), 10, 10, w, h, o), 0u);
  const int twoLines = label.textHeight();

  UiLabel single;
  ASSERT_NE(single.create(parent(), 10, 100, w, h, redText("第一行")), 0u);
  EXPECT_GT(twoLines, single.textHeight() * 3 / 2) << "unbounded measure: both lines";

  const UiRect wrapped = inkBounds(label, redInk);
  single.vAlign(7);  // single line at the inner top
  single.sendEvent(WM_PAINT, 0, 0);
  const UiRect oneLine = inkBounds(single, redInk);
  EXPECT_EQ(wrapped.top, oneLine.top) << "from the top of the inner rectangle";
  EXPECT_GT(wrapped.height, oneLine.height * 3 / 2) << "the line break breaks the line";
  for (int v : {0, 1, 2}) {
    label.vAlign(v);
    label.sendEvent(WM_PAINT, 0, 0);
    EXPECT_EQ(inkBounds(label, redInk).top, wrapped.top) << "whatever vAlign is: " << v;
  }

  // These setters repaint without measuring again; text and fonts measure.
  label.measures = 0;
  label.vAlign(1);
  label.wordWrap(0);
  label.textColour(colourToArgb(0));
  label.border(1);
  label.trimming(1);
  label.hAlign(1);
  testsupport::pumpFor(20);
  EXPECT_EQ(label.measures, 0);
  label.text(std::string("新"));
  EXPECT_EQ(label.measures, 1);
}

TEST_F(LabelTest, TrimmingReadsBackAndAnAmpersandIsAnOrdinaryCharacter) {
  open(kLight);
  int mnemonics = 0;
  host->setOnWindowMessage([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == UIM_MNEMONIC) ++mnemonics;
    return -1;
  });
  UiLabel label;
  ASSERT_NE(label.create(parent(), 10, 10, 200, 30, redText("A&B")), 0u);
  EXPECT_EQ(label.trimming(), 0);
  EXPECT_EQ(label.trimming(3), 3);
  EXPECT_EQ(label.trimming(), 3);
  EXPECT_EQ(mnemonics, 0);
  INT prefix = -1;
  GdipGetStringFormatHotkeyPrefix(label.stringFormat(), &prefix);
  EXPECT_EQ(prefix, 0);
  UiLabel ab;
  ASSERT_NE(ab.create(parent(), 10, 50, 200, 30, redText("AB")), 0u);
  EXPECT_GT(label.textWidth(), ab.textWidth() + 3) << "the & is drawn";
}

TEST_F(LabelTest, FontsAndFormatsAreOwnedAndSettingTheHeldOneKeepsIt) {
  open(kLight);
  UiLabel label;
  ASSERT_NE(label.create(parent(), 10, 10, 200, 30, redText("字体")), 0u);
  EXPECT_EQ(label.font(), defaultFont);
  const int w12 = label.textWidth();
  EXPECT_EQ(label.fontSize(18), 18);
  EXPECT_NE(label.font(), defaultFont);
  EXPECT_GT(label.textWidth(), w12);
  EXPECT_EQ(label.fontName(), fontFamilyName(defaultFont));

  // A font handed over is the label's own from then on; an empty one leaves
  // the font it holds.
  const int w18 = label.textWidth();
  fw::GdipFont handed = deriveFont(label.font(), std::nullopt, std::nullopt, std::nullopt);  // a copy
  ASSERT_TRUE(handed);
  GpFont* const own = handed.get();
  EXPECT_EQ(label.font(std::move(handed)), own);
  EXPECT_EQ(label.font(fw::GdipFont()), own);
  REAL size = 0;
  EXPECT_EQ(GdipGetFontSize(own, &size), Gdiplus::Ok);
  EXPECT_FLOAT_EQ(size, 18);
  EXPECT_EQ(label.textWidth(), w18);

  GpStringFormat* format = label.stringFormat();
  EXPECT_EQ(label.stringFormat(format), format);
  INT flags = 0;
  EXPECT_EQ(GdipGetStringFormatFlags(format, &flags), Gdiplus::Ok);
  EXPECT_EQ(flags, 0x1000);
  label.hAlign(2);
  EXPECT_EQ(label.hAlign(), 2);

  // Create with a family: an own font of that family (unknown: the default's).
  UiLabelOptions o = redText("字体");
  o.fontName = "NoSuchFamilyAnywhere";
  UiLabel named;
  ASSERT_NE(named.create(parent(), 10, 50, 200, 30, o), 0u);
  EXPECT_NE(named.font(), defaultFont);
  EXPECT_EQ(named.fontName(), fontFamilyName(defaultFont));
  EXPECT_EQ(named.fontSize(), 12);

  named.destroy();
  EXPECT_EQ(named.text(), "");
  EXPECT_EQ(GdipGetFontSize(defaultFont, &size), Gdiplus::Ok);
  EXPECT_FLOAT_EQ(size, 12);
}

TEST_F(LabelTest, AHostWithACaptionShowsItsTitleThroughTheCaptionLabel) {
  open(kDark, 300, 120, kCaptionTitle, 1, "Tallowick 标题");
  ASSERT_NE(host->captionLabel(), nullptr);
  auto* caption = dynamic_cast<UiLabel*>(host->captionLabel());
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Tallowick 标题");
  EXPECT_EQ(caption->typeId(), kTypeLabel);
  // Placed by the caption layout: from x 11 (no icon), at y 11, 18 high,
  // as wide as the layout's record says.
  EXPECT_EQ(caption->rect(), host->captionLabelRect());
  EXPECT_EQ(caption->left(), 11);
  EXPECT_EQ(caption->top(), 11);
  EXPECT_EQ(caption->height(), 18);
  EXPECT_GT(caption->width(), 250);
  EXPECT_EQ(caption->trimming(), 3);
  EXPECT_EQ(caption->autoTextColour(), 1);
  EXPECT_EQ(caption->textEffect(), 3);
  testsupport::pumpFor(30);

  // The title is drawn light on the dark skin in the back buffer.
  auto lightPixels = [&] {
    int n = 0;
    for (int y = 11; y < 29; ++y)
      for (int x = 11; x < 288; ++x) {
        const Colour p = bufferPixel(*host, x, y);
        if (p.r > 150 && p.g > 150 && p.b > 150) ++n;
      }
    return n;
  };
  const int shown = lightPixels();
  EXPECT_GT(shown, 20);
  EXPECT_TRUE(closeTo(bufferPixel(*host, 150, 60), rgba(kDark, 254), 2)) << "below the caption: skin";

  // WM_SETTEXT shows a new title (a longer one: more ink).
  SetWindowTextA(window, "Tallowick 标题 已经更换成更长的标题");
  EXPECT_EQ(caption->text(), "Tallowick 标题 已经更换成更长的标题");
  // The label repaints on a posted request: wait for the longer title's ink.
  EXPECT_TRUE(testsupport::pumpUntil([&] { return lightPixels() > shown + 10; }, 2000));
}

}  // namespace
