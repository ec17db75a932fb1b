// UiScrollBarLayout without a window: the parts of a bar, the thumb length
// for a range, the thumb's place for a value and the value for a dragged
// pixel, as tables of cases.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "toolkit/controls/scroll_bar_layout.h"

using namespace toolkit;

namespace {

std::string show(const UiRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + ")";
}

TEST(ScrollBarLayout, PartsOfHorizontalAndVerticalBars) {
  struct Case {
    int width, height;
    bool horizontal;
    UiRect first, second, track;
    int trackStart, trackLength;
  };
  const Case cases[] = {
      {120, 10, true, {0, 0, 9, 10}, {111, 0, 9, 10}, {10, 1, 100, 8}, 10, 100},
      {10, 120, false, {0, 0, 10, 9}, {0, 111, 10, 9}, {1, 10, 8, 100}, 10, 100},
      // The bar is 10 across whatever its rectangle says.
      {120, 30, true, {0, 0, 9, 10}, {111, 0, 9, 10}, {10, 1, 100, 8}, 10, 100},
      {25, 60, false, {0, 0, 10, 9}, {0, 51, 10, 9}, {1, 10, 8, 40}, 10, 40},
      // A bar created with no size, as its owners do before placing it.
      {0, 0, true, {0, 0, 9, 10}, {-9, 0, 9, 10}, {10, 1, -20, 8}, 10, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.horizontal ? " h" : " v"));
    const UiScrollBarLayout layout(c.width, c.height, c.horizontal);
    EXPECT_EQ(layout.firstArrow(), c.first) << show(layout.firstArrow());
    EXPECT_EQ(layout.secondArrow(), c.second) << show(layout.secondArrow());
    EXPECT_EQ(layout.track(), c.track) << show(layout.track());
    EXPECT_EQ(layout.trackStart(), c.trackStart);
    EXPECT_EQ(layout.trackLength(), c.trackLength);
  }
}

TEST(ScrollBarLayout, ThumbLengthIsTheTracksShareAtLeast30AndNoneWithoutARange) {
  struct Case {
    int width;  // of a horizontal bar: the track is 20 shorter
    int maximum;
    int thumb;
  };
  const Case cases[] = {
      {120, 100, 50},   // 100 / 200 * 100
      {120, 300, 30},   // 25, raised to the shortest thumb
      {120, 1, 99},     // 100 / 101 * 100 = 99.0..., truncated
      {120, 0, 0},      // nothing to scroll: no thumb
      {120, -5, 0},     //
      {220, 100, 133},  // 200 / 300 * 200 = 133.3
      {50, 100, 30},    // a track of 30 gets 30 / 130 * 30 = 6.9, raised
      {40, 100, 30},    // a track shorter than the thumb still gets 30
      {20, 100, 30},    // a track of no length: no division by nothing
      {0, 20, 30},      // a negative track length whose sum with the maximum is 0
      {0, 0, 0},        //
      {120, INT_MAX, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width) + ", maximum " + std::to_string(c.maximum));
    EXPECT_EQ(UiScrollBarLayout(c.width, 10, true).thumbLengthFor(c.maximum), c.thumb);
    // The same rule for a vertical bar of that length.
    EXPECT_EQ(UiScrollBarLayout(10, c.width, false).thumbLengthFor(c.maximum), c.thumb);
  }
}

