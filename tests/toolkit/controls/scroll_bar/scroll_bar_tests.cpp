// UiScrollBar in a real host window driven by real mouse messages: its
// range operations, the thumb drag and the scroll routine, the arrows'
// step and auto-repeat, the track press, a bar without a thumb, its looks
// read back from the element bitmap, and when a move renders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "toolkit/controls/scroll_bar.h"

using namespace toolkit;
using namespace uitest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

constexpr COLORREF kSkin = RGB(200, 210, 220);

// Where the test bars stand, in host client coordinates.
constexpr int kBarLeft = 20, kBarTop = 50;     // a horizontal bar, 120 x 10
constexpr int kVBarLeft = 160, kVBarTop = 20;  // a vertical bar, 10 x 120

// A plain element to hold a bar as its child.
class Panel : public UiElement {
 public:
  LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return -1; }
};

class ScrollBarTest : public HostedWindowTest {
 protected:
  void openWindow() {
    open(kSkin);
    // The real pointer rests on an empty corner of the window, so that the
    // system reports no leave of the window in the middle of a test.
    SetCursorPos(20 + 235, 20 + 155);
    testsupport::pumpFor(30);
  }

  void send(UINT message, int x, int y, WPARAM wParam = 0) {
    SendMessageA(window, message, wParam, MAKELPARAM(x, y));
  }
  void press(int x, int y) {
    send(WM_MOUSEMOVE, x, y);
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  }
  void dragTo(int x, int y) { send(WM_MOUSEMOVE, x, y, MK_LBUTTON); }
  void release(int x, int y) { send(WM_LBUTTONUP, x, y); }

  // Records every call of the bar's scroll routine.
  void record(UiScrollBar& bar) {
    bar.setOnScroll([this](UiHandle owner, int position) {
      owners.push_back(owner);
      positions.push_back(position);
      callTimes.push_back(GetTickCount());
    });
  }

  // Client point of a coordinate along a bar (bar coordinates), in the
  // middle across it.
  static POINT along(const UiScrollBar& bar, int a) {
    const UiRect& r = bar.rect();
    if (bar.isHorizontal()) return {static_cast<LONG>(r.left) + a, static_cast<LONG>(r.top) + 5};
    return {static_cast<LONG>(r.left) + 5, static_cast<LONG>(r.top) + a};
  }

  std::vector<UiHandle> owners;
  std::vector<int> positions;
  std::vector<DWORD> callTimes;
};

std::string list(const std::vector<int>& values) {
  std::string s;
  for (int v : values) s += std::to_string(v) + " ";
  return s;
}

// --- Range ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, RangeOperationsOnA120By10BarKeepThePositionInRangeWithoutCallingTheRoutine) {
  openWindow();
  UiScrollBar bar;
  record(bar);
  ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10), 0u);
  EXPECT_EQ(bar.typeId(), kTypeScrollBar);
  EXPECT_FALSE(bar.interactive());
  EXPECT_EQ(bar.layout().track(), (UiRect{10, 1, 100, 8}));
  EXPECT_EQ(bar.maximum(), 100);
  EXPECT_EQ(bar.position(), 0);
  EXPECT_EQ(bar.thumbLength(), 50) << "after create";

  struct Step {
    const char* what;
    int maximum;   // set when not -1000
    int position;  // set when not -1000
    int expectMaximum, expectPosition, expectThumb, expectThumbStart;
  };
  constexpr int kKeep = -1000;
  const Step steps[] = {
      {"maximum(100)", 100, kKeep, 100, 0, 50, 10},
      {"position(50)", kKeep, 50, 100, 50, 50, 35},
      {"position(100)", kKeep, 100, 100, 100, 50, 60},
      {"position(-5)", kKeep, -5, 100, 0, 50, 10},
      {"position(max + 10)", kKeep, 110, 100, 100, 50, 60},
      {"maximum(300): the thumb is raised to 30", 300, kKeep, 300, 100, 30, 33},
      {"position(310)", kKeep, 310, 300, 300, 30, 80},
      {"maximum(100) lowers the position", 100, kKeep, 100, 100, 50, 60},
      {"maximum(0): no thumb", 0, kKeep, 0, 0, 0, 10},
      {"position(10) with nothing to scroll", kKeep, 10, 0, 0, 0, 10},
      {"maximum(-5)", -5, kKeep, -5, 0, 0, 10},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.maximum != kKeep) bar.maximum(s.maximum);
    if (s.position != kKeep) bar.position(s.position);
    EXPECT_EQ(bar.maximum(), s.expectMaximum);
    EXPECT_EQ(bar.position(), s.expectPosition);
    EXPECT_EQ(bar.thumbLength(), s.expectThumb);
    EXPECT_EQ(bar.pixelFromValue(), s.expectThumbStart);
  }
  EXPECT_TRUE(positions.empty()) << "setting the range or the position never reports: " << list(positions);

  // A resize lays the parts out again with the same thumb rule.
  bar.maximum(100);
  bar.move(std::nullopt, std::nullopt, 220);
  EXPECT_EQ(bar.layout().track(), (UiRect{10, 1, 200, 8}));
  EXPECT_EQ(bar.layout().secondArrow(), (UiRect{211, 0, 9, 10}));
  EXPECT_EQ(bar.thumbLength(), 133);

  // Destroyed, the bar keeps no range and no routine.
  bar.destroy();
  EXPECT_EQ(bar.maximum(), 0);
  EXPECT_EQ(bar.position(), 0);
  bar.fireOnScroll();
  EXPECT_TRUE(positions.empty());
}

