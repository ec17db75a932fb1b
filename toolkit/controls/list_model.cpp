/*
 * Holds a list view's columns and rows in memory, both numbered from 1, together with the state
 * that refers to rows by number: the selection list, the current row, and the hot row with its
 * column. Inserting and removing rows renumber those references so they keep pointing at the same
 * records. Each row also gets a key that survives renumbering, for rowOfKey. The selection and
 * pointer methods change row states and return an update naming the rows to redraw (or the whole
 * list), leaving the drawing to the caller. Text search folds ASCII case while stepping over the
 * double-byte characters of the ANSI code page.
 */
#include "toolkit/controls/list_model.h"

#include <windows.h>

#include <algorithm>

namespace toolkit {

namespace {

// Bytes of the character that starts at `i`: 2 for a lead byte of the ANSI
// code page followed by a trail byte, else 1.  The code page decides, not a
// fixed threshold: its lead-byte ranges differ between code pages.
size_t charLength(std::string_view text, size_t i) {
  // A lead byte in the last position counts as one byte, so a pair is never read past the end.
  if (i + 1 < text.size() && IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i]))) return 2;
  return 1;
}

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `what` matches `text` character by character from `at` on:
// single-byte characters compared without ASCII case, double-byte ones byte
// for byte.  Stepping both texts by characters keeps a single-byte character
// of `what` from matching the trail byte of a double-byte one.
bool matchesAt(std::string_view text, size_t at, std::string_view what) {
  size_t i = at;
  for (size_t k = 0; k < what.size();) {
    if (i >= text.size()) return false;
    const size_t n = charLength(text, i);
    // Characters of different widths never match, so a single byte of `what` cannot meet half of a
    // pair.
    if (n != charLength(what, k)) return false;
    if (n == 2) {
      if (text[i] != what[k] || text[i + 1] != what[k + 1]) return false;
    } else if (foldAscii(text[i]) != foldAscii(what[k])) {
      return false;
    }
    i += n;
    k += n;
  }
  return true;
}

bool containsFolded(std::string_view text, std::string_view what) {
  // Empty text never matches, not even an empty `what`; an empty `what` matches any non-empty
  // text.
  if (text.empty()) return false;
  if (what.empty()) return true;
  // Start positions advance by whole characters, so a search never begins on a trail byte.
  for (size_t i = 0; i < text.size(); i += charLength(text, i))
    if (matchesAt(text, i, what)) return true;
  return false;
}

// Numbers at or after `from` move down by one (an insertion at `from`).
void shiftForInsert(int& number, int from) {
  // For an insertion at 3, references to 3 and 4 become 4 and 5, and 2 stays.
  if (number >= from) ++number;
}

// The number of a removed row becomes 0, later ones move up by one.
void shiftForRemove(int& number, int removed) {
  // For a removal of 3, a reference to 3 becomes 0, one to 5 becomes 4, and one to 2 stays.
  if (number == removed)
    number = 0;
  else if (number > removed)
    --number;
}

}  // namespace

// --- Columns -----------------------------------------------------------------

int UiListModel::insertColumn(std::optional<int> position, std::string_view title, std::optional<int> width,
                              std::optional<int> alignment, std::optional<int> icon) {
  const int count = columnCount();
  int at = count + 1;
  // An absent position or 0 appends. Otherwise the position must lie in 1 through count + 1: with
  // two columns, 4 gives 0 and nothing changes.
  if (position && *position != 0) {
    if (*position < 1 || *position > count + 1) return 0;
    at = *position;
  }
  ListColumnRecord record;
  record.title = std::string(title);
  record.width = width.value_or(50);
  record.icon = icon.value_or(-1);
  // The first column is always near-aligned, whatever alignment is given.
  record.alignment = count == 0 ? kAlignNear : alignment.value_or(kAlignNear);
  columns_.insert(columns_.begin() + (at - 1), std::move(record));
  for (ListRowRecord& r : rows_) {
    // Every row gets an empty cell with icon 0 at the same index, so each row's texts and icons
    // keep one entry per column.
    r.texts.insert(r.texts.begin() + (at - 1), std::string());
    r.icons.insert(r.icons.begin() + (at - 1), 0);
  }
  return at;
}

