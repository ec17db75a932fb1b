// The controls' and the main window's embedded pictures: each decodes through
// GDI+ at its size with alpha, its frames differ, and the pictures whose use
// depends on their content (nine-grid stretching, clipping, a fixed colour)
// hold what that use needs.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "embedded.h"
#include "framework/gdiplus_owners.h"
#include "framework/handle_owners.h"

namespace {

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

class GdiplusOnly : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusOnly);

// A picture decoded from bytes, with its pixels read out as straight ARGB.
class Picture {
 public:
  explicit Picture(const std::string& bytes) {
    fw::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!memory) return;
    if (const fw::GlobalMemoryLock lock(memory.get()); lock)
      std::memcpy(lock.data(), bytes.data(), bytes.size());
    IStream* opened = nullptr;
    if (CreateStreamOnHGlobal(memory.get(), TRUE, &opened) != S_OK) return;
    // The stream frees the block when it goes (fDeleteOnRelease).
    (void)memory.release();
    const fw::ComStream stream(opened);
    if (const auto bitmap = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromStream, stream.get())) {
      GdipGetImageWidth(bitmap.get(), &width_);
      GdipGetImageHeight(bitmap.get(), &height_);
      GdipGetImagePixelFormat(bitmap.get(), &format_);
      pixels_.resize(static_cast<size_t>(width_) * height_);
      for (UINT y = 0; y < height_; ++y)
        for (UINT x = 0; x < width_; ++x) GdipBitmapGetPixel(bitmap.get(), x, y, &pixels_[y * width_ + x]);
      ok_ = true;
    }
  }

  bool ok() const { return ok_; }
  UINT width() const { return width_; }
  UINT height() const { return height_; }
  bool hasAlpha() const { return (format_ & PixelFormatAlpha) != 0; }
  Gdiplus::ARGB at(UINT x, UINT y) const { return pixels_[y * width_ + x]; }
  static UINT alpha(Gdiplus::ARGB c) { return c >> 24; }

  // Pixels that differ between the frames at x a and x b, both w x height.
  int framesDiffer(UINT a, UINT b, UINT w) const {
    int n = 0;
    for (UINT y = 0; y < height_; ++y)
      for (UINT x = 0; x < w; ++x) n += at(a + x, y) != at(b + x, y);
    return n;
  }

 private:
  bool ok_ = false;
  UINT width_ = 0, height_ = 0;
  Gdiplus::PixelFormat format_ = 0;
  std::vector<Gdiplus::ARGB> pixels_;
};

struct PictureCase {
  const char* name;
  res::Bytes (*bytes)();
  bool storedWithoutSignature;
  UINT width, height, frames;  // frames side by side, each width / frames wide
};

const PictureCase kPictures[] = {
    {"check box", res::checkBoxSprite, true, 68, 17, 4},
    {"combo body", res::comboBodySprite, false, 40, 26, 2},
    {"combo arrow", res::comboArrowSprite, false, 30, 12, 2},
    {"menu check", res::menuCheckIcon, false, 20, 20, 1},
    {"picker", res::pickerPicture, false, 32, 32, 1},
};

// Decoded the way their users decode them: the signature put in front of the
// pictures stored without it.
Picture decode(const PictureCase& c) {
  std::string bytes(c.bytes());
  return Picture(c.storedWithoutSignature ? kPngSignature + bytes : bytes);
}

Picture decode(res::Bytes (*bytes)()) {
  for (const PictureCase& c : kPictures)
    if (c.bytes == bytes) return decode(c);
  return Picture(std::string());
}

TEST(EmbeddedPictures, DecodeAtTheirSizeWithAlpha) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const std::string bytes(c.bytes());
    ASSERT_GT(bytes.size(), 16u);
    if (c.storedWithoutSignature) {
      // Starts right at the IHDR chunk: a complete file here would be
      // decoded with a second signature in front and fail.
      EXPECT_EQ(bytes.substr(4, 4), "IHDR");
      EXPECT_FALSE(Picture(bytes).ok());
    } else {
      EXPECT_EQ(bytes.substr(0, 8), kPngSignature);
    }
    const Picture picture = decode(c);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
    EXPECT_TRUE(picture.hasAlpha());
  }
}

TEST(EmbeddedPictures, EveryFrameOfASpriteDiffers) {
  for (const PictureCase& c : kPictures) {
    if (c.frames < 2) continue;
    SCOPED_TRACE(c.name);
    const Picture picture = decode(c);
    ASSERT_TRUE(picture.ok());
    const UINT w = c.width / c.frames;
    for (UINT a = 0; a < c.frames; ++a)
      for (UINT b = a + 1; b < c.frames; ++b)
        EXPECT_GT(picture.framesDiffer(a * w, b * w, w), 10) << "frames " << a << " and " << b;
  }
}

