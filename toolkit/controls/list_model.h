#pragma once
// UiListModel: what a list view holds and knows, without drawing anything.
//
// Columns and rows of text cells, the current row, the hot row (under the
// pointer) and the multiple selection, with the rules by which presses and
// pointer moves change them.  The list view owns one and turns what each
// operation reports into its own redraws and notifications; the model sends
// no message and calls no routine.
//
// Indices of columns, rows and selection entries start at 1; 0 means none.
// Every access by index is bounds-checked: a getter out of range returns 0
// or the empty text, a setter returns false and changes nothing.
//
// Row numbers held by the model (current row, hot row, selection) always
// designate the same rows across insertions and removals: they are
// renumbered, and a number whose row is removed becomes 0 (or leaves the
// selection).  The list's routines may remove rows while a press or a menu
// is being handled; a stale number would then act on another row.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A row's state.  Any other value may be stored (rowState); it draws as
// kRowNormal.
enum ListRowState : int32_t {
  kRowNormal = 0,
  kRowHot = 1,       // under the pointer
  kRowSelected = 4,  // current row or part of the selection
};

// Text alignment of a column's title and cells, as StringAlignment takes it.
enum ListAlignment : int32_t {
  kAlignNear = 0,
  kAlignCentre = 1,
  kAlignFar = 2,
};

// findRow's column for "any column".
inline constexpr int kAnyColumn = -1;

struct ListColumnRecord {
  std::string title;
  int32_t alignment = kAlignNear;  // a ListAlignment
  int32_t width = 50;              // pixels, stored as given (no minimum)
  int32_t icon = -1;               // index in the header image list, -1 none
};

struct ListRowRecord {
  std::vector<std::string> texts;  // one per column; never set: empty
  std::vector<int32_t> icons;      // one per column: index in the row image list, -1 none
  int32_t state = kRowNormal;      // a ListRowState, or any value stored by rowState
  int32_t data = 0;                // kept for the caller
  int32_t indent = 0;              // first cell's indentation, in row-icon widths
  // The row's identity for as long as it lives, whatever its number
  // becomes: unique within its model, never 0.
  uint32_t key = 0;
};

// What a state operation did.  `rows` are the rows whose look may have
// changed, each once, in the order they changed: the view redraws each that
// is in view (one row changed each).  `wholeList` asks instead for every
// visible row to be rendered again.  The rows are existing rows.
struct ListUpdate {
  int result = 0;  // the operation's answer for its caller (see each one)
  std::vector<int> rows;
  bool wholeList = false;
};

// A pointer move also says what the tooltip becomes, when it is set.
struct ListPointerUpdate : ListUpdate {
  std::optional<std::string> tooltip;
};

// The button and the keys of a press.
struct ListPress {
  bool rightButton = false;
  bool ctrl = false;   // GetKeyState(VK_CONTROL) < 0
  bool shift = false;  // GetKeyState(VK_SHIFT) < 0
};

class UiListModel {
 public:
  // --- Columns -------------------------------------------------------------

  // Inserts a column with a copy of title, width (default 50), icon
  // (default -1) and alignment (near when not given, and always near for
  // the first column of a list).  position not given or 0 appends; 1 ...
  // columnCount + 1 inserts there.  Every row gets an empty cell with icon
  // index 0 at that place.  Returns the new column's position, or 0 with
  // nothing inserted when position is out of range.
  int insertColumn(std::optional<int> position, std::string_view title,
                   std::optional<int> width = std::nullopt, std::optional<int> alignment = std::nullopt,
                   std::optional<int> icon = std::nullopt);
  // Removes the column and its cell in every row.  False when out of range.
  bool removeColumn(int column);
  int columnCount() const;
  // The column record, nullptr out of range.
  const ListColumnRecord* column(int column) const;
  // Every column's width, in column order.
  std::vector<int> columnWidths() const;
  std::string columnTitle(int column) const;
  bool setColumnTitle(int column, std::string_view title);
  int columnWidth(int column) const;
  bool setColumnWidth(int column, int width);
  int columnIcon(int column) const;
  bool setColumnIcon(int column, int icon);

  // --- Rows and cells ------------------------------------------------------

  // Inserts a row of columnCount empty cells with icons -1; cell 1 gets
  // firstCellText and icon (-1 when not given).  position not given
  // appends; 1 ... rowCount + 1 inserts there.  Returns the new row, or 0
  // with nothing inserted when the list has no columns or position is out
  // of range (0 included).  Current row, hot row and selection entries at
  // or after the new row move down by one.
  int insertRow(std::optional<int> position = std::nullopt, std::string_view firstCellText = {},
                std::optional<int> icon = std::nullopt, int data = 0, int indent = 0);
  // Removes the row.  False, with nothing changed, when out of range.  The
  // row leaves the selection; the current and the hot row become 0 when
  // they were this row; numbers after it move up by one.
  bool removeRow(int row);
  // Removes every row; current row, hot row and selection become empty.
  void clearRows();
  int rowCount() const;
  // The row record, nullptr out of range.
  const ListRowRecord* row(int row) const;
  // True when each given index is in range (with neither given: true).
  bool isValidCell(std::optional<int> row, std::optional<int> column) const;
  std::string cellText(int row, int column = 1) const;
  bool setCellText(int row, int column, std::string_view text);
  int cellIcon(int row, int column) const;
  bool setCellIcon(int row, int column, int icon);
  int rowData(int row) const;
  bool setRowData(int row, int value);
  int rowState(int row) const;
  // Stores any value; nothing else changes (selection, current row).
  bool setRowState(int row, int state);
  // The key of a row (0 out of range), and the row that holds a key now
  // (0 when that row was removed).  A caller that lets other code run
  // between reading a row number and using it (a routine, dispatched
  // messages) finds its row again with these.
  uint32_t rowKey(int row) const;
  int rowOfKey(uint32_t key, int hint = 0) const;