bool UiListModel::removeColumn(int column) {
  if (column < 1 || column > columnCount()) return false;
  columns_.erase(columns_.begin() + (column - 1));
  for (ListRowRecord& r : rows_) {
    r.texts.erase(r.texts.begin() + (column - 1));
    r.icons.erase(r.icons.begin() + (column - 1));
  }
  return true;
}

int UiListModel::columnCount() const { return static_cast<int>(columns_.size()); }

const ListColumnRecord* UiListModel::column(int column) const {
  if (column < 1 || column > columnCount()) return nullptr;
  return &columns_[static_cast<size_t>(column - 1)];
}

std::vector<int> UiListModel::columnWidths() const {
  std::vector<int> widths;
  widths.reserve(columns_.size());
  for (const ListColumnRecord& c : columns_) widths.push_back(c.width);
  return widths;
}

std::string UiListModel::columnTitle(int c) const {
  const ListColumnRecord* record = column(c);
  return record ? record->title : std::string();
}

bool UiListModel::setColumnTitle(int c, std::string_view title) {
  if (!column(c)) return false;
  columns_[static_cast<size_t>(c - 1)].title = std::string(title);
  return true;
}

int UiListModel::columnWidth(int c) const {
  const ListColumnRecord* record = column(c);
  return record ? record->width : 0;
}

bool UiListModel::setColumnWidth(int c, int width) {
  if (!column(c)) return false;
  columns_[static_cast<size_t>(c - 1)].width = width;
  return true;
}

int UiListModel::columnIcon(int c) const {
  const ListColumnRecord* record = column(c);
  return record ? record->icon : 0;
}

bool UiListModel::setColumnIcon(int c, int icon) {
  if (!column(c)) return false;
  columns_[static_cast<size_t>(c - 1)].icon = icon;
  return true;
}

// --- Rows and cells ------------------------------------------------------------

int UiListModel::insertRow(std::optional<int> position, std::string_view firstCellText,
                           std::optional<int> icon, int data, int indent) {
  const size_t n = columns_.size();
  // A row cannot exist without a column, because its first cell takes the text and icon.
  if (n == 0) return 0;
  int at = rowCount() + 1;
  if (position) {
    // Unlike insertColumn, a given 0 is rejected here; only an absent position appends.
    if (*position < 1 || *position > rowCount() + 1) return 0;
    at = *position;
  }
  ListRowRecord record;
  record.texts.assign(n, std::string());
  record.icons.assign(n, -1);
  record.texts[0] = std::string(firstCellText);
  record.icons[0] = icon.value_or(-1);
  record.data = data;
  record.indent = indent;
  record.key = nextKey_++;
  // When the counter wraps to 0 it restarts at 1, so no row ever gets key 0.
  if (nextKey_ == 0) nextKey_ = 1;  // 0 stays "no row"
  rows_.insert(rows_.begin() + (at - 1), std::move(record));

  // Renumbering after the insert keeps the selection, current and hot references on the same
  // records.
  for (int& entry : selection_) shiftForInsert(entry, at);
  shiftForInsert(currentRow_, at);
  shiftForInsert(hotRow_, at);
  return at;
}

bool UiListModel::removeRow(int row) {
  if (!rowExists(row)) return false;
  // The row leaves the selection first; otherwise shiftForRemove would turn its entry into a 0
  // left in the list.
  removeFromSelection(row);
  for (int& entry : selection_) shiftForRemove(entry, row);
  shiftForRemove(currentRow_, row);
  shiftForRemove(hotRow_, row);
  // A hot column has no meaning without a hot row.
  if (hotRow_ == 0) hotColumn_ = 0;
  rows_.erase(rows_.begin() + (row - 1));
  return true;
}

