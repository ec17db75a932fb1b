// Minimising to the tray and coming back, on the real main window: the
// window's state and the tray icon as the shell knows it.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <string>

#include "app/hot_keys.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/tray.h"
#include "framework/tray.h"
#include "support/main_window_fixture.h"
#include "support/window_search.h"
#include "toolkit/controls/popup_menu.h"

namespace {

using apptest::MainWindowTest;
using apptest::shellHasTrayIcon;

class Tray : public MainWindowTest {
 protected:
  // The shell's callback for a mouse message on our icon.
  void trayMouse(UINT mouseMessage) {
    SendMessageA(window, fw::kTrayCallbackMessage, fw::kTrayIconId, mouseMessage);
  }

  void minimise() {
    ShowWindow(window, SW_MINIMIZE);
    testsupport::pumpFor(30);
  }
};

TEST_F(Tray, MinimisingWithoutTheOptionLeavesTheWindowOnTheTaskbar) {
  ASSERT_NE(start(), nullptr);
  ASSERT_EQ(app::program().minimiseToTrayBox().checked(), 0);
  minimise();
  EXPECT_TRUE(IsIconic(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(fw::hasTrayIcon(window));
  EXPECT_FALSE(shellHasTrayIcon(window));
}

TEST_F(Tray, MinimisingWithTheOptionHidesToTheTrayAndADoubleClickRestores) {
  ASSERT_NE(start(), nullptr);
  click(app::program().minimiseToTrayBox());
  ASSERT_EQ(app::program().minimiseToTrayBox().checked(), 1);
  // Moving a normal window does nothing.
  SetWindowPos(window, nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  testsupport::pumpFor(30);
  EXPECT_FALSE(fw::hasTrayIcon(window));

  minimise();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(fw::hasTrayIcon(window));
  EXPECT_TRUE(shellHasTrayIcon(window));

  // A single click and a bare press do nothing.
  trayMouse(WM_LBUTTONDOWN);
  trayMouse(WM_LBUTTONUP);
  testsupport::pumpFor(30);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(shellHasTrayIcon(window));

  trayMouse(WM_LBUTTONDBLCLK);
  testsupport::pumpFor(30);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsIconic(window)) << "back in its normal size";
  EXPECT_FALSE(fw::hasTrayIcon(window));
  EXPECT_FALSE(shellHasTrayIcon(window));
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 472);
  EXPECT_EQ(r.bottom - r.top, 402);

  // Again, through the tray menu's "打开主界面".
  minimise();
  ASSERT_TRUE(shellHasTrayIcon(window));
  app::restoreFromTray();
  testsupport::pumpFor(30);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsIconic(window));
  EXPECT_FALSE(shellHasTrayIcon(window));
}

// The session ends (a power-off): the process will be ended without a
// normal end, so the icon goes at once.
TEST_F(Tray, TheEndOfTheSessionTakesTheIconAway) {
  ASSERT_NE(start(), nullptr);
  click(app::program().minimiseToTrayBox());
  minimise();
  ASSERT_TRUE(shellHasTrayIcon(window));
  SendMessageA(window, WM_ENDSESSION, FALSE, 0);
  EXPECT_TRUE(shellHasTrayIcon(window)) << "a session end that was called off keeps it";
  SendMessageA(window, WM_ENDSESSION, TRUE, 0);
  EXPECT_FALSE(shellHasTrayIcon(window));
  EXPECT_FALSE(fw::hasTrayIcon(window));
}

// The session ends while no hot key could be registered (another program
// holds both): the icon goes all the same.
TEST_F(Tray, TheEndOfTheSessionTakesTheIconAwayWithoutHotKeys) {
  struct HeldKeys {
    bool k = RegisterHotKey(nullptr, 0x7101, MOD_CONTROL, app::kToggleVisibleKey) != FALSE;
    bool l = RegisterHotKey(nullptr, 0x7102, MOD_CONTROL, app::kToggleLockKey) != FALSE;
    ~HeldKeys() {
      if (k) UnregisterHotKey(nullptr, 0x7101);
      if (l) UnregisterHotKey(nullptr, 0x7102);
    }
  } held;
  ASSERT_TRUE(held.k && held.l);
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(app::hotKeyRecords().empty()) << "the program got a key after all";
  click(app::program().minimiseToTrayBox());
  minimise();
  ASSERT_TRUE(shellHasTrayIcon(window));
  SendMessageA(window, WM_ENDSESSION, TRUE, 0);
  EXPECT_FALSE(shellHasTrayIcon(window));
  EXPECT_FALSE(fw::hasTrayIcon(window));
}

// The shell refuses the icon: the window is not hidden without a way back,
// it stays minimised on the taskbar.
TEST_F(Tray, MinimisingWhenTheShellRefusesTheIconLeavesTheWindowOnTheTaskbar) {
  ASSERT_NE(start(), nullptr);
  click(app::program().minimiseToTrayBox());
  // The shell already knows an icon of this window and id, given to it
  // behind the program's back: it refuses to add another.
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = fw::kTrayIconId;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
  minimise();
  const bool refused = !fw::hasTrayIcon(window);
  Shell_NotifyIconA(NIM_DELETE, &data);
  ASSERT_TRUE(refused) << "the shell took the same icon twice";
  EXPECT_TRUE(IsIconic(window));
  EXPECT_TRUE(IsWindowVisible(window));
}

// A restarted shell has forgotten every icon and says so to every top-level
// window: a window hidden to the tray gets its icon back, a shown one none.
TEST_F(Tray, AShellRestartGivesAHiddenWindowItsIconBack) {
  ASSERT_NE(start(), nullptr);
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  ASSERT_NE(taskbarCreated, 0u);
  SendMessageA(window, taskbarCreated, 0, 0);
  EXPECT_FALSE(shellHasTrayIcon(window)) << "a shown window has no icon";

  click(app::program().minimiseToTrayBox());
  minimise();
  ASSERT_TRUE(shellHasTrayIcon(window));
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = fw::kTrayIconId;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));  // the shell forgets it
  ASSERT_FALSE(shellHasTrayIcon(window));
  SendMessageA(window, taskbarCreated, 0, 0);
  EXPECT_TRUE(shellHasTrayIcon(window));
  EXPECT_FALSE(IsWindowVisible(window));

  // The icon brings the window back as before.
  trayMouse(WM_LBUTTONDBLCLK);
  testsupport::pumpFor(30);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(shellHasTrayIcon(window));
}

// The shown menu windows of this thread's popup menus.
std::vector<HWND> shownMenus() { return testsupport::threadWindows({.title = toolkit::kMenuWindowTitle}); }

int menusSeen = 0;
VOID CALLBACK closeShownMenu(HWND, UINT, UINT_PTR id, DWORD) {
  const std::vector<HWND> menus = shownMenus();
  if (menus.empty()) return;
  KillTimer(nullptr, id);
  menusSeen = static_cast<int>(menus.size());
  PostMessageA(menus.front(), WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(Tray, ARightClickOpensTheTrayMenuAtTheCursor) {
  ASSERT_NE(start(), nullptr);
  if (app::program().trayMenu().items().empty()) app::program().trayMenu().addItem("打开主界面");
  click(app::program().minimiseToTrayBox());
  minimise();
  ASSERT_TRUE(shellHasTrayIcon(window));
  menusSeen = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, closeShownMenu);
  trayMouse(WM_RBUTTONUP);  // returns when the menu has closed
  KillTimer(nullptr, timer);
  EXPECT_EQ(menusSeen, 1);
  EXPECT_TRUE(shellHasTrayIcon(window)) << "the menu alone changes nothing";
  EXPECT_FALSE(IsWindowVisible(window));
}

}  // namespace
