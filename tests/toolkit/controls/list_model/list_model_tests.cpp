// The list view's model: columns and rows with their defaults, renumbering
// of the current row, hot row and selection, lookup by cell text (double-
// byte aware), and the press and pointer rules as tables.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/controls/list_model.h"

using toolkit::kAnyColumn;
using toolkit::kRowHot;
using toolkit::kRowNormal;
using toolkit::kRowSelected;
using toolkit::ListPress;
using toolkit::UiListModel;

namespace {

// A model with `columns` columns and rows "r1", "r2", ... in cell 1.
UiListModel makeModel(int columns, int rows) {
  UiListModel model;
  for (int c = 1; c <= columns; ++c) model.insertColumn(std::nullopt, "c" + std::to_string(c));
  for (int r = 1; r <= rows; ++r) model.insertRow(std::nullopt, "r" + std::to_string(r));
  return model;
}

std::vector<std::string> firstCells(const UiListModel& model) {
  std::vector<std::string> cells;
  for (int r = 1; r <= model.rowCount(); ++r) cells.push_back(model.cellText(r, 1));
  return cells;
}

std::vector<std::string> titles(const UiListModel& model) {
  std::vector<std::string> out;
  for (int c = 1; c <= model.columnCount(); ++c) out.push_back(model.columnTitle(c));
  return out;
}

// The rows whose state is kRowSelected.
std::set<int> selectedStates(const UiListModel& model) {
  std::set<int> rows;
  for (int r = 1; r <= model.rowCount(); ++r)
    if (model.isSelected(r)) rows.insert(r);
  return rows;
}

// Every row keeps one text and one icon per column.
void expectCellsMatchColumns(const UiListModel& model) {
  for (int r = 1; r <= model.rowCount(); ++r) {
    ASSERT_NE(model.row(r), nullptr);
    EXPECT_EQ(model.row(r)->texts.size(), static_cast<size_t>(model.columnCount())) << "row " << r;
    EXPECT_EQ(model.row(r)->icons.size(), static_cast<size_t>(model.columnCount())) << "row " << r;
  }
}

}  // namespace

// --- Columns ---------------------------------------------------------------------

TEST(ListModelColumns, InsertPlacesOrRefusesByPosition) {
  struct Case {
    std::optional<int> position;
    int result;
    std::vector<std::string> titles;
  };
  // Start: c1 c2 c3.
  const Case cases[] = {
      {std::nullopt, 4, {"c1", "c2", "c3", "new"}},
      {0, 4, {"c1", "c2", "c3", "new"}},
      {1, 1, {"new", "c1", "c2", "c3"}},
      {3, 3, {"c1", "c2", "new", "c3"}},
      {4, 4, {"c1", "c2", "c3", "new"}},
      {5, 0, {"c1", "c2", "c3"}},  // beyond count + 1: nothing inserted
      {-1, 0, {"c1", "c2", "c3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position ? std::to_string(*c.position) : "not given");
    UiListModel model = makeModel(3, 2);
    model.setCellText(1, 2, "kept");
    EXPECT_EQ(model.insertColumn(c.position, "new"), c.result);
    EXPECT_EQ(titles(model), c.titles);
    expectCellsMatchColumns(model);
    if (c.result != 0) {
      // The new cell in every row: empty text, icon index 0.
      for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(model.cellText(r, c.result), "");
        EXPECT_EQ(model.cellIcon(r, c.result), 0);
      }
    }
    // Existing cells move with their column.
    EXPECT_EQ(model.cellText(1, c.result == 1 || c.result == 2 ? 3 : 2), "kept");
  }
}

TEST(ListModelColumns, RecordDefaultsAndFirstColumnAlignment) {
  UiListModel model;
  EXPECT_EQ(model.insertColumn(std::nullopt, "a", std::nullopt, toolkit::kAlignFar), 1);
  EXPECT_EQ(model.insertColumn(std::nullopt, "b", 85, toolkit::kAlignFar, 3), 2);
  EXPECT_EQ(model.insertColumn(std::nullopt, "c", -5), 3);
  // The first column of a list is near-aligned whatever was asked.
  EXPECT_EQ(model.column(1)->alignment, toolkit::kAlignNear);
  EXPECT_EQ(model.column(2)->alignment, toolkit::kAlignFar);
  EXPECT_EQ(model.column(3)->alignment, toolkit::kAlignNear);
  EXPECT_EQ(model.columnWidth(1), 50);
  EXPECT_EQ(model.columnWidth(2), 85);
  EXPECT_EQ(model.columnWidth(3), -5);  // stored as given
  EXPECT_EQ(model.columnIcon(1), -1);
  EXPECT_EQ(model.columnIcon(2), 3);
  EXPECT_EQ(model.columnWidths(), (std::vector<int>{50, 85, -5}));
}

TEST(ListModelColumns, RemoveTakesTheCellOfEveryRow) {
  UiListModel model = makeModel(3, 3);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) model.setCellText(r, c, std::to_string(r) + std::to_string(c));
  for (int bad : {0, -1, 4}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(model.removeColumn(bad));
    EXPECT_EQ(model.columnCount(), 3);
  }
  EXPECT_TRUE(model.removeColumn(2));
  EXPECT_EQ(titles(model), (std::vector<std::string>{"c1", "c3"}));
  expectCellsMatchColumns(model);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(model.cellText(r, 1), std::to_string(r) + "1");
    EXPECT_EQ(model.cellText(r, 2), std::to_string(r) + "3");
  }
  // Down to no columns: the rows stay, with no cells, and a new column
  // gives each an empty one.
  EXPECT_TRUE(model.removeColumn(1));
  EXPECT_TRUE(model.removeColumn(1));
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.insertRow(), 0);
  EXPECT_EQ(model.insertColumn(std::nullopt, "again"), 1);
  expectCellsMatchColumns(model);
  EXPECT_EQ(model.cellText(3, 1), "");
}

