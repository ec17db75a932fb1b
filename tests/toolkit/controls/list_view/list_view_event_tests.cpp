// UiListView's events in a real host driven by real mouse messages: the
// press routine first, then the click or right-click on a release over the
// same row; Shift and Ctrl multiple selection; hover selection; tooltips of
// the cell under the pointer; routines that change the list under the
// press; the notifications the row operations send and post.
#include <set>
#include <string>
#include <vector>

#include "tests/toolkit/controls/list_view/list_view_fixture.h"

using namespace listtest;

namespace {

// Every routine call, as "press 2", "click 2", "right 0".
struct Recorder {
  std::vector<std::string> calls;
  std::vector<int> currentAtPress;  // the list's current row when the press routine ran

  void attach(UiListView& list) {
    list.setOnPress([this, &list](UiHandle handle, int row) {
      EXPECT_EQ(handle, list.handle());
      calls.push_back("press " + std::to_string(row));
      currentAtPress.push_back(list.currentRow());
    });
    list.setOnClick([this](UiHandle, int row) { calls.push_back("click " + std::to_string(row)); });
    list.setOnRightClick([this](UiHandle, int row) { calls.push_back("right " + std::to_string(row)); });
  }
};

std::string joined(const std::vector<std::string>& calls) {
  std::string s;
  for (const std::string& c : calls) s += (s.empty() ? "" : ", ") + c;
  return s;
}

std::set<int> selectedStates(const UiListView& list) {
  std::set<int> rows;
  for (int r = 1; r <= list.rowCount(); ++r)
    if (list.isSelected(r)) rows.insert(r);
  return rows;
}

}  // namespace

// --- Press, click and right-click -----------------------------------------------------------

TEST_F(ListViewTest, PressRoutineFirstThenClickOnReleaseOverTheSameRow) {
  struct Case {
    const char* name;
    int pressRow;  // 0: over the header
    int releaseRow;
    bool right;
    std::string calls;
    int current;
  };
  const Case cases[] = {
      {"left on one row", 2, 2, false, "press 2, click 2", 2},
      {"right on one row", 3, 3, true, "press 3, right 3", 3},
      {"left, released on another row", 2, 3, false, "press 2", 2},
      {"right, released on another row", 4, 2, true, "press 4", 4},
      {"left, released over the header", 2, 0, false, "press 2", 2},
      // No current row and a release over no row: the routine gets row 0.
      {"right over the header alone", 0, 0, true, "right 0", 0},
      {"left over the header alone", 0, 0, false, "click 0", 0},
  };
  openWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListView list;
    createTaskList(list, 5);
    Recorder recorder;
    recorder.attach(list);
    auto at = [&](int row) {
      if (row != 0) return cellPoint(list, row, 1);
      return POINT{kListLeft + 30, kListTop + 8};  // the header
    };
    press(at(c.pressRow), c.right);
    release(at(c.releaseRow), c.right);
    EXPECT_EQ(joined(recorder.calls), c.calls);
    EXPECT_EQ(list.currentRow(), c.current);
    // The press routine runs before the row becomes current.
    for (int seen : recorder.currentAtPress) EXPECT_EQ(seen, 0);
    EXPECT_EQ(selectedStates(list), c.current ? std::set<int>{c.current} : std::set<int>{});
    list.destroy();
  }
}

// A left press the host ends without a release (another window took the
// capture) raises no click, even with the pointer resting on the row.
TEST_F(ListViewTest, PressEndedByTheHostClicksNothing) {
  openWindow();
  UiListView list;
  createTaskList(list, 5);
  Recorder recorder;
  recorder.attach(list);
  const POINT row2 = cellPoint(list, 2, 1);
  press(row2);
  POINT screen = row2;
  ClientToScreen(window, &screen);
  SetCursorPos(screen.x, screen.y);
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SendMessageA(window, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(other));
  DestroyWindow(other);
  SetCursorPos(20 + kWindowWidth - 5, 20 + kWindowHeight - 5);
  EXPECT_EQ(joined(recorder.calls), "press 2");
  EXPECT_EQ(list.currentRow(), 2);
}

// --- Multiple selection ----------------------------------------------------------------------

