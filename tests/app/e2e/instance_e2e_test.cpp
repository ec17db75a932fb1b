// The single-instance guard and the hot keys of the real Tallowick.exe:
// copies started in one fresh folder, watched and answered from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/program_driver.h"
#include "support/test_support.h"
#include "support/window_search.h"

namespace {

const char kNotice[] = "请勿重复运行！！！";
const char kNoticeCaption[] = "友情提醒:";

// The visible top-level window of `pid` with that title (and class).
HWND windowOf(DWORD pid, const char* title, const char* cls = nullptr) {
  return testsupport::desktopWindow({.process = pid, .title = title, .className = cls});
}

DWORD pidOf(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  return pid;
}

// Posts the hot key as the system does and waits for `done`.
bool hotKey(HWND w, int id, const std::function<bool()>& done) {
  PostMessageA(w, WM_HOTKEY, static_cast<WPARAM>(id), 0);
  return testsupport::pumpUntil(done, 5000);
}

TEST(SingleInstanceEndToEnd, ASecondStartShowsTheNoticeAndTheFirstRunsOn) {
  e2e::RunningProgram first(e2e::RunningProgram::Where::FreshFolder);
  ASSERT_TRUE(first.start());
  HWND main = first.waitForMainWindow(20000);
  ASSERT_NE(main, nullptr);

  e2e::RunningProgram second(first.dir());
  ASSERT_TRUE(second.start());
  HWND box = nullptr;
  ASSERT_TRUE(
      testsupport::pumpUntil([&] { return (box = windowOf(second.pid(), kNoticeCaption, "#32770")); }, 20000))
      << "no notice from the second start";
  EXPECT_EQ(testsupport::staticTextOf(box), kNotice);
  // The second's own window has faded in and owns the box.
  HWND secondMain = windowOf(second.pid(), e2e::kMainTitle);
  EXPECT_NE(secondMain, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), secondMain);
  EXPECT_FALSE(first.ended());

  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(second.waitForExit(20000), 0);

  // The first runs on, and its hot keys still work.
  EXPECT_FALSE(first.ended());
  EXPECT_TRUE(hotKey(main, 1, [&] { return !IsWindowVisible(main); })) << "Ctrl+K hides";
  EXPECT_TRUE(hotKey(main, 1, [&] { return IsWindowVisible(main) != FALSE; })) << "Ctrl+K shows";
  EXPECT_TRUE(hotKey(main, 2, [&] { return !IsWindowEnabled(main); })) << "Ctrl+L locks";
  EXPECT_TRUE(hotKey(main, 2, [&] { return IsWindowEnabled(main) != FALSE; })) << "Ctrl+L unlocks";

  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.waitForExit(20000), 0);
}

TEST(SingleInstanceEndToEnd, TwoStartsAtOnceNeverBothRun) {
  e2e::RunningProgram copy(e2e::RunningProgram::Where::FreshFolder);
  ASSERT_TRUE(copy.start());  // makes the copy; this run is one of the two
  e2e::RunningProgram other(copy.dir());
  ASSERT_TRUE(other.start());

  // Exactly one of them shows the notice.
  HWND box = nullptr;
  ASSERT_TRUE(testsupport::pumpUntil(
      [&] { return (box = testsupport::desktopWindow({.title = kNoticeCaption})) != nullptr; },
      30000))
      << "neither start saw the other";
  // Both windows came up before the guard: each start has its own.
  const DWORD copyPid = pidOf(copy.waitForMainWindow(20000));
  ASSERT_NE(copyPid, 0u);
  const DWORD loser = pidOf(box);
  ASSERT_TRUE(loser == copyPid || loser == other.pid());
  const bool otherLost = loser == other.pid();
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(otherLost ? other.waitForExit(20000) : copy.waitForExit(20000), 0);

  // The winner runs on, without a notice of its own.
  const DWORD winner = otherLost ? copyPid : other.pid();
  testsupport::pumpFor(500);
  EXPECT_FALSE(otherLost ? copy.ended() : other.ended());
  EXPECT_EQ(windowOf(winner, kNoticeCaption, "#32770"), nullptr);
  HWND main = windowOf(winner, e2e::kMainTitle);
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(otherLost ? copy.waitForExit(20000) : other.waitForExit(20000), 0);
}

}  // namespace
