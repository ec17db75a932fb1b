// UiListView's pictures and scrolling, read back from the element bitmap:
// the task list's bars, the row colours, the grid lines and the header;
// the wheel, ensureVisible and the horizontal bar; the rows shown again
// after removals and insertions; the focus cue; row icons from an image
// list and the icon view; cells rewritten without a redraw, as the
// countdown rewrites them.
#include <memory>
#include <string>
#include <vector>

#include "framework/gdi_owners.h"
#include "framework/gdiplus_owners.h"
#include "tests/toolkit/controls/list_view/list_view_fixture.h"
#include "toolkit/core/compositing.h"

using namespace listtest;

namespace {

// Element coordinates of a point in an empty stretch of a row: the middle
// of column 4 (no text there), halfway down the slot.
POINT emptySpot(const UiListView& list, int slotTopY) {
  int x = 2;
  for (int c = 1; c < 4; ++c) x += list.columnWidth(c);
  return POINT{x + 60, slotTopY + list.layout().rowHeight() / 2};
}

// Every pixel of an element's bitmap, row by row.
std::vector<Gdiplus::ARGB> pictureOf(const UiElement& element) {
  const int w = static_cast<int>(element.rect().width);
  const int h = static_cast<int>(element.rect().height);
  std::vector<Gdiplus::ARGB> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) GdipBitmapGetPixel(element.bitmap(), x, y, &pixels[y * w + x]);
  return pixels;
}

// A solid 16 x 16 image of one premultiplied colour in a 32-bit image list.
HIMAGELIST makeImageList(uint32_t premultipliedArgb) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 16;
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const fw::GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int i = 0; i < 16 * 16; ++i) pixels[i] = premultipliedArgb;
  ImageList_Add(list, bitmap.get(), nullptr);  // the list copies the pixels
  return list;
}

}  // namespace

// --- The task list's geometry -------------------------------------------------------------------------

// 705 pixels of columns in a 439-pixel content area: the horizontal bar
// shows with maximum 276.  The rows that fit the content area show no
// vertical bar; the next one does.
TEST_F(ListViewTest, TaskListShowsItsBarsAsRowsArrive) {
  openWindow();
  UiListView list;
  createTaskList(list, 0);
  const UiListLayout layout = list.layout();
  const float fh = list.fontHeight();
  ASSERT_GT(fh, 0);
  EXPECT_EQ(layout.headerHeight(), static_cast<int>(fh + 3) + 4);
  EXPECT_EQ(layout.rowHeight(), static_cast<int>(fh + 3) + 2);
  EXPECT_EQ(layout.contentWidth(), 715);
  EXPECT_TRUE(list.hScrollBar().visible());
  EXPECT_EQ(list.hScrollBar().maximum(), 276);
  EXPECT_FALSE(list.vScrollBar().visible());
  // The bars lie along the content area's bottom and right edges.
  EXPECT_EQ(list.hScrollBar().rect(), (UiRect{kListLeft + 2, kListTop + 172, 439, 10}));

  const float contentHeight = kListHeight - 4 - layout.headerHeight();
  const int fitting = static_cast<int>(contentHeight / layout.rowHeight());
  if (layout.rowHeight() == 21) {
    EXPECT_EQ(fitting, 7) << "the test bed's font";
  }
  fillRows(list, fitting);
  EXPECT_FALSE(list.vScrollBar().visible());
  fillRows(list, fitting + 1);
  EXPECT_TRUE(list.vScrollBar().visible());
  EXPECT_EQ(list.vScrollBar().maximum(),
            (fitting + 1) * layout.rowHeight() + 10 - static_cast<int>(contentHeight));
  EXPECT_EQ(list.vScrollBar().rect(),
            (UiRect{kListLeft + 431, kListTop + 2.0f + layout.headerHeight(), 10, contentHeight}));
  // The horizontal bar makes room for the vertical one.
  EXPECT_EQ(list.hScrollBar().rect().width, 429);
}

// --- Colours
// ------------------------------------------------------------------------------------------------

