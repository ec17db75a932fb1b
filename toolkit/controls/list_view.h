#pragma once
// UiListView: the toolkit's self-drawn list element.
//
// A windowless element that shows columns with a header and rows of text
// cells (report view), or a grid of icon cells (icon view).  What it holds
// and the rules by which presses and pointer moves change it are its model
// (UiListModel); where things are is its layout (UiListLayout), computed
// afresh from the model, the element's size, the font and the offsets.
// This class turns both into pictures and events:
//
// - three cached layers besides the element bitmap: the background with
//   its border, the header as wide as all columns, and the content layer
//   holding the rows in view.  A horizontal scroll only recomposes the
//   layers at a new offset; a vertical scroll renders the rows that come
//   into view; a change of one row renders that row alone, straight into
//   the element bitmap;
// - two member scroll bars, children of the list;
// - the press, click and right-click routines, and the tooltip of the cell
//   under the pointer;
// - the notifications UIM_CONTENTCHANGED and UIM_ROWCHANGED, which travel
//   through the host window and come back to the list.
//
// Indices of columns, rows and selection entries start at 1; 0 means none.
// Property operations take an optional value and always return the
// current value.  Every access by index is bounds-checked.
//
// The routines run in the middle of the list's message handling and may
// change the list (remove rows, open a menu with its own message loop): a
// row is found again by its identity after every routine returns, and a row
// that has gone is left alone.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/gdiplus_owners.h"
#include "toolkit/controls/list_layout.h"
#include "toolkit/controls/list_model.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/core/element.h"
#include "toolkit/core/text_part.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// A click, right-click or press routine: (the list's handle, the row).
using ListRowRoutine = std::function<void(UiHandle list, int row)>;

// Bits of the grid lines (report view only).
enum ListGridLines : int {
  kGridHorizontal = 1,  // along the bottom of every row
  kGridVertical = 2,    // at the right edge of every column
};

// Details of UIM_CONTENTCHANGED (wParam when posted or sent to the host,
// lParam when it comes back to the list).
enum ListContentChange : int {
  kContentHeader = 1,      // render the header layer again
  kContentScrollBars = 2,  // bring the scroll bars up to date
  kContentMovedRows = 3,   // rows moved down by insertions: render the slots from the first one on
};

// The optional arguments of UiListView::create; an empty member is "not
// given".
struct UiListViewOptions {
  std::optional<int> viewMode;         // ListViewMode, default report
  std::optional<int> iconLayout;       // icon view: 2 (default) icon above text, else beside it
  std::optional<int> headerHidden;     // default 0; always hidden in icon view
  std::optional<int> gridLines;        // ListGridLines bits; default 3 in report view, 0 in icon view
  std::optional<int> singleSelection;  // default 1
  std::optional<Argb> textColour;      // default colourToArgb(0, 210)
  std::optional<Argb> hotTextColour;   // 0 (default): textColour
  std::optional<Argb> selectedTextColour;
  std::optional<Argb> hotBackColour;       // 0 (default): the host's skin colour, alpha 51
  std::optional<Argb> selectedBackColour;  // 0 (default): the host's skin colour, alpha 102
  std::optional<Argb> backColour;          // default colourToArgb(0xFFFFFF, 210); 0 none
  std::optional<std::string> fontName;     // none of the three given: the shared default font
  std::optional<int> fontSize;             // pixels, default 12
  std::optional<int> fontStyle;            // GDI+ FontStyle bits, default 0
  std::optional<Argb> borderColour;        // default colourToArgb(0, 80); 1 ... 4 frame kinds, 0 none
  std::optional<int> visible;              // default 1
};

class UiListView : public UiElement {
 public:
  UiListView();
  ~UiListView() override;

  using UiElement::create;
  // Creates the list under `parent` (a hosted window or an element) at the
  // given place in host client coordinates.  Returns the element's handle,
  // 0 when the parent is neither.
  UiHandle create(UiHandle parent, int left, int top, int width, int height,
                  const UiListViewOptions& options = {});

  // The class handler; it never consumes a message (always -1).  Keys do
  // nothing: the list has no keyboard navigation.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // --- Columns -----------------------------------------------------------------

