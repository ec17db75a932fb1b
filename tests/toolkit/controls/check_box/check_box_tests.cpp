// UiCheckBox in a real host window: every click route flips the state
// before the bound handlers run, clicks that do not arrive flip nothing,
// the sprite frame drawn for each state and checked state (read from the
// element bitmap), the caption beside the box and the focus frame only
// with the keyboard focus.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "resources/toolkit_pictures.h"
#include "support/ui_fixture.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/core/paint.h"

using namespace toolkit;
using namespace uitest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

constexpr COLORREF kSkin = RGB(225, 230, 235);
constexpr int kLeft = 20, kTop = 30;  // where the boxes stand, host client coordinates
constexpr int kFrameSize = 17;

bool redInk(const Colour& c) { return c.a > 100 && c.r - c.g > 60; }
// The dashed focus frame: black of alpha about 120.
bool blackInk(const Colour& c) { return c.a > 60 && c.r < 40 && c.g < 40 && c.b < 40; }

// A button without its face: its caption is drawn over nothing, as the
// check box's is.
class BareButton : public UiButton {
 public:
  int paintBackgroundHook(UiPaintContext&, UiVisualState) override { return 1; }
};

class CheckBoxTest : public HostedWindowTest {
 protected:
  void SetUp() override { setToolkitPictures(res::toolkitPictureRecord()); }

  void openWindow() {
    open(kSkin, 300, 200);
    // A press on a disabled box lands on the background: no window drag.
    host->dragByBackground(0);
    SetCursorPos(20 + 295, 20 + 195);
    testsupport::pumpFor(20);
  }

  void click(int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageA(window, WM_MOUSEMOVE, 0, at);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
  }

  static UiButtonOptions red() {
    UiButtonOptions options;
    options.textColour = colourToArgb(RGB(255, 0, 0), 255);
    return options;
  }
};

// The sprite as the test decodes it, to compare the drawn frames with.
class Sprite {
 public:
  Sprite() : image_(res::checkBoxSprite(), true) {}
  bool ok() const { return static_cast<bool>(image_); }
  Colour pixel(int x, int y) const {
    Gdiplus::ARGB value = 0;
    GdipBitmapGetPixel(reinterpret_cast<GpBitmap*>(image_.image()), x, y, &value);
    return fromArgb(value);
  }

 private:
  UiImage image_;
};

// Mean difference per channel between the element's pixels from (left,
// top) and the sprite frame at frameX, over the frame rows first..last.
double frameDistance(const UiElement& box, const Sprite& sprite, int frameX, int left, int top, int first,
                     int last) {
  double sum = 0;
  int n = 0;
  for (int j = first; j <= last; ++j)
    for (int i = 0; i < kFrameSize; ++i) {
      const Colour a = elementPixel(box, left + i, top + j);
      const Colour b = sprite.pixel(frameX + i, j);
      // Colour counts where the pixel is not (nearly) transparent.
      const double colour =
          std::min(a.a, b.a) > 30 ? std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) : 0.0;
      sum += std::fabs(a.a - b.a) + colour;
      n += 4;
    }
  return sum / n;
}

// --- Clicks ----------------------------------------------------------------------------

TEST_F(CheckBoxTest, MouseEnterSpaceAndMnemonicEachToggleBeforeTheBoundHandlerRuns) {
  openWindow();
  UiCheckBox box;
  ASSERT_NE(box.create(parent(), kLeft, kTop, 140, 22, "任务完成后关机(&K)"), 0u);
  EXPECT_EQ(box.typeId(), kTypeCheckBox);
  EXPECT_EQ(box.checked(), 0);

  std::vector<int> seen;  // the state each bound handler read
  box.bindEvent(UIM_CLICK, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { seen.push_back(box.checked()); });
  std::vector<int> hostTypes;
  host->setOnClick([&](HWND, UiHandle, WPARAM, LPARAM, int type) { hostTypes.push_back(type); });

  click(kLeft + 10, kTop + 10);
  EXPECT_EQ(seen, std::vector<int>{1}) << "mouse";
  SendMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(seen, (std::vector<int>{1, 0})) << "Enter";
  SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1})) << "Space";
  SendMessageA(window, WM_SYSKEYDOWN, 'k', 0x20000000);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0})) << "Alt+K";
  EXPECT_EQ(box.checked(), 0);
  EXPECT_EQ(hostTypes, (std::vector<int>{kTypeCheckBox, kTypeCheckBox, kTypeCheckBox, kTypeCheckBox}));
}

