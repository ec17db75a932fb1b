#pragma once
// Text and number services.  Texts are ANSI byte strings in code page 936
// (GBK): a byte 0x81-0xFE followed by a trail byte is one double-byte
// character.  Positions are 1-based byte positions.
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// True when `b` starts a double-byte character.
bool isLeadByte(unsigned char b);

// The byte length of the character starting at 0-based offset `i` (1 or 2;
// a lead byte at the very end counts as one byte).
int unitLength(std::string_view text, size_t i);

// The leading decimal number of `text`: blanks (space, tab) are skipped, then
// an optional sign, digits and one decimal point.  Full-width digits, sign
// and point (GBK "０"-"９", "－", "＋", "．") count as their ASCII forms.
// 0 when there is no number.
double toNumber(std::string_view text);

// Decimal text, "-" for negatives.
std::string intToText(long long value);

// Truncation toward zero.  NaN gives 0; values beyond the 32-bit range are
// clamped to INT32_MIN / INT32_MAX.
int32_t realToInt(double value);

// Position (1-based byte) of the first `what` in `text` at or after `start`,
// -1 when absent.  The search steps over double-byte characters as units:
// a match begins and ends on character boundaries.  `start` below 1 counts
// as 1; a start inside a double-byte character begins at the next character.
// An empty `what` is found at the first character boundary at or after
// `start` of a non-empty text; in an empty text nothing is found.
// `ignoreCase` folds ASCII letters only.
int findText(std::string_view text, std::string_view what, int start = 1, bool ignoreCase = false);

// Every `what` (found as by findText, left to right, not overlapping)
// replaced by `with`.  An empty `what` leaves the text unchanged.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with,
                       bool ignoreCase = false);

// Length in bytes.
int byteLength(std::string_view text);

// `length` bytes from the 1-based byte position `start1`.  A start below 1
// counts as 1; a start past the end or a length of 0 or less gives empty
// text; the length is cut at the end of the text.  Byte-exact: it may cut a
// double-byte character, as byte positions ask for.
std::string middle(std::string_view text, int start1, int length);

// ASCII letters A-Z lowered; bytes of double-byte characters are untouched.
std::string asciiLower(std::string_view text);

}  // namespace fw
