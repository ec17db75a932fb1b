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
// over a run the events stand for every period that ended, once.  On the
// timers' own clock, the time the system has run, which is brought up to
// date only every 16 ms or so: the period is long enough for that.
TEST(Timer, AnEventStandsForTheExpiriesTheSystemMergedIntoIt) {
  constexpr int kPeriod = 100;
  constexpr ULONGLONG kUnitsPerMs = 10000;
  const auto now = [] {
    ULONGLONG running = 0;
    QueryUnbiasedInterruptTime(&running);
    return running;
  };
  const auto periodsBetween = [&](ULONGLONG from, ULONGLONG to) {
    return static_cast<long long>((to - from) / kUnitsPerMs / kPeriod);
  };
  // For each event: the periods it stands for, and when it began and ended.
  std::vector<fw::Timer::EventPeriods> events;
  std::vector<ULONGLONG> began, ended;
  fw::Timer timer("t", nullptr);
  timer.setOnTimer([&] {
    began.push_back(now());
    events.push_back(timer.runningEventPeriods().value_or(fw::Timer::EventPeriods{-1, -1}));
    if (events.size() == 3) Sleep(kPeriod * 23 / 2);  // eleven periods and more without a look at the queue
    ended.push_back(now());
  });
  EXPECT_FALSE(timer.runningEventPeriods()) << "no event runs";
  const ULONGLONG beforeStart = now();
  timer.setPeriod(kPeriod);
  const ULONGLONG afterStart = now();
  ASSERT_TRUE(testsupport::pumpUntil([&] { return events.size() >= 8; }, 20000));
  timer.setPeriod(0);
  EXPECT_FALSE(timer.runningEventPeriods());

  EXPECT_GE(events[3].count, 11) << "the event after the long one stands for the expiries merged into it";
  long long total = 0;
  for (const fw::Timer::EventPeriods& e : events) {
    total += e.count;
    EXPECT_EQ(e.last, total) << "the periods are numbered in order";
  }
  // The last event counted after the one before it ended and before it
  // began itself; the timer's grid started between beforeStart and
  // afterStart, and is read a quarter period early.
  const size_t last = events.size() - 1;
  EXPECT_GE(total, periodsBetween(afterStart, ended[last - 1])) << "a period that ended was not counted";
  EXPECT_LE(total, periodsBetween(beforeStart, began[last] + kPeriod / 4 * kUnitsPerMs))
      << "a period was counted twice, or before it ended";
}

// Time the computer spends asleep is no period: the timers count on the
// time the system has run, for which a clock of the test's own stands here.
// Two events a second apart in that time stand for one period, however long
// the computer slept between them; a stall of nine seconds while the system
// runs counts nine.
TEST(Timer, AnEventStandsOnlyForThePeriodsTheSystemRan) {
  constexpr ULONGLONG kSecond = 10'000'000;  // in the clock's 100-ns units
  ULONGLONG running = 4000 * kSecond;
  struct ClockInPlace {
    fw::Timer::Clock previous;
    ~ClockInPlace() { fw::Timer::setClock(std::move(previous)); }
  } inPlace{fw::Timer::setClock([&] { return running; })};

  std::vector<fw::Timer::EventPeriods> events;
  fw::Timer timer("t", nullptr);
  timer.setOnTimer([&] {
    events.push_back(timer.runningEventPeriods().value_or(fw::Timer::EventPeriods{-1, -1}));
  });
  timer.setPeriod(1000);
  EXPECT_EQ(timer.periodsEnded(), 0);
  // Each step: the time the system runs until the next event.
  const struct {
    const char* what;
    ULONGLONG ran;
    long long last;
    int count;
  } steps[] = {
      {"a second", kSecond, 1, 1},
      {"a second of running, with eight hours asleep in the middle", kSecond, 2, 1},
      {"a stall of nine seconds while running", 9 * kSecond, 11, 9},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    running += step.ran;
    const size_t before = events.size();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return events.size() > before; }, 10000));
    EXPECT_EQ(events.back().count, step.count);
    EXPECT_EQ(events.back().last, step.last);
    EXPECT_EQ(timer.periodsEnded(), step.last);
  }

  // A new period starts a grid of its own from now; the periods keep their
  // numbers.
  running += kSecond / 2;
  timer.setPeriod(500);
  EXPECT_EQ(timer.periodsEnded(), 11);
  running += kSecond / 2;
  EXPECT_EQ(timer.periodsEnded(), 12);
  timer.setPeriod(0);
  running += 10 * kSecond;
  EXPECT_EQ(timer.periodsEnded(), 12) << "a stopped timer's periods do not end";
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