TEST_F(ScrollBarTest, CreateTakesItsOptionsAndAVerticalBarLaysOutDownwards) {
  openWindow();
  UiScrollBar bar;
  UiScrollBarOptions options;
  options.minimum = 0;
  options.maximum = 40;
  options.position = 12;
  options.pageStep = 7;
  options.lineStep = 3;
  options.reportWhileDragging = 0;
  options.orientation = 2;
  options.thumbOnlyWhenIdle = 0;
  ASSERT_NE(bar.create(parent(), kVBarLeft, kVBarTop, 10, 120, options), 0u);
  EXPECT_FALSE(bar.isHorizontal());
  EXPECT_EQ(bar.position(), 12);
  EXPECT_EQ(bar.pageStep(), 7);
  EXPECT_EQ(bar.lineStep(), 3);
  EXPECT_EQ(bar.reportWhileDragging(), 0);
  EXPECT_EQ(bar.thumbOnlyWhenIdle(), 0);
  EXPECT_EQ(bar.layout().track(), (UiRect{1, 10, 8, 100}));
  EXPECT_EQ(bar.thumbLength(), 71);  // 100 / 140 * 100
  EXPECT_EQ(bar.thumbRect(), (UiRect{1, 18, 8, 71})) << "10 + 12 * 29 / 40";
}

// --- Drag -----------------------------------------------------------------------------

