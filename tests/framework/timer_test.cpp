#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/events.h"
#include "framework/timer.h"
#include "support/test_support.h"

namespace {

TEST(Timer, PeriodStartsRestartsAndStops) {
  int ticks = 0;
  fw::Timer timer("t", [&] { ++ticks; });
  EXPECT_EQ(timer.period(), 0);
  testsupport::pumpFor(80);
  EXPECT_EQ(ticks, 0);

  timer.setPeriod(20);
  EXPECT_EQ(timer.period(), 20);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks >= 3; }, 10000));

  timer.setPeriod(0);
  EXPECT_EQ(timer.period(), 0);
  testsupport::pumpFor(30);
  const int stopped = ticks;
  testsupport::pumpFor(120);
  EXPECT_EQ(ticks, stopped);

  timer.setPeriod(-5);  // a negative period stops too
  EXPECT_EQ(timer.period(), 0);

  // Restarting with a long period: the next tick comes after the new period.
  timer.setPeriod(20);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks > stopped; }, 10000));
  timer.setPeriod(400);
  const int before = ticks;
  const DWORD restarted = GetTickCount();
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks > before; }, 10000));
  EXPECT_GE(GetTickCount() - restarted, 380u) << "a tick came before the new period";
}

TEST(Timer, ReentrantExpirySkippedOtherTimersStillRun) {
  int ticks = 0, depth = 0, maxDepth = 0, otherTicks = 0, otherDuringFirst = 0;
  fw::Timer other("other", [&] {
    ++otherTicks;
    if (depth > 0) ++otherDuringFirst;
  });
  fw::Timer timer("t", [&] {
    ++ticks;
    ++depth;
    if (depth > maxDepth) maxDepth = depth;
    EXPECT_TRUE(timer.inEvent());
    if (ticks == 1) {
      // Held until the other timer, of the same period, has ticked three
      // times inside it: several expiries of this one fell due meanwhile.
      const DWORD held = GetTickCount();
      while (otherDuringFirst <= 2 && GetTickCount() - held < 10000) fw::delay(20);
    }
    --depth;
  });
  other.setPeriod(20);
  timer.setPeriod(20);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks >= 3; }, 15000));
  EXPECT_EQ(maxDepth, 1);
  EXPECT_GT(otherDuringFirst, 2);  // only the same timer is held back
  EXPECT_FALSE(timer.inEvent());
}

// A timer that nests runs its event again when it falls due inside the
// running one; the running one goes on when the inner one returns, also
// when the inner one destroyed the timer.
TEST(Timer, ANestingTimerRunsItsEventInsideTheRunningOne) {
  int ticks = 0, depth = 0, maxDepth = 0;
  fw::Timer timer("t", nullptr, 0, fw::Timer::Reentry::Nest);
  timer.setOnTimer([&] {
    ++ticks;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    EXPECT_TRUE(timer.inEvent());
    if (ticks == 1) {
      // Held until two more ticks have run inside it.
      const DWORD held = GetTickCount();
      while (ticks < 3 && GetTickCount() - held < 10000) fw::delay(20);
    }
    --depth;
  });
  timer.setPeriod(20);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks >= 4; }, 15000));
  timer.setPeriod(0);
  EXPECT_EQ(maxDepth, 2) << "each inner tick ran inside the first, one at a time";
  EXPECT_FALSE(timer.inEvent());

  auto* owned = new fw::Timer("gone", nullptr, 0, fw::Timer::Reentry::Nest);
  int goneTicks = 0;
  bool outerReturned = false;
  owned->setOnTimer([&] {
    if (++goneTicks == 1) {
      const DWORD held = GetTickCount();
      while (goneTicks < 2 && GetTickCount() - held < 10000) fw::delay(20);
      outerReturned = true;  // the inner event destroyed the timer meanwhile
    } else {
      delete owned;
    }
  });
  owned->setPeriod(20);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return outerReturned; }, 15000));
  testsupport::pumpFor(200);
  EXPECT_EQ(goneTicks, 2);
}

// The system merges the expiries that fall due while the thread does not
// look at its queue into one: the next event stands for all of them, and
// over a run the events stand for every period that ended, once.
TEST(Timer, AnEventStandsForTheExpiriesTheSystemMergedIntoIt) {
  EXPECT_EQ(fw::Timer::expiriesOfRunningEvent(), 1) << "no event runs";
  const auto now = [] {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
  };
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const auto periodsBetween = [&](LONGLONG from, LONGLONG to) {
    return static_cast<int>((to - from) * 1000 / frequency.QuadPart / 20);
  };
  // For each event: the periods it stands for, and when it began and ended.
  std::vector<int> expiries;
  std::vector<LONGLONG> began, ended;
  fw::Timer timer("t", nullptr);
  timer.setOnTimer([&] {
    began.push_back(now());
    expiries.push_back(fw::Timer::expiriesOfRunningEvent());
    if (expiries.size() == 3) Sleep(230);  // eleven periods and more without a look at the queue
    ended.push_back(now());
  });
  const LONGLONG beforeStart = now();
  timer.setPeriod(20);
  const LONGLONG afterStart = now();
  ASSERT_TRUE(testsupport::pumpUntil([&] { return expiries.size() >= 8; }, 10000));
  timer.setPeriod(0);
  EXPECT_EQ(fw::Timer::expiriesOfRunningEvent(), 1);

  EXPECT_GE(expiries[3], 11) << "the event after the long one stands for the expiries merged into it";
  // The last event counted after the one before it ended and before it
  // began itself; the timer's grid started between beforeStart and
  // afterStart, and is read 5 ms early.
  int total = 0;
  for (int e : expiries) total += e;
  const size_t last = expiries.size() - 1;
  EXPECT_GE(total, periodsBetween(afterStart, ended[last - 1])) << "a period that ended was not counted";
  EXPECT_LE(total, periodsBetween(beforeStart, began[last] + frequency.QuadPart * 5 / 1000))
      << "a period was counted twice, or before it ended";
}

TEST(Timer, EventMayStopOrDestroyItsTimer) {
  int ticks = 0;
  fw::Timer timer("t", nullptr);
  timer.setOnTimer([&] {
    ++ticks;
    timer.setPeriod(0);
  });
  timer.setPeriod(20);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks >= 1; }, 10000));
  testsupport::pumpFor(200);  // long enough for several more, were it still running
  EXPECT_EQ(ticks, 1);

  auto* owned = new fw::Timer("gone", nullptr);
  int goneTicks = 0;
  owned->setOnTimer([&] {
    ++goneTicks;
    delete owned;
  });
  owned->setPeriod(20);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return goneTicks >= 1; }, 10000));
  testsupport::pumpFor(200);
  EXPECT_EQ(goneTicks, 1);
}

}  // namespace
