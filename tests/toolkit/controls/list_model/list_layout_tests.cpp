// The list view's geometry without a window: metrics from the font height,
// content size and scroll-bar decisions, offsets kept in range, row slots,
// hit testing, the wheel and ensure-visible, and the icon view.
#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/gdiplus_owners.h"
#include "toolkit/controls/list_layout.h"

using toolkit::kListIcon;
using toolkit::kListReport;
using toolkit::ListHit;
using toolkit::ListLayoutInput;
using toolkit::ListRect;
using toolkit::ListRowRange;
using toolkit::UiListLayout;

// Readable values in failure messages.
namespace toolkit {
void PrintTo(const ListRect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
void PrintTo(const ListHit& h, std::ostream* out) {
  *out << "{row " << h.row << ", column " << h.column << "}";
}
void PrintTo(const ListRowRange& r, std::ostream* out) { *out << "{" << r.first << " ... " << r.last << "}"; }
}  // namespace toolkit

namespace {

// GdipGetFontHeight of the toolkit's 12-pixel default font in the test bed
// (Wine, WenQuanYi Zen Hei standing in for 宋体); FontHeightOfTheTestBed
// measures it again.
constexpr float kTestBedFontHeight = 16.195f;

// The application's task list: 443 x 184 with six columns.
ListLayoutInput taskList(int rows, int vOffset = 0, int hOffset = 0) {
  ListLayoutInput in;
  in.width = 443;
  in.height = 184;
  in.fontHeight = kTestBedFontHeight;
  in.columnWidths = {85, 85, 85, 165, 110, 175};
  in.rowCount = rows;
  in.vOffset = vOffset;
  in.hOffset = hOffset;
  return in;
}

}  // namespace

TEST(ListLayoutMetrics, HeaderAndRowHeightFromFont) {
  struct Case {
    const char* name;
    float fontHeight;
    int headerIconHeight;
    int rowIconHeight;
    bool headerHidden;
    int header;
    int row;
  };
  const Case cases[] = {
      {"test-bed font", kTestBedFontHeight, 0, 0, false, 23, 21},
      {"14-px font", 14.0f, 0, 0, false, 21, 19},
      {"header icons taller than the text", 14.0f, 20, 0, false, 28, 19},
      {"header icons as tall as the text", 14.0f, 17, 0, false, 25, 19},
      {"header icons lower than the text", kTestBedFontHeight, 19, 0, false, 23, 21},
      {"row icons lower than a row", kTestBedFontHeight, 0, 16, false, 23, 21},
      {"row icons as tall as a row", kTestBedFontHeight, 0, 19, false, 23, 25},
      {"row icons taller", kTestBedFontHeight, 0, 24, false, 23, 30},
      {"header hidden", kTestBedFontHeight, 20, 0, true, 0, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListLayoutInput in = taskList(0);
    in.fontHeight = c.fontHeight;
    in.headerIcons = {20, c.headerIconHeight};
    in.rowIcons = {16, c.rowIconHeight};
    in.headerHidden = c.headerHidden;
    const UiListLayout layout(in);
    EXPECT_EQ(layout.headerHeight(), c.header);
    EXPECT_EQ(layout.rowHeight(), c.row);
    EXPECT_EQ(layout.headerRect(), (ListRect{2, 2, 439, static_cast<float>(c.header)}));
    EXPECT_EQ(layout.contentRect(), (ListRect{2, 2.0f + c.header, 439, 180.0f - c.header}));
    EXPECT_EQ(layout.cellGapX(), 0);
  }
}

// The font the list really gets here gives the heights the task list is
// laid out with.
TEST(ListLayoutMetrics, FontHeightOfTheTestBed) {
  Gdiplus::GdiplusStartupInput startup;
  ULONG_PTR token = 0;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &startup, nullptr), Gdiplus::Ok);
  Gdiplus::REAL height = 0;
  {
    const auto family = fw::gdipMake<fw::GdipFontFamily>(GdipCreateFontFamilyFromName, L"宋体", nullptr);
    ASSERT_TRUE(family);
    const auto font = fw::gdipMake<fw::GdipFont>(GdipCreateFont, family.get(), 12.0f,
                                                 Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    ASSERT_TRUE(font);
    const auto bitmap =
        fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 8, 8, 0, PixelFormat32bppARGB, nullptr);
    ASSERT_TRUE(bitmap);
    const auto graphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap.get());
    ASSERT_TRUE(graphics);
    EXPECT_EQ(GdipGetFontHeight(font.get(), graphics.get(), &height), Gdiplus::Ok);
  }
  Gdiplus::GdiplusShutdown(token);

  EXPECT_NEAR(height, kTestBedFontHeight, 0.01f);
  ListLayoutInput in = taskList(7);
  in.fontHeight = height;
  const UiListLayout seven(in);
  EXPECT_EQ(seven.headerHeight(), 23);
  EXPECT_EQ(seven.rowHeight(), 21);
  EXPECT_FALSE(seven.showsVBar());
  in.rowCount = 8;
  EXPECT_TRUE(UiListLayout(in).showsVBar());
}

