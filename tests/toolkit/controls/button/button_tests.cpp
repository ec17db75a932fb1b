// UiButton: its faces per state read back from the element bitmap, the
// message -> (state, start alpha) table and the fade seen in the host's back
// buffer, caption placement, mnemonics, fonts and string formats, the hooks,
// and clicks by mouse, Enter, Space and Alt + mnemonic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "toolkit/controls/button.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"

using namespace toolkit;

using namespace uitest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

constexpr COLORREF kBlue = RGB(20, 40, 200);    // a dark skin
constexpr COLORREF kPale = RGB(230, 230, 210);  // a light skin

struct FaceRow {
  UiVisualState state;
  COLORREF fill;
  int fillAlpha, topAlpha, bottomAlpha, outerAlpha, innerAlpha, lineAlpha;
};

// The face table of the button.
const FaceRow kFaces[] = {
    {kStateNormal, RGB(236, 236, 236), 204, 0, 102, 80, 51, 25},
    {kStateHot, RGB(236, 236, 236), 204, 21, 153, 70, 51, 30},
    {kStatePressed, RGB(236, 236, 236), 204, 153, 21, 70, 51, 10},
    {kStateFocused, RGB(236, 236, 236), 204, 51, 153, 80, 61, 25},
    {kStateDisabled, RGB(255, 255, 255), 51, 51, 51, 35, 30, 0},
};

// colourToArgb turns an alpha of 255 into 254; none of the table's alphas is.
Colour black(int alpha) { return rgba(RGB(0, 0, 0), alpha); }
Colour white(int alpha) { return rgba(RGB(255, 255, 255), alpha); }

Colour scaled(Colour c, double coverage) {
  c.a *= coverage;
  return c;
}

class ButtonTest : public HostedWindowTest {};

// A button that draws no face: its bitmap then holds the caption alone.
class BareButton : public UiButton {
 public:
  int paintBackgroundHook(UiPaintContext&, UiVisualState) override { return 1; }
};

// A button whose content hook moves the caption and suppresses the focus
// frame, and whose pre-handler swallows WM_LBUTTONDOWN.
class HookedButton : public UiButton {
 public:
  int paintContentHook(UiPaintContext&, UiVisualState, UiRect& rect) override {
    rect.left += shift;
    return suppressFocus;
  }
  LRESULT preHandleMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_LBUTTONDOWN) return 7;
    return -1;
  }
  float shift = 0;
  int suppressFocus = 0;
};

// Ink of a caption drawn in pure red on the face: pixels much redder than
// they are green.
bool redInk(const Colour& c) { return c.a > 100 && c.r - c.g > 60; }

// --- Faces ----------------------------------------------------------------------------

