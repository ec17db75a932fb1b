// The animation clock: its members and timer, when a late joiner is first
// stepped, fading elements of one host stepping together with one push per
// tick, and the element's own timer beside it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/toolkit/core/compositing/compositing_fixture.h"
#include "toolkit/controls/button.h"
#include "toolkit/core/animation_clock.h"
#include "toolkit/core/compositing.h"

using namespace toolkit;
using namespace compositetest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

// WM_TIMER ids that reached a plain window.
std::vector<UINT_PTR> timerIds;

LRESULT CALLBACK timerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) timerIds.push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

struct PlainWindow {
  PlainWindow() {
    testsupport::registerWindowClass("AnimationClockTestWindow", &timerProc);
    window = CreateWindowExA(0, "AnimationClockTestWindow", "clock", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    timerIds.clear();
  }
  ~PlainWindow() { DestroyWindow(window); }
  HWND window;
};

// Stand-ins for element handles: the clock only keeps and returns them.
constexpr UiHandle kA = 0x1000, kB = 0x2000, kC = 0x3000;

TEST(AnimationClock, MembersTickInJoinOrderOnATimerThatRunsWhileThereAreAny) {
  PlainWindow plain;
  UiAnimationClock clock;
  EXPECT_TRUE(clock.empty());
  EXPECT_FALSE(clock.join(kA, plain.window, 0)) << "an interval of 0 never ticks";
  EXPECT_FALSE(clock.join(kA, nullptr, 60));
  EXPECT_TRUE(clock.empty());

  ASSERT_TRUE(clock.join(kA, plain.window, 60));
  ASSERT_TRUE(clock.join(kB, plain.window, 60));
  const UINT_PTR id = clock.timerIdFor(60);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(clock.ownsTimer(id));
  EXPECT_FALSE(clock.ownsTimer(kA));
  EXPECT_TRUE(clock.contains(kA));
  // The timer runs on the window with the clock's own id.
  ASSERT_TRUE(testsupport::pumpUntil([&] { return !timerIds.empty(); }, 10000));
  EXPECT_EQ(timerIds.front(), id);
  EXPECT_EQ(clock.tick(id), (std::vector<UiHandle>{kA, kB}));

  // Another interval runs on a timer of its own; joining again moves.
  ASSERT_TRUE(clock.join(kC, plain.window, 500));
  const UINT_PTR slow = clock.timerIdFor(500);
  EXPECT_NE(slow, id);
  ASSERT_TRUE(clock.join(kA, plain.window, 500));
  EXPECT_EQ(clock.tick(id), (std::vector<UiHandle>{kB}));

  // The last member's leave stops the timer; a late tick of it is the
  // clock's still, and steps nobody.
  clock.leave(kB);
  EXPECT_EQ(clock.timerIdFor(60), 0u);
  EXPECT_FALSE(KillTimer(plain.window, id)) << "already stopped";
  EXPECT_TRUE(clock.ownsTimer(id));
  EXPECT_TRUE(clock.tick(id).empty());

  clock.clear();
  EXPECT_TRUE(clock.empty());
  EXPECT_FALSE(clock.contains(kA));
  EXPECT_FALSE(KillTimer(plain.window, slow)) << "stopped by clear";
}

// A member that joins in the first half of a period is stepped at the next
// tick, one that joins in the second half a tick later: its first step
// comes after half to one and a half intervals.
TEST(AnimationClock, AMemberJoiningLateInAPeriodIsFirstSteppedATickLater) {
  PlainWindow plain;
  UiAnimationClock clock;
  constexpr int kInterval = 400;
  ASSERT_TRUE(clock.join(kA, plain.window, kInterval));
  const UINT_PTR id = clock.timerIdFor(kInterval);
  ASSERT_TRUE(clock.join(kB, plain.window, kInterval));  // at once: early
  Sleep(kInterval / 2 + 80);
  ASSERT_TRUE(clock.join(kC, plain.window, kInterval));  // late
  // The ticks are driven by hand here; the timer's own ones are not read.
  EXPECT_EQ(clock.tick(id), (std::vector<UiHandle>{kA, kB}));
  EXPECT_EQ(clock.tick(id), (std::vector<UiHandle>{kA, kB, kC}));
  // Right after a tick, joining again is early.
  ASSERT_TRUE(clock.join(kA, plain.window, kInterval));
  EXPECT_EQ(clock.tick(id), (std::vector<UiHandle>{kB, kC, kA}));
}

// Three buttons fading at once step together: every tick of the host's
// clock brings each of them one step of 51, and the host pushes once.  (A
// button whose hover came late in the clock's period, behind slow pushes
// of the others, joins a tick later: four or five ticks in all.)
TEST(AnimationClock, FadingButtonsOfAHostStepTogetherWithOnePushPerTick) {
  HostedWindow w(compositingLook(220, 300, 100));
  UiButton buttons[3];
  for (int i = 0; i < 3; ++i) ASSERT_NE(buttons[i].create(w.parent(), 10 + 95 * i, 30, 90, 30, "按钮"), 0u);
  ASSERT_TRUE(waitForTheClock(*w.host));

  // Each button's alpha after each of its steps, and the steps per tick.
  std::map<UiHandle, std::vector<int>> alphas;
  std::map<size_t, int> stepsPerTick;
  for (UiButton& b : buttons) {
    b.bindEvent(WM_TIMER, [&](UiHandle, UiHandle self, UINT, WPARAM wParam, LPARAM) {
      EXPECT_EQ(wParam, self) << "WM_TIMER carries the element's own handle";
      alphas[self].push_back(UiElement::fromHandle(self)->fadeAlpha());
      ++stepsPerTick[w.host->animationTicks()];
    });
  }
  const size_t ticksBefore = w.host->animationTicks();
  for (UiButton& b : buttons) b.sendEvent(UIM_MOUSEENTER, 0, 0);
  const UINT_PTR clockTimer = w.host->animationClock().timerIdFor(UiElement::kFadeInterval);
  ASSERT_NE(clockTimer, 0u);
  for (UiButton& b : buttons) {
    EXPECT_TRUE(b.isOnAnimationClock());
    EXPECT_EQ(KillTimer(w.window, b.handle()), FALSE) << "no timer of its own";
  }
  const size_t pushesBefore = layeredPushCount();
  ASSERT_TRUE(waitForTheClock(*w.host));

  const size_t ticks = w.host->animationTicks() - ticksBefore;
  EXPECT_GE(ticks, 4u) << "51 to 255 in steps of 51";
  EXPECT_LE(ticks, 5u) << "twelve steps in four or five ticks";
  EXPECT_EQ(layeredPushCount() - pushesBefore, ticks) << "one push per tick";
  EXPECT_EQ(stepsPerTick.size(), ticks);
  for (UiButton& b : buttons) {
    EXPECT_EQ(alphas[b.handle()], (std::vector<int>{102, 153, 204, 255}));
    EXPECT_EQ(b.fadeAlpha(), 255);
    EXPECT_EQ(b.previousFrame(), nullptr);
  }
}

// A class may run the element's own timer between fades: its ticks come
// with the element's handle as id, it replaces the clock and the clock
// replaces it, and stopTimer ends either.  Detaching stops the clock.
TEST(AnimationClock, TheElementsOwnTimerAndTheClockReplaceEachOther) {
  HostedWindow w(compositingLook(220));
  PatternElement e;
  ASSERT_NE(e.create(w.parent(), makeRect(20, 30, 90, 40), 60), 0u);
  ASSERT_TRUE(waitForTheClock(*w.host));

  e.timerMessages = 0;
  e.stepsOnTimer = false;
  ASSERT_TRUE(e.startTimer(20));
  EXPECT_FALSE(e.isOnAnimationClock());
  ASSERT_TRUE(testsupport::pumpUntil([&] { return e.timerMessages >= 3; }, 10000)) << "its own ticks";
  e.stepsOnTimer = true;

  // A fading repaint: the fade's ticks come from the clock.
  e.sendEvent(UIM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(e.isOnAnimationClock());
  EXPECT_EQ(KillTimer(w.window, e.handle()), FALSE) << "its own timer was stopped";
  ASSERT_TRUE(e.startTimer(20));
  EXPECT_FALSE(e.isOnAnimationClock());
  e.stopTimer();
  EXPECT_EQ(KillTimer(w.window, e.handle()), FALSE);

  ASSERT_TRUE(e.joinAnimationClock());
  EXPECT_FALSE(w.host->animationClock().empty());
  e.stopTimer();
  EXPECT_TRUE(w.host->animationClock().empty());

  PatternElement still;
  EXPECT_FALSE(still.joinAnimationClock()) << "not created";
  ASSERT_NE(still.create(w.parent(), makeRect(120, 30, 40, 40)), 0u);
  EXPECT_FALSE(still.joinAnimationClock()) << "no fade interval";

  e.sendEvent(UIM_MOUSEENTER, 0, 0);
  ASSERT_FALSE(w.host->animationClock().empty());
  DestroyWindow(w.window);
  EXPECT_TRUE(w.host->animationClock().empty());
}

}  // namespace