TEST(ScrollBarLayout, ThumbStartFollowsThePositionAlongTheRoomTheThumbMovesIn) {
  const UiScrollBarLayout bar(120, 10, true);  // track 10 .. 110
  struct Case {
    UiScrollRange range;
    int thumb;
    int position;
    int start;
  };
  const Case cases[] = {
      {{0, 100, 0}, 50, 0, 10},
      {{0, 100, 0}, 50, 50, 35},    // 10 + 50 * 50 / 100
      {{0, 100, 0}, 50, 100, 60},   // the thumb's end on the track's end
      {{0, 300, 0}, 30, 150, 45},   // 10 + 150 * 70 / 300
      {{0, 300, 0}, 30, 299, 79},   // 10 + 69.77
      {{0, 7, 0}, 93, 3, 13},       // 10 + 3 * 7 / 7
      {{-50, 50, 50}, 50, 25, 47},  // 10 + (25 + 50) * 50 / 100 = 47.5
      // A range of no width leaves the thumb at the track start.
      {{5, 5, -5}, 30, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("range " + std::to_string(c.range.minimum) + ".." + std::to_string(c.range.maximum) +
                 ", position " + std::to_string(c.position));
    EXPECT_EQ(bar.pixelFromValue(c.range, c.position, c.thumb), c.start);
  }
}

TEST(ScrollBarLayout, ValueFromADraggedPixelIsClampedToTheRangeAtBothEnds) {
  const UiScrollBarLayout bar(120, 10, true);  // track 10 .. 110
  const UiScrollRange range{0, 100, 0};
  struct Case {
    int coordinate;
    int thumb;
    int value;
  };
  const Case cases[] = {
      {-500, 50, 0},  // before the track: the minimum
      {10, 50, 0},    // at the track start
      {11, 50, 2},    // 1 / (50 / 100)
      {35, 50, 50},   //
      {59, 50, 98},   //
      {60, 50, 100},  // the thumb's end reaches the track's end: the maximum
      {500, 50, 100},
      {40, 30, 42},  // 30 / (70 / 100) = 42.86
      // A thumb as long as the track or longer has no room to move: any
      // coordinate past the start gives the maximum.
      {11, 100, 100},
      {11, 130, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coordinate " + std::to_string(c.coordinate) + ", thumb " + std::to_string(c.thumb));
    EXPECT_EQ(bar.valueFromPixel(range, c.coordinate, c.thumb), c.value);
  }
  // A minimum below 0 shifts every value by the origin.
  EXPECT_EQ(bar.valueFromPixel({-50, 50, 50}, 35, 50), 0);
  EXPECT_EQ(bar.valueFromPixel({-50, 50, 50}, 0, 50), -50);
  // A range of no width answers its one value, never a division by zero.
  EXPECT_EQ(bar.valueFromPixel({5, 5, -5}, 30, 30), 5);
}

TEST(ScrollBarLayout, ValueAndPixelAgreeAcrossTheWholeRange) {
  // Dragging the thumb's start to where a position puts it gives that
  // position back, within the one step that truncation may lose.
  const UiScrollBarLayout bar(220, 10, true);  // track 10 .. 210
  for (int maximum : {10, 100, 150, 1000}) {
    const UiScrollRange range{0, maximum, 0};
    const int thumb = bar.thumbLengthFor(maximum);
    // One pixel of the thumb's room stands for this many values.
    const int slack = maximum / (bar.trackLength() - thumb) + 1;
    for (int position = 0; position <= maximum; ++position) {
      const int back = bar.valueFromPixel(range, bar.pixelFromValue(range, position, thumb), thumb);
      ASSERT_LE(back, position) << "maximum " << maximum << ", position " << position;
      ASSERT_GE(back, position - slack) << "maximum " << maximum << ", position " << position;
    }
    EXPECT_EQ(bar.valueFromPixel(range, bar.pixelFromValue(range, maximum, thumb), thumb), maximum);
  }
}

TEST(ScrollBarLayout, PartUnderAPointTakesArrowsThenThumbThenTrack) {
  const UiScrollBarLayout bar(120, 10, true);
  const UiRect thumb = bar.thumbRect(10, 50);
  EXPECT_EQ(thumb, (UiRect{10, 1, 50, 8}));
  struct Case {
    float x, y;
    ScrollBarPart part;
  };
  const Case cases[] = {
      {0, 0, ScrollBarPart::FirstArrow},    {8, 9, ScrollBarPart::FirstArrow},
      {9, 5, ScrollBarPart::None},  // the gap between arrow and track
      {111, 5, ScrollBarPart::SecondArrow}, {119, 9, ScrollBarPart::SecondArrow},
      {110, 5, ScrollBarPart::None},        {10, 5, ScrollBarPart::Thumb},
      {59, 8, ScrollBarPart::Thumb},        {60, 5, ScrollBarPart::Track},
      {109, 1, ScrollBarPart::Track},       {80, 0, ScrollBarPart::None},  // above the track
      {80, 9, ScrollBarPart::None},         {120, 5, ScrollBarPart::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    EXPECT_EQ(bar.partAt(c.x, c.y, thumb), c.part);
  }
  // No thumb (length 0): its place is track.
  EXPECT_EQ(bar.partAt(20, 5, bar.thumbRect(10, 0)), ScrollBarPart::Track);

  const UiScrollBarLayout vertical(10, 120, false);
  const UiRect vThumb = vertical.thumbRect(40, 30);
  EXPECT_EQ(vThumb, (UiRect{1, 40, 8, 30}));
  EXPECT_EQ(vertical.partAt(5, 3, vThumb), ScrollBarPart::FirstArrow);
  EXPECT_EQ(vertical.partAt(5, 115, vThumb), ScrollBarPart::SecondArrow);
  EXPECT_EQ(vertical.partAt(5, 50, vThumb), ScrollBarPart::Thumb);
  EXPECT_EQ(vertical.partAt(5, 20, vThumb), ScrollBarPart::Track);
}

TEST(ScrollBarLayout, ArrowTrianglesPointAwayFromTheTrack) {
  auto points = [](const std::array<PointF, 3>& t) {
    std::string s;
    for (const PointF& p : t) s += "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
    return s;
  };
  auto same = [&](const std::array<PointF, 3>& actual, const std::array<PointF, 3>& expected) {
    for (int i = 0; i < 3; ++i)
      if (actual[i].X != expected[i].X || actual[i].Y != expected[i].Y)
        return ::testing::AssertionFailure() << points(actual) << " instead of " << points(expected);
    return ::testing::AssertionSuccess();
  };
  const UiScrollBarLayout h(120, 10, true);
  EXPECT_TRUE(same(h.firstArrowTriangle(), {PointF(2, 4.5f), PointF(5, 1), PointF(5, 8)}));
  EXPECT_TRUE(same(h.secondArrowTriangle(), {PointF(117, 4.5f), PointF(114, 1), PointF(114, 8)}));
  const UiScrollBarLayout v(10, 80, false);
  EXPECT_TRUE(same(v.firstArrowTriangle(), {PointF(4.5f, 2), PointF(1, 5), PointF(8, 5)}));
  EXPECT_TRUE(same(v.secondArrowTriangle(), {PointF(4.5f, 77), PointF(1, 74), PointF(8, 74)}));
}

TEST(ScrollBarLayout, TruncationToIntGoesTowardZeroAndStopsAtTheEnds) {
  EXPECT_EQ(truncateToInt(2.9), 2);
  EXPECT_EQ(truncateToInt(-2.9), -2);
  EXPECT_EQ(truncateToInt(std::numeric_limits<double>::infinity()), INT_MAX);
  EXPECT_EQ(truncateToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
  EXPECT_EQ(truncateToInt(std::nan("")), 0);
  EXPECT_EQ(truncateToInt(1e12), INT_MAX);
}

}  // namespace