TEST_F(ListViewTest, SelectedAndHotRowsShowTheirColours) {
  struct Case {
    const char* name;
    UiListViewOptions options;
    Argb selected;
    Argb hot;
  };
  const Case cases[] = {
      {"skin colours", {}, colourToArgb(kSkin, 102), colourToArgb(kSkin, 51)},
      {"own colours", options([](UiListViewOptions& o) {
         o.hotBackColour = 0x8000C000;
         o.selectedBackColour = 0xA0C00000;
       }),
       0xA0C00000, 0x8000C000},
  };
  openWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListView list;
    createTaskList(list, 5, c.options);
    clickAt(cellPoint(list, 2, 1));
    moveTo(cellPoint(list, 4, 1));
    EXPECT_EQ(list.rowState(2), kRowSelected);
    EXPECT_EQ(list.rowState(4), kRowHot);
    struct Row {
      int row;
      Colour expected;
    };
    const Row rows[] = {{1, background()}, {2, filled(c.selected)}, {3, background()}, {4, filled(c.hot)}};
    for (const Row& r : rows) {
      const POINT p = emptySpot(list, slotTop(list, r.row));
      EXPECT_TRUE(closeTo(elementPixel(list, p.x, p.y), r.expected, 3)) << "row " << r.row;
    }
    // The pointer leaves: the hot row is drawn normal again.
    moveTo(POINT{kWindowWidth - 5, kWindowHeight - 5});
    const POINT p = emptySpot(list, slotTop(list, 4));
    EXPECT_TRUE(closeTo(elementPixel(list, p.x, p.y), background(), 3));
    list.destroy();
  }
}

// Grid bit 1 draws a line along each row's bottom pixel row, bit 2 one at
// each column's right edge.
TEST_F(ListViewTest, GridLinesByTheirBits) {
  struct Case {
    int gridLines;
    bool horizontal;
    bool vertical;
  };
  const Case cases[] = {{3, true, true}, {1, true, false}, {2, false, true}, {0, false, false}};
  const Colour line = filled(colourToArgb(RGB(0, 0, 0), 51));
  openWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gridLines);
    UiListView list;
    createTaskList(list, 3, options([&](UiListViewOptions& o) { o.gridLines = c.gridLines; }));
    const int rh = list.layout().rowHeight();
    for (int row = 1; row <= 3; ++row) {
      SCOPED_TRACE(row);
      const POINT spot = emptySpot(list, slotTop(list, row));
      const int bottom = slotTop(list, row) + rh - 1;
      EXPECT_TRUE(closeTo(elementPixel(list, spot.x, bottom), c.horizontal ? line : background(), 3));
      EXPECT_TRUE(closeTo(elementPixel(list, spot.x, bottom - 1), background(), 3)) << "one pixel high";
      for (int column = 3; column <= 4; ++column) {
        const int edge = columnLeft(list, column + 1) - 1;
        EXPECT_TRUE(closeTo(elementPixel(list, edge, spot.y), c.vertical ? line : background(), 3)) << column;
        EXPECT_TRUE(closeTo(elementPixel(list, edge - 1, spot.y), background(), 3)) << "one pixel wide";
      }
    }
    list.destroy();
  }
}

TEST_F(ListViewTest, HeaderShowsGradientTitlesAndSeparators) {
  openWindow();
  UiListView list;
  createTaskList(list, 2);
  const int h = list.layout().headerHeight();
  // Right of the first title, where the cell has no text.
  const int x = 2 + 75;
  const Colour top = elementPixel(list, x, 3);
  const Colour bottom = elementPixel(list, x, 2 + h - 4);
  EXPECT_NEAR(top.a, 204, 8);
  EXPECT_GT(top.a, bottom.a + 20) << "lighter towards the bottom";
  // The separator at the column's right edge and the line near the bottom.
  const Colour separator = elementPixel(list, 2 + 85 - 1, 2 + h / 2);
  EXPECT_LT(separator.r, top.r - 20);
  const Colour rule = elementPixel(list, x, 2 + h - 2);
  EXPECT_LT(rule.r, top.r - 20);
  // The title is drawn dark inside the first cell, and goes with it.
  auto titleInk = [&] {
    int dark = 0;
    for (int y = 2; y < 2 + h - 3; ++y)
      for (int x = 2; x < 2 + 80; ++x) {
        const Colour c = elementPixel(list, x, y);
        if (c.a > 100 && c.r < 90) ++dark;
      }
    return dark;
  };
  EXPECT_GT(titleInk(), 10);
  list.setColumnTitle(1, "");
  EXPECT_EQ(titleInk(), 0);
  EXPECT_EQ(list.columnTitle(1), "");
}

// --- Scrolling
// ---------------------------------------------------------------------------------------------------