TEST_F(ListViewTest, ShiftAndCtrlBuildTheSelectionInOrder) {
  openWindow();
  UiListView list;
  createTaskList(list, 7, options([](UiListViewOptions& o) { o.singleSelection = 0; }));
  struct Step {
    const char* what;
    int row;
    std::vector<int> keys;
    bool right;
    std::vector<int> selection;  // in the order added
    int current;
  };
  const Step steps[] = {
      {"plain press", 5, {}, false, {5}, 5},
      {"shift towards the top", 2, {VK_SHIFT}, false, {5, 4, 3, 2}, 5},  // the anchor stays current
      {"shift towards the bottom", 7, {VK_SHIFT}, false, {5, 6, 7}, 5},
      {"ctrl adds", 2, {VK_CONTROL}, false, {5, 6, 7, 2}, 2},
      {"ctrl takes away", 6, {VK_CONTROL}, false, {5, 7, 2}, 6},
      {"ctrl and shift: ctrl wins", 3, {VK_CONTROL, VK_SHIFT}, false, {5, 7, 2, 3}, 3},
      {"right press on a selected row keeps the selection", 7, {}, true, {5, 7, 2, 3}, 7},
      {"right press elsewhere selects that row alone", 1, {}, true, {1}, 1},
      {"plain press", 4, {}, false, {4}, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    holdKeys(s.keys);
    clickAt(cellPoint(list, s.row, 2), s.right);
    releaseKeys();
    EXPECT_EQ(list.selectedRows(), s.selection);
    EXPECT_EQ(list.currentRow(), s.current);
    EXPECT_EQ(selectedStates(list), std::set<int>(s.selection.begin(), s.selection.end()));
    EXPECT_EQ(list.selectedCount(), static_cast<int>(s.selection.size()));
  }
}

TEST_F(ListViewTest, SingleSelectionNeverFillsTheSelection) {
  openWindow();
  UiListView list;
  createTaskList(list, 5);
  holdKeys({VK_SHIFT});
  clickAt(cellPoint(list, 2, 1));
  clickAt(cellPoint(list, 4, 1));
  releaseKeys();
  EXPECT_EQ(list.selectedCount(), 0);
  EXPECT_FALSE(list.selectRow(3));
  EXPECT_EQ(list.currentRow(), 4);
  EXPECT_EQ(selectedStates(list), std::set<int>{4});
}

// --- Hover selection and tooltips ----------------------------------------------------------------

TEST_F(ListViewTest, HoverSelectionFollowsThePointer) {
  openWindow();
  UiListView list;
  createTaskList(list, 5);
  list.hoverSelects(true);
  Recorder recorder;
  recorder.attach(list);
  struct Step {
    int row;
    int column;
    std::string calls;  // all calls so far
    int current;
  };
  const Step steps[] = {
      {1, 1, "press 1", 1},
      {2, 1, "press 1, press 2", 2},
      {2, 3, "press 1, press 2", 2},  // within the row: nothing
      {4, 2, "press 1, press 2, press 4", 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.row);
    moveTo(cellPoint(list, s.row, s.column));
    EXPECT_EQ(joined(recorder.calls), s.calls);
    EXPECT_EQ(list.currentRow(), s.current);
    EXPECT_EQ(selectedStates(list), std::set<int>{s.current});
    EXPECT_EQ(list.hotRow(), 0);
  }
  // A release over the current row picks it.
  clickAt(cellPoint(list, 4, 2));
  EXPECT_EQ(recorder.calls.back(), "click 4");
}

TEST_F(ListViewTest, TooltipFollowsTheCellUnderThePointer) {
  openWindow();
  UiListView list;
  createTaskList(list, 4);
  struct Step {
    int row;  // 0: below the last row
    int column;
    std::string tooltip;
    int hot;
  };
  const Step steps[] = {
      {2, 1, "r2", 2}, {2, 2, "a2", 2}, {2, 3, "b2", 2}, {3, 3, "b3", 3}, {0, 1, "", 0}, {1, 2, "a1", 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.row) + "/" + std::to_string(s.column));
    POINT at = s.row ? cellPoint(list, s.row, s.column) : cellPoint(list, 6, s.column);
    moveTo(at);
    EXPECT_EQ(tooltip(), s.tooltip);
    EXPECT_EQ(list.hotRow(), s.hot);
    EXPECT_EQ(list.hotColumn(), s.hot ? s.column : 0);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(list.rowState(r), r == s.hot ? kRowHot : kRowNormal) << r;
  }
}

