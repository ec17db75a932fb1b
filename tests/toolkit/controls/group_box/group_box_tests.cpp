// UiGroupBox: the top line through the middle of the caption, cut for the
// caption's measured width, in the three alignments; the frame kinds, the
// fill and rounded corners; measuring again after a new caption and a
// resize; and a press on the box left to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/core/paint.h"

using namespace toolkit;
using namespace uitest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

constexpr COLORREF kLight = RGB(235, 235, 220);
const Argb kGreen = colourToArgb(RGB(0, 160, 0), 230);
const Argb kRed = colourToArgb(RGB(255, 0, 0), 254);

bool isGreen(const Colour& c) { return c.a > 150 && c.g > 120 && c.r < 60; }
bool isRed(const Colour& c) { return c.a > 80 && c.r - c.g > 60; }

// A red caption over a green flat line.
UiGroupBoxOptions greenFrame(int align) {
  UiGroupBoxOptions o;
  o.textColour = kRed;
  o.borderColour = static_cast<int>(kGreen);
  o.captionAlign = align;
  o.roundCorners = 0;
  return o;
}

// The green runs of one row: [start, end) pairs.
std::vector<std::pair<int, int>> greenRuns(const UiElement& box, int y) {
  std::vector<std::pair<int, int>> runs;
  const int w = static_cast<int>(box.rect().width);
  for (int x = 0; x < w; ++x) {
    if (!isGreen(elementPixel(box, x, y))) continue;
    if (!runs.empty() && runs.back().second == x)
      runs.back().second = x + 1;
    else
      runs.push_back({x, x + 1});
  }
  return runs;
}

class GroupBoxTest : public HostedWindowTest {};

TEST_F(GroupBoxTest, TheTopLineRunsThroughTheCaptionAndIsCutForItsMeasuredWidth) {
  open(kLight);
  const int w = 220, h = 90;
  struct Case {
    int align;
    const char* name;
  };
  for (const Case& c : {Case{kCaptionAlignLeft, "left"}, Case{kCaptionAlignCentre, "centre"},
                        Case{kCaptionAlignRight, "right"}, Case{5, "any other value: right"}}) {
    SCOPED_TRACE(c.name);
    UiGroupBox box;
    ASSERT_NE(box.create(parent(), 10, 10, w, h, "设定时间", greenFrame(c.align)), 0u);
    EXPECT_EQ(box.typeId(), kTypeGroupBox);
    EXPECT_FALSE(box.interactive());
    const int tw = box.textWidth(), th = box.textHeight();
    ASSERT_GT(tw, 20);
    ASSERT_GT(th, 8);

    // The frame: one pixel in, its top line half the caption's height down.
    const int top = th / 2 + 1;
    const float frameWidth = w - 2;
    float gapLeft = frameWidth - 8 - tw;
    if (c.align == kCaptionAlignLeft) gapLeft = 8;
    if (c.align == kCaptionAlignCentre) gapLeft = (frameWidth - 14 - tw) / 2 + 8;
    const float gapRight = gapLeft + tw - 1;
    EXPECT_EQ(box.frameRect(), makeRect(1, float(top), w - 2, float(h - top - 1)));
    EXPECT_EQ(box.captionRect(), makeRect(gapLeft, 2, float(tw - 1), float(th)));

    EXPECT_TRUE(greenRuns(box, top - 1).empty()) << "nothing above the top line";
    const auto runs = greenRuns(box, top);
    ASSERT_EQ(runs.size(), 2u) << "the top line in two pieces";
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_EQ(runs[1].second, w - 1);
    // Cut where the caption's box begins and ends (a half pixel either way
    // for the centred box).
    EXPECT_NEAR(runs[0].second, gapLeft, 0.5);
    EXPECT_NEAR(runs[1].first, gapRight, 0.5);

    // The sides and the bottom line are whole.
    for (int y = top; y < h - 1; ++y) {
      ASSERT_TRUE(isGreen(elementPixel(box, 1, y))) << y;
      ASSERT_TRUE(isGreen(elementPixel(box, w - 2, y))) << y;
    }
    EXPECT_EQ(greenRuns(box, h - 2), (std::vector<std::pair<int, int>>{{1, w - 1}}));

    // The caption: inside its box (drawn 5 wider), the line through its
    // middle.
    const UiRect ink = inkBounds(box, [](const Colour& p) { return isRed(p); });
    ASSERT_GT(ink.width, 10);
    EXPECT_GE(ink.left, gapLeft - 1);
    EXPECT_LE(ink.left + ink.width, gapRight + 1 + 5);
    EXPECT_GE(ink.top, 2);
    EXPECT_LE(ink.top + ink.height, 2 + th);
    EXPECT_LT(ink.top, top);
    EXPECT_GT(ink.top + ink.height, top + 1);
    box.destroy();
  }
}