TEST_F(CheckBoxTest, AClickThatDoesNotArriveChangesNothing) {
  openWindow();
  struct Case {
    const char* name;
    bool disable;
    int releaseX, releaseY;
  };
  const Case cases[] = {
      {"released outside", false, 250, 150},
      {"disabled", true, kLeft + 10, kTop + 10},
  };
  UiCheckBox boxes[std::size(cases)];  // one object each, see below
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    UiCheckBox& box = boxes[i];
    ASSERT_NE(box.create(parent(), kLeft, kTop, 140, 22, "选项"), 0u);
    int handled = 0;
    box.bindEvent(UIM_CLICK, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { ++handled; });
    if (c.disable) box.disabled(1);
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(kLeft + 10, kTop + 10));
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kLeft + 10, kTop + 10));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.releaseX, c.releaseY));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(c.releaseX, c.releaseY));
    // Nor do the keys reach a disabled box.
    SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
    if (!c.disable) {
      // The press gave the box the focus: Space does click it.
      EXPECT_EQ(box.checked(), 1);
      EXPECT_EQ(handled, 1);
    } else {
      EXPECT_EQ(box.checked(), 0);
      EXPECT_EQ(handled, 0);
    }
    box.destroy();
    box.unlink();
  }
}

TEST_F(CheckBoxTest, CheckedStoresAnyValueAndAClickFlipsOnlyItsLowestBit) {
  openWindow();
  UiCheckBox box;
  ASSERT_NE(box.create(parent(), kLeft, kTop, 140, 22, "选项"), 0u);
  EXPECT_EQ(box.checked(2), 2);
  EXPECT_EQ(box.checked(), 2);
  click(kLeft + 10, kTop + 10);
  EXPECT_EQ(box.checked(), 1) << "(2 AND 1) XOR 1";
  click(kLeft + 10, kTop + 10);
  EXPECT_EQ(box.checked(), 0);
  EXPECT_EQ(box.checked(3), 3);
  click(kLeft + 10, kTop + 10);
  EXPECT_EQ(box.checked(), 0) << "(3 AND 1) XOR 1";
  // Destroyed, the box forgets its state.
  box.checked(1);
  box.destroy();
  EXPECT_EQ(box.checked(), 0);
}

// --- Looks -------------------------------------------------------------------------------

TEST_F(CheckBoxTest, TheSpriteFrameFollowsTheStateAndTheCheckedState) {
  openWindow();
  const Sprite sprite;
  ASSERT_TRUE(sprite.ok());
  UiCheckBox box;
  ASSERT_NE(box.create(parent(), kLeft, kTop, 140, 25, "选项"), 0u);
  // Height 25: the box is (4, 3, 20, 17); the frame is centred on it,
  // 1.5 pixels in from its left, rounded to x 6.
  constexpr int frameLeft = 6, frameTop = 3;
  struct Case {
    UiVisualState state;
    int checked;
    int frameX;
  };
  const Case cases[] = {
      {kStateNormal, 0, 0},   {kStateNormal, 1, 34},   {kStateNormal, 2, 34},   {kStateFocused, 0, 0},
      {kStateFocused, 1, 34}, {kStateHot, 0, 17},      {kStateHot, 1, 51},      {kStatePressed, 0, 17},
      {kStatePressed, 1, 51}, {kStateDisabled, 0, 17}, {kStateDisabled, 1, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + ", checked " + std::to_string(c.checked));
    box.checked(c.checked);
    box.paint(c.state, 255);
    const double drawn = frameDistance(box, sprite, c.frameX, frameLeft, frameTop, 0, kFrameSize - 1);
    EXPECT_LT(drawn, 3.0) << "the frame at x " << c.frameX;
    for (int other : {0, 17, 34, 51}) {
      if (other == c.frameX) continue;
      EXPECT_GT(frameDistance(box, sprite, other, frameLeft, frameTop, 0, kFrameSize - 1), drawn + 3.0)
          << "unlike the frame at x " << other;
    }
    // Nothing of a button face: the box's right and everything below it
    // up to the caption stay clear.
    EXPECT_EQ(elementPixel(box, 70, 1).a, 0);
    EXPECT_EQ(elementPixel(box, 139, 24).a, 0);
  }

  // Real messages: the pointer over the box shows the hot frame, and a
  // click (which leaves it hot) the checked hot one.
  box.checked(0);
  box.paint(kStateNormal, 255);
  SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(kLeft + 10, kTop + 10));
  EXPECT_LT(frameDistance(box, sprite, 17, frameLeft, frameTop, 0, kFrameSize - 1), 3.0);
  click(kLeft + 10, kTop + 10);
  // The click posts its repaint: wait for the checked hot frame.
  const auto checkedHotDistance = [&] {
    return frameDistance(box, sprite, 51, frameLeft, frameTop, 0, kFrameSize - 1);
  };
  testsupport::pumpUntil([&] { return checkedHotDistance() < 3.0; });
  EXPECT_LT(checkedHotDistance(), 3.0);
}

