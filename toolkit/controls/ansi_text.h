#pragma once
// Characters of ANSI text in the system code page (GBK on the target
// systems).  A byte that the code page calls a lead byte starts a
// double-byte character together with the byte after it; every other byte
// is a character by itself ("€", 0x80 in code page 936, is one such
// single-byte character).  A lead byte that ends its text has no partner:
// it is taken as a character of its own, so that the caret can stand
// behind it and Backspace can remove it.
#include <string_view>

namespace toolkit {

// IsDBCSLeadByteEx(CP_ACP, byte).
bool isLeadByte(char byte);

// The number of bytes of the character that starts at `offset`: 2 for a
// lead byte with a byte after it, else 1; 0 at or past the end.
int charByteLength(std::string_view text, int offset);

// The number of characters of the text.
int characterCount(std::string_view text);

// The number of bytes taken by the first `n` characters of the text: 0 for
// n <= 0, the whole length when the text has fewer than n characters.
int bytesOfChars(std::string_view text, int n);

}  // namespace toolkit