  // Inserts a column (position not given or 0 appends); returns its
  // position, 0 with nothing inserted when position is out of range.
  // Every row gets an empty cell with icon index 0 there.
  int insertColumn(std::optional<int> position, std::string_view title,
                   std::optional<int> width = std::nullopt, std::optional<int> alignment = std::nullopt,
                   std::optional<int> icon = std::nullopt);
  bool removeColumn(int column);
  std::string columnTitle(int column) const;
  void setColumnTitle(int column, std::string_view title);
  int columnWidth(int column) const;
  bool setColumnWidth(int column, int width);
  int columnIcon(int column) const;
  bool setColumnIcon(int column, int icon);
  int columnCount() const;

  // --- Rows and cells -------------------------------------------------------------

  // Inserts a row (position not given appends) with firstCellText and icon
  // in cell 1; returns the new row, 0 with nothing inserted when the list
  // has no columns or position is out of range.  With redraw the rows in
  // view from the new one on are rendered again once the messages are
  // dispatched.
  int insertRow(std::optional<int> position = std::nullopt, std::string_view firstCellText = {},
                std::optional<int> icon = std::nullopt, int data = 0, int indent = 0, bool redraw = true);
  // Removes the row; the rows in view from it on are rendered again.
  // False, with nothing changed, when row is out of range.
  bool removeRow(int row);
  // Removes every row; current row, hot row, selection and offsets reset.
  void clearRows();
  // With redraw the row is rendered again before this returns; callers
  // that change many cells pass false and repaint once: the repaint renders
  // the changed cells in view alone, and shows only what of them the view
  // shows.
  void setCellText(int row, int column, std::string_view text, bool redraw = true);
  std::string cellText(int row, int column = 1) const;
  bool setRowData(int row, int value);
  int rowData(int row) const;
  int rowCount() const;
  // A row's identity for as long as it lives, whatever its number becomes
  // (0 out of range), and the row that holds a key now (0 once that row was
  // removed; `hint` is looked at first).  A caller that lets messages be
  // dispatched between reading a row number and using it finds its row
  // again with these.
  uint32_t rowKey(int row) const;
  int rowOfKey(uint32_t key, int hint = 0) const;
  // Given: stored as passed; nothing is redrawn.
  int rowState(int row, std::optional<int> state = std::nullopt);
  bool isValidCell(std::optional<int> row = std::nullopt, std::optional<int> column = std::nullopt) const;
  bool setCellIcon(int row, int column, int icon);
  int cellIcon(int row, int column) const;

  // --- Lookup ----------------------------------------------------------------------

  // The first row from startRow on whose cell matches (column kAnyColumn:
  // any cell, in report view), or 0.  Not exact: contained, ASCII case
  // ignored, double-byte characters compared whole.
  int findRow(std::string_view text, int startRow = 1, bool exactMatch = true, int column = 1) const;
  int findRowByData(int startRow = 1, int data = 0) const;

  // --- Current row and selection -----------------------------------------------------

  // Given: the selection is emptied and `row` (out of range: none) becomes
  // the current, selected row.
  int currentRow(std::optional<int> row = std::nullopt);
  // Given: only stores the flag.
  bool singleSelection(std::optional<bool> value = std::nullopt);
  // Given: only stores the flag.  On, the current row follows the pointer.
  bool hoverSelects(std::optional<bool> value = std::nullopt);
  // Multiple selection: adds the row.  False in single selection or out of
  // range.
  bool selectRow(int row);
  std::vector<int> selectedRows() const;
  bool deselectRow(int row);
  int selectedCount() const;
  bool isSelected(int row) const;
  // The 1-based place of the row in the selection; 0 when not in it.
  int findInSelection(int row) const;

  // --- Scrolling, rendering, image lists, routines ------------------------------------

  // The scroll routines of the member bars: the offset follows the
  // position.  Horizontal: the layers are recomposited; vertical: the rows
  // in view are rendered again.
  void onHorizontalScroll(int position);
  void onVerticalScroll(int position);
  // Scrolls vertically so that the row is in view (at the top, or the view
  // at the end of the content).  False for a row out of range.
  bool ensureVisible(int row);
  // Renders the element bitmap from the layers.  relayout: measure and
  // place the bars first; renderHeader: the header layer anew and, with
  // renderRows, a fresh content layer; renderRows: the rows in view anew.
  void paint(bool relayout, bool renderHeader, bool renderRows);
  // The row (0 none) and, with withColumn in report view, the column
  // under a point in host client coordinates.
  ListHit hitTest(int x, int y, bool withColumn) const;
  // Stores the image lists that are given (the list never destroys them);
  // they take effect at the next render.
  void setImageLists(std::optional<HIMAGELIST> headerImages, std::optional<HIMAGELIST> rowImages);
  void setOnClick(ListRowRoutine routine);
  void setOnRightClick(ListRowRoutine routine);
  void setOnPress(ListRowRoutine routine);

