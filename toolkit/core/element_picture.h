#pragma once
// UiElementPicture: an element's finished picture in the form the
// compositor blends: a premultiplied 32-bit DIB of the element bitmap's
// size.
//
// Elements paint with GDI+ into their straight-alpha bitmap; blending that
// bitmap into the back buffer through GDI+ would convert it to
// premultiplied alpha and go through temporary DCs on every draw.  The
// picture is converted once after the bitmap changed, and every composite
// blends it with GdiAlphaBlend, a fade's alpha as the constant alpha.
#include <cstddef>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/surface.h"

namespace toolkit {

class UiElementPicture {
 public:
  // The bitmap changed: the next update converts it again.
  void invalidate() { stale_ = true; }
  bool isStale() const { return stale_; }
  // The picture of `bitmap`, converted first when it is out of date (on a
  // DIB made anew when the bitmap's size changed).  nullptr without a
  // bitmap, for an empty one, or when neither GDI nor GDI+ could give a
  // picture.
  const UiSurface* update(GpBitmap* bitmap);
  // The picture as it is, converted or not; nullptr when there is none.
  const UiSurface* current() const { return valid_ ? &surface_ : nullptr; }
  // Gives the DIB away (it becomes a fade's previous picture) and leaves
  // this picture empty and out of date.
  UiSurface take();
  void reset();

  // Conversions made so far in this process (tests, benchmarks).
  static std::size_t conversionCount();

 private:
  UiSurface surface_;
  bool stale_ = true;
  bool valid_ = false;  // the DIB holds a converted picture
};

}  // namespace toolkit
