/*
 * Table-driven tests of the framework's text helpers. These work on multi-byte text byte by byte
 * but never split a double-byte character where a match or cut is decided. They cover number
 * parsing, real-to-integer conversion, decimal formatting, one-based find and replace, byte
 * length, byte-position substrings and ASCII lowercasing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "framework/text.h"

namespace {

struct NumberCase {
  const char* text;
  double expected;
};

TEST(Text, ToNumberReadsTheLeadingDecimalNumber) {
  // Leading whitespace is skipped, then an optional sign, digits and one decimal point are read;
  // there is no exponent, and no digits at all give 0. Full-width digits, signs and points count
  // like ASCII ones: "－１２．５" gives -12.5, and "3.14.15" stops at the second point.
  const NumberCase cases[] = {
      {"123", 123},
      {"  -4.5abc", -4.5},
      {"+7", 7},
      {"\t12秒后结束进程", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"--5", 0},
      {"5-3", 5},
      {".5", 0.5},
      {"3.14.15", 3.14},
      {"1e5", 1},
      {"１２３", 123},
      {"－１２．５", -12.5},
      {"＋４2", 42},
      {"剩余时间：30秒", 0},
      {"0007", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(fw::toNumber(c.text), c.expected) << c.text;
}

// Truncates toward zero, clamps values beyond the 32-bit range to INT32_MAX or INT32_MIN, and
// turns NaN into 0.
TEST(Text, RealToIntTruncatesTowardZero) {
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {3.9, 3},
      {-3.9, -3},
      {0.9999999, 0},
      {-0.5, 0},
      {2147483647.9, INT32_MAX},
      {1e20, INT32_MAX},
      {-1e20, INT32_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {-2147483648.0, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::realToInt(c.value), c.expected) << c.value;
}

TEST(Text, IntToTextIsPlainDecimal) {
  EXPECT_EQ(fw::intToText(0), "0");
  EXPECT_EQ(fw::intToText(-123), "-123");
  EXPECT_EQ(fw::intToText(2147483647), "2147483647");
  EXPECT_EQ(fw::intToText(LLONG_MIN), "-9223372036854775808");
}

struct FindCase {
  const char* text;
  const char* what;
  int start;
  bool ignoreCase;
  int expected;
};

// Returns a one-based byte position, or -1, and matches only where a character starts. In "中文abc"
// each Chinese character takes two bytes, so "abc" is found at 5. A start below 1 counts as 1, and
// an empty search text matches at the start when that start is within the text.
TEST(Text, FindTextStepsOverDoubleByteCharacters) {
  // "中" is D6 D0, "文" is CE C4; "\x81\x41" is a double-byte character whose
  // trail byte is the ASCII code of 'A'.
  const FindCase cases[] = {
      {"abc", "b", 1, false, 2},
      {"abcabc", "c", 4, false, 6},
      {"abcabc", "abc", 2, false, 4},
      {"abc", "d", 1, false, -1},
      {"abc", "abcd", 1, false, -1},
      {"中文abc", "abc", 1, false, 5},
      {"中文abc", "文", 1, false, 3},
      {"中文", "\xD0\xCE", 1, false, -1},  // would straddle two characters
      {"中文", "\xD6", 1, false, -1},      // half a character
      {"\x81\x41"
       "BC",
       "ABC", 1, false, -1},  // 'A' there is a trail byte
      {"\x81\x41"
       "BC",
       "BC", 1, false, 3},
      {"\x81\x41"
       "A",
       "A", 1, false, 3},
      {"Hello", "hELLo", 1, true, 1},
      {"Hello", "hELLo", 1, false, -1},
      {"\x81\x61", "\x81\x41", 1, true, -1},  // trail bytes are not letters
      {"记事本NOTEPAD.EXE", "notepad", 1, true, 7},
      {"abc", "a", 0, false, 1},  // start below 1 counts as 1
      {"abc", "a", -5, false, 1},
      {"abc", "c", 4, false, -1},   // start past the end
      {"中中", "中", 2, false, 3},  // start inside a character
      {"abc", "", 1, false, 1},
      {"abc", "", 3, false, 3},
      {"abc", "", 4, false, -1},
      {"", "", 1, false, -1},
      {"", "a", 1, false, -1},
      {"ab\xD6", "\xD6", 1, false, 3},  // a lead byte at the very end
  };
  for (const auto& c : cases)
    EXPECT_EQ(fw::findText(c.text, c.what, c.start, c.ignoreCase), c.expected)
        << "'" << c.text << "' / '" << c.what << "' from " << c.start;
}

// Scans left to right without overlapping or rescanning the replacement: "aaa" with "aa" becomes
// "ba", and "a" becomes "aa" only once. An empty search text leaves the text unchanged, and bytes
// that would straddle two characters are not matched.
TEST(Text, ReplaceAllReplacesWholeCharactersOnly) {
  const struct {
    const char* text;
    const char* what;
    const char* with;
    bool ignoreCase;
    const char* expected;
  } cases[] = {
      {"a-b-c", "-", "+", false, "a+b+c"},
      {"中文中文", "中", "X", false, "X文X文"},
      {"中文", "\xD0\xCE", "X", false, "中文"},
      {"aaa", "aa", "b", false, "ba"},
      {"a", "a", "aa", false, "aa"},
      {"abc", "", "x", false, "abc"},
      {"AbcABC", "abc", "x", true, "xx"},
      {"AbcABC", "abc", "x", false, "AbcABC"},
      {"剩余时间：5秒", "剩余时间：", "", false, "5秒"},
      {"", "a", "b", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fw::replaceAll(c.text, c.what, c.with, c.ignoreCase), c.expected) << c.text;
}

// middle counts whole bytes and may split a character. A start below 1 is raised to 1 without
// shortening the length, so (0,2) gives "ab". A cut past the end is trimmed ((6,5) gives "f"), and
// a start past the end or a length of 0 or less gives "".
TEST(Text, ByteLengthMiddleAndLower) {
  EXPECT_EQ(fw::byteLength(""), 0);
  EXPECT_EQ(fw::byteLength("中a"), 3);

  const struct {
    int start;
    int length;
    const char* expected;
  } cases[] = {
      {2, 3, "bcd"}, {1, 6, "abcdef"}, {0, 2, "ab"}, {-3, 1, "a"},
      {6, 5, "f"},   {7, 1, ""},       {2, 0, ""},   {2, -1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fw::middle("abcdef", c.start, c.length), c.expected) << c.start << "," << c.length;
  EXPECT_EQ(fw::middle("中文", 3, 2), "文");
  EXPECT_EQ(fw::middle("中文", 2, 2), "\xD0\xCE");  // byte positions, as asked

  // Only ASCII letters that are not trail bytes change, so the 'A' inside "\x81\x41" stays upper
  // case.
  EXPECT_EQ(fw::asciiLower("ABC中文Xyz"), "abc中文xyz");
  EXPECT_EQ(fw::asciiLower("\x81\x41Z"), "\x81\x41z");
  EXPECT_EQ(fw::asciiLower(""), "");
}

}  // namespace
