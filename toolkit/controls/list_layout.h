#pragma once
// UiListLayout: the geometry of a list view, computed from what decides it
// (the element's size, the font height, icon sizes, column widths, row
// count, scroll offsets) without a window.
//
// Coordinate spaces:
// - element: relative to the list element's top-left corner (the host adds
//   the element's position to reach host client coordinates);
// - content: the content layer, whose origin is drawn at the top-left of
//   contentRect, moved left by -hOffset; rows sit in it at their slot's
//   y plus vOffset.
//
// Real numbers are 32-bit floats; every conversion to an integer truncates
// toward zero and real comparisons use a tolerance of 1e-7.
//
// The content size and the scroll bars are always those of the current
// inputs, and the offsets are kept inside the scroll range: a hidden bar's
// offset is 0, and an offset beyond a bar's maximum is brought back to it.
#include <cstdint>
#include <optional>
#include <vector>

namespace toolkit {

enum ListViewMode : int32_t {
  kListReport = 0,  // header and one line per row
  kListIcon = 1,    // no header; cells of icon and first-cell text in lines
};

// A rectangle of real coordinates; each use says its space.
struct ListRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  // left <= x < left + width and top <= y < top + height.
  bool contains(float x, float y) const;
  bool operator==(const ListRect&) const = default;
};

// Icon size of an image list (ImageList_GetIconSize); 0 x 0 without one.
struct ListIconSize {
  int cx = 0;
  int cy = 0;
};

struct ListLayoutInput {
  float width = 0;  // the element's size
  float height = 0;
  ListViewMode viewMode = kListReport;
  int iconLayout = 2;         // icon view: 2 icon above text, else icon beside it
  bool headerHidden = false;  // always hidden in icon view
  float fontHeight = 0;       // GdipGetFontHeight of the list's font on its graphics
  ListIconSize headerIcons;
  ListIconSize rowIcons;
  std::vector<int> columnWidths;  // in column order
  int rowCount = 0;
  int hOffset = 0;  // scroll offsets wanted, 0 or negative
  int vOffset = 0;
};

// A range of row slots, first ... last; empty when last < first.  last may
// lie beyond the row count: slots without rows are drawn empty.
struct ListRowRange {
  int first = 1;
  int last = 0;
  bool contains(int row) const { return row >= first && row <= last; }
  bool operator==(const ListRowRange&) const = default;
};

// What lies under a point: row 0 over no row; column 1 unless asked for
// in report view and found.
struct ListHit {
  int row = 0;
  int column = 1;
  bool operator==(const ListHit&) const = default;
};

class UiListLayout {
 public:
  explicit UiListLayout(ListLayoutInput input);

  const ListLayoutInput& input() const { return in_; }

  // --- Metrics ---------------------------------------------------------------
  // Header: trunc(font height + 3), plus 4 when no header icon is as tall,
  // else the icon height + 8; 0 when hidden.
  int headerHeight() const { return headerHeight_; }
  // A report row, or an icon-view cell.
  int rowHeight() const { return rowHeight_; }
  int iconCellWidth() const { return iconCellWidth_; }
  // Icon-view cells per line, at least 1 however narrow the list.
  int iconsPerLine() const { return iconsPerLine_; }
  // Room left out at the right and bottom of each row's fill and hit area:
  // 0 in report view, 2 in icon view.
  int cellGapX() const { return cellGap_; }
  int cellGapY() const { return cellGap_; }

  // --- Areas, element coordinates ------------------------------------------------
  // The inner area (2-pixel border) split into header and content.
  ListRect headerRect() const { return headerRect_; }
  ListRect contentRect() const { return contentRect_; }
  // The content less the room of the visible scroll bars.
  ListRect rowsRect() const { return rowsRect_; }
  // Where the member scroll bars go (10 pixels thick).
  ListRect hBarRect() const { return hBarRect_; }
  ListRect vBarRect() const { return vBarRect_; }

  // --- Content and scrolling ---------------------------------------------------------
  // Report view: the column widths' sum plus 10 when they overflow the
  // content area, else the content width.  Icon view: the inner width.
  int contentWidth() const { return contentWidth_; }
  // Report view: the rows' height (plus 10 under a horizontal bar) when it
  // overflows, else the content height.  Icon view: one line more than
  // rowCount / iconsPerLine lines (a real division).
  int contentHeight() const { return contentHeight_; }
  // Width of the content layer (its height is contentRect's).
  int contentLayerWidth() const;
  // The horizontal bar: report view, columns wider than the content area.
  bool showsHBar() const { return showsHBar_; }
  bool showsVBar() const { return showsVBar_; }
  // Bar maxima: how far the content overflows; 0 for a hidden bar.
  int hBarMaximum() const { return hBarMaximum_; }
  int vBarMaximum() const { return vBarMaximum_; }
  // The offsets to use: the wanted ones kept within -maximum ... 0.  A
  // bar's position is the negated offset.
  int hOffset() const { return hOffset_; }
  int vOffset() const { return vOffset_; }

  // --- Rows ----------------------------------------------------------------------
  // The slots in view: from the slot at the top of the content area to the
  // last slot whose top lies above its bottom.
  ListRowRange visibleRows() const { return visible_; }
  // Row slot `row` (1 or more) in content coordinates, vOffset applied.
  ListRect rowRect(int row) const;
  // The slot at content y (no offset applied); at least 1.
  int rowAtY(float y) const;
  // The row (and, when withColumn in report view, the column) under the
  // point (x, y) in element coordinates.  Only existing rows in view count,
  // less the cell gaps; outside rowsRect there is none.  A point right of
  // the last column gives column 1.
  ListHit hitTest(float x, float y, bool withColumn) const;

  // The vOffset after one wheel message with this (signed) delta: three
  // rows (one line in icon view) up for a positive delta, down otherwise,
  // kept within the range.  None while the vertical bar is hidden.
  std::optional<int> wheelOffset(int delta) const;
  // The vOffset that brings `row` into view: unchanged when it is in view
  // already, else the row at the top or the view at the end of the content.
  // None when row is not a row.
  std::optional<int> ensureVisibleOffset(int row) const;

 private:
  ListLayoutInput in_;
  int headerHeight_ = 0;
  int rowHeight_ = 1;
  int iconCellWidth_ = 1;
  int iconsPerLine_ = 1;
  int cellGap_ = 0;
  ListRect headerRect_;
  ListRect contentRect_;
  ListRect rowsRect_;
  ListRect hBarRect_;
  ListRect vBarRect_;
  int contentWidth_ = 0;
  int contentHeight_ = 0;
  bool showsHBar_ = false;
  bool showsVBar_ = false;
  int hBarMaximum_ = 0;
  int vBarMaximum_ = 0;
  int hOffset_ = 0;
  int vOffset_ = 0;
  ListRowRange visible_;
};

}  // namespace toolkit
