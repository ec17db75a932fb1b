#pragma once
// Pictures for the screen tests: plain-colour JPEG skins, decoding a
// picture to pixels and comparing colours, writing GBK-named files and a
// data.ini.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace apptest {

// Starts GDI+ once for this process (harmless when the toolkit did too).
void ensureGdiplus();

// A JPEG of width x height in one colour (RGB value 0x00BBGGRR).
std::string plainJpeg(int width, int height, COLORREF colour);

// The pixels of a picture as 0xAARRGGBB, row by row; empty on failure.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture decodePicture(const std::string& bytes);

// Saves the picture as an opaque PNG (alpha dropped); false on failure.
bool savePng(const Picture& picture, const std::string& path);

// Writes the bytes to the (ANSI, GBK) path; false on failure.
bool writeBytes(const std::string& path, const std::string& bytes);

// A folder with a data.ini of the given "皮肤" value (none when `skin` is
// null) and, when `skinFile` is given, "Quillemark skin\<skinFile>" holding
// `skinBytes`.
void writeSkinSetting(const std::string& dir, const char* skin);
void writeSkinFile(const std::string& dir, const std::string& fileName, const std::string& bytes);

// The premultiplied value of one 8-bit channel at `alpha`.
inline int premultiplied(int channel, int alpha) { return channel * alpha / 255; }

// Channels of 0xAARRGGBB.
inline int alphaOf(std::uint32_t p) { return static_cast<int>(p >> 24); }
inline int redOf(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int greenOf(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int blueOf(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// How far apart two colours are: the sum of their red, green and blue
// differences (alpha ignored).
inline int colourDistance(std::uint32_t a, std::uint32_t b) {
  return std::abs(redOf(a) - redOf(b)) + std::abs(greenOf(a) - greenOf(b)) + std::abs(blueOf(a) - blueOf(b));
}

}  // namespace apptest
