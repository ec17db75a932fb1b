// The global hot keys on the real main window (WM_HOTKEY as the system
// posts it, and real key presses), the window lock, and the registration
// rules of registerGlobalHotKey on windows of the test's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/hot_keys.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/tray.h"
#include "app/window_records.h"
#include "framework/files.h"
#include "framework/tray.h"
#include "support/main_window_fixture.h"

namespace {

using apptest::MainWindowTest;
using apptest::shellHasTrayIcon;

class HotKeys : public MainWindowTest {
 protected:
  // WM_HOTKEY for `id` posted as the system posts it; true once the key
  // has had its `effect`.
  [[nodiscard]] bool hotKey(int id, const std::function<bool()>& effect) {
    PostMessageA(window, WM_HOTKEY, static_cast<WPARAM>(id), 0);
    return testsupport::pumpUntil(effect, 10000);
  }

  // A real left click at the middle of an element: the pointer moved there,
  // the button pressed and released as system input.  False when the
  // system did not take the move, the press or the release.
  [[nodiscard]] bool mouseClick(const toolkit::UiElement& element) {
    RECT r{};
    GetWindowRect(window, &r);
    const toolkit::UiRect& b = element.rect();
    const POINT at{r.left + static_cast<int>(b.left + b.width / 2),
                   r.top + static_cast<int>(b.top + b.height / 2)};
    SetCursorPos(at.x, at.y);
    if (!testsupport::pumpUntil(
            [&] {
              POINT now{};
              return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
            },
            10000))
      return false;
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    const auto buttonDown = [] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; };
    SendInput(1, &input[0], sizeof(INPUT));
    if (!testsupport::pumpUntil(buttonDown, 10000)) return false;
    SendInput(1, &input[1], sizeof(INPUT));
    return testsupport::pumpUntil([&] { return !buttonDown(); }, 10000);
  }
};

TEST_F(HotKeys, TheStartUpRegistersCtrlKAndCtrlLOnTheMainWindow) {
  ASSERT_NE(start(), nullptr);
  ASSERT_EQ(app::hotKeyRecords().size(), 2u);
  EXPECT_EQ(app::hotKeyRecords()[0].window, window);
  EXPECT_EQ(app::hotKeyRecords()[0].id, 1);
  EXPECT_EQ(app::hotKeyRecords()[1].id, 2);
  EXPECT_EQ(app::findHotKeyRecord(2), 2);
  EXPECT_EQ(app::findHotKeyRecord(3), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)), &app::hotKeyWindowProc);
  EXPECT_NE(app::previousWindowProc(), nullptr);
  // The system holds the keys for the window: a second claim fails.
  EXPECT_FALSE(RegisterHotKey(nullptr, 0x7001, MOD_CONTROL, 'K'));
  EXPECT_FALSE(RegisterHotKey(nullptr, 0x7002, MOD_CONTROL, 'L'));
}

TEST_F(HotKeys, CtrlKHidesAndShowsAndTakesTheTrayIconAway) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(hotKey(app::kHotKeyToggleVisible, [&] { return !IsWindowVisible(window); }));
  EXPECT_FALSE(shellHasTrayIcon(window)) << "hidden by the key: no tray icon";
  ASSERT_TRUE(hotKey(app::kHotKeyToggleVisible, [&] { return IsWindowVisible(window) != FALSE; }));
  EXPECT_FALSE(IsIconic(window));

  // Hidden to the tray: the key brings the window back, still minimised,
  // and the icon goes.
  click(app::program().minimiseToTrayBox());
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(
      testsupport::pumpUntil([&] { return !IsWindowVisible(window) && shellHasTrayIcon(window); }, 10000))
      << "minimised, the window goes to the tray: hidden, its icon shown";
  ASSERT_TRUE(hotKey(app::kHotKeyToggleVisible,
                     [&] { return IsWindowVisible(window) && !shellHasTrayIcon(window); }))
      << "the key brings the window back and takes the icon away";
  EXPECT_TRUE(IsIconic(window));
  EXPECT_FALSE(fw::hasTrayIcon(window));
}