TEST_F(ButtonTest, FaceOfEveryStateHasTheTablesFillGradientFramesAndBottomLine) {
  open(kBlue);
  const int w = 80, h = 30;
  UiButton button;
  UiButtonOptions options;
  options.roundCorners = 0;
  ASSERT_NE(button.create(parent(), 10, 20, w, h, "", options), 0u);
  ASSERT_EQ(host->frame().backgroundColour(), static_cast<int>(kBlue));

  // F = (0, 0, w-1, h-1): its fills and the outer frame cover x 0..w-2 and
  // y 0..h-2 (edge pixels half covered by the fills); the inner frame sits
  // one pixel in; the bottom line runs along y = h-1.
  const double span = h - 2;  // the gradient runs from y 0 to y h-2
  for (const FaceRow& row : kFaces) {
    SCOPED_TRACE("state " + std::to_string(row.state));
    button.paint(row.state, 255);
    EXPECT_EQ(button.visualState(), row.state);
    auto gradientAt = [&](int y) {
      const double t = y / span;
      return rgba(kBlue, row.topAlpha + (row.bottomAlpha - row.topAlpha) * t);
    };
    const Colour fill = rgba(row.fill, row.fillAlpha);
    auto body = [&](int y, double coverage) {
      return over(over(Colour{}, scaled(fill, coverage)), scaled(gradientAt(y), coverage));
    };
    const double stepTolerance = std::abs(row.bottomAlpha - row.topAlpha) / span + 3;
    // Inside: fill and gradient, near the top and near the bottom.
    EXPECT_TRUE(closeTo(elementPixel(button, w / 2, 4), body(4, 1), stepTolerance));
    EXPECT_TRUE(closeTo(elementPixel(button, w / 2, h - 5), body(h - 5, 1), stepTolerance));
    EXPECT_TRUE(closeTo(elementPixel(button, 4, h / 2), body(h / 2, 1), stepTolerance));
    // The outer frame over the edge of the fills.  The fills' edges lie on
    // pixel centres: Windows covers those pixels half; Wine's rasteriser
    // covers the top and left ones fully and the right and bottom ones not
    // at all.  Either is accepted, nothing else.
    auto edge = [&](int x, int y, double wineCoverage) {
      const Colour actual = elementPixel(button, x, y);
      const Colour half = over(body(y, 0.5), black(row.outerAlpha));
      const Colour wine = over(body(y, wineCoverage), black(row.outerAlpha));
      return closeTo(actual, half, 4) || closeTo(actual, wine, 4)
                 ? ::testing::AssertionSuccess()
                 : closeTo(actual, half, 4) << " / " << closeTo(actual, wine, 4).message();
    };
    EXPECT_TRUE(edge(w / 2, 0, 1));
    EXPECT_TRUE(edge(0, h / 2, 1));
    EXPECT_TRUE(edge(w - 2, h / 2, 0));
    EXPECT_TRUE(edge(w / 2, h - 2, 0));
    // The inner frame.
    EXPECT_TRUE(
        closeTo(elementPixel(button, w / 2, 1), over(body(1, 1), white(row.innerAlpha)), stepTolerance + 1));
    EXPECT_TRUE(closeTo(elementPixel(button, 1, h / 2), over(body(h / 2, 1), white(row.innerAlpha)),
                        stepTolerance + 1));
    EXPECT_TRUE(closeTo(elementPixel(button, w - 3, h / 2), over(body(h / 2, 1), white(row.innerAlpha)),
                        stepTolerance + 1));
    EXPECT_TRUE(closeTo(elementPixel(button, w / 2, h - 3), over(body(h - 3, 1), white(row.innerAlpha)),
                        stepTolerance + 1));
    // The bottom line alone on the last row, from x 1 to x w-3.
    EXPECT_TRUE(closeTo(elementPixel(button, w / 2, h - 1), black(row.lineAlpha), 2));
    EXPECT_TRUE(closeTo(elementPixel(button, 5, h - 1), black(row.lineAlpha), 2));
    EXPECT_TRUE(closeTo(elementPixel(button, w - 5, h - 1), black(row.lineAlpha), 2));
    EXPECT_EQ(elementPixel(button, 0, h - 1).a, 0);
    EXPECT_EQ(elementPixel(button, w - 1, h - 1).a, 0);
    // Nothing in the last column.
    EXPECT_EQ(elementPixel(button, w - 1, h / 2).a, 0);
  }
}

TEST_F(ButtonTest, RoundCornersClipTheFaceAndDefaultToTheHostsCornerStyle) {
  open(kBlue);
  const int w = 60, h = 24;

  UiButton rounded;  // no roundCorners: the host's corner style (7)
  ASSERT_NE(rounded.create(parent(), 10, 10, w, h, ""), 0u);
  EXPECT_EQ(rounded.roundCorners(), static_cast<int>(host->cornerStyle()));
  EXPECT_NE(rounded.roundCorners(), 0);

  UiButtonOptions square;
  square.roundCorners = 0;
  UiButton flat;
  ASSERT_NE(flat.create(parent(), 10, 40, w, h, "", square), 0u);

  // The square frame has its corner pixel; the rounded one leaves it empty.
  EXPECT_GT(elementPixel(flat, 0, 0).a, 60);
  EXPECT_LT(elementPixel(rounded, 0, 0).a, 10);
  // Mid-edge both are framed alike.
  EXPECT_TRUE(closeTo(elementPixel(rounded, w / 2, h / 2), elementPixel(flat, w / 2, h / 2), 2));
  EXPECT_TRUE(closeTo(elementPixel(rounded, w / 2, h - 1), elementPixel(flat, w / 2, h - 1), 2));

  // Inside a parent element there is no host default: square frames.
  UiButton child;
  ASSERT_NE(child.create(rounded.handle(), 12, 12, 30, 16, ""), 0u);
  EXPECT_EQ(child.roundCorners(), 0);
  EXPECT_GT(elementPixel(child, 0, 0).a, 60);
}

