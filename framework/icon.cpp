/*
 * Parses an .ico directory, picks one entry and hands its image bytes to CreateIconFromResourceEx,
 * which makes an icon at the requested size.
 */
#include "framework/icon.h"

#include <cstdint>
#include <cstring>

namespace fw {

namespace {

// Reads n bytes at `at` as a little-endian number; callers check the bounds before calling.
uint32_t readLe(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

Icon iconFromBytes(std::string_view bytes, int size) {
  // ICONDIR: reserved 0, type 1, count; then 16-byte entries.
  if (bytes.size() < 6 || readLe(bytes, 0, 2) != 0 || readLe(bytes, 2, 2) != 1) return {};
  const size_t count = readLe(bytes, 4, 2);
  if (count == 0 || bytes.size() < 6 + count * 16) return {};
  int best = -1, bestSize = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t e = 6 + i * 16;
    int w = static_cast<unsigned char>(bytes[e]);
    // A width byte of 0 stands for 256 pixels.
    if (w == 0) w = 256;
    const uint32_t length = readLe(bytes, e + 8, 4);
    const uint32_t offset = readLe(bytes, e + 12, 4);
    // Entries whose data is empty or runs past the bytes are skipped. Comparing length with size
    // minus offset avoids overflowing offset plus length.
    if (length == 0 || offset > bytes.size() || length > bytes.size() - offset) continue;
    // For example, with size 32 and widths 16, 48, 32: 16 is taken first, 48 replaces it as
    // larger, then 32 replaces 48 as the smallest one that fits.
    const bool better = best < 0 || (w >= size && (bestSize < size || w < bestSize)) ||
                        (w < size && bestSize < size && w > bestSize);
    if (better) {
      best = static_cast<int>(i);
      bestSize = w;
    }
  }
  if (best < 0) return {};
  const size_t e = 6 + static_cast<size_t>(best) * 16;
  const uint32_t length = readLe(bytes, e + 8, 4);
  const uint32_t offset = readLe(bytes, e + 12, 4);
  // CreateIconFromResourceEx does not write to the bits, but takes a
  // non-const pointer.
  auto* bits = reinterpret_cast<PBYTE>(const_cast<char*>(bytes.data() + offset));
  return Icon(CreateIconFromResourceEx(bits, length, TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
}

}  // namespace fw
