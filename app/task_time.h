#pragma once
// The time of a task: the time field and its unit turned into whole
// seconds, the changes of "增加时间" and "减少时间", and the texts of the
// remaining time and the estimated end.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/datetime.h"

namespace app {

// The unit choice, 1-based as the combo box lists it.
enum class TimeUnit : int {
  Hour = 1,    // "小时"
  Minute = 2,  // "分"
  Second = 3,  // "秒"
};

// Seconds per unit: 3600, 60, 1.
int unitFactor(TimeUnit unit);

// The unit of a 1-based combo index; none for any other index.
std::optional<TimeUnit> timeUnitFromIndex(int index);

// Real numbers closer than this count as equal.
inline constexpr double kTimeTolerance = 1e-7;

// A time value is taken only when it is above the tolerance: empty text,
// zero, negatives, non-numbers and 0.0000001 itself are refused.
bool timeValueAccepted(double value);

// value × the unit's seconds, truncated toward zero after the tolerance is
// added to its size (so 4.1 minutes is 246 seconds, not the 245 that
// 4.1 × 60 = 245.99999999999997 would truncate to).  Saturates at
// 2147483647 (and at -2147483648 below) instead of wrapping.
int32_t taskSeconds(double value, TimeUnit unit);

// The seconds of the time field's text and the combo's unit index; none
// for an index that names no unit (the add then has no time to use).
std::optional<int32_t> taskSecondsFromInput(const std::string& timeText, int unitIndex);

// What a time command does to a task.
enum class TimeChange {
  Applied,  // the status gets `seconds`
  Refused,  // a message box says why
  Ignored,  // nothing happens
};

struct TimeChangeResult {
  TimeChange change;
  int32_t seconds;  // the new remaining seconds when Applied
};

// "增加时间": remaining + delta (saturating) when delta > 0, else Refused
// ("增加时间请不要填负数或者零！！！").
TimeChangeResult addTime(double remaining, int32_t delta);

// "减少时间": Ignored when delta <= 0; remaining - delta when at least one
// second would remain (delta < remaining − tolerance); else Refused
// ("要出现负数了！！！").
TimeChangeResult reduceTime(double remaining, int32_t delta);

// days + "天 " + hours + "小时" + minutes + "分" + seconds + "秒", every
// part always shown (3725 → "0天 1小时2分5秒").  Divisions truncate toward
// zero.
std::string formatDuration(long long seconds);

// The text of the "预计关闭时间" box for a task: its name, process id,
// `now` + `seconds` as local date text, and the remaining duration.
std::string estimatedEndText(const std::string& processName, const std::string& processIdText,
                             const fw::DateTime& now, long long seconds);

}  // namespace app