TEST(ListModelColumns, AccessorsOutOfRange) {
  UiListModel model = makeModel(2, 1);
  for (int c : {0, -1, 3}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(model.column(c), nullptr);
    EXPECT_EQ(model.columnTitle(c), "");
    EXPECT_EQ(model.columnWidth(c), 0);
    EXPECT_EQ(model.columnIcon(c), 0);
    EXPECT_FALSE(model.setColumnTitle(c, "x"));
    EXPECT_FALSE(model.setColumnWidth(c, 9));
    EXPECT_FALSE(model.setColumnIcon(c, 9));
  }
  EXPECT_EQ(titles(model), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_TRUE(model.setColumnTitle(2, "进程"));
  EXPECT_TRUE(model.setColumnWidth(2, 0));
  EXPECT_TRUE(model.setColumnIcon(2, 7));
  EXPECT_EQ(model.columnTitle(2), "进程");
  EXPECT_EQ(model.columnWidth(2), 0);
  EXPECT_EQ(model.columnIcon(2), 7);
}

// --- Rows and cells ------------------------------------------------------------------

TEST(ListModelRows, NoColumnsNoRows) {
  UiListModel model;
  EXPECT_EQ(model.insertRow(), 0);
  EXPECT_EQ(model.insertRow(1, "x"), 0);
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(ListModelRows, InsertPlacesOrRefusesByPosition) {
  struct Case {
    std::optional<int> position;
    int result;
    std::vector<std::string> rows;
  };
  // Start: r1 r2 r3.
  const Case cases[] = {
      {std::nullopt, 4, {"r1", "r2", "r3", "new"}},
      {1, 1, {"new", "r1", "r2", "r3"}},
      {2, 2, {"r1", "new", "r2", "r3"}},
      {4, 4, {"r1", "r2", "r3", "new"}},
      {5, 0, {"r1", "r2", "r3"}},  // rowCount + 2: nothing inserted, 0
      {0, 0, {"r1", "r2", "r3"}},
      {-2, 0, {"r1", "r2", "r3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position ? std::to_string(*c.position) : "not given");
    UiListModel model = makeModel(2, 3);
    EXPECT_EQ(model.insertRow(c.position, "new"), c.result);
    EXPECT_EQ(firstCells(model), c.rows);
  }
}

TEST(ListModelRows, NewRowCellDefaults) {
  UiListModel model = makeModel(6, 2);
  const int plain = model.insertRow();
  EXPECT_EQ(plain, 3);
  const int full = model.insertRow(std::nullopt, "任务", 5, 42, 2);
  EXPECT_EQ(full, model.rowCount());
  for (int c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(model.cellText(plain, c), "");
    EXPECT_EQ(model.cellIcon(plain, c), -1);
    EXPECT_EQ(model.cellIcon(full, c), c == 1 ? 5 : -1);
    if (c > 1) {
      EXPECT_EQ(model.cellText(full, c), "");
    }
  }
  EXPECT_EQ(model.cellText(full, 1), "任务");
  EXPECT_EQ(model.rowState(full), kRowNormal);
  EXPECT_EQ(model.rowData(plain), 0);
  EXPECT_EQ(model.rowData(full), 42);
  EXPECT_EQ(model.row(plain)->indent, 0);
  EXPECT_EQ(model.row(full)->indent, 2);
}

TEST(ListModelRows, CellAccessBoundsChecked) {
  UiListModel model = makeModel(2, 2);
  struct Index {
    int row;
    int column;
  };
  const Index outside[] = {{0, 1}, {3, 1}, {-1, 1}, {1, 0}, {1, 3}, {0, 0}};
  for (const Index& i : outside) {
    SCOPED_TRACE(std::to_string(i.row) + "," + std::to_string(i.column));
    EXPECT_FALSE(model.isValidCell(i.row, i.column));
    EXPECT_EQ(model.cellText(i.row, i.column), "");
    EXPECT_FALSE(model.setCellText(i.row, i.column, "x"));
    EXPECT_EQ(model.cellIcon(i.row, i.column), 0);
    EXPECT_FALSE(model.setCellIcon(i.row, i.column, 1));
  }
  for (int r : {0, 3}) {
    EXPECT_EQ(model.row(r), nullptr);
    EXPECT_EQ(model.rowData(r), 0);
    EXPECT_FALSE(model.setRowData(r, 1));
    EXPECT_EQ(model.rowState(r), 0);
    EXPECT_FALSE(model.setRowState(r, kRowSelected));
  }
  EXPECT_EQ(firstCells(model), (std::vector<std::string>{"r1", "r2"}));
  // isValidCell checks only what is given.
  EXPECT_TRUE(model.isValidCell(std::nullopt, std::nullopt));
  EXPECT_TRUE(model.isValidCell(2, std::nullopt));
  EXPECT_TRUE(model.isValidCell(std::nullopt, 2));
  EXPECT_FALSE(model.isValidCell(std::nullopt, 3));

  EXPECT_TRUE(model.setCellText(2, 2, "剩余时间：5秒后结束进程"));
  EXPECT_EQ(model.cellText(2, 2), "剩余时间：5秒后结束进程");
  EXPECT_TRUE(model.setCellIcon(2, 2, 4));
  EXPECT_EQ(model.cellIcon(2, 2), 4);
  EXPECT_TRUE(model.setRowData(2, -7));
  EXPECT_EQ(model.rowData(2), -7);
  // Any state value is kept; only 4 counts as selected.
  EXPECT_TRUE(model.setRowState(1, 9));
  EXPECT_EQ(model.rowState(1), 9);
  EXPECT_FALSE(model.isSelected(1));
}

// Current row, hot row and selection designate the same rows after an
// insertion or removal; a removed row's number becomes 0 or leaves the
// selection.
TEST(ListModelRows, NumbersFollowTheirRows) {
  struct Case {
    const char* name;
    bool remove;
    std::optional<int> position;  // the row removed, or where one is inserted
    std::vector<int> selection;
    int current;
    int hot;
  };
  // Start: rows r1 ... r6, selection {1, 3, 5} (added in that order),
  // current row 3, hot row 6.
  const Case cases[] = {
      {"remove above all", true, 2, {1, 2, 4}, 2, 5},
      {"remove the current row", true, 3, {1, 4}, 0, 5},
      {"remove the hot row", true, 6, {1, 3, 5}, 3, 0},
      {"remove a selected row", true, 5, {1, 3}, 3, 5},
      {"remove the first row", true, 1, {2, 4}, 2, 5},
      {"remove out of range", true, 7, {1, 3, 5}, 3, 6},
      {"insert at 2", false, 2, {1, 4, 6}, 4, 7},
      {"insert at the current row", false, 3, {1, 4, 6}, 4, 7},
      {"insert below the hot row", false, 7, {1, 3, 5}, 3, 6},
      {"append", false, std::nullopt, {1, 3, 5}, 3, 6},
      {"insert out of range", false, 9, {1, 3, 5}, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListModel model = makeModel(3, 6);
    model.setSingleSelection(false);
    model.setCurrentRow(3);
    for (int r : {1, 3, 5}) model.selectRow(r);
    model.pointerMove(6, 2);
    ASSERT_EQ(model.hotRow(), 6);
    ASSERT_EQ(model.rowState(6), kRowHot);

    if (c.remove)
      model.removeRow(*c.position);
    else
      model.insertRow(c.position, "new");

    EXPECT_EQ(model.selectedRows(), c.selection);
    EXPECT_EQ(model.currentRow(), c.current);
    EXPECT_EQ(model.hotRow(), c.hot);
    // The numbers still designate the rows they did.
    if (c.current) {
      EXPECT_EQ(model.cellText(c.current, 1), "r3");
    }
    if (c.hot) {
      EXPECT_EQ(model.cellText(c.hot, 1), "r6");
      EXPECT_EQ(model.rowState(c.hot), kRowHot);
    }
    std::vector<std::string> selectedTexts;
    for (int r : model.selectedRows()) selectedTexts.push_back(model.cellText(r, 1));
    for (const std::string& text : selectedTexts) EXPECT_NE(text, "new");
    EXPECT_EQ(std::set<int>(c.selection.begin(), c.selection.end()), selectedStates(model));
  }
}

// The countdown removes rows while the task menu is open: the row the menu
// was opened for must still be found by the current row, and a removed one
// must not hand its number to its successor.
TEST(ListModelRows, CurrentRowSurvivesRemovalsAbove) {
  UiListModel model = makeModel(6, 5);
  model.press(4, ListPress{.rightButton = true});
  ASSERT_EQ(model.currentRow(), 4);
  model.removeRow(1);
  model.removeRow(1);
  EXPECT_EQ(model.currentRow(), 2);
  EXPECT_EQ(model.cellText(model.currentRow(), 1), "r4");
  EXPECT_TRUE(model.isSelected(2));
  model.removeRow(2);
  EXPECT_EQ(model.currentRow(), 0);
  EXPECT_EQ(selectedStates(model), std::set<int>{});
  EXPECT_EQ(model.releaseClickRow(1), std::nullopt);
}

// A row's key finds it again after rows before it come and go, and finds
// nothing once it is removed; keys are not reused.
TEST(ListModelRows, KeysFollowTheirRows) {
  UiListModel model = makeModel(2, 5);
  const uint32_t key3 = model.rowKey(3);
  const uint32_t key5 = model.rowKey(5);
  EXPECT_NE(key3, 0u);
  EXPECT_NE(key3, key5);
  EXPECT_EQ(model.rowKey(0), 0u);
  EXPECT_EQ(model.rowKey(6), 0u);
  EXPECT_EQ(model.rowOfKey(0), 0);

  model.removeRow(1);
  model.insertRow(1, "new");
  model.insertRow(1, "newer");
  EXPECT_EQ(model.rowOfKey(key3), 4);
  EXPECT_EQ(model.rowOfKey(key3, 3), 4) << "a wrong hint";
  EXPECT_EQ(model.cellText(model.rowOfKey(key3), 1), "r3");
  model.removeRow(4);
  EXPECT_EQ(model.rowOfKey(key3), 0);
  EXPECT_EQ(model.rowOfKey(key5, 6), 5) << "a stale hint";
  for (int r = 1; r <= model.rowCount(); ++r) EXPECT_NE(model.rowKey(r), key3) << r;
}

TEST(ListModelRows, ClearRowsResets) {
  UiListModel model = makeModel(2, 5);
  model.setSingleSelection(false);
  model.press(2, {});
  model.press(4, ListPress{.ctrl = true});
  model.pointerMove(5, 2);
  ASSERT_EQ(model.selectedCount(), 2);
  model.clearRows();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.currentRow(), 0);
  EXPECT_EQ(model.hotRow(), 0);
  EXPECT_EQ(model.hotColumn(), 0);
  EXPECT_EQ(model.selectedCount(), 0);
  EXPECT_TRUE(model.selectedRows().empty());
  EXPECT_EQ(model.columnCount(), 2);
  // A fresh start: the first row is 1 again and nothing is selected.
  EXPECT_EQ(model.insertRow(std::nullopt, "again"), 1);
  EXPECT_FALSE(model.isSelected(1));
  EXPECT_EQ(model.rowState(1), kRowNormal);
}

// --- Lookup ------------------------------------------------------------------------------

TEST(ListModelFind, ByCellText) {
  ASSERT_EQ(GetACP(), 936u) << "the double-byte cases need the ANSI code page 936";
  UiListModel model = makeModel(4, 0);
  const char* rows[][4] = {
      {"notepad.exe", "", "123", "丄"},       // 丄 is 81 41: its trail byte is "A"
      {"calc.exe", "xABy", "12", "癮"},       // 癮 is B0 61
      {"", "任务", "7", "啊、"},              // B0 A1 A1 A2: A1 A1 (　) straddles
      {"NOTEPAD.EXE", "b", "\x80q", "x丄A"},  // 80 is a character of its own (€)
  };
  for (const auto& cells : rows) {
    const int r = model.insertRow(std::nullopt, cells[0]);
    for (int c = 2; c <= 4; ++c) model.setCellText(r, c, cells[c - 1]);
  }
  struct Case {
    const char* text;
    int start;
    bool exact;
    int column;
    int expected;
  };
  const Case cases[] = {
      // Exact: byte for byte, case counts.
      {"12", 1, true, 3, 2},  // not "123"
      {"notepad.exe", 1, true, 1, 1},
      {"notepad.exe", 2, true, 1, 0},
      {"任务", 1, true, 2, 3},
      {"", 1, true, 1, 3},  // the first empty cell of the column
      {"", 2, true, kAnyColumn, 3},
      {"", 1, true, kAnyColumn, 1},  // row 1's second cell is empty
      {"7", 1, true, kAnyColumn, 3},
      {"ab", 1, true, 2, 0},
      // Contains, ASCII letters without case.
      {"12", 1, false, 3, 1},
      {"ab", 1, false, 2, 2},  // xABy
      {"notepad", 2, false, 1, 4},
      {"EXE", 1, false, kAnyColumn, 1},
      {"", 1, false, 1, 1},  // the empty text is in every non-empty cell...
      {"", 3, false, 1, 4},  // ...and in no empty one
      {"", 1, false, 2, 2},  // row 1's cell is empty
      // Double-byte characters are compared whole.
      {"a", 1, false, 4, 4},  // not inside 丄 (81 41); the real A of row 4
      {"丄a", 1, false, 4, 4},
      {"丄", 1, false, 4, 1},
      {"癆", 1, false, kAnyColumn, 0},  // B0 41 folded would equal 癮's B0 61
      {"癮", 1, false, 4, 2},
      {"　", 1, false, 4, 0},  // A1 A1 across 啊 and 、
      {"务", 1, false, kAnyColumn, 3},
      {"q", 1, false, 3, 4},  // after 80, which is no lead byte in code page 936
      // Limits.
      {"r", 9, false, 1, 0},
      {"calc.exe", -3, true, 1, 2},  // a start below 1 counts as 1
      {"calc.exe", 0, true, 1, 2},
      {"", 1, true, 0, 0},  // neither a column nor "any column"
      {"", 1, true, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" from " + std::to_string(c.start) +
                 (c.exact ? " exact" : " contains") + " in " + std::to_string(c.column));
    EXPECT_EQ(model.findRow(c.text, c.start, c.exact, c.column), c.expected);
  }
}

TEST(ListModelFind, ByData) {
  UiListModel model = makeModel(1, 0);
  for (int data : {7, 0, 7, 9}) model.insertRow(std::nullopt, "x", std::nullopt, data);
  EXPECT_EQ(model.findRowByData(1, 7), 1);
  EXPECT_EQ(model.findRowByData(2, 7), 3);
  EXPECT_EQ(model.findRowByData(), 2);
  EXPECT_EQ(model.findRowByData(1, 5), 0);
  EXPECT_EQ(model.findRowByData(5, 9), 0);
}

// --- Current row and selection ---------------------------------------------------------------

TEST(ListModelSelection, SetCurrentRow) {
  struct Case {
    const char* name;
    bool multiple;
    int before;  // current row before (0: none)
    int row;
    int current;
    std::vector<int> redraw;
  };
  // Multiple-selection cases start with the selection {1, 3}.
  const Case cases[] = {
      {"first current row", false, 0, 2, 2, {2}},
      {"another row", false, 2, 4, 4, {2, 4}},
      {"the same row", false, 2, 2, 2, {2}},
      {"none", false, 2, 0, 0, {2}},
      {"beyond the last row acts as 0", false, 2, 6, 0, {2}},
      {"below 1 acts as 0", false, 0, -1, 0, {}},
      {"empties the selection", true, 0, 2, 2, {1, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListModel model = makeModel(2, 5);
    if (c.before) model.setCurrentRow(c.before);
    if (c.multiple) {
      model.setSingleSelection(false);
      model.selectRow(1);
      model.selectRow(3);
    }
    const toolkit::ListUpdate update = model.setCurrentRow(c.row);
    EXPECT_EQ(update.result, c.current);
    EXPECT_EQ(model.currentRow(), c.current);
    EXPECT_EQ(update.rows, c.redraw);
    EXPECT_EQ(model.selectedCount(), 0);
    EXPECT_EQ(selectedStates(model), c.current ? std::set<int>{c.current} : std::set<int>{});
  }
}

TEST(ListModelSelection, SelectAndDeselect) {
  UiListModel model = makeModel(2, 5);
  // Single selection: selectRow refuses and changes nothing.
  toolkit::ListUpdate update = model.selectRow(2);
  EXPECT_EQ(update.result, 0);
  EXPECT_TRUE(update.rows.empty());
  EXPECT_EQ(model.selectedCount(), 0);
  EXPECT_FALSE(model.isSelected(2));

  model.setSingleSelection(false);
  struct Step {
    bool select;
    int row;
    int result;
    std::vector<int> redraw;
    std::vector<int> selection;
  };
  const Step steps[] = {
      {true, 4, 1, {4}, {4}},   {true, 2, 1, {2}, {4, 2}},
      {true, 4, 1, {}, {4, 2}},  // already selected: no repeat, no redraw
      {true, 6, 0, {}, {4, 2}}, {true, 0, 0, {}, {4, 2}},
      {false, 4, 1, {4}, {2}},  {false, 4, 1, {4}, {2}},  // not selected: still redrawn
      {false, 6, 0, {}, {2}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE((s.select ? "select " : "deselect ") + std::to_string(s.row));
    update = s.select ? model.selectRow(s.row) : model.deselectRow(s.row);
    EXPECT_EQ(update.result, s.result);
    EXPECT_EQ(update.rows, s.redraw);
    EXPECT_EQ(model.selectedRows(), s.selection);
    EXPECT_EQ(model.selectedCount(), static_cast<int>(s.selection.size()));
    EXPECT_EQ(selectedStates(model), std::set<int>(s.selection.begin(), s.selection.end()));
  }
  EXPECT_EQ(model.findInSelection(2), 1);
  EXPECT_EQ(model.findInSelection(4), 0);
}

// --- Presses -------------------------------------------------------------------------------------

namespace {

struct PressStep {
  int row;
  ListPress how;
};

constexpr ListPress kLeft{};
constexpr ListPress kRight{.rightButton = true};
constexpr ListPress kCtrl{.ctrl = true};
constexpr ListPress kShift{.shift = true};
constexpr ListPress kCtrlShift{.ctrl = true, .shift = true};

}  // namespace

TEST(ListModelPress, MultipleSelection) {
  struct Case {
    const char* name;
    std::vector<PressStep> presses;  // the last one is checked
    std::vector<int> selection;
    int current;
    std::vector<int> redraw;  // of the last press; ignored when wholeList
    bool wholeList;
  };
  const Case cases[] = {
      {"plain press", {{2, kLeft}}, {2}, 2, {2}, false},
      {"plain press moves the selection", {{2, kLeft}, {4, kLeft}}, {4}, 4, {2, 4}, false},
      {"plain press on the current row", {{2, kLeft}, {2, kLeft}}, {2}, 2, {2}, false},
      {"ctrl adds", {{2, kLeft}, {4, kCtrl}}, {2, 4}, 4, {4}, false},
      {"ctrl removes", {{2, kLeft}, {4, kCtrl}, {2, kCtrl}}, {4}, 2, {2}, false},
      {"plain press after ctrl", {{2, kLeft}, {4, kCtrl}, {5, kLeft}}, {5}, 5, {2, 4, 5}, false},
      {"shift upwards from the anchor", {{5, kLeft}, {2, kShift}}, {5, 4, 3, 2}, 5, {}, true},
      {"shift downwards", {{2, kLeft}, {5, kShift}}, {2, 3, 4, 5}, 2, {}, true},
      {"shift keeps its anchor", {{5, kLeft}, {2, kShift}, {6, kShift}}, {5, 6}, 5, {}, true},
      {"shift on the anchor", {{3, kLeft}, {3, kShift}}, {3}, 3, {}, true},
      {"shift without a current row starts at row 1", {{3, kShift}}, {1, 2, 3}, 0, {}, true},
      {"ctrl wins over shift", {{2, kLeft}, {5, kCtrlShift}}, {2, 5}, 5, {5}, false},
      {"right press on a selected row keeps the selection",
       {{2, kLeft}, {4, kCtrl}, {2, kRight}},
       {2, 4},
       2,
       {},
       false},
      {"right press elsewhere selects that row",
       {{2, kLeft}, {4, kCtrl}, {5, kRight}},
       {5},
       5,
       {2, 4, 5},
       false},
      {"press on no row changes nothing", {{2, kLeft}, {7, kLeft}}, {2}, 2, {}, false},
      {"press on row 0 changes nothing", {{2, kLeft}, {0, kCtrl}}, {2}, 2, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListModel model = makeModel(2, 6);
    model.setSingleSelection(false);
    toolkit::ListUpdate update;
    for (const PressStep& p : c.presses) update = model.press(p.row, p.how);
    EXPECT_EQ(model.selectedRows(), c.selection);
    EXPECT_EQ(model.currentRow(), c.current);
    EXPECT_EQ(update.wholeList, c.wholeList);
    if (!c.wholeList) {
      EXPECT_EQ(update.rows, c.redraw);
    }
    EXPECT_EQ(selectedStates(model), std::set<int>(c.selection.begin(), c.selection.end()));
  }
}

TEST(ListModelPress, SingleSelection) {
  struct Case {
    const char* name;
    std::vector<PressStep> presses;
    int current;
    std::vector<int> redraw;
  };
  const Case cases[] = {
      {"press", {{2, kLeft}}, 2, {2}},
      {"another row", {{2, kLeft}, {4, kRight}}, 4, {2, 4}},
      {"keys do not matter", {{2, kLeft}, {4, kCtrl}, {5, kShift}}, 5, {4, 5}},
      {"the same row", {{2, kLeft}, {2, kLeft}}, 2, {2}},
      {"no row", {{2, kLeft}, {0, kLeft}}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListModel model = makeModel(2, 6);
    toolkit::ListUpdate update;
    for (const PressStep& p : c.presses) update = model.press(p.row, p.how);
    EXPECT_EQ(model.currentRow(), c.current);
    EXPECT_EQ(update.rows, c.redraw);
    EXPECT_EQ(selectedStates(model), std::set<int>{c.current});
    EXPECT_EQ(model.selectedCount(), 0);  // single selection never fills it
  }
}

// After rows above the pointer are removed, the hot row follows its record
// while the pointer rests over another one: a press there without a move
// first must still leave exactly one row selected, the pressed one.
TEST(ListModelPress, SingleSelectionPressAwayFromTheHotRow) {
  UiListModel model = makeModel(2, 5);
  model.pointerMove(3, 1);
  model.press(3, kLeft);
  model.removeRow(1);  // current and hot row are now 2, the pointer is over r4
  ASSERT_EQ(model.hotRow(), 2);
  const toolkit::ListUpdate update = model.press(3, kLeft);
  EXPECT_EQ(model.currentRow(), 3);
  EXPECT_EQ(model.cellText(3, 1), "r4");
  EXPECT_EQ(selectedStates(model), std::set<int>{3});
  EXPECT_EQ(update.rows, (std::vector<int>{2, 3}));
}

// --- Pointer, leave and release ------------------------------------------------------------------

TEST(ListModelPointer, HotRowAndTooltipFollowCells) {
  UiListModel model = makeModel(3, 4);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) model.setCellText(r, c, std::to_string(r) + "/" + std::to_string(c));
  struct Step {
    int row;
    int column;
    std::optional<std::string> tooltip;
    std::vector<int> redraw;
    int hot;
  };
  const Step steps[] = {
      {2, 1, "2/1", {2}, 2},    {2, 1, std::nullopt, {}, 2},  // same cell: nothing
      {2, 3, "2/3", {}, 2},                                   // another cell of the hot row
      {4, 3, "4/3", {2, 4}, 4}, {0, 1, "", {4}, 0},           // over no row: empty tooltip, hot row dropped
      {0, 1, "", {}, 0},                                      // every move over no row sets it again
      {9, 1, "", {}, 0},                                      // a row that no longer exists is no row
      {1, 2, "1/2", {1}, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.row) + "," + std::to_string(s.column));
    const toolkit::ListPointerUpdate update = model.pointerMove(s.row, s.column);
    EXPECT_EQ(update.tooltip, s.tooltip);
    EXPECT_EQ(update.rows, s.redraw);
    EXPECT_EQ(model.hotRow(), s.hot);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(model.rowState(r), r == s.hot ? kRowHot : kRowNormal) << r;
  }
  const toolkit::ListUpdate left = model.mouseLeave();
  EXPECT_EQ(left.rows, std::vector<int>{1});
  EXPECT_EQ(model.hotRow(), 0);
  EXPECT_EQ(model.rowState(1), kRowNormal);
  EXPECT_TRUE(model.mouseLeave().rows.empty());
}

TEST(ListModelPointer, SelectedHotRowStaysSelected) {
  UiListModel model = makeModel(2, 4);
  model.pointerMove(2, 1);
  model.press(2, kLeft);
  model.pointerMove(3, 1);
  EXPECT_EQ(model.rowState(2), kRowSelected);
  EXPECT_EQ(model.rowState(3), kRowHot);
  model.pointerMove(2, 2);
  EXPECT_EQ(model.rowState(2), kRowSelected);
  EXPECT_EQ(model.rowState(3), kRowNormal);
  // A selected hot row stays the hot row when the pointer leaves.
  EXPECT_TRUE(model.pointerMove(0, 1).rows.empty());
  EXPECT_EQ(model.hotRow(), 2);
  EXPECT_TRUE(model.mouseLeave().rows.empty());
  EXPECT_EQ(model.hotRow(), 2);
  EXPECT_EQ(model.rowState(2), kRowSelected);
}

TEST(ListModelPointer, HoverSelection) {
  UiListModel model = makeModel(2, 4);
  model.setHoverSelects(true);
  struct Step {
    int row;
    bool raisesPress;
    int current;
    std::vector<int> redraw;
  };
  const Step steps[] = {
      {1, true, 1, {1}},    {2, true, 2, {1, 2}},
      {2, false, 2, {}},  // within the row: no press routine, no redraw
      {0, false, 2, {}},  // off the rows: the current row stays
      {4, true, 4, {2, 4}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.row);
    EXPECT_EQ(model.moveRaisesPress(s.row), s.raisesPress);
    const toolkit::ListPointerUpdate update = model.pointerMove(s.row, 1);
    EXPECT_EQ(model.currentRow(), s.current);
    EXPECT_EQ(update.rows, s.redraw);
    EXPECT_EQ(model.hotRow(), 0);  // the hot row is not used in this mode
    EXPECT_EQ(selectedStates(model), std::set<int>{s.current});
    EXPECT_EQ(update.tooltip.has_value(), s.row == 0);
  }
}

TEST(ListModelPointer, ReleaseClicksTheCurrentRowOnly) {
  struct Case {
    int current;
    int released;
    std::optional<int> click;
  };
  const Case cases[] = {
      {2, 2, 2},
      {2, 3, std::nullopt},  // pressed on 2, released on 3
      {2, 0, std::nullopt},
      {0, 0, 0},  // no current row, released over no row: the routine gets 0
      {0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.released));
    UiListModel model = makeModel(1, 4);
    if (c.current) model.press(c.current, kLeft);
    EXPECT_EQ(model.releaseClickRow(c.released), c.click);
  }
}