void UiListModel::clearRows() {
  rows_.clear();
  selection_.clear();
  currentRow_ = 0;
  hotRow_ = 0;
  hotColumn_ = 0;
}

int UiListModel::rowCount() const { return static_cast<int>(rows_.size()); }

bool UiListModel::rowExists(int row) const { return row >= 1 && row <= rowCount(); }

const ListRowRecord* UiListModel::row(int row) const {
  return rowExists(row) ? &rows_[static_cast<size_t>(row - 1)] : nullptr;
}

ListRowRecord* UiListModel::rowRecord(int row) {
  return rowExists(row) ? &rows_[static_cast<size_t>(row - 1)] : nullptr;
}

bool UiListModel::isValidCell(std::optional<int> row, std::optional<int> column) const {
  if (row && !rowExists(*row)) return false;
  if (column && (*column < 1 || *column > columnCount())) return false;
  return true;
}

std::string UiListModel::cellText(int r, int c) const {
  if (!isValidCell(r, c)) return std::string();
  return rows_[static_cast<size_t>(r - 1)].texts[static_cast<size_t>(c - 1)];
}

bool UiListModel::setCellText(int r, int c, std::string_view text) {
  if (!isValidCell(r, c)) return false;
  rows_[static_cast<size_t>(r - 1)].texts[static_cast<size_t>(c - 1)] = std::string(text);
  return true;
}

int UiListModel::cellIcon(int r, int c) const {
  if (!isValidCell(r, c)) return 0;
  return rows_[static_cast<size_t>(r - 1)].icons[static_cast<size_t>(c - 1)];
}

bool UiListModel::setCellIcon(int r, int c, int icon) {
  if (!isValidCell(r, c)) return false;
  rows_[static_cast<size_t>(r - 1)].icons[static_cast<size_t>(c - 1)] = icon;
  return true;
}

int UiListModel::rowData(int r) const {
  const ListRowRecord* record = row(r);
  return record ? record->data : 0;
}

bool UiListModel::setRowData(int r, int value) {
  ListRowRecord* record = rowRecord(r);
  if (!record) return false;
  record->data = value;
  return true;
}

int UiListModel::rowState(int r) const {
  const ListRowRecord* record = row(r);
  return record ? record->state : 0;
}

bool UiListModel::setRowState(int r, int state) {
  ListRowRecord* record = rowRecord(r);
  if (!record) return false;
  record->state = state;
  return true;
}

uint32_t UiListModel::rowKey(int r) const {
  const ListRowRecord* record = row(r);
  return record ? record->key : 0;
}

int UiListModel::rowOfKey(uint32_t key, int hint) const {
  if (key == 0) return 0;
  // The hint is tried first, to skip the scan when the row has not moved. An invalid hint gives
  // key 0, which never equals key here, so the search falls through to the scan.
  if (rowKey(hint) == key) return hint;
  for (int r = 1; r <= rowCount(); ++r)
    if (rows_[static_cast<size_t>(r - 1)].key == key) return r;
  return 0;
}

// --- Lookup --------------------------------------------------------------------

bool UiListModel::cellMatches(const std::string& cell, std::string_view text, bool exactMatch) const {
  // An exact match compares whole byte strings with case. Otherwise the cell only has to contain
  // the text, with ASCII case folded.
  return exactMatch ? cell == text : containsFolded(cell, text);
}

int UiListModel::findRow(std::string_view text, int startRow, bool exactMatch, int column) const {
  // kAnyColumn tries every cell of a row from left to right. Any other column outside 1 through
  // columnCount gives 0.
  if (column != kAnyColumn && (column < 1 || column > columnCount())) return 0;
  // startRow itself is searched, and values below 1 start at row 1.
  for (int r = std::max(startRow, 1); r <= rowCount(); ++r) {
    const std::vector<std::string>& texts = rows_[static_cast<size_t>(r - 1)].texts;
    if (column == kAnyColumn) {
      for (const std::string& cell : texts)
        if (cellMatches(cell, text, exactMatch)) return r;
    } else if (cellMatches(texts[static_cast<size_t>(column - 1)], text, exactMatch)) {
      return r;
    }
  }
  return 0;
}