TEST_F(ListViewTest, WheelScrollsThreeRowsWithinTheContent) {
  openWindow();
  UiListView list;
  createTaskList(list, 20);
  host->setFocus(list.handle(), false);
  const int rh = list.layout().rowHeight();
  const int maximum = list.vScrollBar().maximum();
  list.currentRow(4);

  auto wheel = [&](int delta) { SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); };
  wheel(120);
  EXPECT_EQ(list.vOffset(), 0) << "at the top, away from the user";
  wheel(-120);
  EXPECT_EQ(list.vOffset(), -3 * rh);
  EXPECT_EQ(list.vScrollBar().position(), 3 * rh);
  EXPECT_EQ(list.firstVisibleRow(), 4);
  // Row 4 is now the top row.
  const POINT top = emptySpot(list, 2 + list.layout().headerHeight());
  EXPECT_TRUE(closeTo(elementPixel(list, top.x, top.y), filled(colourToArgb(kSkin, 102)), 3));
  for (int i = 0; i < 10; ++i) wheel(-120);
  EXPECT_EQ(list.vOffset(), -maximum) << "the content's bottom meets the view's";
  wheel(120);
  EXPECT_EQ(list.vOffset(), -maximum + 3 * rh);
}

TEST_F(ListViewTest, EnsureVisibleBringsARowToTheTop) {
  openWindow();
  UiListView list;
  createTaskList(list, 20);
  const int rh = list.layout().rowHeight();
  const int maximum = list.vScrollBar().maximum();
  struct Step {
    int row;
    bool result;
    int vOffset;
  };
  const Step steps[] = {
      {3, true, 0},          // in view: nothing moves
      {12, true, -11 * rh},  // the top row
      {13, true, -11 * rh},  // in view now
      {2, true, -1 * rh},    // above the view: the top row
      {20, true, -maximum},  // too few rows follow: the view ends at the last one
      {0, false, -maximum}, {21, false, -maximum},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.row);
    EXPECT_EQ(list.ensureVisible(s.row), s.result);
    EXPECT_EQ(list.vOffset(), s.vOffset);
    EXPECT_EQ(list.vScrollBar().position(), -s.vOffset);
    if (s.result) {
      EXPECT_LE(list.firstVisibleRow(), s.row);
      EXPECT_GE(list.lastVisibleRow(), s.row);
    }
  }
}

// The horizontal bar moves the header and the rows together without
// rendering either again.
TEST_F(ListViewTest, HorizontalScrollOnlyRecompositesTheLayers) {
  openWindow();
  UiListView list;
  createTaskList(list, 3);
  const int renders = list.rowRenderCount();
  const UiRect& bar = list.hScrollBar().rect();
  // The bar's right arrow: one line step of 5 pixels at once.
  const POINT arrow{static_cast<LONG>(bar.left + bar.width - 4), static_cast<LONG>(bar.top + 5)};
  press(arrow);
  release(arrow);
  EXPECT_EQ(list.hOffset(), -5);
  EXPECT_EQ(list.rowRenderCount(), renders);
  // Column 2's separator in the header and its grid line moved 5 left.
  const int h = list.layout().headerHeight();
  const int edge = 2 + 85 + 85 - 1 - 5;
  EXPECT_LT(elementPixel(list, edge, 2 + h / 2).r, elementPixel(list, edge - 3, 2 + h / 2).r - 20);
  const int y = slotTop(list, 1) + 5;
  EXPECT_TRUE(closeTo(elementPixel(list, edge, y), filled(colourToArgb(RGB(0, 0, 0), 51)), 3));
}

// Scrolled to the end of 20 rows, rows are removed from the end: the view
// follows the shrinking content, and once all rows fit the first row is in
// view again.
TEST_F(ListViewTest, RemovingRowsUntilAllFitBringsTheFirstRowBack) {
  openWindow();
  UiListView list;
  createTaskList(list, 20);
  list.currentRow(1);
  ASSERT_TRUE(list.ensureVisible(20));
  ASSERT_LT(list.vOffset(), 0);
  while (list.rowCount() > 1) {
    list.removeRow(list.rowCount());
    settle();
    SCOPED_TRACE(list.rowCount());
    EXPECT_GE(list.vOffset(), -list.vScrollBar().maximum());
    EXPECT_EQ(list.vScrollBar().position(), -list.vOffset());
    if (!list.vScrollBar().visible()) {
      EXPECT_EQ(list.vOffset(), 0);
      EXPECT_EQ(list.firstVisibleRow(), 1);
    }
  }
  EXPECT_EQ(list.vOffset(), 0);
  const POINT top = emptySpot(list, slotTop(list, 1));
  EXPECT_TRUE(closeTo(elementPixel(list, top.x, top.y), filled(colourToArgb(kSkin, 102)), 3))
      << "row 1 shows";

  // Sideways too: once the columns fit, the horizontal offset is 0 again.
  list.onHorizontalScroll(200);
  EXPECT_EQ(list.hOffset(), -200);
  while (list.columnCount() > 2) list.removeColumn(list.columnCount());
  settle();
  EXPECT_FALSE(list.hScrollBar().visible());
  EXPECT_EQ(list.hOffset(), 0);
}