// --- Messages, states and the fade -----------------------------------------------------

TEST_F(ButtonTest, EachMessageSetsItsStateAndStartAlphaAndTheFadeReachesTheTargetInTicks) {
  open(kBlue);
  UiButton button;
  ASSERT_NE(button.create(parent(), 10, 10, 80, 30, "确定"), 0u);

  struct Case {
    const char* name;
    UINT message;
    int state;
    int startAlpha;
    int ticks;  // WM_TIMER steps of 51 until the target 255
  };
  const Case cases[] = {
      {"mouse enter", UIM_MOUSEENTER, kStateHot, 51, 4}, {"mouse leave", UIM_MOUSELEAVE, kStateNormal, 51, 4},
      {"press", WM_LBUTTONDOWN, kStatePressed, 153, 2},  {"release", WM_LBUTTONUP, kStateHot, 153, 2},
      {"focus", UIM_SETFOCUS, kStateFocused, 204, 1},    {"blur", UIM_KILLFOCUS, kStateNormal, 102, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button.sendEvent(c.message, 0, 0);
    EXPECT_EQ(button.visualState(), c.state);
    EXPECT_EQ(button.fadeAlpha(), c.startAlpha);
    EXPECT_NE(button.previousFrame(), nullptr) << "the old look is kept for the cross-fade";
    for (int tick = 1; tick <= c.ticks; ++tick) {
      EXPECT_LT(button.fadeAlpha(), 255) << "before tick " << tick;
      button.sendEvent(WM_TIMER, button.handle(), 0);
    }
    EXPECT_EQ(button.fadeAlpha(), 255);
    EXPECT_EQ(button.previousFrame(), nullptr);
  }

  // A repaint keeps the state and shows at once.
  button.sendEvent(UIM_SETFOCUS, 0, 0);
  for (UINT message : {static_cast<UINT>(WM_PAINT), static_cast<UINT>(UIM_RERENDER)}) {
    button.sendEvent(message, 0, 0);
    EXPECT_EQ(button.visualState(), kStateFocused);
    EXPECT_EQ(button.fadeAlpha(), 255);
  }
}

TEST_F(ButtonTest, TheFadeTimerRunsEvery60MsAndTheBackBufferCrossFadesToTheNewFace) {
  open(kBlue);
  UiButtonOptions options;
  options.roundCorners = 0;
  UiButton button;
  ASSERT_NE(button.create(parent(), 30, 40, 80, 30, "", options), 0u);
  testsupport::pumpFor(30);
  // A point inside the face near the bottom, where normal and hot differ most.
  const int x = 30 + 40, y = 40 + 25;
  const Colour normal = bufferPixel(*host, x, y);
  const Colour normalBitmap = elementPixel(button, 40, 25);

  const DWORD start = GetTickCount();
  button.sendEvent(UIM_MOUSEENTER, 0, 0);
  const Colour early = bufferPixel(*host, x, y);
  // The fade ticks on the host's clock, on the timer of the 60 ms interval.
  EXPECT_EQ(UiElement::kFadeInterval, 60);
  EXPECT_EQ(button.animInterval(), UiElement::kFadeInterval);
  EXPECT_TRUE(button.isOnAnimationClock());
  EXPECT_NE(host->animationClock().timerIdFor(UiElement::kFadeInterval), 0u);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return button.fadeAlpha() == 255; }, 5000));
  const DWORD took = GetTickCount() - start;
  testsupport::pumpFor(30);
  const Colour hot = bufferPixel(*host, x, y);
  const Colour hotBitmap = elementPixel(button, 40, 25);

  // Four ticks of 60 ms: no sooner than three intervals and a bit (timers
  // are coarse); a busy machine only makes them later.  The finished fade
  // leaves the clock, whose timer stops with its last member.
  EXPECT_GE(took, 180u);
  EXPECT_FALSE(button.isOnAnimationClock());
  EXPECT_EQ(host->animationClock().timerIdFor(UiElement::kFadeInterval), 0u);
  // The hot face is more strongly tinted (bottom alpha 153 against 102):
  // less red and green from the grey fill.
  EXPECT_LT(hotBitmap.r, normalBitmap.r - 5);
  EXPECT_LT(hot.r, normal.r - 5);
  // Right after the change the buffer does not show the new face yet.
  EXPECT_GT(std::fabs(early.r - hot.r), 3);

  // With animations off the new face shows at once.
  host->setAnimationsEnabled(false);
  button.sendEvent(UIM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(button.fadeAlpha(), 255);
  EXPECT_TRUE(closeTo(bufferPixel(*host, x, y), normal, 2));
}