  // --- Lookup --------------------------------------------------------------

  // The first row from startRow on whose cell in `column` (kAnyColumn: any
  // cell, in column order; the view passes 1 in icon view) matches, or 0.
  // exactMatch: equal byte for byte.  Otherwise the cell contains the text,
  // ASCII letters compared without case, double-byte characters of the
  // ANSI code page compared whole: a match starts and ends on character
  // boundaries of the cell.  An empty text is contained in every non-empty
  // cell and in no empty one.  startRow below 1 counts as 1; a column that
  // is neither kAnyColumn nor a column finds nothing.
  int findRow(std::string_view text, int startRow = 1, bool exactMatch = true, int column = 1) const;
  // The first row from startRow on whose data equals `data`, or 0.
  int findRowByData(int startRow = 1, int data = 0) const;

  // --- Current row, hot row, selection ---------------------------------------

  int currentRow() const { return currentRow_; }
  int hotRow() const { return hotRow_; }
  // The column under the pointer within the hot row.
  int hotColumn() const { return hotColumn_; }
  bool singleSelection() const { return singleSelection_; }
  // Only stores the flag; states and selection stay as they are.
  void setSingleSelection(bool single) { singleSelection_ = single; }
  bool hoverSelects() const { return hoverSelects_; }
  void setHoverSelects(bool on) { hoverSelects_ = on; }

  // Makes `row` the current row (out of range: 0, no current row).  The
  // selection is emptied and its rows become normal; the former current
  // row becomes normal, the new one selected.  result: the new current row.
  ListUpdate setCurrentRow(int row);
  // Multiple selection: appends a row not yet selected and marks it
  // selected.  result: 1 when the row is now in the selection, 0 in single
  // selection or out of range (nothing changes then).
  ListUpdate selectRow(int row);
  // Removes the row from the selection and makes it normal when it was in
  // it; the row is redrawn either way.  result: 1, or 0 out of range.
  ListUpdate deselectRow(int row);
  // The selection's rows, in the order they were added.
  const std::vector<int>& selectedRows() const { return selection_; }
  int selectedCount() const;
  // True when the row's state is kRowSelected (so the current row in
  // single selection, which never enters the selection).
  bool isSelected(int row) const;
  // The 1-based place of the row in the selection, 0 when not in it.
  int findInSelection(int row) const;

  // --- Pointer and buttons -------------------------------------------------
  // Rows come from the view's hit test (0: over no row).  Routines run by
  // the view in between may have changed the list: each step checks its
  // row again and does nothing for a row that no longer exists.

  // A press (either button) on `row`, after the view has called its press
  // routine.  Single selection: the former current row becomes normal,
  // the row selected and current.  Multiple selection:
  // - Ctrl: the row's selection is toggled, the row becomes current;
  // - Shift (without Ctrl): the selection becomes the range from the
  //   current row (the anchor, which stays; with none, from row 1) to the
  //   row, in that order, and the whole list is redrawn;
  // - neither: a right press on a selected row keeps the selection;
  //   otherwise the selection becomes this row alone.  The row becomes
  //   current.
  ListUpdate press(int row, ListPress how);
  // True when a pointer move onto `row` raises the press routine: in
  // hover selection, over a row that is not the current one.  The view
  // calls the routine before pointerMove.
  bool moveRaisesPress(int row) const;
  // The pointer moved onto (row, column).  Hover selection: the row
  // becomes the selected current row (a move within it changes nothing).
  // Otherwise the row becomes the hot
  // row (shown hot unless selected) and the tooltip follows the cell under
  // the pointer: it is set when the hot row or column changes, and set
  // empty on every move over no row.
  ListPointerUpdate pointerMove(int row, int column);
  // The pointer left the list: a hot row that is not selected goes back to
  // normal and is no longer hot.
  ListUpdate mouseLeave();
  // The row a button release over `row` raises the click (or right-click)
  // routine with: the current row, when the release is over it (with no
  // current row, a release over no row too); none otherwise.
  std::optional<int> releaseClickRow(int row) const;

 private:
  ListRowRecord* rowRecord(int row);
  bool rowExists(int row) const;
  // Sets an existing row's state and notes it for redrawing.
  void setState(ListUpdate& update, int row, int32_t state);
  // Notes an existing row for redrawing (once).
  void touch(ListUpdate& update, int row) const;
  // Empties the selection; its rows become normal (and are noted).
  void clearSelection(ListUpdate& update);
  void removeFromSelection(int row);
  bool cellMatches(const std::string& cell, std::string_view text, bool exactMatch) const;

  std::vector<ListColumnRecord> columns_;
  std::vector<ListRowRecord> rows_;
  std::vector<int> selection_;  // no repeats, in the order added
  int currentRow_ = 0;
  int hotRow_ = 0;
  int hotColumn_ = 0;
  uint32_t nextKey_ = 1;
  bool singleSelection_ = true;
  bool hoverSelects_ = false;
};

}  // namespace toolkit
