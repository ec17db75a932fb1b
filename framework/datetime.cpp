/*
 * Converts between civil dates and a count of days since 1970-01-01 on the proleptic Gregorian
 * calendar. addSeconds uses this to turn a DateTime into one total of seconds, shift it and split
 * it back. The file also reads the local clock and formats dates as Chinese text.
 */
#include "framework/datetime.h"

#include <windows.h>

#include <cstdio>

namespace fw {

namespace {

// Rounds toward minus infinity for positive b. floorDiv(-1, 86400) is -1 where plain division
// gives 0, so a moment before 1970 still lands on the day before.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Days since 1970-01-01 of a civil date (any month, carried).
long long daysFromCivil(long long y, long long m, long long d) {
  // Carry the month into the year first.
  const long long carry = floorDiv(m - 1, 12);
  // Month 13 of 2023 gives carry 1 and becomes month 1 of 2024. Month 0 gives carry -1 and becomes
  // month 12 of the year before.
  y += carry;
  m = m - carry * 12;
  // Counting years from March puts February, with its leap day, at the end of the year, so January
  // and February belong to the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

DateTime now() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return DateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

DateTime addSeconds(const DateTime& value, long long seconds) {
  const long long total = daysFromCivil(value.year, value.month, value.day) * 86400 +
                          static_cast<long long>(value.hour) * 3600 +
                          static_cast<long long>(value.minute) * 60 + value.second + seconds;
  const long long days = floorDiv(total, 86400);
  // Because days was floored, rest always falls in 0..86399, even when the total is negative.
  const long long rest = total - days * 86400;
  DateTime out;
  civilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest % 3600 / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

std::string dateTimeText(const DateTime& v) {
  char buf[160];
  int n = std::snprintf(buf, sizeof buf, "%d年%d月%d日", v.year, v.month, v.day);
  std::string text(buf, static_cast<size_t>(n));
  if (v.second != 0) {
    n = std::snprintf(buf, sizeof buf, "%d时%d分%d秒", v.hour, v.minute, v.second);
  } else if (v.minute != 0) {
    n = std::snprintf(buf, sizeof buf, "%d时%d分", v.hour, v.minute);
  } else if (v.hour != 0) {
    n = std::snprintf(buf, sizeof buf, "%d时", v.hour);
  } else {
    n = 0;
  }
  text.append(buf, static_cast<size_t>(n));
  return text;
}

}  // namespace fw
