#include "toolkit/core/element_picture.h"

#include <utility>

namespace toolkit {

namespace {
std::size_t g_conversions = 0;
}  // namespace

const UiSurface* UiElementPicture::update(GpBitmap* bitmap) {
  if (!bitmap) {
    reset();
    return nullptr;
  }
  if (!stale_) return current();
  UINT width = 0, height = 0;
  GdipGetImageWidth(bitmap, &width);
  GdipGetImageHeight(bitmap, &height);
  if (width == 0 || height == 0) {
    reset();
    return nullptr;
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (!surface_ || surface_.width() != w || surface_.height() != h) {
    valid_ = false;
    if (!surface_.create(nullptr, w, h) || !surface_.bits()) {
      surface_.reset();
      return nullptr;
    }
  }
  // GDI+ converts straight into the DIB, the way it converts a bitmap it
  // draws.  The DIB's rows run bottom-up: the first row GDI+ writes is the
  // DIB's last, and the stride is negative.
  GdiFlush();
  Gdiplus::BitmapData data{};
  data.Width = width;
  data.Height = height;
  data.Stride = -surface_.stride();
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = static_cast<BYTE*>(surface_.bits()) + static_cast<std::size_t>(h - 1) * surface_.stride();
  Gdiplus::GpRect whole(0, 0, w, h);
  if (GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                         PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    // Locked elsewhere: the last picture stands until the next composite.
    return current();
  }
  GdipBitmapUnlockBits(bitmap, &data);
  stale_ = false;
  valid_ = true;
  ++g_conversions;
  return &surface_;
}

UiSurface UiElementPicture::take() {
  stale_ = true;
  valid_ = false;
  return std::move(surface_);
}

void UiElementPicture::reset() {
  surface_.reset();
  stale_ = true;
  valid_ = false;
}

std::size_t UiElementPicture::conversionCount() { return g_conversions; }

}  // namespace toolkit