TEST_F(ButtonTest, PressAndReleaseOfANonInteractiveButtonLeaveItsLookUnchanged) {
  open(kBlue);
  UiButton button;
  ASSERT_NE(button.create(parent(), 10, 10, 80, 30, "确定"), 0u);
  button.interactive(0);
  const Colour before = elementPixel(button, 40, 4);
  button.sendEvent(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(button.visualState(), kStateNormal);
  EXPECT_EQ(button.fadeAlpha(), 255);
  EXPECT_TRUE(closeTo(elementPixel(button, 40, 4), before, 0));
  button.sendEvent(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(button.visualState(), kStateNormal);
  EXPECT_TRUE(closeTo(elementPixel(button, 40, 4), before, 0));
}

// --- Caption ----------------------------------------------------------------------------

TEST_F(ButtonTest, CaptionIsCentredOnePixelRightAndPressingMovesItOneRightAndOneDown) {
  open(kPale);
  const int w = 120, h = 40;
  UiButtonOptions options;
  options.textColour = colourToArgb(RGB(255, 0, 0), 255);
  UiButton button;
  ASSERT_NE(button.create(parent(), 10, 10, w, h, "添加并启动", options), 0u);

  // The measured size is the caption's GDI+ bounding box, rounded.
  RectF bounds;
  const RectF layout(button.rect().left, button.rect().top, button.rect().width,
                     queryFontHeight(button.graphics(), button.font()));
  ASSERT_TRUE(
      measureString(button.graphics(), "添加并启动", button.font(), button.stringFormat(), layout, &bounds));
  EXPECT_EQ(button.textWidth(), static_cast<int>(std::lround(bounds.Width)));
  EXPECT_EQ(button.textHeight(), static_cast<int>(std::lround(bounds.Height)));
  ASSERT_GT(button.textWidth(), 20);

  const UiRect normal = inkBounds(button, redInk);
  ASSERT_GT(normal.width, 10);
  // The caption rectangle is centred in (3, 3, w-6, h-6) and one pixel to
  // the right; the glyphs sit inside it.
  const float boxLeft = 3 + (w - 6 - button.textWidth()) / 2.0f + 1;
  const float boxTop = 3 + (h - 6 - button.textHeight()) / 2.0f;
  EXPECT_GE(normal.left, boxLeft);
  EXPECT_LE(normal.left + normal.width, boxLeft + button.textWidth() + 1);
  EXPECT_GE(normal.top, boxTop - 1);
  EXPECT_LE(normal.top + normal.height, boxTop + button.textHeight() + 1);
  // Centred: the ink's middle lies within 2 pixels of w/2 + 1.
  EXPECT_NEAR(normal.left + normal.width / 2, w / 2.0 + 1, 2.0);

  button.sendEvent(WM_LBUTTONDOWN, 0, 0);
  const UiRect pressed = inkBounds(button, redInk);
  EXPECT_EQ(pressed.left, normal.left + 1);
  EXPECT_EQ(pressed.top, normal.top + 1);
  EXPECT_EQ(pressed.width, normal.width);
  EXPECT_EQ(pressed.height, normal.height);
}

TEST_F(ButtonTest, AutoTextColourIsWhiteOnADarkAndBlackOnALightSkinKeepingTheAlpha) {
  struct Case {
    const char* name;
    COLORREF skin;
    int expected;  // 255 white, 0 black
  };
  for (const Case& c : {Case{"dark", kBlue, 255}, Case{"light", kPale, 0}}) {
    SCOPED_TRACE(c.name);
    open(c.skin);
    ASSERT_EQ(isBackgroundDark(window, makeRect(10, 10, 100, 30)), c.expected == 255);
    BareButton button;
    UiButtonOptions options;
    options.textColour = colourToArgb(RGB(255, 0, 0), 210);  // red, alpha 210
    // A solid square: fully covered pixels show the colour's own alpha.
    ASSERT_NE(button.create(parent(), 10, 10, 100, 40, "■", options), 0u);
    EXPECT_GT(inkBounds(button, redInk).width, 0) << "red while automatic colour is off";

    button.autoTextColour(1);
    button.sendEvent(WM_PAINT, 0, 0);
    int strongest = 0;
    Colour ink;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) {
        const Colour p = elementPixel(button, x, y);
        if (p.a > strongest) strongest = static_cast<int>(p.a), ink = p;
      }
    EXPECT_NEAR(strongest, 210, 2);
    EXPECT_TRUE(closeTo(Colour{ink.a, double(c.expected), double(c.expected), double(c.expected)}, ink, 2));
    button.destroy();
    TearDown();
  }
}

// --- Focus frame and hooks ----------------------------------------------------------------

// The alphas down x = 2 of a button h pixels high, where the dashed focus
// frame's left edge runs (y 4 to h - 6).
std::vector<double> focusFrameColumn(const UiElement& button, int h) {
  std::vector<double> alphas;
  for (int y = 4; y < h - 5; ++y) alphas.push_back(elementPixel(button, 2, y).a);
  return alphas;
}

TEST_F(ButtonTest, KeyboardFocusShowsTheDashedFrameUnlessTheContentHookHandledIt) {
  open(kPale);
  const int w = 80, h = 30;
  UiButtonOptions options;
  options.roundCorners = 0;
  HookedButton button;
  ASSERT_NE(button.create(parent(), 10, 10, w, h, "", options), 0u);
  auto column2 = [&] { return focusFrameColumn(button, h); };
  const auto plain = column2();

  // Focused by keyboard, painted in the normal state like the plain one.
  giveKeyboardFocus(button.handle());
  button.paint(kStateNormal, 255);
  const auto focused = column2();
  int darker = 0;
  for (size_t i = 0; i < plain.size(); ++i)
    if (focused[i] > plain[i] + 5) ++darker;
  EXPECT_GT(darker, 3) << "dashes along x = 2";
  EXPECT_LT(darker, static_cast<int>(plain.size())) << "with gaps";

  button.suppressFocus = 1;
  button.paint(kStateNormal, 255);
  EXPECT_EQ(column2(), plain);

  // The pre-handler's answer ends the handling: no pressed look.
  EXPECT_EQ(button.sendEvent(WM_LBUTTONDOWN, 0, 0), 7);
  EXPECT_NE(button.visualState(), kStatePressed);
}

// Disabling takes the focus and its keyboard cue away: enabled again, the
// button shows no dashed frame until the keyboard gives it the focus anew.
TEST_F(ButtonTest, DisablingEndsTheKeyboardFocusCue) {
  open(kPale);
  const int w = 80, h = 30;
  UiButtonOptions options;
  options.roundCorners = 0;
  UiButton button;
  ASSERT_NE(button.create(parent(), 10, 10, w, h, "", options), 0u);
  auto column2 = [&] { return focusFrameColumn(button, h); };
  button.paint(kStateNormal, 255);
  const auto plain = column2();
  giveKeyboardFocus(button.handle());
  button.paint(kStateNormal, 255);
  ASSERT_NE(column2(), plain) << "the dashed frame shows";

  button.disabled(1);
  EXPECT_EQ(host->focusElement(), 0u);
  EXPECT_EQ(host->keyboardFocusElement(), 0u);
  button.disabled(0);
  button.paint(kStateNormal, 255);
  EXPECT_EQ(column2(), plain) << "no dashed frame after re-enabling";
}

TEST_F(ButtonTest, TheContentHookPlacesTheCaptionAndTheBackgroundHookReplacesTheFace) {
  open(kPale);
  UiButtonOptions options;
  options.textColour = colourToArgb(RGB(255, 0, 0), 255);
  HookedButton moved;
  ASSERT_NE(moved.create(parent(), 10, 10, 120, 30, "确定", options), 0u);
  const UiRect before = inkBounds(moved, redInk);
  moved.shift = 10;
  moved.sendEvent(WM_PAINT, 0, 0);
  const UiRect after = inkBounds(moved, redInk);
  EXPECT_EQ(after.left, before.left + 10);

  BareButton bare;
  ASSERT_NE(bare.create(parent(), 10, 50, 120, 30, "", options), 0u);
  for (auto [x, y] : {std::pair{60, 29}, std::pair{60, 0}, std::pair{60, 15}, std::pair{0, 15}})
    EXPECT_EQ(elementPixel(bare, x, y).a, 0) << x << "," << y;
}

// --- Mnemonics --------------------------------------------------------------------------

TEST_F(ButtonTest, CaptionRegistersItsMnemonicCodeWithTheHost) {
  open(kPale);
  std::vector<MnemonicCall> calls;
  host->setOnWindowMessage([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message != UIM_MNEMONIC) return -1;
    calls.push_back({static_cast<UiHandle>(wParam), lParam});
    return 1;
  });
  UiButton button;
  ASSERT_NE(button.create(parent(), 10, 10, 80, 30, "确定(&O)"), 0u);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].element, button.handle());
  EXPECT_EQ(calls[0].code, 'O');

  struct Case {
    const char* caption;
    LPARAM code;
  };
  const Case cases[] = {
      {"剪切(&T)", 'T'}, {"&x", 'x'}, {"没有", 0}, {"末尾&", 0}, {"A&&B", '&'}, {"&a&b", 'a'}, {"", 0},
  };
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(button.caption(std::string(c.caption)), c.caption);
    ASSERT_EQ(calls.size(), 1u) << c.caption;
    EXPECT_EQ(calls[0].element, button.handle());
    EXPECT_EQ(calls[0].code, c.code) << c.caption;
  }
  EXPECT_TRUE(registerCaptionMnemonic(button, "&k"));

  // The host's answer decides the result.
  host->setOnWindowMessage(
      [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT { return message == UIM_MNEMONIC ? 0 : -1; });
  EXPECT_FALSE(registerCaptionMnemonic(button, "&k"));
  // An element without a host window sends nothing.
  UiButton never;
  EXPECT_FALSE(registerCaptionMnemonic(never, "&k"));
}