TEST_F(ScrollBarTest, DraggingTheThumbReportsEachNewPositionOrOnceAtTheRelease) {
  openWindow();
  struct Case {
    const char* name;
    int orientation;
    int reportWhileDragging;
  };
  const Case cases[] = {
      {"horizontal, reporting", 1, 1},
      {"vertical, reporting", 2, 1},
      {"horizontal, at the release", 1, 0},
      {"vertical, at the release", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owners.clear();
    positions.clear();
    UiScrollBar bar;
    record(bar);
    UiScrollBarOptions options;
    options.orientation = c.orientation;
    options.reportWhileDragging = c.reportWhileDragging;
    const bool horizontal = c.orientation == 1;
    ASSERT_NE(horizontal ? bar.create(parent(), kBarLeft, kBarTop, 120, 10, options)
                         : bar.create(parent(), kVBarLeft, kVBarTop, 10, 120, options),
              0u);
    ASSERT_EQ(bar.thumbLength(), 50);

    // Take the thumb 10 pixels after its start (the thumb stands at 10).
    POINT p = along(bar, 20);
    press(p.x, p.y);
    EXPECT_EQ(bar.pressedPart(), ScrollBarPart::Thumb);
    EXPECT_TRUE(bar.isPressed());
    struct Move {
      int a;         // along the bar
      int position;  // afterwards
    };
    // Past the window's top or left edge the pointer's coordinate is
    // negative: the thumb goes to the start, not to the end.
    const Move moves[] = {{45, 50}, {45, 50}, {300, 100}, {-200, 0}, {21, 2}};
    std::vector<int> expected;
    for (const Move& m : moves) {
      p = along(bar, m.a);
      dragTo(p.x, p.y);
      EXPECT_EQ(bar.position(), m.position) << "dragged to " << m.a;
      if (expected.empty() || expected.back() != m.position) expected.push_back(m.position);
    }
    if (c.reportWhileDragging) {
      EXPECT_EQ(positions, expected) << list(positions);
    } else {
      EXPECT_TRUE(positions.empty()) << "nothing reported during the drag: " << list(positions);
    }
    const size_t duringDrag = positions.size();
    release(p.x, p.y);
    EXPECT_EQ(bar.pressedPart(), ScrollBarPart::None);
    if (c.reportWhileDragging) {
      EXPECT_EQ(positions.size(), duringDrag) << "the release reports nothing more";
    } else {
      EXPECT_EQ(positions, std::vector<int>{2}) << "once, at the release";
    }
    for (UiHandle owner : owners) EXPECT_EQ(owner, 0u) << "a top-level bar has no owner element";
    EXPECT_EQ(bar.thumbRect().left, horizontal ? 11.f : 1.f);
    bar.destroy();
    bar.unlink();
  }
}

TEST_F(ScrollBarTest, ABarInsideAnElementReportsToThatElement) {
  openWindow();
  Panel panel;
  ASSERT_NE(panel.create(parent(), makeRect(10, 30, 200, 60), kTypeGroupBox, 1, 0), 0u);
  UiScrollBar bar;
  record(bar);
  ASSERT_NE(bar.create(panel.handle(), kBarLeft, kBarTop, 120, 10), 0u);
  ASSERT_EQ(bar.parent(), panel.handle());
  POINT p = along(bar, 20);
  press(p.x, p.y);
  p = along(bar, 45);
  dragTo(p.x, p.y);
  release(p.x, p.y);
  ASSERT_EQ(positions, std::vector<int>{50});
  EXPECT_EQ(owners, std::vector<UiHandle>{panel.handle()});
}

// --- Arrows ----------------------------------------------------------------------------

TEST_F(ScrollBarTest, HoldingAnArrowStepsAtOnceThenEvery60MsUntilTheEndOfTheRangeAndThenStops) {
  openWindow();
  struct Case {
    const char* name;
    bool second;  // the right arrow, else the left one
    int start, lineStep, maximum;
    std::vector<int> reported;
  };
  const Case cases[] = {
      {"forward by 1", true, 0, 1, 5, {1, 2, 3, 4, 5}},
      {"back by 2, the last step short", false, 5, 2, 5, {3, 1, 0}},
      {"forward at the end already", true, 5, 1, 5, {}},
      {"back at the start already", false, 0, 1, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    positions.clear();
    callTimes.clear();
    UiScrollBar bar;
    record(bar);
    UiScrollBarOptions options;
    options.maximum = c.maximum;
    options.position = c.start;
    options.lineStep = c.lineStep;
    ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10, options), 0u);
    const POINT p = along(bar, c.second ? 115 : 4);
    const DWORD pressedAt = GetTickCount();
    press(p.x, p.y);
    EXPECT_EQ(bar.pressedPart(), c.second ? ScrollBarPart::SecondArrow : ScrollBarPart::FirstArrow);
    EXPECT_EQ(positions.size(), c.reported.empty() ? 0u : 1u) << "one step at the press itself";
    // The repeat steps on the ticks of the press's fade: the host's clock
    // at the 60 ms interval.
    EXPECT_TRUE(bar.isOnAnimationClock());
    EXPECT_NE(host->animationClock().timerIdFor(UiElement::kFadeInterval), 0u);

    // Held: the repeat runs until the end of the range.
    EXPECT_TRUE(testsupport::pumpUntil([&] { return !bar.isRepeating(); }, 5000));
    testsupport::pumpFor(250);
    EXPECT_EQ(positions, c.reported) << list(positions);
    EXPECT_EQ(bar.position(), c.second ? c.maximum : 0);
    // The ticks come no faster than the element timer's 60 ms: step i + 1
    // comes i ticks after the press at the soonest.  (The times of two
    // steps may lie closer: a busy machine can hold up the reading of one
    // step's time and not the next.)
    for (size_t i = 1; i < callTimes.size(); ++i)
      EXPECT_GE(callTimes[i] - pressedAt, 40u * i) << "step " << i + 1;
    // Once the fade has finished the element timer is gone.
    EXPECT_TRUE(testsupport::pumpUntil([&] { return bar.fadeAlpha() == 255; }, 5000));
    testsupport::pumpFor(80);
    EXPECT_FALSE(KillTimer(window, bar.handle())) << "the element timer still runs";

    release(p.x, p.y);
    EXPECT_EQ(bar.pressedPart(), ScrollBarPart::None);
    bar.destroy();
    bar.unlink();
  }
}