// After a removal or an insertion every slot from that row down shows its
// new row, not only the slot of the row itself.
TEST_F(ListViewTest, RowsMovedByRemovalsAndInsertionsAreShownAgain) {
  openWindow();
  const Colour selected = filled(colourToArgb(kSkin, 102));
  struct Case {
    const char* name;
    bool insert;
    int at;
    int selectedSlot;  // where the selected row shows afterwards
  };
  const Case cases[] = {
      {"remove above", false, 3, 4},     {"remove the first", false, 1, 4}, {"insert above", true, 2, 6},
      {"insert at the top", true, 1, 6}, {"remove below", false, 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListView list;
    createTaskList(list, 7);
    list.currentRow(5);
    if (c.insert)
      list.insertRow(c.at, "new");
    else
      list.removeRow(c.at);
    settle();
    EXPECT_EQ(list.currentRow(), c.selectedSlot);
    for (int slot = 1; slot <= 7; ++slot) {
      const POINT p = emptySpot(list, slotTop(list, slot));
      EXPECT_TRUE(closeTo(elementPixel(list, p.x, p.y), slot == c.selectedSlot ? selected : background(), 3))
          << "slot " << slot;
    }
    list.destroy();
  }
}

// --- Focus cue
// ----------------------------------------------------------------------------------------------------

TEST_F(ListViewTest, KeyboardFocusShowsTheFocusCueOnce) {
  openWindow();
  UiListView list;
  createTaskList(list, 4);
  list.currentRow(2);
  const int top = slotTop(list, 2);
  const Colour selected = filled(colourToArgb(kSkin, 102));
  auto cuePixels = [&] {
    int dark = 0;
    for (int x = 10; x < 80; ++x)  // within column 1, clear of the grid lines
      if (!closeTo(elementPixel(list, x, top), selected, 6)) ++dark;
    return dark;
  };
  ASSERT_EQ(cuePixels(), 0);
  giveKeyboardFocus(list.handle());
  EXPECT_GT(cuePixels(), 20) << "a dashed frame along the row's top";
  list.setCellText(2, 4, "again");
  EXPECT_EQ(cuePixels(), 0) << "the next redraw shows the row without it";
}

// --- Icons
// ----------------------------------------------------------------------------------------------------------

// The icon keeps its alpha, and the picture owns its pixels: it stays
// whole after the image list is gone.
TEST(ListViewIcons, IconFromImageListKeepsAlphaAndOwnsItsPixels) {
  HIMAGELIST images = makeImageList(0x80800000);  // red at alpha 128, premultiplied
  EXPECT_FALSE(iconFromImageList(images, -1));
  EXPECT_FALSE(iconFromImageList(images, 3));
  EXPECT_FALSE(iconFromImageList(nullptr, 0));
  EXPECT_EQ(imageListIconSize(images).cx, 16);
  EXPECT_EQ(imageListIconSize(nullptr).cy, 0);
  const fw::GdipBitmap icon = iconFromImageList(images, 0);
  ImageList_Destroy(images);
  ASSERT_TRUE(icon);
  EXPECT_EQ(imageWidth(icon.get()), 16u);
  EXPECT_EQ(imageHeight(icon.get()), 16u);
  Gdiplus::ARGB pixel = 0;
  GdipBitmapGetPixel(icon.get(), 8, 8, &pixel);
  EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 2);
  EXPECT_GT(static_cast<int>((pixel >> 16) & 0xFF), 100);
  EXPECT_EQ(pixel & 0xFFFF, 0u);
}