TEST_F(CheckBoxTest, AtHeight22TheFrameIsClippedToTheBoxesFourteenRows) {
  openWindow();
  const Sprite sprite;
  ASSERT_TRUE(sprite.ok());
  UiCheckBox box;
  ASSERT_NE(box.create(parent(), kLeft, kTop, 140, 22, "选项"), 0u);
  // The box is (4, 3, 20, 14): the 17-pixel frame centred on it starts at
  // y 2 (1.5 rounded), and the clip keeps rows 3 to 16.
  box.checked(1);
  box.paint(kStateNormal, 255);
  EXPECT_LT(frameDistance(box, sprite, 34, 6, 2, 1, 14), 3.0);
  for (int x = 4; x < 24; ++x) {
    EXPECT_EQ(elementPixel(box, x, 2).a, 0) << "above the box, x " << x;
    EXPECT_EQ(elementPixel(box, x, 17).a, 0) << "below the box, x " << x;
  }
}

TEST_F(CheckBoxTest, TheCaptionStandsAtX24AndDoesNotMoveWhenPressed) {
  openWindow();
  // A button this wide centres its caption rectangle at x 24 as well: the
  // check box's caption must be drawn exactly where the button draws its.
  BareButton probe;
  ASSERT_NE(probe.create(parent(), kLeft, 100, 100, 30, "关闭程序", red()), 0u);
  const int textWidth = probe.textWidth();
  ASSERT_GT(textWidth, 20);
  const int w = textWidth + 6 + 40;  // caption rectangle at 3 + 20 + 1 = 24
  probe.move(std::nullopt, std::nullopt, w);
  probe.paint(kStateNormal, 255);
  const UiRect expected = inkBounds(probe, redInk);
  ASSERT_GT(expected.width, 10);

  UiCheckBox box;
  ASSERT_NE(box.create(parent(), kLeft, kTop, w, 30, "关闭程序", red()), 0u);
  const UiRect normal = inkBounds(box, redInk);
  EXPECT_EQ(normal, expected);
  EXPECT_GE(normal.left, 24);

  // A wide box keeps its caption at x 24 too.
  box.move(std::nullopt, std::nullopt, w + 60);
  EXPECT_EQ(inkBounds(box, redInk), expected);

  // Pressed, the button's caption moves one pixel right and down; the
  // check box's stays.
  box.sendEvent(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(box.visualState(), kStatePressed);
  EXPECT_EQ(inkBounds(box, redInk), expected);
}

TEST_F(CheckBoxTest, TheFocusFrameShowsOnlyAfterTabAndEndsTwoPixelsBeforeANearRightEdge) {
  openWindow();
  UiButton probe;
  ASSERT_NE(probe.create(parent(), kLeft, 150, 100, 30, "选项", red()), 0u);
  const int textWidth = probe.textWidth();
  const int textHeight = probe.textHeight();
  probe.destroy();
  probe.unlink();

  const int h = 22;
  struct Case {
    const char* name;
    int width;
    int rightColumn;  // where the frame's right edge runs
  };
  const Case cases[] = {
      // Caption rectangle from 24, frame from 23 to 24 + textWidth.
      {"room to spare", textWidth + 60, 24 + textWidth},
      // The frame would end within 8 pixels of the edge: it ends 2 before.
      {"near the edge", textWidth + 28, textWidth + 28 - 3},
      {"past the edge", textWidth + 20, textWidth + 20 - 3},
  };
  // One object per case: a new box at a destroyed one's address would be
  // taken for it by the host.
  UiCheckBox boxes[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    UiCheckBox& box = boxes[i];
    ASSERT_NE(box.create(parent(), kLeft, kTop, c.width, h, "选项", red()), 0u);
    // The frame's top and bottom rows: the caption rectangle's, 2 above
    // and 1 below (its height grows by 3).
    const float captionTop = 3 + (h - 6 - textHeight) / 2.0f;
    const int top = static_cast<int>(std::floor(captionTop - 2));
    auto column = [&](int x) {
      int n = 0;
      for (int y = top; y < h; ++y) n += blackInk(elementPixel(box, x, y));
      return n;
    };
    auto frameShown = [&] { return column(23) > 2; };

    EXPECT_FALSE(frameShown()) << "before any focus";
    // A mouse press gives the focus without the keyboard cue.
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(kLeft + 10, kTop + 10));
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kLeft + 10, kTop + 10));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(kLeft + 10, kTop + 10));
    ASSERT_EQ(host->focusElement(), box.handle());
    testsupport::pumpFor(20);
    EXPECT_FALSE(frameShown()) << "after a click";

    // Tab from an element that is not there goes round to the box.
    takeFocusAway();
    SendMessageA(window, WM_KEYDOWN, VK_TAB, 0);
    ASSERT_EQ(host->keyboardFocusElement(), box.handle());
    box.paint(box.visualState(), 255);
    EXPECT_TRUE(frameShown()) << "after Tab";
    EXPECT_GT(column(c.rightColumn), 2) << "right edge at " << c.rightColumn;
    EXPECT_EQ(column(c.rightColumn + 1), 0) << "nothing right of it";
    // Under the pointer the focused box shows the hot frame and still the
    // focus frame; away from it the plain one.
    box.paint(kStateHot, 255);
    EXPECT_TRUE(frameShown());
    box.destroy();
    box.unlink();
  }
}

}  // namespace
