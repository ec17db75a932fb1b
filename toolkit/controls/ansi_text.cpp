/*
 * Walks ANSI text one character at a time. charByteLength picks each step with the code-page
 * lead-byte test, and characterCount and bytesOfChars both advance by that step, so the three
 * always agree on where characters begin.
 */
#include "toolkit/controls/ansi_text.h"

#include <windows.h>

namespace toolkit {

bool isLeadByte(char byte) { return IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(byte)) != FALSE; }

int charByteLength(std::string_view text, int offset) {
  const int size = static_cast<int>(text.size());
  if (offset < 0 || offset >= size) return 0;
  // A lead byte in the last position has no partner, so it counts as 1 byte: in a 3-byte text with
  // a lead byte at offset 2, the result is 1.
  return isLeadByte(text[offset]) && offset + 1 < size ? 2 : 1;
}

int characterCount(std::string_view text) {
  int count = 0;
  for (int offset = 0; offset < static_cast<int>(text.size()); offset += charByteLength(text, offset))
    ++count;
  return count;
}

int bytesOfChars(std::string_view text, int n) {
  int offset = 0;
  // The size check ends the walk early, so an n beyond the character count gives the full length.
  for (int i = 0; i < n && offset < static_cast<int>(text.size()); ++i)
    offset += charByteLength(text, offset);
  return offset;
}

}  // namespace toolkit