// 705 pixels of columns in a 439-pixel content area: the horizontal bar
// shows; 21-pixel rows in a 157-pixel content area: the eighth row shows
// the vertical bar.
TEST(ListLayoutScrolling, TaskListBars) {
  struct Case {
    int rows;
    bool vBar;
    int contentHeight;
    int vMaximum;
  };
  const Case cases[] = {
      {0, false, 157, 0}, {7, false, 157, 0},  // 147 pixels of rows
      {8, true, 178, 21},                      // 168 + 10 under the horizontal bar
      {9, true, 199, 42}, {20, true, 430, 273},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const UiListLayout layout(taskList(c.rows));
    EXPECT_EQ(layout.contentRect(), (ListRect{2, 25, 439, 157}));
    EXPECT_EQ(layout.contentWidth(), 715);
    EXPECT_TRUE(layout.showsHBar());
    EXPECT_EQ(layout.hBarMaximum(), 276);
    EXPECT_EQ(layout.contentHeight(), c.contentHeight);
    EXPECT_EQ(layout.showsVBar(), c.vBar);
    EXPECT_EQ(layout.vBarMaximum(), c.vMaximum);
    const float rowsWidth = c.vBar ? 429.0f : 439.0f;
    EXPECT_EQ(layout.rowsRect(), (ListRect{2, 25, rowsWidth, 147}));
    EXPECT_EQ(layout.hBarRect(), (ListRect{2, 172, rowsWidth, 10}));
    EXPECT_EQ(layout.vBarRect(), (ListRect{431, 25, 10, 157}));
    EXPECT_EQ(layout.contentLayerWidth(), 715);
  }
}

TEST(ListLayoutScrolling, ColumnsThatFit) {
  struct Case {
    std::vector<int> widths;
    int contentWidth;
    bool hBar;
  };
  const Case cases[] = {
      {{}, 439, false},
      {{100, 339}, 439, false},  // exactly the content width
      {{100, 340}, 450, true},   // one pixel more: sum + 10
      {{500, -100}, 439, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentWidth);
    ListLayoutInput in = taskList(8);
    in.columnWidths = c.widths;
    const UiListLayout layout(in);
    EXPECT_EQ(layout.contentWidth(), c.contentWidth);
    EXPECT_EQ(layout.showsHBar(), c.hBar);
    EXPECT_EQ(layout.hBarMaximum(), c.hBar ? c.contentWidth - 439 : 0);
    // Without the horizontal bar the rows need no room below them.
    EXPECT_EQ(layout.contentHeight(), c.hBar ? 178 : 168);
    EXPECT_EQ(layout.rowsRect().height, c.hBar ? 147 : 157);
  }
}