TEST_F(ButtonTest, ADoubledAmpersandIsDrawnOnceAndAMnemonicIsUnderlined) {
  open(kPale);
  UiButtonOptions options;
  options.textColour = colourToArgb(RGB(255, 0, 0), 255);
  BareButton plain, doubled, marked;
  ASSERT_NE(plain.create(parent(), 10, 10, 120, 30, "A&B", options), 0u);
  ASSERT_NE(doubled.create(parent(), 10, 50, 120, 30, "A&&B", options), 0u);
  ASSERT_NE(marked.create(parent(), 10, 90, 120, 30, "AB", options), 0u);
  // "A&&B" shows "A&B": wider than "AB" by one character.
  EXPECT_GT(doubled.textWidth(), marked.textWidth() + 3);
  // "A&B" shows "AB" with B underlined: as wide as "AB", lower ink.
  EXPECT_NEAR(plain.textWidth(), marked.textWidth(), 1);
  const UiRect underlined = inkBounds(plain, redInk);
  const UiRect bare = inkBounds(marked, redInk);
  EXPECT_GT(underlined.top + underlined.height, bare.top + bare.height);
}

// --- Fonts and string formats -----------------------------------------------------------------

TEST_F(ButtonTest, FontOperationsMakeOwnFontsAndKeepTheSharedDefaultFont) {
  open(kPale);
  UiButton button;
  ASSERT_NE(button.create(parent(), 10, 10, 100, 30, "确定"), 0u);
  EXPECT_EQ(button.font(), defaultFont);
  const std::string family = fontFamilyName(defaultFont);
  const int width12 = button.textWidth();

  EXPECT_EQ(button.fontSize(14), 14);
  EXPECT_NE(button.font(), defaultFont);
  EXPECT_EQ(button.fontName(), family);
  // Regular on Windows; Wine reports the style of a heavy face (the
  // replacement font) as bold even for a font made regular.
  INT defaultStyle = -1;
  GdipGetFontStyle(defaultFont, &defaultStyle);
  EXPECT_EQ(button.fontStyle(), defaultStyle);
  EXPECT_GT(button.textWidth(), width12) << "measured again";
  REAL size = 0;
  EXPECT_EQ(GdipGetFontSize(defaultFont, &size), Gdiplus::Ok) << "the shared font lives on";
  EXPECT_FLOAT_EQ(size, 12);

  EXPECT_EQ(button.fontStyle(1), 1);
  EXPECT_EQ(button.fontSize(), 14);
  EXPECT_EQ(button.fontName("NoSuchFamilyAnywhere"), family) << "unknown families fall back";
  EXPECT_EQ(button.fontStyle(), 1);

  // Options at create: any font argument gives an own font.
  UiButtonOptions options;
  options.fontSize = 16;
  UiButton big;
  ASSERT_NE(big.create(parent(), 10, 50, 100, 30, "确定", options), 0u);
  EXPECT_NE(big.font(), defaultFont);
  EXPECT_EQ(big.fontSize(), 16);
  EXPECT_EQ(big.fontName(), family);

  // A font handed over becomes the button's own and is measured with; an
  // empty one (a font GDI+ could not make) leaves the current font.
  const int width16 = big.textWidth();
  fw::GdipFont handed = deriveFont(big.font(), std::nullopt, 20.0f, std::nullopt);
  ASSERT_TRUE(handed);
  GpFont* const given = handed.get();
  EXPECT_EQ(big.font(std::move(handed)), given);
  EXPECT_EQ(big.fontSize(), 20);
  EXPECT_GT(big.textWidth(), width16);
  EXPECT_EQ(big.font(fw::GdipFont()), given);
  EXPECT_EQ(big.fontSize(), 20);
  big.destroy();
  EXPECT_EQ(big.caption(), "");

  // A button on the shared default font never deletes it, even on destroy.
  UiButton plain;
  ASSERT_NE(plain.create(parent(), 10, 90, 100, 30, "确定"), 0u);
  ASSERT_EQ(plain.font(), defaultFont);
  plain.releaseFont();
  EXPECT_EQ(plain.font(), nullptr);
  plain.destroy();
  EXPECT_EQ(GdipGetFontSize(defaultFont, &size), Gdiplus::Ok);
  EXPECT_FLOAT_EQ(size, 12);
}

