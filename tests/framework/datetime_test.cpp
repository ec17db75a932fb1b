/*
 * Checks the framework's date-time helpers: the Chinese text form, which drops trailing zero
 * fields, second arithmetic that carries across days, months, leap years and years, and that now()
 * reads the local clock.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "framework/datetime.h"

namespace {

// Zero fields are dropped only from the end: a zero hour or minute before a non-zero field is
// still written, as in 0时0分5秒.
TEST(DateTime, TextShowsOnlyTheNonZeroTail) {
  const struct {
    fw::DateTime value;
    const char* expected;
  } cases[] = {
      {{2024, 3, 5, 14, 7, 9}, "2024年3月5日14时7分9秒"},
      {{2024, 3, 5, 14, 7, 0}, "2024年3月5日14时7分"},
      {{2024, 3, 5, 14, 0, 0}, "2024年3月5日14时"},  // a full hour
      {{2024, 3, 5, 0, 0, 0}, "2024年3月5日"},       // midnight
      {{2024, 3, 5, 0, 0, 5}, "2024年3月5日0时0分5秒"},
      {{2024, 3, 5, 0, 30, 0}, "2024年3月5日0时30分"},
      {{2024, 12, 31, 23, 59, 59}, "2024年12月31日23时59分59秒"},
      {{999, 1, 1, 1, 0, 0}, "999年1月1日1时"},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::dateTimeText(c.value), c.expected);
}

// 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 does; negative
// seconds go backwards across a month or year end.
TEST(DateTime, AddSecondsCarriesAcrossDaysMonthsAndYears) {
  const struct {
    fw::DateTime from;
    long long seconds;
    fw::DateTime expected;
  } cases[] = {
      {{2024, 3, 5, 14, 7, 9}, 0, {2024, 3, 5, 14, 7, 9}},
      {{2024, 3, 5, 23, 59, 59}, 1, {2024, 3, 6, 0, 0, 0}},
      {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},  // leap year
      {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
      {{1900, 2, 28, 0, 0, 0}, 86400, {1900, 3, 1, 0, 0, 0}},   // not a leap year
      {{2000, 2, 28, 0, 0, 0}, 86400, {2000, 2, 29, 0, 0, 0}},  // a leap year
      {{2024, 12, 31, 23, 0, 0}, 3600, {2025, 1, 1, 0, 0, 0}},
      {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
      {{2024, 3, 1, 0, 0, 0}, -86400, {2024, 2, 29, 0, 0, 0}},
      {{2024, 1, 1, 0, 0, 0}, 366LL * 86400, {2025, 1, 1, 0, 0, 0}},
      {{2024, 1, 1, 8, 0, 0}, 2147483647LL, {2092, 1, 19, 11, 14, 7}},
      {{2023, 12, 31, 23, 59, 70}, 0, {2024, 1, 1, 0, 0, 10}},  // fields carried
      {{2023, 13, 1, 0, 0, 0}, 0, {2024, 1, 1, 0, 0, 0}},
  };
  // The last two cases show out-of-range fields normalised even when zero seconds are added:
  // second 70 carries into the minute, and month 13 becomes January of the next year.
  for (const auto& c : cases) {
    const fw::DateTime got = fw::addSeconds(c.from, c.seconds);
    EXPECT_EQ(got, c.expected) << fw::dateTimeText(c.from) << " + " << c.seconds << " = "
                               << fw::dateTimeText(got);
  }
}

TEST(DateTime, NowIsTheLocalTime) {
  SYSTEMTIME before{};
  GetLocalTime(&before);
  const fw::DateTime now = fw::now();
  // Compare as seconds of the day, allowing the clock to move on by a tick.
  const fw::DateTime system{before.wYear, before.wMonth,  before.wDay,
                            before.wHour, before.wMinute, before.wSecond};
  // Comparing whole DateTime values still matches when the tick crosses midnight, since addSeconds
  // carries into the next day.
  const fw::DateTime later = fw::addSeconds(system, 2);
  EXPECT_TRUE(now == system || now == fw::addSeconds(system, 1) || now == later)
      << fw::dateTimeText(now) << " vs " << fw::dateTimeText(system);
}

}  // namespace