TEST_F(GroupBoxTest, FrameKindsFillAndRoundCorners) {
  open(kLight);
  const int w = 120, h = 70;
  auto makeBox = [&](UiGroupBox& box, std::optional<int> border, int round, Argb fill) {
    UiGroupBoxOptions o;
    o.borderColour = border;
    o.roundCorners = round;
    o.fillColour = fill;
    return box.create(parent(), 10, 10, w, h, "", o);
  };
  // Pixels of the bottom line, away from the corners.
  auto bottomLine = [&](const UiElement& box) {
    std::vector<Colour> row;
    for (int x = 10; x < w - 10; ++x) row.push_back(elementPixel(box, x, h - 2));
    return row;
  };

  struct Case {
    const char* name;
    std::optional<int> border;
    int round;
    bool dashed;  // gaps along the line
    Argb lineColour;
  };
  const Case cases[] = {
      {"omitted: flat black at alpha 80", std::nullopt, 0, false, colourToArgb(RGB(0, 0, 0), 80)},
      {"dashed kind 4", int(kFrameDashed), 0, true, kFrameDashedColour},
      {"flat kind 3", int(kFrameFlat), 0, false, kFrameFlatColour},
      {"any other value: a flat line of that colour", int(kGreen), 0, false, kGreen},
      {"rounded: an outline of that colour", int(kGreen), 1, false, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiGroupBox box;
    ASSERT_NE(makeBox(box, c.border, c.round, 0), 0u);
    EXPECT_EQ(box.roundCorners(), c.round);
    int on = 0, off = 0;
    for (const Colour& p : bottomLine(box)) (closeTo(p, fromArgb(c.lineColour), 3) ? on : off)++;
    if (c.dashed) {
      EXPECT_GT(on, 10);
      EXPECT_GT(off, 10) << "dashes with gaps";
    } else {
      EXPECT_EQ(off, 0);
    }
    box.destroy();
  }

  // Rounded corners take the value as a colour: 4 is fully transparent.
  UiGroupBox roundFour;
  ASSERT_NE(makeBox(roundFour, int(kFrameDashed), 1, 0), 0u);
  EXPECT_EQ(inkBounds(roundFour, [](const Colour& p) { return p.a > 0; }).width, 0) << "no frame visible";

  // The fill covers the framed area; rounded, it leaves the corners out.
  const Argb fill = colourToArgb(RGB(250, 240, 0), 180);
  for (int round : {0, 1}) {
    SCOPED_TRACE(round);
    UiGroupBox filled;
    ASSERT_NE(makeBox(filled, 0, round, fill), 0u);
    const UiRect f = filled.frameRect();
    EXPECT_TRUE(closeTo(elementPixel(filled, w / 2, h / 2), fromArgb(fill), 2));
    EXPECT_TRUE(closeTo(elementPixel(filled, 3, int(f.top) + 3), fromArgb(fill), 2));
    EXPECT_EQ(elementPixel(filled, w / 2, int(f.top) - 2).a, 0) << "nothing above the frame";
    if (round)
      EXPECT_LT(elementPixel(filled, 1, h - 2).a, 60);
    else
      EXPECT_GT(elementPixel(filled, 1, h - 3).a, 60);
    filled.destroy();
  }
}

// A group box that counts its measures.
class CountingGroupBox : public UiGroupBox {
 public:
  void measureText() override {
    ++measures;
    UiGroupBox::measureText();
  }
  int measures = 0;
};

TEST_F(GroupBoxTest, ANewCaptionAndAResizeMeasureAgain) {
  open(kLight, 480, 200);
  const std::string longCaption = "一二三四五六七八九十一二三四五六七八九十";
  UiGroupBox wide;
  ASSERT_NE(wide.create(parent(), 10, 100, 440, 60, longCaption, greenFrame(0)), 0u);
  const int fullWidth = wide.textWidth();
  ASSERT_GT(fullWidth, 150);

  // Too narrow for the caption: it is measured in the width less 16.
  CountingGroupBox box;
  ASSERT_NE(box.create(parent(), 10, 10, 120, 60, longCaption, greenFrame(0)), 0u);
  EXPECT_EQ(box.measures, 1);
  EXPECT_LE(box.textWidth(), 120 - 16 + 4);
  EXPECT_LT(box.textWidth(), fullWidth);

  box.width(440);
  EXPECT_EQ(box.measures, 2);
  EXPECT_EQ(box.textWidth(), fullWidth);
  testsupport::pumpFor(20);
  auto runs = greenRuns(box, box.frameRect().top);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].first - runs[0].second, fullWidth - 1) << "the cut follows the new measure";

  // A moved box keeps its measure: only a size change measures.
  box.left(20);
  EXPECT_EQ(box.measures, 2);

  EXPECT_EQ(box.caption("短"), "短");
  EXPECT_EQ(box.measures, 3);
  EXPECT_LT(box.textWidth(), fullWidth / 5);
  ASSERT_TRUE(testsupport::pumpUntil(
      [&] {
        runs = greenRuns(box, box.frameRect().top);
        return runs.size() == 2u && runs[1].first - runs[0].second == box.textWidth() - 1;
      },
      1000));

  // The other setters repaint without measuring.
  box.captionAlign(1);
  box.fillColour(kRed);
  box.borderColour(int(kFrameDashed));
  box.textColour(kGreen);
  EXPECT_EQ(box.measures, 3);
  EXPECT_EQ(box.captionAlign(), 1);
  EXPECT_EQ(box.fillColour(), kRed);
  EXPECT_EQ(box.borderColour(), int(kFrameDashed));
}

