#pragma once
// A 32-bpp ARGB GDI+ bitmap with a graphics set up like an element's
// (anti-alias, text hint 3), for drawing and reading pixels back.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/ui_types.h"

using namespace toolkit;

namespace painttest {

struct Pixel {
  int a, r, g, b;
};

class Canvas {
 public:
  Canvas(int width, int height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  GpGraphics* graphics() const { return graphics_.get(); }
  GpBitmap* bitmap() const { return bitmap_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Straight (not premultiplied) ARGB of one pixel.
  Argb argb(int x, int y) const;
  Pixel pixel(int x, int y) const;
  int alpha(int x, int y) const { return pixel(x, y).a; }

  // Bounding box of the pixels for which `keep` is true; empty (width 0)
  // when there are none.
  template <typename Pred>
  UiRect bounds(Pred keep) const {
    int l = width_, t = height_, r = -1, b = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (keep(pixel(x, y), x, y)) {
          if (x < l) l = x;
          if (x > r) r = x;
          if (y < t) t = y;
          if (y > b) b = y;
        }
    if (r < 0) return UiRect{};
    return UiRect{float(l), float(t), float(r - l + 1), float(b - t + 1)};
  }
  // Number of pixels for which `keep` is true.
  template <typename Pred>
  int count(Pred keep) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (keep(pixel(x, y), x, y)) ++n;
    return n;
  }
  // Every pixel's ARGB, row by row.
  std::vector<Argb> snapshot() const;

  void clear() { GdipGraphicsClear(graphics_.get(), 0); }

 private:
  int width_, height_;
  fw::GdipBitmap bitmap_;
  fw::GdipGraphics graphics_;  // on bitmap_ (declared after it: goes first)
};

// True when `inner` lies completely in `outer`.
bool rectWithin(const UiRect& inner, const UiRect& outer);
std::string describe(const UiRect& rect);

}  // namespace painttest
