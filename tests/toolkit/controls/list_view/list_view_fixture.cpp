/*
 * Implements the fixture's helpers: it opens the hosted window with the pointer parked in a
 * corner, builds the task list's columns and rows, and turns row and column numbers into host
 * client points. It sends mouse messages straight to the host window, fakes held Shift and Ctrl in
 * the thread's keyboard state, and reads the host tooltip's text. cellPoint reads the layout on
 * every call, so a point must be taken after the last change to the list.
 */
#include "tests/toolkit/controls/list_view/list_view_fixture.h"

#include <commctrl.h>

#include "framework/events.h"

namespace listtest {

namespace {
const auto* const kEnvironment = testsupport::addGdiplusEnvironment();
}  // namespace

// Keys are cleared first so that a Shift or Ctrl held by a failing test does not leak into the
// next one.
void ListViewTest::TearDown() {
  releaseKeys();
  HostedWindowTest::TearDown();
}

void ListViewTest::openWindow(COLORREF skin, int backgroundAlpha) {
  osMajorVersion = readOsMajorVersion();
  if (backgroundAlpha == -1)
    open(skin, kWindowWidth, kWindowHeight);
  else
    open(skin, kWindowWidth, kWindowHeight, 0, 0, "", backgroundAlpha);
  SetCursorPos(20 + kWindowWidth - 5, 20 + kWindowHeight - 5);
  testsupport::pumpFor(30);
}

void ListViewTest::createTaskList(UiListView& list, int rows, const UiListViewOptions& options) {
  ASSERT_NE(list.create(parent(), kListLeft, kListTop, kListWidth, kListHeight, options), 0u);
  const char* titles[] = {"窗口句柄", "线程ID", "进程ID", "进程路径", "进程名", "状态"};
  for (size_t c = 0; c < kTaskColumns.size(); ++c)
    list.insertColumn(std::nullopt, titles[c], kTaskColumns[c]);
  fillRows(list, rows);
}

void ListViewTest::fillRows(UiListView& list, int rows) {
  // Starts after the existing rows, so a second call only appends, and a count at or below
  // rowCount adds nothing.
  for (int r = list.rowCount() + 1; r <= rows; ++r) {
    const std::string n = std::to_string(r);
    list.insertRow(std::nullopt, "r" + n);
    list.setCellText(r, 2, "a" + n, false);
    list.setCellText(r, 3, "b" + n, false);
  }
  settle();
}

// Two passes, so that anything posted while the first batch is dispatched is handled too.
void ListViewTest::settle() {
  fw::processEvents();
  fw::processEvents();
}

int ListViewTest::slotTop(const UiListView& list, int row) const {
  const UiListLayout layout = list.layout();
  return static_cast<int>(layout.contentRect().top + layout.rowRect(row).top);
}

int ListViewTest::columnLeft(const UiListView& list, int column) const {
  const UiListLayout layout = list.layout();
  // hOffset is zero or negative when scrolled, so it moves x left; e.g. unscrolled column 3 with
  // content left 2 gives 2 + 85 + 85 = 172.
  int x = static_cast<int>(layout.contentRect().left) + layout.hOffset();
  for (int c = 1; c < column; ++c) x += list.columnWidth(c);
  return x;
}

POINT ListViewTest::cellPoint(const UiListView& list, int row, int column) const {
  const UiRect& at = list.rect();
  // Adds the list's own left and top to turn element coordinates into host client coordinates.
  const int x = static_cast<int>(at.left) + columnLeft(list, column) + 10;
  const int y = static_cast<int>(at.top) + slotTop(list, row) + list.layout().rowHeight() / 2;
  return POINT{x, y};
}

void ListViewTest::send(UINT message, POINT at, WPARAM wParam) {
  SendMessageA(window, message, wParam, MAKELPARAM(at.x, at.y));
}

void ListViewTest::press(POINT at, bool right) {
  moveTo(at);
  // Moves first so that the hot row matches the point before the button goes down.
  send(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, at, right ? MK_RBUTTON : MK_LBUTTON);
}

void ListViewTest::release(POINT at, bool right) { send(right ? WM_RBUTTONUP : WM_LBUTTONUP, at); }

void ListViewTest::holdKeys(const std::vector<int>& keys) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  // The high bit is what GetKeyState reports as down.
  for (int key : keys) state[key] = 0x80;
  SetKeyboardState(state);
}

void ListViewTest::releaseKeys() {
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[VK_SHIFT] = state[VK_CONTROL] = 0;
  SetKeyboardState(state);
}

std::string ListViewTest::tooltip() const {
  HWND tip = host ? host->input().tooltipWindow() : nullptr;
  // Reads only the first tool's text, at most 255 characters.
  if (!tip || SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0) == 0) return std::string();
  char text[256] = {};
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.lpszText = text;
  SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info));
  return std::string(text);
}

Colour ListViewTest::background() { return fromArgb(colourToArgb(RGB(255, 255, 255), 210)); }

Colour ListViewTest::filled(Argb fill) { return over(background(), fromArgb(fill)); }

}  // namespace listtest
