/*
 * Builds and reads back the texts of a task row. For example, statusText(90) writes
 * "剩余时间：90秒后结束进程", and statusNumber recovers 90 by taking the text between the prefix and "秒".
 */
#include "app/task_text.h"

#include <cstdint>

#include "framework/text.h"

namespace app {

std::string textBetween(std::string_view text, std::string_view left, std::string_view right, int start,
                        bool ignoreCase) {
  const std::string l = fw::replaceAll(left, kQuoteToken, "\"");
  const std::string r = fw::replaceAll(right, kQuoteToken, "\"");
  int a = fw::findText(text, l, start < 1 ? 1 : start, ignoreCase);
  if (a < 0) return std::string();
  // The right delimiter is searched from the first byte after the left one, so two adjacent
  // delimiters yield an empty string.
  a += fw::byteLength(l);
  const int b = fw::findText(text, r, a, ignoreCase);
  if (b < 0) return std::string();
  return fw::middle(text, a, b - a);
}

std::string statusText(long long seconds) {
  return std::string(kStatusPrefix) + fw::intToText(seconds) + kStatusSuffix;
}

double statusNumber(std::string_view cell) {
  return fw::toNumber(textBetween(cell, kStatusPrefix, kStatusSecondsEnd));
}

int statusSeconds(std::string_view cell) { return fw::realToInt(statusNumber(cell)); }

DWORD processIdFromCell(std::string_view cell) {
  // The cell is read as a number, so "12.7" gives 12.
  const int id = fw::realToInt(fw::toNumber(cell));
  // realToInt clamps: a number beyond 2^31 - 1 names no process.
  if (id <= 0 || id == INT32_MAX) return 0;
  return static_cast<DWORD>(id);
}

}  // namespace app