TEST_F(HotKeys, CtrlLLocksTheWindowWithTheNoticeAndUnlocksIt) {
  ASSERT_NE(start(), nullptr);
  toolkit::UiLabel& notice = app::program().lockNotice();
  ASSERT_EQ(notice.visible(), 0);
  ASSERT_TRUE(hotKey(app::kHotKeyToggleLock, [&] { return !IsWindowEnabled(window); }));
  EXPECT_EQ(notice.visible(), 1);
  EXPECT_TRUE(notice.visible());

  // A real click on an option box reaches nothing: no tick, nothing written.
  // The system has queued the click when mouseClick returns; a tick would
  // come with its dispatch, well within this time.
  ASSERT_TRUE(mouseClick(app::program().closeWhenDoneBox()));
  testsupport::pumpFor(100);
  EXPECT_EQ(app::program().closeWhenDoneBox().checked(), 0);
  EXPECT_FALSE(fw::fileExists(ini()));

  ASSERT_TRUE(hotKey(app::kHotKeyToggleLock, [&] { return IsWindowEnabled(window) != FALSE; }));
  EXPECT_EQ(notice.visible(), 0);
  ASSERT_TRUE(mouseClick(app::program().closeWhenDoneBox()));
  EXPECT_TRUE(testsupport::pumpUntil([] { return app::program().closeWhenDoneBox().checked() == 1; }, 10000))
      << "the window takes clicks again";
  EXPECT_EQ(iniValue("关闭程序设置", "任务全部完成后关闭程序"), "真");
}

TEST_F(HotKeys, RealKeyPressesReachTheHandlers) {
  ASSERT_NE(start(), nullptr);
  // Keys go to the foreground window's thread, and reach Wine only while
  // the pointer is over one of its windows.
  RECT r{};
  GetWindowRect(window, &r);
  const POINT over{r.left + 200, r.top + 200};
  SetCursorPos(over.x, over.y);
  SetForegroundWindow(window);
  ASSERT_TRUE(testsupport::pumpUntil(
      [&] {
        POINT now{};
        return GetCursorPos(&now) && now.x == over.x && now.y == over.y && GetForegroundWindow() == window &&
               GetFocus() == window;
      },
      10000))
      << "the window never had the keyboard with the pointer over it";
  auto press = [](WORD key) {
    INPUT in[4] = {};
    for (INPUT& i : in) i.type = INPUT_KEYBOARD;
    in[0].ki.wVk = VK_CONTROL;
    in[1].ki.wVk = key;
    in[2].ki.wVk = key;
    in[2].ki.dwFlags = KEYEVENTF_KEYUP;
    in[3].ki.wVk = VK_CONTROL;
    in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
  };
  press('L');
  EXPECT_TRUE(testsupport::pumpUntil([&] { return !IsWindowEnabled(window); }, 10000));
  press('L');
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsWindowEnabled(window) != FALSE; }, 10000));
  press('K');
  EXPECT_TRUE(testsupport::pumpUntil([&] { return !IsWindowVisible(window); }, 10000));
  press('K');
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsWindowVisible(window) != FALSE; }, 10000));
}

// --- Registration rules, on plain windows of the test -------------------------------

LRESULT CALLBACK spyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_HOTKEY) {
    auto* seen = reinterpret_cast<std::vector<WPARAM>*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (seen) seen->push_back(wp);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    app::resetHotKeys();
    testsupport::registerWindowClass("TallowickHotKeySpy", &spyProc);
    for (HWND& w : windows) {
      w = CreateWindowExA(0, "TallowickHotKeySpy", "spy", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
      ASSERT_NE(w, nullptr);
    }
    SetWindowLongPtrA(windows[0], GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&passedOn));
  }
  void TearDown() override {
    for (HWND w : windows) DestroyWindow(w);
    app::resetHotKeys();
  }
  HWND windows[2] = {};
  std::vector<WPARAM> passedOn;  // WM_HOTKEY that reached the window's own procedure
};

