/*
 * Turns the entered time and unit into whole seconds and applies them to a task's remaining time,
 * saturating rather than wrapping. It also formats the estimated end time as a message.
 */
#include "app/task_time.h"

#include <cmath>

#include "framework/text.h"

namespace app {

int unitFactor(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Hour:
      return 3600;
    case TimeUnit::Minute:
      return 60;
    case TimeUnit::Second:
      return 1;
  }
  return 1;
}

std::optional<TimeUnit> timeUnitFromIndex(int index) {
  // Only indices 1 to 3 are cast to a unit; any other index yields no seconds, and the commands
  // then change nothing.
  if (index < 1 || index > 3) return std::nullopt;
  return static_cast<TimeUnit>(index);
}

bool timeValueAccepted(double value) { return value > kTimeTolerance; }

int32_t taskSeconds(double value, TimeUnit unit) {
  const double product = value * unitFactor(unit);
  // The tolerance widens the size of the product, so that a product just
  // below a whole number through binary rounding still reaches it.
  return fw::realToInt(product + std::copysign(kTimeTolerance, product));
}

std::optional<int32_t> taskSecondsFromInput(const std::string& timeText, int unitIndex) {
  const std::optional<TimeUnit> unit = timeUnitFromIndex(unitIndex);
  if (!unit) return std::nullopt;
  return taskSeconds(fw::toNumber(timeText), *unit);
}

TimeChangeResult addTime(double remaining, int32_t delta) {
  // Zero or a negative amount is refused, so the caller shows its refusal. The sum is clamped by
  // realToInt.
  if (delta <= 0) return {TimeChange::Refused, 0};
  return {TimeChange::Applied, fw::realToInt(remaining + delta)};
}

TimeChangeResult reduceTime(double remaining, int32_t delta) {
  // A non-positive amount is ignored without a message. A reduction applies only while it leaves
  // more than the tolerance above zero: 30 remaining minus 30 is refused rather than reaching 0.
  if (delta <= 0) return {TimeChange::Ignored, 0};
  if (delta < remaining - kTimeTolerance) return {TimeChange::Applied, fw::realToInt(remaining - delta)};
  return {TimeChange::Refused, 0};
}

std::string formatDuration(long long seconds) {
  // For example, 90061 seconds gives "1天 1小时1分1秒".
  const long long days = seconds / 86400;
  seconds %= 86400;
  const long long hours = seconds / 3600;
  seconds %= 3600;
  const long long minutes = seconds / 60;
  seconds %= 60;
  return fw::intToText(days) + "天 " + fw::intToText(hours) + "小时" + fw::intToText(minutes) + "分" +
         fw::intToText(seconds) + "秒";
}

std::string estimatedEndText(const std::string& processName, const std::string& processIdText,
                             const fw::DateTime& now, long long seconds) {
  return processName + "\r\n进程ID：" + processIdText + "\r\n预计时间：" +
         fw::dateTimeText(fw::addSeconds(now, seconds)) + "\r\n剩余关闭的时间" + formatDuration(seconds) +
         "\r\n预计时间的误差在3-5秒。";
}

}  // namespace app