// The main window's check boxes are 22 pixels high: their 17 x 17 frame is
// clipped to its middle 14 rows.  The box keeps clear of the outer two pixel
// rings so that it is never cut.
TEST(EmbeddedPictures, CheckBoxFramesKeepTheirOuterRingsClear) {
  const Picture sprite = decode(res::checkBoxSprite);
  ASSERT_TRUE(sprite.ok());
  for (UINT frame = 0; frame < 4; ++frame) {
    int visible = 0;
    for (UINT y = 0; y < 17; ++y) {
      for (UINT x = 0; x < 17; ++x) {
        const UINT a = Picture::alpha(sprite.at(frame * 17 + x, y));
        const bool inner = x >= 2 && x <= 14 && y >= 2 && y <= 14;
        if (!inner) {
          EXPECT_EQ(a, 0u) << "frame " << frame << " at " << x << "," << y;
        }
        visible += inner && a > 0;
      }
    }
    EXPECT_GT(visible, 100) << "frame " << frame;
  }
}

// The body is stretched as a nine-grid with margins left 5, top 5, right 10,
// bottom 16 to any size, the drop-down list's frame included: the stretched
// middle column (x 5..9) must be the same across each row and the stretched
// middle row (y 5..9) the same down each column, or stretching smears it.
// The middle carries the shown text and the list rows, so it is nearly opaque.
TEST(EmbeddedPictures, ComboBodyStretchesAsANineGrid) {
  const Picture sprite = decode(res::comboBodySprite);
  ASSERT_TRUE(sprite.ok());
  for (UINT frame : {0u, 20u}) {
    SCOPED_TRACE(frame ? "hot" : "normal");
    for (UINT y = 0; y < 26; ++y)
      for (UINT x = 6; x <= 9; ++x)
        EXPECT_EQ(sprite.at(frame + x, y), sprite.at(frame + 5, y)) << x << "," << y;
    for (UINT x = 0; x < 20; ++x)
      for (UINT y = 6; y <= 9; ++y)
        EXPECT_EQ(sprite.at(frame + x, y), sprite.at(frame + x, 5)) << x << "," << y;
    EXPECT_GE(Picture::alpha(sprite.at(frame + 7, 7)), 220u);
  }
}

// Every visible pixel of the menu's check mark is slate grey; only its alpha
// shapes the mark, over a transparent ground.
TEST(EmbeddedPictures, MenuCheckIsSlateGreyOnTransparency) {
  const Picture icon = decode(res::menuCheckIcon);
  ASSERT_TRUE(icon.ok());
  int opaque = 0, clear = 0;
  for (UINT y = 0; y < 20; ++y) {
    for (UINT x = 0; x < 20; ++x) {
      const Gdiplus::ARGB c = icon.at(x, y);
      const UINT a = Picture::alpha(c);
      if (a == 0) {
        ++clear;
        continue;
      }
      opaque += a == 255;
      EXPECT_EQ(c & 0xFFFFFF, (110u << 16) | (122u << 8) | 135u) << x << "," << y;
    }
  }
  EXPECT_GE(opaque, 20);
  EXPECT_GE(clear, 200);
  for (UINT corner : {0u, 19u}) {
    EXPECT_EQ(Picture::alpha(icon.at(corner, 0)), 0u);
    EXPECT_EQ(Picture::alpha(icon.at(corner, 19)), 0u);
  }
}

// The picker element draws a one-pixel frame around the picture at its own
// size: the picture's outermost ring stays clear, its middle is drawn.
TEST(EmbeddedPictures, PickerLeavesItsOuterRingToTheFrame) {
  const Picture picker = decode(res::pickerPicture);
  ASSERT_TRUE(picker.ok());
  for (UINT i = 0; i < 32; ++i) {
    EXPECT_EQ(Picture::alpha(picker.at(i, 0)), 0u) << i;
    EXPECT_EQ(Picture::alpha(picker.at(i, 31)), 0u) << i;
    EXPECT_EQ(Picture::alpha(picker.at(0, i)), 0u) << i;
    EXPECT_EQ(Picture::alpha(picker.at(31, i)), 0u) << i;
  }
  EXPECT_EQ(Picture::alpha(picker.at(16, 16)), 255u);
}

}  // namespace