TEST_F(ListViewTest, RowIconsAreDrawnWithTheirAlpha) {
  openWindow();
  HIMAGELIST images = makeImageList(0x80800000);
  UiListView list;
  ASSERT_NE(list.create(parent(), kListLeft, kListTop, kListWidth, kListHeight), 0u);
  list.setImageLists(std::nullopt, images);
  list.insertColumn(std::nullopt, "c1", 120);
  list.insertRow(std::nullopt, "with icon", 0);
  list.insertRow(std::nullopt, "");
  list.repaint();
  settle();
  const int rh = list.layout().rowHeight();
  EXPECT_EQ(rh, static_cast<int>(list.fontHeight() + 3) + 2) << "icons lower than a row";
  // The icon sits 2 pixels in from the cell's left and top.
  const int x = 2 + 2 + 8;
  // The list's bits are read as straight ARGB, as they are stored.
  const Colour red = over(background(), Colour{128, 128, 0, 0});
  EXPECT_TRUE(closeTo(elementPixel(list, x, slotTop(list, 1) + 2 + 8), red, 6));
  EXPECT_TRUE(closeTo(elementPixel(list, x, slotTop(list, 2) + 2 + 8), background(), 3)) << "no icon";
  list.destroy();
  ImageList_Destroy(images);
}

// An icon view narrower than one cell still lays out one cell a line and
// renders every row (the rendering loop ends).
TEST_F(ListViewTest, IconViewNarrowerThanACell) {
  openWindow();
  HIMAGELIST images = makeImageList(0xFF0000FF);
  UiListView list;
  ASSERT_NE(
      list.create(parent(), 20, 20, 30, 200, options([](UiListViewOptions& o) { o.viewMode = kListIcon; })),
      0u);
  list.setImageLists(std::nullopt, images);
  list.insertColumn(std::nullopt, "c1");
  for (int r = 1; r <= 4; ++r) list.insertRow(std::nullopt, "r" + std::to_string(r), 0);
  list.repaint();
  settle();
  const UiListLayout layout = list.layout();
  EXPECT_TRUE(list.headerHidden());
  EXPECT_EQ(layout.iconsPerLine(), 1);
  EXPECT_EQ(list.firstVisibleRow(), 1);
  EXPECT_GE(list.lastVisibleRow(), 2);
  EXPECT_GT(layout.iconCellWidth(), 30);
  EXPECT_EQ(list.findRow("r3"), 3);
  EXPECT_EQ(list.findRow("r", 1, false, kAnyColumn), 1);
  list.destroy();
  ImageList_Destroy(images);
}

// --- Repaints
// ---------------------------------------------------------------------------------------------------------

// What the countdown does each second: a cell of every row rewritten
// without a redraw, a repaint after each.  The rows in view show their new
// text; nothing else is rendered again.
TEST_F(ListViewTest, RepaintAfterCellsWrittenWithoutRedrawRendersTheRowsInView) {
  openWindow();
  UiListView list;
  createTaskList(list, 20);
  // Dark text pixels in a row's status cell (column 6).
  auto statusInk = [&](int row) {
    int dark = 0;
    const int left = columnLeft(list, 6);
    for (int y = slotTop(list, row) + 2; y < slotTop(list, row) + list.layout().rowHeight() - 2; ++y)
      for (int x = left + 2; x < left + 120 && x < kListWidth - 12; ++x) {
        const Colour c = elementPixel(list, x, y);
        if (c.a > 100 && c.r < 128) ++dark;
      }
    return dark;
  };
  // Column 6 lies beyond the view: scroll sideways to see it.
  list.onHorizontalScroll(list.hScrollBar().maximum());
  const int renders = list.rowRenderCount();
  // The rows wholly above the horizontal bar.
  const int shown = static_cast<int>(list.layout().rowsRect().height) / list.layout().rowHeight();
  ASSERT_GE(shown, 5);
  for (int row = 1; row <= shown; ++row) ASSERT_EQ(statusInk(row), 0) << row;

  for (int row = 1; row <= 20; ++row) {
    list.setCellText(row, 6, "剩余时间：" + std::to_string(100 + row) + "秒后结束进程", false);
    list.repaint();
    settle();
  }
  EXPECT_EQ(list.rowRenderCount(), renders) << "no render of the whole list";
  for (int row = 1; row <= shown; ++row) EXPECT_GT(statusInk(row), 20) << "row " << row << " shows its text";

  // A row that was out of view shows its new text once scrolled in.
  ASSERT_TRUE(list.ensureVisible(20));
  EXPECT_GT(statusInk(20), 20);
  list.setCellText(20, 6, "", false);
  list.repaint();
  settle();
  EXPECT_EQ(statusInk(20), 0);

  // A repaint after a change of the rows renders the whole list.
  list.removeRow(1);
  const int afterRemoval = list.rowRenderCount();
  list.repaint();
  settle();
  EXPECT_EQ(list.rowRenderCount(), afterRemoval + 1);
}