TEST_F(ButtonTest, StringFormatIsNoWrapWithHotkeyPrefixAndSettingTheSameOneKeepsIt) {
  open(kPale);
  UiButton button;
  ASSERT_NE(button.create(parent(), 10, 10, 100, 30, "确定"), 0u);
  GpStringFormat* format = button.stringFormat();
  ASSERT_NE(format, nullptr);
  INT flags = 0;
  GdipGetStringFormatFlags(format, &flags);
  EXPECT_EQ(flags, 0x1000);
  INT prefix = 0;
  GdipGetStringFormatHotkeyPrefix(format, &prefix);
  EXPECT_EQ(prefix, 1);
  Gdiplus::StringAlignment align = Gdiplus::StringAlignmentFar;
  GdipGetStringFormatAlign(format, &align);
  EXPECT_EQ(align, Gdiplus::StringAlignmentNear);
  Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingWord;
  GdipGetStringFormatTrimming(format, &trimming);
  EXPECT_EQ(trimming, Gdiplus::StringTrimmingNone);

  const int width = button.textWidth();
  EXPECT_EQ(button.stringFormat(format), format);
  EXPECT_EQ(GdipGetStringFormatFlags(format, &flags), Gdiplus::Ok);
  EXPECT_EQ(flags, 0x1000);
  EXPECT_EQ(button.textWidth(), width);

  // A new format replaces the old one and is measured with.
  GpStringFormat* other = nullptr;
  ASSERT_EQ(GdipCreateStringFormat(0x1000, 0, &other), Gdiplus::Ok);
  EXPECT_EQ(button.stringFormat(other), other);
  EXPECT_EQ(button.stringFormat(), other);
  EXPECT_EQ(button.textWidth(), width);
}

