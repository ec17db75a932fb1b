// The texts and numbers of a task: textBetween, the status cell, process
// ids in cells, the time of a new task, the time commands and the duration
// and end-time texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/task_text.h"
#include "app/task_time.h"

namespace {

using app::TimeChange;
using app::TimeUnit;

TEST(TaskText, TextBetween) {
  struct Case {
    const char* text;
    const char* left;
    const char* right;
    // One-based position in text from which the left delimiter is searched; as the -4 case shows,
    // anything below 1 searches the whole text, and "[1][2]" from 3 starts at the second "[" and
    // gives "2".
    int start;
    // When true, both delimiters match regardless of letter case, so "<a>" finds "<A>" and "</A>"
    // finds "</a>"; when false, only the exact case matches and the result is empty.
    bool ignoreCase;
    const char* expected;
  } cases[] = {
      {"剩余时间：42秒后结束进程", "剩余时间：", "秒", 1, false, "42"},
      {"\"ay", "#引号", "y", 1, false, "a"},  // the token stands for a double quote
      {"say \"hi\" now", "#引号", "#引号", 1, false, "hi"},
      {"a#引号b", "#引号", "b", 1, false, ""},  // the token itself is not searched for
      {"abc", "a", "x", 1, false, ""},          // right delimiter missing
      {"abc", "x", "c", 1, false, ""},          // left delimiter missing
      {"[1][2]", "[", "]", 1, false, "1"},
      {"[1][2]", "[", "]", 3, false, "2"},   // left searched from the start position
      {"[1][2]", "[", "]", -4, false, "1"},  // a start below 1 is the whole text
      {"<A>x</a>", "<a>", "</A>", 1, false, ""},
      {"<A>x</a>", "<a>", "</A>", 1, true, "x"},
      {"ab", "a", "", 1, false, ""},  // an empty right delimiter ends at once
      {"", "a", "b", 1, false, ""},
      {"时间：秒", "时间：", "秒", 1, false, ""},  // nothing between
      {"甲乙秒丙秒", "甲", "秒", 1, false, "乙"},  // the first right delimiter after the left
  };
  for (const Case& c : cases) {
    // All cases share one test, so the trace tags a failure with the text and both delimiters of
    // the case that broke.
    SCOPED_TRACE(testing::Message() << c.text << " | " << c.left << " | " << c.right);
    EXPECT_EQ(app::textBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected);
  }
}

TEST(TaskText, StatusCell) {
  // The status cell text puts the number between the fixed prefix and suffix unchanged, negatives
  // included.
  EXPECT_EQ(app::statusText(42), "剩余时间：42秒后结束进程");
  EXPECT_EQ(app::statusText(-1), "剩余时间：-1秒后结束进程");
  // Each cell maps to the whole seconds statusSeconds reads back: full-width digits count, a
  // fraction such as 3.9 is cut to 3, a value beyond int clamps to INT_MAX, and a missing number
  // or missing prefix gives 0.
  struct Case {
    const char* cell;
    int seconds;
  } cases[] = {
      {"剩余时间：42秒后结束进程", 42},
      {"剩余时间：0秒后结束进程", 0},
      {"剩余时间：-7秒后结束进程", -7},
      {"剩余时间：2147483647秒后结束进程", INT_MAX},
      {"剩余时间：99999999999秒后结束进程", INT_MAX},  // clamped, never wrapped
      {"剩余时间：１２秒后结束进程", 12},              // full-width digits
      {"剩余时间：3.9秒后结束进程", 3},
      {"剩余时间：秒后结束进程", 0},
      {"剩余时间：abc秒后结束进程", 0},
      {"", 0},
      {"42秒", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(app::statusSeconds(c.cell), c.seconds);
  }
  // Round trip: writing any int, INT_MIN and INT_MAX included, and reading the cell back must give
  // the same value.
  for (int seconds : {0, 1, 59, 3600, -1, INT_MAX, INT_MIN}) {
    EXPECT_EQ(app::statusSeconds(app::statusText(seconds)), seconds);
  }
}

TEST(TaskText, ProcessIdOfACell) {
  struct Case {
    const char* cell;
    // Unlike the status seconds, a process id that overflows reads as 0 rather than clamping, and
    // so do zero, negatives and non-digits; a leading space and a fraction are tolerated.
    DWORD pid;
  } cases[] = {
      {"1234", 1234}, {" 88", 88}, {"88.9", 88},       {"", 0},      {"abc", 0},
      {"0", 0},       {"-12", 0},  {"99999999999", 0}, {"１６", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(app::processIdFromCell(c.cell), c.pid);
  }
}

TEST(TaskTime, SecondsOfATimeAndUnit) {
  struct Case {
    const char* time;
    // One-based index of the chosen unit, as the cases show: 1 is hours, 2 minutes, 3 seconds; 0
    // and 4 give no time at all.
    int unitIndex;
    // Whole seconds after truncation toward zero: "0.001" hours is 3.6 s and gives 3, "-1.5"
    // minutes gives -90, and 35791.3941 minutes is 2147483.646 s and gives 2147483.
    int seconds;
  } cases[] = {
      {"1.5", 2, 90},
      {"0.001", 1, 3},
      {"1.9", 3, 1},
      {"0.001", 3, 0},
      {"0.5", 1, 1800},
      {"1", 1, 3600},
      {"4.1", 2, 246},         // 4.1 × 60 lies just below 246 in binary
      {"0.7", 2, 42},          // 0.7 × 60 likewise below 42
      {"600000", 1, INT_MAX},  // saturates: never wraps into a negative or tiny time
      {"99999999999999999999", 3, INT_MAX},
      {"35791.3941", 2, 2147483},
      {"abc", 2, 0},
      {"", 1, 0},
      {"-1.5", 2, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " unit " << c.unitIndex);
    EXPECT_EQ(app::taskSecondsFromInput(c.time, c.unitIndex), c.seconds);
  }
  EXPECT_EQ(app::taskSecondsFromInput("5", 0), std::nullopt) << "no unit chosen: no time";
  EXPECT_EQ(app::taskSecondsFromInput("5", 4), std::nullopt);
  EXPECT_EQ(app::unitFactor(TimeUnit::Hour), 3600);
  EXPECT_EQ(app::unitFactor(TimeUnit::Minute), 60);
  EXPECT_EQ(app::unitFactor(TimeUnit::Second), 1);
}

// The cutoff lies between 0.0000001 and 0.00000011: the first value, zero and negatives are
// rejected, and anything from the second value up is taken.
TEST(TaskTime, WhichTimeValuesAreTaken) {
  struct Case {
    double value;
    bool accepted;
  } cases[] = {
      {0.0000001, false}, {0.0, false},  {-3.0, false}, {0.00000011, true},
      {0.0000002, true},  {0.001, true}, {1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(app::timeValueAccepted(c.value), c.accepted);
  }
}

// Outcome rules: an add of 0 s or less is Refused; a reduce of 0 s or less is Ignored; a reduce
// that would leave 0 s or less is Refused.
TEST(TaskTime, AddingAndReducingTime) {
  struct Case {
    const char* what;
    bool reduce;
    double remaining;
    const char* time;
    int unitIndex;
    TimeChange change;
    int seconds;
  } cases[] = {
      {"100 s plus 1 min", false, 100, "1", 2, TimeChange::Applied, 160},
      {"3 s plus 3 s", false, 3, "3", 3, TimeChange::Applied, 6},
      {"adding 0.5 s is adding nothing: refused", false, 100, "0.5", 3, TimeChange::Refused, 0},
      {"adding a negative time: refused", false, 100, "-5", 3, TimeChange::Refused, 0},
      {"adding saturates", false, 2147483000, "1", 1, TimeChange::Applied, INT_MAX},
      {"adding to no row (0 s)", false, 0, "10", 3, TimeChange::Applied, 10},
      {"reducing 100 s by 100 s would reach 0: refused", true, 100, "100", 3, TimeChange::Refused, 0},
      {"reducing 100 s by 99 s leaves 1", true, 100, "99", 3, TimeChange::Applied, 1},
      {"reducing by 0.5 s: nothing", true, 100, "0.5", 3, TimeChange::Ignored, 0},
      {"reducing by a negative time: nothing", true, 100, "-5", 3, TimeChange::Ignored, 0},
      {"reducing more than is left: refused", true, 100, "2", 2, TimeChange::Refused, 0},
      {"reducing no row (0 s): refused", true, 0, "1", 3, TimeChange::Refused, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Dereferencing is sound here because every case uses unit 1 to 3, so the optional always
    // holds a value; "0.5" seconds truncates to a delta of 0.
    const int delta = *app::taskSecondsFromInput(c.time, c.unitIndex);
    const app::TimeChangeResult r =
        c.reduce ? app::reduceTime(c.remaining, delta) : app::addTime(c.remaining, delta);
    EXPECT_EQ(r.change, c.change);
    // The seconds are only meaningful when the change was applied, so refused and ignored cases
    // check the outcome alone.
    if (r.change == TimeChange::Applied) {
      EXPECT_EQ(r.seconds, c.seconds);
    }
  }
}

TEST(TaskTime, DurationAndEndTexts) {
  struct Case {
    long long seconds;
    const char* text;
  } cases[] = {
      {3725, "0天 1小时2分5秒"}, {90061, "1天 1小时1分1秒"}, {0, "0天 0小时0分0秒"},
      {59, "0天 0小时0分59秒"},  {86400, "1天 0小时0分0秒"}, {2147483647, "24855天 3小时14分7秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(app::formatDuration(c.seconds), c.text);
  }

  const fw::DateTime now{2024, 2, 28, 22, 59, 0};
  // 3660 s from 22:59 crosses midnight; the expected text then shows only the next day's date with
  // no clock time, while the same-day case below keeps hours, minutes and seconds.
  EXPECT_EQ(app::estimatedEndText("victim.exe", "1234", now, 3660),
            "victim.exe\r\n进程ID：1234\r\n预计时间：2024年2月29日\r\n剩余关闭的时间0天 1小时1分0秒"
            "\r\n预计时间的误差在3-5秒。");
  EXPECT_EQ(app::estimatedEndText("", "", now, 65),
            "\r\n进程ID：\r\n预计时间：2024年2月28日23时0分5秒\r\n剩余关闭的时间0天 0小时1分5秒"
            "\r\n预计时间的误差在3-5秒。");
}

}  // namespace