  // --- State -----------------------------------------------------------------------------

  // The geometry of the current state.
  UiListLayout layout() const;
  ListViewMode viewMode() const { return viewMode_; }
  int gridLines() const { return gridLines_; }
  bool headerHidden() const { return headerHidden_ || viewMode_ == kListIcon; }
  int hOffset() const { return hOffset_; }  // 0 or negative
  int vOffset() const { return vOffset_; }
  // The slots the last render of the rows covered.
  int firstVisibleRow() const { return firstVisibleRow_; }
  int lastVisibleRow() const { return lastVisibleRow_; }
  int hotRow() const { return model_.hotRow(); }
  int hotColumn() const { return model_.hotColumn(); }
  // The font's height on the element's graphics, as last measured.
  float fontHeight() const { return fontHeight_; }
  // The member bars (the combo box's drop-down reaches them through the
  // list).
  UiScrollBar& hScrollBar() { return hScrollBar_; }
  UiScrollBar& vScrollBar() { return vScrollBar_; }
  const UiScrollBar& hScrollBar() const { return hScrollBar_; }
  const UiScrollBar& vScrollBar() const { return vScrollBar_; }
  // How many times the rows in view were rendered as a whole.
  int rowRenderCount() const { return rowRenderCount_; }

 private:
  // The background layer: backColour and the border.
  void renderBackground();
  // The header layer, when render.
  void renderHeader(bool render);
  // A fresh content layer when recreate; the rows in view when render.
  void renderRows(bool recreate, bool render);
  // Measures the font and places the member bars.
  void layoutMetrics();
  // Shows or hides each bar for the content size and sets its range.  An
  // offset the range no longer reaches (a hidden bar's, or one beyond a
  // shrunk maximum) is brought back into it, and the view follows.
  void updateScrollBars();
  // Renders one row slot into the content layer and, when direct, at once
  // into the element bitmap.  Nothing for a slot outside the last render's
  // range.
  void renderRow(int row, bool direct);
  // The row colours as drawn: (fill, text) by state; a fill of 0 is none.
  Argb rowFill(int state) const;
  Argb rowTextColour(int state) const;

  // A GDI+ bitmap with a graphics on it.
  struct Layer {
    fw::GdipBitmap bitmap;
    fw::GdipGraphics ownedGraphics;  // on bitmap (declared after it: goes first)
    GpGraphics* graphics = nullptr;  // ownedGraphics, for drawing
    int width = 0;
    int height = 0;
    // A new transparent layer; false when GDI+ makes none.
    bool make(int w, int h);
    void reset();
    GpBitmap* gpBitmap() const { return bitmap.get(); }
  };

