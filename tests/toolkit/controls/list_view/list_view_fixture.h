#pragma once
// A hosted window holding one list view laid out like the program's task
// list (443 x 184 with six columns), with helpers to reach its cells in
// host client and element coordinates, real mouse messages, held keys,
// the host's tooltip and the colours a row is expected to show.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "toolkit/controls/list_view.h"

namespace listtest {

using namespace toolkit;
using namespace uitest;

inline constexpr COLORREF kSkin = RGB(40, 120, 200);
// The task list's place in the program's main window.
inline constexpr int kListLeft = 16;
inline constexpr int kListTop = 46;
inline constexpr int kListWidth = 443;
inline constexpr int kListHeight = 184;
inline constexpr int kWindowWidth = 480;
inline constexpr int kWindowHeight = 250;
// The program's columns.
inline const std::vector<int> kTaskColumns = {85, 85, 85, 165, 110, 175};

// Options with some members set: options([](UiListViewOptions& o) { ... }).
template <typename Set>
UiListViewOptions options(Set set) {
  UiListViewOptions o;
  set(o);
  return o;
}

class ListViewTest : public HostedWindowTest {
 protected:
  void TearDown() override;

  // Opens the window and rests the real pointer on an empty corner of it,
  // so that the system reports no leave of the window during a test.  A
  // background alpha other than -1 makes the window layered, with its
  // animations off (its pushes can then be counted).
  void openWindow(COLORREF skin = kSkin, int backgroundAlpha = -1);
  // Creates `list` at the task list's place with the program's columns and
  // `rows` rows whose cell 1 is "r<n>" (cells 2 and 3 "a<n>", "b<n>"), and
  // dispatches what that posted.
  void createTaskList(UiListView& list, int rows, const UiListViewOptions& options = {});
  // Appends rows "r<n>" up to `rows` rows in all.
  void fillRows(UiListView& list, int rows);

  // Dispatches everything posted so far (notifications, repaints).
  void settle();

  // Host client coordinates of a point inside a cell (10 pixels right of
  // the cell's left edge, at the row's middle), for the list as laid out now.
  POINT cellPoint(const UiListView& list, int row, int column) const;
  // Element coordinates of the top of a row slot and of a column's left
  // edge, for the list as laid out now.
  int slotTop(const UiListView& list, int row) const;
  int columnLeft(const UiListView& list, int column) const;

  void send(UINT message, POINT at, WPARAM wParam = 0);
  void moveTo(POINT at) { send(WM_MOUSEMOVE, at); }
  // Press and release of the left or the right button.
  void press(POINT at, bool right = false);
  void release(POINT at, bool right = false);
  void clickAt(POINT at, bool right = false) {
    press(at, right);
    release(at, right);
  }
  // Holds the keys (VK_SHIFT, VK_CONTROL) as GetKeyState reads them, until
  // released or the test ends.
  void holdKeys(const std::vector<int>& keys);
  void releaseKeys();

  // The text of the host's tooltip; "" when it has none.
  std::string tooltip() const;

  // The straight colour of a row's fill over the list's background, and of
  // the background alone.
  static Colour background();
  static Colour filled(Argb fill);
};

}  // namespace listtest