TEST_F(ScrollBarTest, AQuickClickOnAnArrowMovesOneStep) {
  openWindow();
  UiScrollBar bar;
  record(bar);
  UiScrollBarOptions options;
  options.lineStep = 3;
  ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10, options), 0u);
  POINT p = along(bar, 115);
  press(p.x, p.y);
  release(p.x, p.y);
  testsupport::pumpFor(250);
  EXPECT_EQ(bar.position(), 3);
  EXPECT_EQ(positions, std::vector<int>{3});
  // And back.
  p = along(bar, 4);
  press(p.x, p.y);
  release(p.x, p.y);
  testsupport::pumpFor(250);
  EXPECT_EQ(bar.position(), 0);
  EXPECT_EQ(positions, (std::vector<int>{3, 0}));
}

TEST_F(ScrollBarTest, ARepeatStopsWhenTheHostEndsThePressWithoutARelease) {
  openWindow();
  UiScrollBar bar;
  record(bar);
  ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10), 0u);
  const POINT p = along(bar, 115);
  press(p.x, p.y);
  ASSERT_EQ(positions, std::vector<int>{1});
  // The window loses the activation: the host drops the press and the bar
  // never sees a release.
  SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
  testsupport::pumpFor(300);
  EXPECT_EQ(positions, std::vector<int>{1}) << list(positions);
  EXPECT_FALSE(bar.isRepeating());
  EXPECT_EQ(bar.pressedPart(), ScrollBarPart::None);
}

TEST_F(ScrollBarTest, APressOnTheTrackDoesNotPageAndTheFadeStillFinishes) {
  openWindow();
  UiScrollBar bar;
  record(bar);
  UiScrollBarOptions options;
  options.pageStep = 10;
  ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10, options), 0u);
  const POINT p = along(bar, 90);  // on the track after the thumb
  press(p.x, p.y);
  EXPECT_EQ(bar.pressedPart(), ScrollBarPart::Track);
  // The press faded in from 51; held, the bar still reaches its full look
  // (four steps of 60 ms), and meanwhile it has not paged.
  EXPECT_TRUE(testsupport::pumpUntil([&] { return bar.fadeAlpha() == 255; }, 5000));
  EXPECT_EQ(bar.previousFrame(), nullptr);
  EXPECT_EQ(bar.position(), 0);
  EXPECT_TRUE(positions.empty());
  release(p.x, p.y);
  EXPECT_EQ(bar.position(), 0);
  EXPECT_TRUE(positions.empty());
}

TEST_F(ScrollBarTest, ABarWithNothingToScrollHasNoThumbNoHotArrowAndReportsNothing) {
  openWindow();
  UiScrollBar bar;
  record(bar);
  UiScrollBarOptions options;
  options.maximum = 0;
  options.thumbOnlyWhenIdle = 0;
  ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10, options), 0u);
  EXPECT_EQ(bar.thumbLength(), 0);
  POINT p = along(bar, 115);
  send(WM_MOUSEMOVE, p.x, p.y);
  EXPECT_EQ(bar.lastHotPart(), ScrollBarPart::None);
  // No rounded frame around the arrow under the pointer.
  EXPECT_EQ(elementPixel(bar, 119, 5).a, 0);
  press(p.x, p.y);
  testsupport::pumpFor(150);
  release(p.x, p.y);
  p = along(bar, 40);
  press(p.x, p.y);
  dragTo(p.x + 30, p.y);
  release(p.x + 30, p.y);
  EXPECT_EQ(bar.position(), 0);
  EXPECT_TRUE(positions.empty()) << list(positions);
}

// --- Looks -------------------------------------------------------------------------------

