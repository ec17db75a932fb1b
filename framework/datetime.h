#pragma once
// Local date and time values and their text form.
#include <string>

namespace fw {

struct DateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const DateTime&) const = default;
};

// The current local date and time (whole seconds).
DateTime now();

// `value` moved by `seconds` (negative goes back), on the proleptic Gregorian
// calendar.  Out-of-range fields of `value` (a 13th month, a 32nd day, 70
// seconds) are carried into the next larger field first.
DateTime addSeconds(const DateTime& value, long long seconds);

// "%d年%d月%d日" followed by "%d时%d分%d秒" when the second is not 0, else
// "%d时%d分" when the minute is not 0, else "%d时" when the hour is not 0,
// else nothing.  No leading zeros.
std::string dateTimeText(const DateTime& value);

}  // namespace fw
