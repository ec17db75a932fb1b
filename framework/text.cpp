/*
 * Handles GBK byte strings one character at a time: unitLength decides whether a character is one
 * byte or two. sameFolded, findText and asciiLower all step by that length, so they never treat a
 * trail byte as a character of its own. toNumber maps full-width forms to ASCII through
 * fullWidthAscii and collects the accepted characters for strtod. replaceAll is a loop over
 * findText.
 */
#include "framework/text.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace fw {

bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

int unitLength(std::string_view text, size_t i) {
  // A lead byte needs a byte after it; for example, in "ab" followed by 0xB0, offset 2 has length
  // 1.
  if (i + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[i]))) return 2;
  return 1;
}

namespace {

// The ASCII form of the character at `i` when it is a full-width digit,
// sign or point, else 0.
char fullWidthAscii(std::string_view text, size_t i) {
  // Every full-width form handled here starts with 0xA3; the digit comes from the trail byte's
  // offset from 0xB0.
  if (i + 1 >= text.size() || static_cast<unsigned char>(text[i]) != 0xA3) return 0;
  const unsigned char t = static_cast<unsigned char>(text[i + 1]);
  if (t >= 0xB0 && t <= 0xB9) return static_cast<char>('0' + (t - 0xB0));
  if (t == 0xAD) return '-';
  if (t == 0xAB) return '+';
  if (t == 0xAE) return '.';
  return 0;
}

bool sameFolded(std::string_view a, std::string_view b, bool ignoreCase) {
  // Folding never changes a length, so texts of different sizes can never match.
  if (a.size() != b.size()) return false;
  if (!ignoreCase) return a == b;
  // Only single-byte letters fold; trail bytes stay as they are.
  for (size_t i = 0; i < a.size();) {
    const int n = unitLength(a, i);
    if (n == 2) {
      // Double-byte characters must match byte for byte, even when ignoring case.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else {
      char x = a[i], y = b[i];
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    i += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

double toNumber(std::string_view text) {
  std::string ascii;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool signSeen = false, pointSeen = false, digitSeen = false;
  while (i < text.size()) {
    char c = text[i];
    size_t step = 1;
    if (const char f = fullWidthAscii(text, i)) {
      c = f;
      step = 2;
    }
    // A sign is taken only before any point or digit, so "12-3" stops at the '-' and gives 12.
    if ((c == '-' || c == '+') && !signSeen && !pointSeen && !digitSeen) {
      signSeen = true;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else if (c >= '0' && c <= '9') {
      digitSeen = true;
    } else {
      break;
    }
    ascii.push_back(c);
    i += step;
  }
  // A text with no digit, such as "-" or "+.", gives 0 without calling strtod.
  if (!digitSeen) return 0.0;
  return std::strtod(ascii.c_str(), nullptr);
}

std::string intToText(long long value) { return std::to_string(value); }

int32_t realToInt(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  // The bounds are checked after truncation, so 2147483647.9 and +infinity both give INT32_MAX.
  if (t >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (t <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(t);
}

int findText(std::string_view text, std::string_view what, int start, bool ignoreCase) {
  if (text.empty()) return -1;
  // Converts the 1-based start to a 0-based offset; a start of 0 or less begins at offset 0.
  const size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
  for (size_t i = 0; i < text.size(); i += static_cast<size_t>(unitLength(text, i))) {
    // i moves only along character boundaries, so a start inside a double-byte character is first
    // reached at the next boundary.
    if (i < from) continue;
    if (what.empty()) return static_cast<int>(i + 1);
    const size_t end = i + what.size();
    // i only grows, so once one match would run past the end, no later one can fit.
    if (end > text.size()) return -1;
    if (!sameFolded(text.substr(i, what.size()), what, ignoreCase)) continue;
    // The match must end on a character boundary of the text.
    size_t j = i;
    while (j < end) j += static_cast<size_t>(unitLength(text, j));
    // Rejects a match that ends inside a character. Example: searching for the single byte 0xB0 in
    // 0xB0 0xA1 compares equal at i=0, but j steps to 2, not 1.
    if (j == end) return static_cast<int>(i + 1);
  }
  return -1;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with, bool ignoreCase) {
  // The guard is needed because an empty what is found at pos every time without advancing, so the
  // loop would never end.
  if (what.empty()) return std::string(text);
  std::string out;
  int pos = 1;
  for (;;) {
    const int at = findText(text, what, pos, ignoreCase);
    if (at < 0) break;
    // Copies the text between the end of the last match and this one.
    out.append(text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(at - pos)));
    out.append(with);
    // Resumes after the match so that matches never overlap: "aaa" with "aa" gives one replacement
    // plus the trailing "a".
    pos = at + static_cast<int>(what.size());
    // A match that reaches the end leaves nothing to search for or append.
    if (pos > static_cast<int>(text.size())) break;
  }
  if (pos <= static_cast<int>(text.size())) out.append(text.substr(static_cast<size_t>(pos - 1)));
  return out;
}

int byteLength(std::string_view text) { return static_cast<int>(text.size()); }

std::string middle(std::string_view text, int start1, int length) {
  if (start1 < 1) start1 = 1;
  // Checks the start against the size; substr then cuts the length at the end of the text.
  if (length <= 0 || static_cast<size_t>(start1) > text.size()) return std::string();
  return std::string(text.substr(static_cast<size_t>(start1 - 1), static_cast<size_t>(length)));
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size();) {
    const int n = unitLength(out, i);
    if (n == 1 && out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    i += static_cast<size_t>(n);
  }
  return out;
}

}  // namespace fw