TEST_F(ScrollBarTest, IdleShowsTheThumbAloneAndThePointerBringsBackArrowsAndTrack) {
  openWindow();
  auto blackOf = [](double alpha) { return rgba(RGB(0, 0, 0), alpha); };
  const Colour thumbFull = over(blackOf(40), blackOf(110));  // track fill under the thumb fill

  struct Case {
    const char* name;
    int thumbOnlyWhenIdle;
  };
  for (const Case& c : {Case{"thumb only when idle", 1}, Case{"always the full look", 0}}) {
    SCOPED_TRACE(c.name);
    UiScrollBar bar;
    UiScrollBarOptions options;
    options.thumbOnlyWhenIdle = c.thumbOnlyWhenIdle;
    ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10, options), 0u);
    // Sample points: the thumb's middle, the track past the thumb, the
    // inside of the left triangle, the left arrow's frame.
    auto thumb = [&] { return elementPixel(bar, 30, 5); };
    auto track = [&] { return elementPixel(bar, 80, 5); };
    auto arrow = [&] { return elementPixel(bar, 4, 4); };
    auto arrowFrame = [&] { return elementPixel(bar, 0, 5); };

    auto checkIdle = [&](const char* when) {
      SCOPED_TRACE(when);
      if (c.thumbOnlyWhenIdle) {
        EXPECT_TRUE(closeTo(thumb(), blackOf(40), 3));
        EXPECT_EQ(track().a, 0);
        EXPECT_EQ(arrow().a, 0);
      } else {
        EXPECT_TRUE(closeTo(thumb(), thumbFull, 3));
        EXPECT_TRUE(closeTo(track(), blackOf(40), 3));
        EXPECT_GT(arrow().a, 80);
      }
      EXPECT_EQ(arrowFrame().a, 0);
    };
    checkIdle("created");

    POINT p = along(bar, 80);
    send(WM_MOUSEMOVE, p.x, p.y);
    EXPECT_EQ(bar.lastHotPart(), ScrollBarPart::Track);
    EXPECT_TRUE(closeTo(thumb(), thumbFull, 3));
    EXPECT_TRUE(closeTo(track(), blackOf(40), 3)) << "the hot track looks like the others";
    EXPECT_GT(arrow().a, 80);
    EXPECT_LT(arrow().a, 150);
    EXPECT_EQ(arrowFrame().a, 0);
    EXPECT_LE(std::max({arrow().r, arrow().g, arrow().b}), 2.0) << "black";

    // Over the arrow: its rounded frame and a darker triangle.
    p = along(bar, 4);
    send(WM_MOUSEMOVE, p.x, p.y);
    EXPECT_EQ(bar.lastHotPart(), ScrollBarPart::FirstArrow);
    EXPECT_GT(arrowFrame().a, 40);
    EXPECT_GT(arrow().a, 150);

    // The pointer leaves the bar for an empty spot of the window.
    send(WM_MOUSEMOVE, 200, 140);
    EXPECT_EQ(bar.lastHotPart(), ScrollBarPart::None);
    checkIdle("left");
    bar.destroy();
    bar.unlink();
  }
}

TEST_F(ScrollBarTest, AMoveRendersOnlyWhenItCrossesIntoAnotherPartOrIsOverNoPart) {
  openWindow();
  UiScrollBar bar;
  ASSERT_NE(bar.create(parent(), kBarLeft, kBarTop, 120, 10), 0u);
  // A render starts a fade from 51; no render leaves the alpha at 255.
  auto settle = [&] { return testsupport::pumpUntil([&] { return bar.fadeAlpha() == 255; }, 5000); };
  ASSERT_TRUE(settle());
  struct Move {
    int a;
    int y;  // across the bar
    bool renders;
    ScrollBarPart hot;
  };
  const Move moves[] = {
      {80, 5, true, ScrollBarPart::Track},  // entering
      {85, 3, false, ScrollBarPart::Track},
      {30, 5, true, ScrollBarPart::Thumb},
      {35, 7, false, ScrollBarPart::Thumb},
      {9, 5, true, ScrollBarPart::None},  // the gap between arrow and track
      {9, 6, true, ScrollBarPart::None},
      {4, 5, true, ScrollBarPart::FirstArrow},
      {5, 2, false, ScrollBarPart::FirstArrow},
      {115, 5, true, ScrollBarPart::SecondArrow},
      {80, 0, true, ScrollBarPart::None},  // above the track
  };
  for (const Move& m : moves) {
    SCOPED_TRACE("to " + std::to_string(m.a) + ", " + std::to_string(m.y));
    send(WM_MOUSEMOVE, kBarLeft + m.a, kBarTop + m.y);
    EXPECT_EQ(bar.fadeAlpha(), m.renders ? 51 : 255);
    EXPECT_EQ(bar.lastHotPart(), m.hot);
    ASSERT_TRUE(settle());
  }
}

}  // namespace