int UiListModel::findRowByData(int startRow, int data) const {
  for (int r = std::max(startRow, 1); r <= rowCount(); ++r)
    if (rows_[static_cast<size_t>(r - 1)].data == data) return r;
  return 0;
}

// --- Current row, hot row, selection ---------------------------------------------

void UiListModel::touch(ListUpdate& update, int row) const {
  if (!rowExists(row)) return;
  // Each existing row is noted at most once; non-existing rows are never noted.
  if (std::find(update.rows.begin(), update.rows.end(), row) == update.rows.end()) update.rows.push_back(row);
}

void UiListModel::setState(ListUpdate& update, int row, int32_t state) {
  ListRowRecord* record = rowRecord(row);
  if (!record) return;
  record->state = state;
  touch(update, row);
}

void UiListModel::clearSelection(ListUpdate& update) {
  // Every selected row is set normal and noted for redrawing before the list is emptied.
  for (int entry : selection_) setState(update, entry, kRowNormal);
  selection_.clear();
}

void UiListModel::removeFromSelection(int row) {
  selection_.erase(std::remove(selection_.begin(), selection_.end(), row), selection_.end());
}

ListUpdate UiListModel::setCurrentRow(int row) {
  ListUpdate update;
  // The rows leaving the selection are noted too: they are drawn selected.
  clearSelection(update);
  // An invalid row clears the current row, and the result is then 0.
  if (!rowExists(row)) row = 0;
  // The old current row is set normal even when it was not in the selection.
  if (currentRow_ != 0) setState(update, currentRow_, kRowNormal);
  currentRow_ = row;
  if (row != 0) setState(update, row, kRowSelected);
  update.result = currentRow_;
  return update;
}

ListUpdate UiListModel::selectRow(int row) {
  ListUpdate update;
  // In single-selection mode, or for a missing row, the update comes back unchanged.
  if (singleSelection_ || !rowExists(row)) return update;
  if (findInSelection(row) == 0) {
    selection_.push_back(row);
    setState(update, row, kRowSelected);
  }
  // The result is 1 also when the row was selected already.
  update.result = 1;
  return update;
}

ListUpdate UiListModel::deselectRow(int row) {
  ListUpdate update;
  if (!rowExists(row)) return update;
  if (findInSelection(row) != 0) {
    removeFromSelection(row);
    // The row is noted for redrawing even when it was not in the selection.
    rowRecord(row)->state = kRowNormal;
  }
  touch(update, row);
  update.result = 1;
  return update;
}

int UiListModel::selectedCount() const { return static_cast<int>(selection_.size()); }

// Reads the row state, not the selection list, so the current row counts in single-selection mode,
// where press keeps no list entries.
bool UiListModel::isSelected(int row) const { return rowExists(row) && rowState(row) == kRowSelected; }

int UiListModel::findInSelection(int row) const {
  const auto at = std::find(selection_.begin(), selection_.end(), row);
  return at == selection_.end() ? 0 : static_cast<int>(at - selection_.begin()) + 1;
}

// --- Pointer and buttons -----------------------------------------------------------