// --- Routines that change the list ----------------------------------------------------------------

// The countdown may remove rows while a routine runs (it dispatches the
// messages that a menu's loop or the routine itself lets through): after
// the routine the list finds the pressed row again by its identity.
TEST_F(ListViewTest, RoutinesThatRemoveRowsLeaveTheRightRowSelected) {
  struct Case {
    const char* name;
    bool hover;
    int pressRow;
    int removeRow;  // removed by the press routine
    int current;    // afterwards
    std::string currentText;
  };
  const Case cases[] = {
      {"a row above the pressed one", false, 3, 1, 2, "r3"},   {"a row below", false, 3, 5, 3, "r3"},
      {"the pressed row itself", false, 3, 3, 0, ""},          {"hover: a row above", true, 3, 1, 2, "r3"},
      {"hover: the row under the pointer", true, 3, 3, 0, ""},
  };
  openWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiListView list;
    createTaskList(list, 5);
    list.hoverSelects(c.hover);
    int removed = 0;
    list.setOnPress([&](UiHandle, int) {
      if (!removed) removed = list.removeRow(c.removeRow) ? 1 : -1;
    });
    const POINT at = cellPoint(list, c.pressRow, 1);
    if (c.hover)
      moveTo(at);
    else
      press(at);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(list.currentRow(), c.current);
    EXPECT_EQ(list.cellText(list.currentRow(), 1), c.currentText);
    EXPECT_EQ(selectedStates(list), c.current ? std::set<int>{c.current} : std::set<int>{});
    if (!c.hover) release(at);
    list.destroy();
  }
}

// A right-click routine that runs a loop of its own (the task menu) while
// the current row is removed: the list's current row becomes 0, not a
// number that now designates another task.
TEST_F(ListViewTest, CurrentRowRemovedDuringTheRightClickRoutine) {
  openWindow();
  UiListView list;
  createTaskList(list, 5);
  int currentAfter = -1;
  list.setOnRightClick([&](UiHandle, int row) {
    EXPECT_EQ(row, 2);
    list.removeRow(1);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.cellText(list.currentRow(), 1), "r2");
    list.removeRow(1);
    currentAfter = list.currentRow();
  });
  clickAt(cellPoint(list, 2, 1), true);
  EXPECT_EQ(currentAfter, 0);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(list.cellText(list.currentRow(), 1), "");
  EXPECT_TRUE(selectedStates(list).empty());
}

// --- Notifications ---------------------------------------------------------------------------------------

// What reaches the list's handlers, in order: insertRow posts, removeRow and
// setCellText send (handled before they return).
TEST_F(ListViewTest, RowOperationsSendOrPostTheirNotifications) {
  openWindow();
  UiListView list;
  createTaskList(list, 3);
  std::vector<std::string> seen;
  list.bindEvent(UIM_CONTENTCHANGED, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM detail) {
    seen.push_back("content " + std::to_string(detail));
  });
  list.bindEvent(UIM_ROWCHANGED, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM row) {
    seen.push_back("row " + std::to_string(row));
  });

  list.insertRow(std::nullopt, "r4");
  EXPECT_TRUE(seen.empty()) << "posted";
  settle();
  EXPECT_EQ(joined(seen), "content 2, content 3");
  seen.clear();

  list.insertRow(std::nullopt, "r5", std::nullopt, 0, 0, false);
  settle();
  EXPECT_EQ(joined(seen), "content 2") << "no redraw asked for";
  seen.clear();

  list.setCellText(2, 4, "x");
  list.setCellText(2, 5, "y", false);
  list.setCellText(9, 1, "nowhere");
  EXPECT_EQ(joined(seen), "row 2");
  seen.clear();

  list.removeRow(2);
  EXPECT_EQ(joined(seen), "content 2") << "sent";
  seen.clear();

  list.setColumnTitle(2, "t");
  list.setColumnTitle(9, "t");
  EXPECT_EQ(joined(seen), "content 1");
  seen.clear();

  list.currentRow(3);
  EXPECT_EQ(joined(seen), "row 3");
  EXPECT_EQ(list.insertRow(9, "far"), 0);
  EXPECT_EQ(list.rowCount(), 4);
  settle();
}