// Offsets stay within the bars' ranges; a hidden bar's offset is 0.
TEST(ListLayoutScrolling, OffsetsKeptInRange) {
  struct Case {
    const char* name;
    int rows;
    int vWanted;
    int hWanted;
    std::vector<int> widths;
    int vOffset;
    int hOffset;
  };
  const std::vector<int> wide = {85, 85, 85, 165, 110, 175};
  const std::vector<int> narrow = {100, 100};
  const Case cases[] = {
      {"within range", 20, -100, -200, wide, -100, -200},
      {"at the maxima", 20, -273, -276, wide, -273, -276},
      {"beyond the maxima", 20, -500, -900, wide, -273, -276},
      {"positive", 20, 30, 5, wide, 0, 0},
      {"vertical maximum shrank", 9, -100, 0, wide, -42, 0},
      {"all rows fit again", 7, -100, 0, wide, 0, 0},
      {"columns fit again", 20, 0, -200, narrow, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListLayoutInput in = taskList(c.rows, c.vWanted, c.hWanted);
    in.columnWidths = c.widths;
    const UiListLayout layout(in);
    EXPECT_EQ(layout.vOffset(), c.vOffset);
    EXPECT_EQ(layout.hOffset(), c.hOffset);
  }
}

// Scrolled to the end of 20 rows, rows are removed until all fit: the view
// comes back to the first row instead of keeping it out of reach.
TEST(ListLayoutScrolling, RemovalsBringTheFirstRowBack) {
  int vOffset = *UiListLayout(taskList(20)).ensureVisibleOffset(20);
  ASSERT_EQ(vOffset, -273);
  for (int rows = 19; rows >= 6; --rows) {
    SCOPED_TRACE(rows);
    const UiListLayout layout(taskList(rows, vOffset));
    vOffset = layout.vOffset();
    EXPECT_GE(vOffset, -layout.vBarMaximum());
    if (!layout.showsVBar()) {
      EXPECT_EQ(vOffset, 0);
      EXPECT_EQ(layout.visibleRows().first, 1);
    }
  }
  EXPECT_EQ(vOffset, 0);
}

TEST(ListLayoutRows, VisibleRangeAndSlots) {
  struct Case {
    int vOffset;
    ListRowRange visible;
  };
  // 20 rows of 21 pixels in a content area 157 high; a slot counts while
  // its top lies above the bottom.
  const Case cases[] = {
      {0, {1, 8}},                                     // slot 8 starts at 147, slot 9 at 168
      {-11, {1, 8}},                                   // slot 9 starts at 157: the bottom
      {-12, {1, 9}},                                   // ...and now at 156
      {-21, {2, 9}}, {-30, {2, 9}}, {-273, {14, 21}},  // slot 21 lies beyond the last row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vOffset);
    const UiListLayout layout(taskList(20, c.vOffset));
    EXPECT_EQ(layout.visibleRows(), c.visible);
  }
  const UiListLayout layout(taskList(20, -30));
  EXPECT_EQ(layout.rowRect(1), (ListRect{0, -30, 715, 21}));
  EXPECT_EQ(layout.rowRect(3), (ListRect{0, 12, 715, 21}));
  struct AtY {
    float y;
    int row;
  };
  const AtY atY[] = {{-5, 1}, {0, 1}, {20.9f, 1}, {21, 2}, {62.99f, 3}, {63, 4}};
  for (const AtY& a : atY) EXPECT_EQ(layout.rowAtY(a.y), a.row) << a.y;
}

TEST(ListLayoutRows, HitTest) {
  struct Case {
    const char* name;
    int rows;
    int vOffset;
    int hOffset;
    std::vector<int> widths;
    float x;  // element coordinates
    float y;
    bool withColumn;
    ListHit hit;
  };
  const std::vector<int> wide = {85, 85, 85, 165, 110, 175};
  // Rows start at y 25, 21 pixels each; columns at x 2 + 0, 85, 170, 255...
  const Case cases[] = {
      {"first cell", 10, 0, 0, wide, 10, 26, true, {1, 1}},
      {"second row, second column", 10, 0, 0, wide, 97, 51, true, {2, 2}},
      {"column edge belongs to the left column", 10, 0, 0, wide, 87, 51, true, {2, 1}},
      {"one pixel right of the edge", 10, 0, 0, wide, 88, 51, true, {2, 2}},
      {"without column", 10, 0, 0, wide, 97, 51, false, {2, 1}},
      {"last pixel row of row 1", 10, 0, 0, wide, 10, 45, true, {1, 1}},
      {"header", 10, 0, 0, wide, 50, 10, true, {0, 1}},
      {"left border", 10, 0, 0, wide, 1, 30, true, {0, 1}},
      {"vertical bar", 10, 0, 0, wide, 436, 30, true, {0, 1}},
      {"horizontal bar", 10, 0, 0, wide, 50, 177, true, {0, 1}},
      {"below the last row", 3, 0, 0, wide, 97, 93, true, {0, 2}},
      {"scrolled down", 10, -30, 0, wide, 10, 26, true, {2, 1}},
      {"scrolled sideways", 10, 0, -276, wide, 10, 26, true, {1, 4}},
      {"right of the last column", 10, 0, 0, {100, 100}, 250, 26, true, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListLayoutInput in = taskList(c.rows, c.vOffset, c.hOffset);
    in.columnWidths = c.widths;
    EXPECT_EQ(UiListLayout(in).hitTest(c.x, c.y, c.withColumn), c.hit);
  }
}

TEST(ListLayoutScrolling, Wheel) {
  struct Case {
    const char* name;
    float fontHeight;
    int rows;
    int vOffset;
    int delta;
    std::optional<int> result;
  };
  const Case cases[] = {
      {"top, away from the user", kTestBedFontHeight, 20, 0, 120, 0},
      {"down three rows", kTestBedFontHeight, 20, 0, -120, -63},
      {"one message, one step", kTestBedFontHeight, 20, -63, -360, -126},
      {"up", kTestBedFontHeight, 20, -126, 120, -63},
      {"stops at the end", kTestBedFontHeight, 20, -252, -120, -273},
      {"stays at the end", kTestBedFontHeight, 20, -273, -120, -273},
      {"19-pixel rows", 14.0f, 20, 0, -120, -57},
      {"no vertical bar", kTestBedFontHeight, 7, 0, -120, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListLayoutInput in = taskList(c.rows, c.vOffset);
    in.fontHeight = c.fontHeight;
    EXPECT_EQ(UiListLayout(in).wheelOffset(c.delta), c.result);
  }
}

TEST(ListLayoutScrolling, EnsureVisible) {
  struct Case {
    int rows;
    int vOffset;
    int row;
    std::optional<int> result;
  };
  const Case cases[] = {
      {20, 0, 5, 0},      // in view: unchanged
      {20, 0, 8, 0},      // its slot starts above the bottom: in view
      {20, 0, 9, -168},   // becomes the top row
      {20, 0, 20, -273},  // too few rows follow: the view ends at the last
      {20, -168, 3, -42}, {20, -168, 12, -168}, {20, 0, 0, std::nullopt}, {20, 0, 21, std::nullopt},
      {5, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " from " + std::to_string(c.vOffset));
    EXPECT_EQ(UiListLayout(taskList(c.rows, c.vOffset)).ensureVisibleOffset(c.row), c.result);
  }
}

TEST(ListLayoutIconView, CellsAndLines) {
  ListLayoutInput in;
  in.width = 300;
  in.height = 200;
  in.viewMode = kListIcon;
  in.fontHeight = kTestBedFontHeight;
  in.rowIcons = {32, 32};
  in.columnWidths = {1000};  // no horizontal bar in icon view whatever the columns
  in.rowCount = 7;

  struct Case {
    int iconLayout;
    int rowHeight;
    int cellWidth;
    int perLine;
  };
  // Icon above the text: a row of text + icon + gap + 8, 20 wider than
  // high plus the gap.  Icon beside the text: icon + gap + 6 high, six
  // icons + gap + 6 wide.
  const Case cases[] = {{2, 61, 83, 3}, {1, 40, 200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iconLayout);
    in.iconLayout = c.iconLayout;
    const UiListLayout layout(in);
    EXPECT_EQ(layout.headerHeight(), 0);
    EXPECT_EQ(layout.contentRect(), (ListRect{2, 2, 296, 196}));
    EXPECT_EQ(layout.rowHeight(), c.rowHeight);
    EXPECT_EQ(layout.iconCellWidth(), c.cellWidth);
    EXPECT_EQ(layout.iconsPerLine(), c.perLine);
    EXPECT_EQ(layout.cellGapX(), 2);
    EXPECT_EQ(layout.contentWidth(), 296);
    EXPECT_EQ(layout.contentLayerWidth(), 296);
    EXPECT_FALSE(layout.showsHBar());
  }

  in.iconLayout = 2;
  const UiListLayout layout(in);
  // One line more than 7 / 3 lines: 61 + 2.33 x 61.
  EXPECT_EQ(layout.contentHeight(), 203);
  EXPECT_TRUE(layout.showsVBar());
  EXPECT_EQ(layout.vBarMaximum(), 7);
  // Lines start at 0, 61, 122, 183 (< 196): four lines of three slots.
  EXPECT_EQ(layout.visibleRows(), (ListRowRange{1, 12}));
  EXPECT_EQ(layout.rowRect(5), (ListRect{83, 61, 83, 61}));
  EXPECT_EQ(layout.rowAtY(70), 4);
  // Hits: cells less their 2-pixel gaps; rows start at element (2, 2).
  struct Point {
    float x;
    float y;
    int row;
  };
  const Point points[] = {
      {2 + 83 + 10, 2 + 61 + 10, 5},
      {2 + 83 + 80, 2 + 61 + 10, 5},  // last pixel column of the cell
      {2 + 83 + 81, 2 + 61 + 10, 0},  // in the gap
      {2 + 10, 2 + 58, 1},            // last pixel row of the cell
      {2 + 10, 2 + 59, 0},
      {2 + 10, 2 + 122 + 10, 7},
      {2 + 83 + 10, 2 + 122 + 10, 0},  // slot 8 has no row
  };
  for (const Point& p : points) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(layout.hitTest(p.x, p.y, true), (ListHit{p.row, 1}));
  }
  EXPECT_EQ(layout.wheelOffset(-120), -7);  // one line a notch, within range
}

// A list narrower than one icon cell still lays out one cell per line:
// no division by zero, and the walk over the visible slots ends.
TEST(ListLayoutIconView, NarrowListKeepsOneCellPerLine) {
  for (float width : {40.0f, 0.0f, -20.0f}) {
    SCOPED_TRACE(width);
    ListLayoutInput in;
    in.width = width;
    in.height = 200;
    in.viewMode = kListIcon;
    in.fontHeight = kTestBedFontHeight;
    in.rowIcons = {32, 32};
    in.rowCount = 5;
    const UiListLayout layout(in);
    EXPECT_EQ(layout.iconsPerLine(), 1);
    EXPECT_EQ(layout.contentHeight(), 61 * 6);
    EXPECT_EQ(layout.rowRect(3), (ListRect{0, 122, 83, 61}));
    EXPECT_EQ(layout.rowAtY(130), 3);
    EXPECT_EQ(layout.visibleRows(), (ListRowRange{1, 4}));
    EXPECT_EQ(layout.ensureVisibleOffset(5), -(61 * 6 - 196));
  }
}

TEST(ListLayoutRows, BeforeTheFirstLayout) {
  // A list not yet given a size: no slot in view, nothing hit.
  ListLayoutInput in;
  in.fontHeight = kTestBedFontHeight;
  in.columnWidths = {85, 85};
  in.rowCount = 3;
  const UiListLayout layout(in);
  EXPECT_LT(layout.visibleRows().last, layout.visibleRows().first);
  EXPECT_EQ(layout.hitTest(3, 30, true), (ListHit{0, 1}));
  EXPECT_EQ(layout.vOffset(), 0);
}
