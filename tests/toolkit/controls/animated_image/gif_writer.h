#pragma once
// A small GIF89a writer for the tests: every frame one solid colour over
// the whole picture, with its own delay.  The palette has 128 entries and
// the LZW stream starts again (clear code) every 100 pixels, so that every
// code is exactly one byte and no decoder ever widens its codes.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace giftest {

struct GifFrame {
  COLORREF colour;
  int delay;  // hundredths of a second
};

inline void putWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// withDelays false leaves out the graphic control blocks: the frames then
// carry no delay at all.
inline std::string makeGif(int width, int height, const std::vector<GifFrame>& frames,
                           bool withDelays = true) {
  constexpr int kPaletteSize = 128;
  constexpr unsigned char kClear = 128, kEnd = 129;
  std::string out = "GIF89a";
  putWord(out, width);
  putWord(out, height);
  out += static_cast<char>(0xF6);  // global palette of 2^(6 + 1) entries, 8-bit colour resolution
  out += '\0';                     // background index
  out += '\0';                     // aspect ratio
  for (int i = 0; i < kPaletteSize; ++i) {
    const COLORREF c = i < static_cast<int>(frames.size()) ? frames[i].colour : RGB(0, 0, 0);
    out += static_cast<char>(GetRValue(c));
    out += static_cast<char>(GetGValue(c));
    out += static_cast<char>(GetBValue(c));
  }
  // Loop for ever.
  out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

  for (std::size_t f = 0; f < frames.size(); ++f) {
    if (withDelays) {
      out += std::string("\x21\xF9\x04\x04", 4);  // graphic control: keep the frame
      putWord(out, frames[f].delay);
      out += '\0';  // no transparent index
      out += '\0';
    }
    out += '\x2C';
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, width);
    putWord(out, height);
    out += '\0';  // no local palette, not interlaced

    std::vector<unsigned char> codes;
    codes.push_back(kClear);
    const int pixels = width * height;
    for (int p = 0; p < pixels; ++p) {
      if (p > 0 && p % 100 == 0) codes.push_back(kClear);
      codes.push_back(static_cast<unsigned char>(f));
    }
    codes.push_back(kEnd);

    out += '\x07';  // minimum code size: codes of 8 bits
    for (std::size_t at = 0; at < codes.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
      out += static_cast<char>(n);
      out.append(reinterpret_cast<const char*>(codes.data() + at), n);
    }
    out += '\0';
  }
  out += '\x3B';
  return out;
}

}  // namespace giftest