ListUpdate UiListModel::press(int row, ListPress how) {
  ListUpdate update;
  if (!rowExists(row)) return update;
  update.result = 1;

  if (singleSelection_) {
    // Single selection only moves the selected state from the old current row to the pressed one;
    // selection_ is left as it is.
    if (currentRow_ != 0 && currentRow_ != row) setState(update, currentRow_, kRowNormal);
    setState(update, row, kRowSelected);
    currentRow_ = row;
    return update;
  }

  // Ctrl toggles the pressed row alone and makes it current; the rest of the selection stays.
  if (how.ctrl) {
    if (rowState(row) == kRowSelected) {
      rowRecord(row)->state = kRowNormal;
      removeFromSelection(row);
    } else {
      rowRecord(row)->state = kRowSelected;
      if (findInSelection(row) == 0) selection_.push_back(row);
    }
    touch(update, row);
    currentRow_ = row;
    return update;
  }

  if (how.shift) {
    // The current row is the anchor and stays; the range runs from it to
    // the pressed row, in that order.  Without an anchor it starts at the
    // first row.
    clearSelection(update);
    // Only the rows leaving the selection were noted; the list is dropped because wholeList
    // redraws everything.
    update.rows.clear();
    const int anchor = rowExists(currentRow_) ? currentRow_ : 1;
    // With anchor 5 and a press on 2, rows 5, 4, 3 and 2 are selected, in that order.
    const int step = row < anchor ? -1 : 1;
    for (int k = anchor;; k += step) {
      // rowRecord cannot be null here: every k lies between the anchor and the pressed row, and
      // both exist.
      rowRecord(k)->state = kRowSelected;
      selection_.push_back(k);
      if (k == row) break;
    }
    // The current row is not moved by a shift press, so it stays the anchor for the next one.
    update.wholeList = true;
    return update;
  }

  // A right press on a row already in the selection keeps the whole selection and only makes that
  // row current.
  if (!(how.rightButton && findInSelection(row) != 0)) {
    clearSelection(update);
    if (currentRow_ != 0 && currentRow_ != row) setState(update, currentRow_, kRowNormal);
    selection_.push_back(row);
    setState(update, row, kRowSelected);
  }
  currentRow_ = row;
  return update;
}

bool UiListModel::moveRaisesPress(int row) const {
  // With hover selection, moving onto another existing row is to be handled as a press.
  return hoverSelects_ && rowExists(row) && row != currentRow_;
}

ListPointerUpdate UiListModel::pointerMove(int row, int column) {
  ListPointerUpdate update;
  // Off every row, the tooltip becomes empty and the hot row is given up as on leaving the list.
  if (!rowExists(row)) {
    update.tooltip = std::string();
    ListUpdate left = mouseLeave();
    update.rows = std::move(left.rows);
    return update;
  }

  if (hoverSelects_) {
    // Within the current row nothing changes, and nothing is redrawn on
    // every move.
    if (row == currentRow_ && rowState(row) == kRowSelected) return update;
    // The state follows the pointer: the old current row is set normal and the row under the
    // pointer is selected and made current.
    if (currentRow_ != 0) setState(update, currentRow_, kRowNormal);
    setState(update, row, kRowSelected);
    currentRow_ = row;
    return update;
  }

  // A new hot row takes the tooltip of the cell under the pointer. The old hot row returns to
  // normal unless it is selected, and selected rows never become hot.
  if (row != hotRow_) {
    update.tooltip = cellText(row, column);
    if (rowExists(hotRow_) && rowState(hotRow_) != kRowSelected) setState(update, hotRow_, kRowNormal);
    if (rowState(row) != kRowSelected) rowRecord(row)->state = kRowHot;
    touch(update, row);
  } else if (column != hotColumn_) {
    update.tooltip = cellText(row, column);
  }
  hotColumn_ = column;
  hotRow_ = row;
  return update;
}

ListUpdate UiListModel::mouseLeave() {
  ListUpdate update;
  // A selected hot row keeps its state, and hotRow_ and hotColumn_ are then left unchanged.
  if (hotRow_ != 0 && rowState(hotRow_) != kRowSelected) {
    setState(update, hotRow_, kRowNormal);
    hotRow_ = 0;
    hotColumn_ = 0;
  }
  return update;
}

std::optional<int> UiListModel::releaseClickRow(int row) const {
  // A click counts only when the button is released over the row that is current, the one the
  // press made current.
  if (row != currentRow_) return std::nullopt;
  return currentRow_;
}

}  // namespace toolkit
