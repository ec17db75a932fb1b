#pragma once
// The texts of a task row.  A task is one row of the task list: six text
// cells, and its remaining time lives only in the status cell's text.
#include <windows.h>

#include <string>
#include <string_view>

namespace app {

// The six cells of a task row, 1-based, in column order.
enum class TaskColumn : int {
  WindowHandle = 1,  // decimal
  ThreadId = 2,      // decimal
  ProcessId = 3,     // decimal: the task's key
  ImagePath = 4,     // full image path of the process
  ProcessName = 5,   // executable name: the task ends its process only while it runs this
  Status = 6,        // statusText
};
inline constexpr int kTaskColumnCount = 6;

inline constexpr int column(TaskColumn c) { return static_cast<int>(c); }

inline constexpr char kStatusPrefix[] = "剩余时间：";
inline constexpr char kStatusSuffix[] = "秒后结束进程";
// The right delimiter the remaining seconds are read back with.
inline constexpr char kStatusSecondsEnd[] = "秒";

// The token that stands for a double quote inside a textBetween delimiter.
inline constexpr char kQuoteToken[] = "#引号";

// The text between `left` and `right`: `left` is searched from the 1-based
// byte position `start` (the whole text when below 1), `right` from the
// first byte after it; empty when either is missing.  In both delimiters
// "#引号" stands for a double quote.  `ignoreCase` folds ASCII letters in
// both searches.
std::string textBetween(std::string_view text, std::string_view left, std::string_view right, int start = 1,
                        bool ignoreCase = false);

// "剩余时间：" + seconds + "秒后结束进程".
std::string statusText(long long seconds);

// The remaining seconds of a status cell as the number written there (the
// leading number between "剩余时间：" and "秒", full-width digits
// accepted); 0 for a cell without one.
double statusNumber(std::string_view cell);

// statusNumber truncated toward zero to 32 bits (clamped, never wrapped).
int statusSeconds(std::string_view cell);

// The process id a cell holds; 0 ("no process") for a cell without a
// positive whole number below 2^31.
DWORD processIdFromCell(std::string_view cell);

}  // namespace app
