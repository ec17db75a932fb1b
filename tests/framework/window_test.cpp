/*
 * Tests fw::Window. Loading a WindowDefinition creates the window hidden, raises created, moved
 * and sized in that order, and only then shows it. State, visibility, topmost, tray events and
 * timers keep working after a host subclasses the window and strips its frame. The message loop
 * returns once the last live window is destroyed, and timers that have a period start on load. The
 * definition helper builds a fixed-size window with two stopped timers and, when given a log,
 * logging events.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "embedded.h"
#include "framework/runtime.h"
#include "framework/tray.h"
#include "framework/window.h"
#include "support/test_support.h"

namespace {

// With a null log, the definition has no created, moved or sized handlers.
fw::WindowDefinition definition(std::vector<std::string>* log) {
  fw::WindowDefinition def;
  def.name = "窗口";
  def.x = 50;
  def.y = 60;
  def.width = 472;
  def.height = 402;
  def.title = "Tallowick     By：Veldrane";
  def.iconBytes = res::icon();
  def.timers.push_back({"时钟1", 0, nullptr});
  def.timers.push_back({"时钟2", 0, nullptr});
  if (log) {
    def.onCreated = [log] { log->push_back("created"); };
    def.onMoved = [log] { log->push_back("moved"); };
    def.onSized = [log] { log->push_back("sized"); };
  }
  return def;
}

TEST(Window, LoadCreatesHiddenRaisesEventsInOrderThenShows) {
  std::vector<std::string> log;
  fw::Window window;
  fw::WindowDefinition def = definition(&log);
  def.onCreated = [&] {
    HWND h = window.handle();
    ASSERT_TRUE(IsWindow(h));
    log.push_back(std::string("created") + (IsWindowVisible(h) ? " visible" : " hidden"));
    EXPECT_EQ(window.timer("时钟1").period(), 0);
    EXPECT_EQ(window.timer("时钟2").period(), 0);
  };
  def.onMoved = [&] { log.push_back(std::string("moved") + (window.visible() ? " visible" : " hidden")); };
  def.onSized = [&] { log.push_back(std::string("sized") + (window.visible() ? " visible" : " hidden")); };
  ASSERT_TRUE(window.load(def));
  // All three events ran while the window was still hidden; it is visible only after load returns.
  EXPECT_EQ(log, (std::vector<std::string>{"created hidden", "moved hidden", "sized hidden"}));
  EXPECT_TRUE(window.visible());

  HWND h = window.handle();
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right - r.left, 472);
  EXPECT_EQ(r.bottom - r.top, 402);
  char title[128] = {};
  GetWindowTextA(h, title, sizeof title);
  EXPECT_STREQ(title, "Tallowick     By：Veldrane");
  EXPECT_NE(GetClassLongPtrA(h, GCL_STYLE) & CS_DBLCLKS, 0u);
  EXPECT_NE(SendMessageA(h, WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_NE(SendMessageA(h, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_EQ(window.name(), "窗口");
  EXPECT_EQ(fw::Window::liveWindowCount(), 1);
  // A second load of the same Window object fails while it is loaded.
  EXPECT_FALSE(window.load(def));  // loaded once only

  // Destroying the window clears its handle and the live count at once.
  DestroyWindow(h);
  EXPECT_EQ(window.handle(), nullptr);
  EXPECT_EQ(fw::Window::liveWindowCount(), 0);
}

// What a toolkit host does to the window: subclass it, strip its frame, take
// some messages itself and pass the others on.
struct FakeHost {
  // Holds the window's own procedure, so that messages the host does not take go back to the
  // framework.
  static inline WNDPROC previous = nullptr;
  static inline int timerMessages = 0;
  // Swallows every WM_TIMER and counts them. If the framework relied on WM_TIMER on this window,
  // its timers would stop ticking and the count would rise.
  static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_TIMER) {
      ++timerMessages;
      return 0;
    }
    if (m == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(w, &ps);
      EndPaint(w, &ps);
      return 0;
    }
    return CallWindowProcA(previous, w, m, wp, lp);
  }
  static void attach(HWND h) {
    timerMessages = 0;
    previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&proc)));
    // Replacing the style with a frameless popup and then SWP_FRAMECHANGED applies the change,
    // which resizes the client area from inside the created event.
    SetWindowLongPtrA(h, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_MINIMIZEBOX | WS_SYSMENU);
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
};

TEST(Window, EventsAndPropertiesThroughAHostSubclass) {
  std::vector<std::string> log;
  std::vector<int> tray;
  int ticks = 0;
  fw::Window window;
  fw::WindowDefinition def = definition(&log);
  def.onCreated = [&] {
    log.push_back("created");
    FakeHost::attach(window.handle());  // as the program's created event does
  };
  def.onTray = [&](int kind) { tray.push_back(kind); };
  def.timers[0].onTimer = [&] { ++ticks; };
  ASSERT_TRUE(window.load(def));
  HWND h = window.handle();
  // Moves and sizes made by the host inside the created event raise nothing
  // before created has finished.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "created");
  EXPECT_EQ(log[1], "moved");
  EXPECT_EQ(log[2], "sized");

  log.clear();
  SetWindowPos(h, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
  log.clear();
  SetWindowPos(h, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(log, (std::vector<std::string>{"sized"}));

  // Minimised and normal; a minimise moves the window, which is reported.
  EXPECT_EQ(window.windowState(), fw::kWindowNormal);
  log.clear();
  const auto moved = [&] { return std::find(log.begin(), log.end(), "moved") != log.end(); };
  window.setWindowState(fw::kWindowMinimised);
  // The minimise may complete only after messages are pumped, so this waits up to 5 s for both the
  // new state and a moved report.
  testsupport::pumpUntil([&] { return window.windowState() == fw::kWindowMinimised && moved(); }, 5000);
  EXPECT_EQ(window.windowState(), fw::kWindowMinimised);
  EXPECT_TRUE(moved());
  window.setWindowState(fw::kWindowNormal);
  testsupport::pumpUntil([&] { return window.windowState() == fw::kWindowNormal; }, 5000);
  EXPECT_EQ(window.windowState(), fw::kWindowNormal);

  // Visible.
  window.setVisible(false);
  EXPECT_FALSE(window.visible());
  EXPECT_FALSE(IsWindowVisible(h));
  window.setVisible(true);
  EXPECT_TRUE(window.visible());

  // A hidden window takes a new state and stays hidden.
  window.setVisible(false);
  // A hidden window takes the new state without becoming visible.
  window.setWindowState(fw::kWindowMinimised);
  EXPECT_FALSE(window.visible());
  EXPECT_EQ(window.windowState(), fw::kWindowMinimised);
  window.setVisible(true);
  EXPECT_EQ(window.windowState(), fw::kWindowMinimised);  // comes back minimised
  window.setWindowState(fw::kWindowNormal);
  EXPECT_EQ(window.windowState(), fw::kWindowNormal);

  // Always on top.
  EXPECT_FALSE(window.alwaysOnTop());
  window.setAlwaysOnTop(true);
  EXPECT_TRUE(window.alwaysOnTop());
  EXPECT_NE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  window.setAlwaysOnTop(false);
  EXPECT_FALSE(window.alwaysOnTop());

  // Tray callbacks pass through the host to the window's tray event.
  PostMessageA(h, fw::kTrayCallbackMessage, fw::kTrayIconId, WM_LBUTTONDBLCLK);
  PostMessageA(h, fw::kTrayCallbackMessage, fw::kTrayIconId, WM_RBUTTONUP);
  testsupport::pumpFor(50);
  EXPECT_EQ(tray, (std::vector<int>{2, 3}));

  // The window's timers never put a timer id on the host's window.
  window.timer("时钟1").setPeriod(20);
  // Ticks still arrive although the host eats every WM_TIMER, so the timers run without timer
  // messages on this window.
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks >= 3; }, 10000));
  EXPECT_EQ(FakeHost::timerMessages, 0);

  // Destroying the window stops its timers.
  DestroyWindow(h);
  // Destroying the window reset its timer's period to 0, and no tick follows.
  EXPECT_EQ(window.timer("时钟1").period(), 0);
  const int after = ticks;
  testsupport::pumpFor(100);
  EXPECT_EQ(ticks, after);
}

TEST(Window, MessageLoopReturnsWhenTheLastWindowIsGone) {
  fw::Window first, second;
  fw::WindowDefinition a = definition(nullptr), b = definition(nullptr);
  b.title = "second";
  ASSERT_TRUE(first.load(a));
  ASSERT_TRUE(second.load(b));
  int ticks = 0;
  // A standalone timer with period 30: the first tick closes the first window through WM_CLOSE,
  // and the third destroys the second. The loop returns after the last window goes, so ticks ends
  // at exactly 3.
  fw::Timer closer(
      "closer",
      [&] {
        ++ticks;
        if (ticks == 1) PostMessageA(first.handle(), WM_CLOSE, 0, 0);
        if (ticks == 3) DestroyWindow(second.handle());
      },
      30);
  const DWORD start = GetTickCount();
  fw::runMessageLoop();
  EXPECT_LT(GetTickCount() - start, 3000u);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(fw::Window::liveWindowCount(), 0);
  EXPECT_EQ(first.handle(), nullptr);

  // Without a window the loop returns at once.
  fw::runMessageLoop();
}

TEST(Window, LoadStartsTimersThatHaveAPeriod) {
  int ticks = 0;
  fw::Window window;
  fw::WindowDefinition def = definition(nullptr);
  // Only the timer given a period is started by load; the other stays at 0.
  def.timers[1].period = 25;
  def.timers[1].onTimer = [&] { ++ticks; };
  ASSERT_TRUE(window.load(def));
  EXPECT_EQ(window.timer("时钟2").period(), 25);
  EXPECT_EQ(window.timer("时钟1").period(), 0);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks >= 2; }, 10000));
}

}  // namespace