  ListLayoutInput layoutInput() const;
  // Shows, hides and sets the range of the bars; brings the offsets into
  // range.  Returns the directions whose offset had to change.
  struct OffsetsChanged {
    bool horizontal = false;
    bool vertical = false;
  };
  OffsetsChanged syncScrollBars();
  // A cell of a row in view whose text changed without a redraw; column 0
  // stands for the whole row (its state changed).
  struct StaleCell {
    int row = 0;
    int column = 0;
  };
  // Draws one slot into the content layer (g is its graphics); with
  // `within` (content-layer coordinates) only what lies inside it.
  void drawRowSlot(GpGraphics* g, const UiListLayout& layout, int row, bool mayShowFocusCue,
                   const std::optional<ListRect>& within = std::nullopt);
  // Whether drawing the row now shows the keyboard focus cue.
  bool focusCueDue(int row, bool mayShowFocusCue) const;
  // Where a cell lies in the content layer (column 0: the whole slot).
  ListRect cellArea(const UiListLayout& layout, const StaleCell& cell) const;
  // What drawing a stale cell redraws: its cell, or its whole slot (a row,
  // or a slot that shows the focus cue).
  ListRect staleArea(const UiListLayout& layout, const StaleCell& cell) const;
  // The content layer's top-left corner in element coordinates.
  PointF contentOrigin(const UiListLayout& layout) const;
  // What the view shows of `area` (content-layer coordinates), in element
  // coordinates; empty when none of it is in view.
  ListRect shownPart(const UiListLayout& layout, const ListRect& area) const;
  // Copies `area` (content-layer coordinates) of the content layer onto the
  // background in the element bitmap, clipped to the rows area; nothing
  // when none of it is in view.
  void presentContent(const UiListLayout& layout, const ListRect& area);
  // Renders the slots from `from` to the last one in view and shows them.
  void renderRowsFrom(int from);
  // Redraws the rows an input or state operation changed.
  void applyUpdate(const ListUpdate& update);
  void redrawRows(const std::vector<int>& rows);
  // Renders the cells of rows in view, each once, and shows them together.
  void redrawCells(const std::vector<StaleCell>& cells);
  // Renders them into the content layer only; the area drawn, if any.
  std::optional<ListRect> drawCells(const UiListLayout& layout, const std::vector<StaleCell>& cells);
  // Takes the stale cells the view shows out of the stale list; the others
  // wait there until a scroll brings them into view.
  std::vector<StaleCell> takeStaleCellsInView(const UiListLayout& layout);
  void sendRowChanged(int row);
  // A cell (column 0: a row) in view that changed without a redraw: the
  // next repaint renders it.
  void noteStale(int row, int column);
  void onRepaint();
  void notifyHost(UINT message, WPARAM detail, bool post);
  // Calls a routine with a row; false when the list was destroyed by it.
  bool callRoutine(const ListRowRoutine& routine, int row);
  void onPress(bool rightButton, LPARAM lParam);
  void onRelease(bool rightButton, LPARAM lParam);
  void onPointerMove(LPARAM lParam);
  void onWheel(WPARAM wParam);
  void placeBar(UiScrollBar& bar, const ListRect& rect);
  Argb skinColour() const;
  // The icon at its own size at `at`, clipped to `at` (and to `within`
  // when given).
  void drawCellIcon(GpGraphics* g, HIMAGELIST list, int index, const UiRect& at,
                    const std::optional<ListRect>& within = std::nullopt);

  UiListModel model_;
  UiTextPart textPart_;
  Argb textColour_ = 0;
  Argb backColour_ = 0;
  Argb borderColour_ = 0;
  Argb hotBackColour_ = 0;
  Argb selectedBackColour_ = 0;
  Argb hotTextColour_ = 0;
  Argb selectedTextColour_ = 0;
  Layer background_;
  Layer header_;
  Layer content_;
  bool headerHidden_ = false;
  ListViewMode viewMode_ = kListReport;
  int iconLayout_ = 2;
  int gridLines_ = kGridHorizontal | kGridVertical;
  UiScrollBar hScrollBar_;
  UiScrollBar vScrollBar_;
  int hOffset_ = 0;
  int vOffset_ = 0;
  int firstVisibleRow_ = 1;
  int lastVisibleRow_ = 1;
  float fontHeight_ = 0;
  HIMAGELIST headerImageList_ = nullptr;
  HIMAGELIST rowImageList_ = nullptr;
  ListRowRoutine onClick_;
  ListRowRoutine onRightClick_;
  ListRowRoutine onPress_;
  // The first row inserted since the rows were last rendered (0 none): the
  // slots from it on show the rows before the insertion.
  int movedRowsFrom_ = 0;
  int rowRenderCount_ = 0;
  // The dashed focus cue shows once after the list gets the focus by
  // keyboard.
  bool focusCueShown_ = false;
  // What a repaint must render.  The picture is rendered whole after a
  // change of the columns, the rows' number or order, the image lists, the
  // font, the size, the bars or the skin colour; otherwise only the cells in
  // view that changed without a redraw are rendered again, and a repaint
  // with nothing changed renders nothing.
  bool needsFullRender_ = true;
  Argb renderedSkin_ = 0;
  std::vector<StaleCell> staleCells_;
};

// ImageList_GetIconSize; 0 x 0 for no list.
ListIconSize imageListIconSize(HIMAGELIST list);

// One image of an image list as a 32-bpp ARGB bitmap that owns its pixels,
// with the image's alpha; empty when the list has no such image.  On
// Windows before 6 an image without partial alpha comes without an alpha
// channel.
fw::GdipBitmap iconFromImageList(HIMAGELIST list, int index);

}  // namespace toolkit