// The countdown's second: the status cell of every row rewritten without a
// redraw, then one repaint.  Afterwards the list looks exactly as a full
// render draws it (hot and selected rows included, and nothing drawn below
// the last row); the window is pushed once when the status column is in
// view and not at all when it is not, and cells written out of view show
// once a scroll brings them in.
TEST_F(ListViewTest, StatusCellsRewrittenWithoutRedrawLookAsAFullRenderDrawsThem) {
  openWindow(kSkin, 220);
  const struct Case {
    const char* what;
    int rows;
    bool statusInView;
    std::size_t pushes;
  } cases[] = {{"more rows than fit, status column in view", 20, true, 1},
               {"more rows than fit, status column out of view", 20, false, 0},
               {"three rows, status column in view", 3, true, 1}};
  int seconds = 500;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UiListView list;
    createTaskList(list, k.rows);
    list.currentRow(2);
    list.rowState(3, kRowHot);
    list.repaint();
    settle();
    const int right = list.hScrollBar().maximum();
    auto scrollTo = [&](int position) {
      list.onHorizontalScroll(position);
      list.hScrollBar().position(position);
      settle();
    };
    scrollTo(k.statusInView ? right : 0);
    list.paint(true, true, true);  // the picture starts as a full render
    const int renders = list.rowRenderCount();
    for (int row = 1; row <= k.rows; ++row, --seconds)
      list.setCellText(row, 6, "剩余时间：" + std::to_string(seconds) + "秒后结束进程", false);
    // A scroll bar painted above stays on the animation clock for one more
    // step, which pushes the window: that push comes first.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return host->animationClock().empty(); }));
    const std::size_t pushes = layeredPushCount();
    list.repaint();
    settle();
    EXPECT_EQ(layeredPushCount() - pushes, k.pushes);
    EXPECT_EQ(list.rowRenderCount(), renders) << "no render of the whole list";

    if (!k.statusInView) scrollTo(right);
    const std::vector<Gdiplus::ARGB> shown = pictureOf(list);
    list.paint(true, true, true);
    EXPECT_TRUE(pictureOf(list) == shown) << "the list differs from a full render of it";
    list.destroy();
  }
}

// The countdown's repaint composites only the strip of the status cells
// it drew: the window's back buffer then holds what a composite of the
// whole window gives, and the rest of the list is not composited again.
TEST_F(ListViewTest, StatusStripCompositedAloneMatchesAWholeComposite) {
  openWindow(kSkin, 220);
  UiListView list;
  createTaskList(list, 20);
  list.currentRow(2);
  list.rowState(3, kRowHot);
  list.onHorizontalScroll(list.hScrollBar().maximum());
  list.hScrollBar().position(list.hScrollBar().maximum());
  settle();
  ASSERT_TRUE(testsupport::pumpUntil([&] { return host->animationClock().empty(); }));

  // A mark in the back buffer left of the status column, in row 1.
  const UiSize size = host->backBuffer().size();
  const POINT mark{kListLeft + columnLeft(list, 6) - 40,
                   kListTop + slotTop(list, 1) + list.layout().rowHeight() / 2};
  const auto at = static_cast<std::size_t>(mark.y * size.width + mark.x);
  SetPixelV(host->backBuffer().dc(), mark.x, mark.y, RGB(255, 0, 255));
  const std::vector<uint32_t> before = bufferPixels(*host);
  const uint32_t marked = before[at];
  ASSERT_NE(marked, before[at + 1]);

  for (int row = 1; row <= 20; ++row)
    list.setCellText(row, 6, "剩余时间：" + std::to_string(900 + row) + "秒后结束进程", false);
  list.repaint();
  settle();
  std::vector<uint32_t> shown = bufferPixels(*host);
  EXPECT_EQ(shown[at], marked) << "the list left of the status column is not composited again";

  compositeRect(host->compositeTarget(), UiRect{0, 0, float(size.width), float(size.height)}, false);
  const std::vector<uint32_t> whole = bufferPixels(*host);
  ASSERT_EQ(whole.size(), shown.size());
  EXPECT_NE(whole[at], marked);
  shown[at] = whole[at];
  EXPECT_TRUE(whole == shown) << "the window differs from a composite of the whole of it";
  list.destroy();
}