TEST_F(Registration, AKeyHeldElsewhereFailsAndTheNextOneInstallsTheRouting) {
  // Another window holds Ctrl+Alt+F9.
  ASSERT_TRUE(RegisterHotKey(windows[1], 0x55, MOD_CONTROL | MOD_ALT, VK_F9));
  int calls = 0;
  EXPECT_FALSE(app::registerGlobalHotKey(windows[0], MOD_CONTROL | MOD_ALT, VK_F9, [&] { ++calls; }, 1));
  EXPECT_TRUE(app::hotKeyRecords().empty());
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(windows[0], GWLP_WNDPROC)), &spyProc);
  EXPECT_FALSE(app::registerGlobalHotKey(windows[0], MOD_CONTROL | MOD_ALT, VK_F10, [&] { ++calls; }, 0))
      << "id 0 is refused";
  EXPECT_TRUE(app::hotKeyRecords().empty());

  ASSERT_TRUE(app::registerGlobalHotKey(windows[0], MOD_CONTROL | MOD_ALT, VK_F10, [&] { calls += 10; }, 2));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(windows[0], GWLP_WNDPROC)), &app::hotKeyWindowProc);
  EXPECT_EQ(app::previousWindowProc(), &spyProc);

  SendMessageA(windows[0], WM_HOTKEY, 2, 0);
  EXPECT_EQ(calls, 10);
  // An id without a record goes on to the window's own procedure.
  SendMessageA(windows[0], WM_HOTKEY, 1, 0);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(passedOn, std::vector<WPARAM>{1});
  UnregisterHotKey(windows[1], 0x55);
  UnregisterHotKey(windows[0], 2);
}

TEST_F(Registration, TheSameIdAgainReplacesTheSystemKeyAndTheFirstRecordRuns) {
  std::vector<int> calls;
  ASSERT_TRUE(app::registerGlobalHotKey(windows[0], MOD_CONTROL | MOD_ALT, VK_F11, [&] { calls.push_back(1); }, 3));
  ASSERT_TRUE(app::registerGlobalHotKey(windows[0], MOD_CONTROL | MOD_ALT, VK_F12, [&] { calls.push_back(2); }, 3));
  // The first key went back to the system.
  EXPECT_TRUE(RegisterHotKey(windows[1], 0x56, MOD_CONTROL | MOD_ALT, VK_F11));
  UnregisterHotKey(windows[1], 0x56);
  EXPECT_FALSE(RegisterHotKey(windows[1], 0x57, MOD_CONTROL | MOD_ALT, VK_F12));
  // Both records stay; the first with the id answers, and the subclass was
  // installed once.
  EXPECT_EQ(app::hotKeyRecords().size(), 2u);
  EXPECT_EQ(app::findHotKeyRecord(3), 1);
  EXPECT_EQ(app::previousWindowProc(), &spyProc);
  SendMessageA(windows[0], WM_HOTKEY, 3, 0);
  EXPECT_EQ(calls, std::vector<int>{1});
  UnregisterHotKey(windows[0], 3);
}

TEST_F(Registration, NoWindowGivenTakesThisProcesssFirstVisibleWindow) {
  ShowWindow(windows[0], SW_SHOWNOACTIVATE);
  ShowWindow(windows[1], SW_SHOWNOACTIVATE);
  const HWND expected = app::findVisibleWindowOfProcess(GetCurrentProcessId());
  ASSERT_TRUE(expected == windows[0] || expected == windows[1]);
  ASSERT_TRUE(app::registerGlobalHotKey(std::nullopt, MOD_CONTROL | MOD_ALT, VK_F8, [] {}, 4));
  EXPECT_EQ(app::hotKeyRecords().at(0).window, expected);
  UnregisterHotKey(expected, 4);
}

}  // namespace