// What reached the window's own procedure under the host.
int nonClientPresses = 0;
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
    // Recorded, not carried out: no modal move loop in a test.
    ++nonClientPresses;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(GroupBoxTest, APressOnTheBoxFallsThroughToTheHost) {
  testsupport::HostedWindowLook look;
  look.skin = kLight;
  look.width = 240;
  look.height = 160;
  look.procedure = &recordingProc;
  open(look);
  ASSERT_EQ(host->dragByBackground(), 1);
  testsupport::pumpFor(10);

  UiGroupBox box;
  ASSERT_NE(box.create(parent(), 20, 20, 150, 100, "设定时间"), 0u);
  int downs = 0;
  host->setOnMouseDown([&](HWND, UiHandle, WPARAM, LPARAM, int) { ++downs; });
  nonClientPresses = 0;

  const LPARAM at = MAKELPARAM(90, 70);
  SendMessageA(window, WM_MOUSEMOVE, 0, at);
  EXPECT_EQ(host->input().hoverElement(), box.handle()) << "the box is under the pointer";
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(downs, 0) << "no element took the press";
  EXPECT_FALSE(host->input().isPressing());
  EXPECT_EQ(host->focusElement(), 0u);
  EXPECT_EQ(nonClientPresses, 1) << "the host drags the window by its background";
  SendMessageA(window, WM_LBUTTONUP, 0, at);
}

}  // namespace