// --- Clicks -----------------------------------------------------------------------------

TEST_F(ButtonTest, MouseEnterAndSpaceAndAltMnemonicEachClickTheBoundHandlerOnce) {
  open(kPale);
  UiButton button;
  ASSERT_NE(button.create(parent(), 20, 30, 80, 30, "确定(&O)"), 0u);
  UiButton other;
  ASSERT_NE(other.create(parent(), 20, 80, 80, 30, "取消(&C)"), 0u);
  int clicks = 0, otherClicks = 0;
  button.bindEvent(UIM_CLICK, [&](UiHandle, UiHandle element, UINT, WPARAM, LPARAM) {
    EXPECT_EQ(element, button.handle());
    ++clicks;
  });
  other.bindEvent(UIM_CLICK, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { ++otherClicks; });
  int hostClicks = 0;
  host->setOnClick([&](HWND, UiHandle element, WPARAM, LPARAM, int type) {
    if (element == button.handle()) {
      EXPECT_EQ(type, kTypeButton);
      ++hostClicks;
    }
  });

  // Mouse: press and release over the button.
  const LPARAM at = MAKELPARAM(60, 45);
  SendMessageA(window, WM_MOUSEMOVE, 0, at);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(button.visualState(), kStatePressed);
  EXPECT_EQ(host->focusElement(), button.handle());
  SendMessageA(window, WM_LBUTTONUP, 0, at);
  testsupport::pumpFor(20);
  EXPECT_EQ(clicks, 1) << "mouse";
  EXPECT_EQ(hostClicks, 1);
  EXPECT_EQ(button.visualState(), kStateHot);

  // Enter and Space click the focus element.
  SendMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  testsupport::pumpFor(20);
  EXPECT_EQ(clicks, 2) << "Enter";
  SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  testsupport::pumpFor(20);
  EXPECT_EQ(clicks, 3) << "Space";

  // Alt + the mnemonic letter, either case.
  SendMessageA(window, WM_SYSKEYDOWN, 'O', 0x20000000);
  testsupport::pumpFor(20);
  EXPECT_EQ(clicks, 4) << "Alt+O";
  SendMessageA(window, WM_SYSKEYDOWN, 'C', 0x20000000);
  testsupport::pumpFor(20);
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(otherClicks, 1) << "Alt+C";
  EXPECT_EQ(otherClicks + clicks, 5) << "every way clicked exactly once";
}

// Another window activated in the middle of a press: the press ends with
// its release and leave, so the button is not left drawn pressed.
TEST_F(ButtonTest, DeactivationDuringAPressLeavesTheButtonDrawnNormalAndUnclicked) {
  open(kPale);
  UiButton button;
  ASSERT_NE(button.create(parent(), 20, 30, 80, 30, "确定"), 0u);
  int clicks = 0;
  button.bindEvent(UIM_CLICK, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { ++clicks; });
  const LPARAM at = MAKELPARAM(60, 45);
  SendMessageA(window, WM_MOUSEMOVE, 0, at);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ASSERT_EQ(button.visualState(), kStatePressed);
  SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(button.visualState(), kStateNormal);
  EXPECT_FALSE(button.isPressed());
  SendMessageA(window, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(button.visualState(), kStatePressed);
}

}  // namespace
