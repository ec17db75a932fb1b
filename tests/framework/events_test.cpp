#include <gtest/gtest.h>
#include <windows.h>

#include "framework/events.h"
#include "framework/paced_dispatch.h"
#include "framework/timer.h"

namespace {

// A message-only window counting the messages it is sent.
struct Counter {
  static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_APP + 1) ++count;
    return DefWindowProcA(w, m, wp, lp);
  }
  Counter() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FwEventsCounter";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "FwEventsCounter", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                           nullptr);
    count = 0;
  }
  ~Counter() { DestroyWindow(hwnd); }
  HWND hwnd;
  static inline int count = 0;
};

TEST(Events, ProcessEventsDispatchesPendingAndKeepsQuit) {
  Counter c;
  PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
  PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
  EXPECT_FALSE(fw::processEvents());
  EXPECT_EQ(Counter::count, 2);
  EXPECT_FALSE(fw::processEvents());  // nothing pending: returns at once

  PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
  PostQuitMessage(7);
  EXPECT_TRUE(fw::processEvents());
  EXPECT_EQ(Counter::count, 3);
  // The quit is still there for the outer loop, with its code.
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST(Events, DelayWaitsWhileProcessingEvents) {
  int ticks = 0;
  fw::Timer timer(
      "t", [&] { ++ticks; }, 20);
  Counter c;
  PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
  const DWORD start = fw::tickCount();
  fw::delay(300);
  const DWORD spent = fw::tickCount() - start;
  EXPECT_GE(spent, 290u);  // GetTickCount granularity
  EXPECT_LT(spent, 1000u);
  EXPECT_EQ(Counter::count, 1);
  EXPECT_GE(ticks, 3);

  // delay(0) dispatches what is pending and returns without waiting.  The
  // timer is stopped, so nothing comes meanwhile that a wait for a message
  // could end on; the bound is far above what a loaded machine adds to one
  // look at the queue.
  timer.setPeriod(0);
  PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
  const DWORD before = fw::tickCount();
  fw::delay(0);
  EXPECT_LT(fw::tickCount() - before, 1000u);
  EXPECT_EQ(Counter::count, 2) << "what was pending was dispatched";
}

// A loop's first call looks at the queue; a message posted meanwhile waits
// until the interval has passed since that look, or the loop restarts.
TEST(Events, PacedDispatchLooksFirstThenOncePerInterval) {
  Counter c;
  fw::PacedDispatch paced(600000);  // no look falls due during the test
  PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
  EXPECT_FALSE(paced());
  EXPECT_EQ(Counter::count, 1) << "the first call looks";

  PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
  PostQuitMessage(5);
  EXPECT_FALSE(paced());
  EXPECT_EQ(Counter::count, 1) << "within the interval the message waits";
  paced.restart();
  EXPECT_TRUE(paced()) << "a restarted loop looks at once and meets the quit";
  EXPECT_EQ(Counter::count, 2);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);

  // An interval of 0 is over at once: every call looks.
  fw::PacedDispatch eager(0);
  for (int i = 1; i <= 3; ++i) {
    PostMessageA(c.hwnd, WM_APP + 1, 0, 0);
    EXPECT_FALSE(eager());
    EXPECT_EQ(Counter::count, 2 + i);
  }
}

TEST(Events, MousePositionAndClipboardText) {
  ASSERT_TRUE(SetCursorPos(123, 234));
  const POINT p = fw::mousePosition();
  EXPECT_EQ(p.x, 123);
  EXPECT_EQ(p.y, 234);

  ASSERT_TRUE(fw::setClipboardText("剪贴板 text 中文"));
  EXPECT_EQ(fw::clipboardText(), "剪贴板 text 中文");
  ASSERT_TRUE(fw::setClipboardText(""));
  EXPECT_EQ(fw::clipboardText(), "");
}

}  // namespace
