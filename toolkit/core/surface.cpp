#include "toolkit/core/surface.h"

#include <utility>

namespace toolkit {

UiSurface::~UiSurface() { reset(); }

UiSurface::UiSurface(UiSurface&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)),
      bitmap_(std::exchange(other.bitmap_, nullptr)),
      originalBitmap_(std::exchange(other.originalBitmap_, nullptr)),
      graphics_(std::exchange(other.graphics_, nullptr)),
      bits_(std::exchange(other.bits_, nullptr)),
      size_(std::exchange(other.size_, UiSize{})) {}

UiSurface& UiSurface::operator=(UiSurface&& other) noexcept {
  if (this != &other) {
    reset();
    dc_ = std::exchange(other.dc_, nullptr);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    originalBitmap_ = std::exchange(other.originalBitmap_, nullptr);
    graphics_ = std::exchange(other.graphics_, nullptr);
    bits_ = std::exchange(other.bits_, nullptr);
    size_ = std::exchange(other.size_, UiSize{});
  }
  return *this;
}

bool UiSurface::create(HDC referenceDc, int width, int height, Graphics graphics) {
  reset();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up rows, as GDI blits expect
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
  dc_ = CreateCompatibleDC(referenceDc);
  if (!dc_) return false;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (bitmap_) originalBitmap_ = SelectObject(dc_, bitmap_);
  size_ = UiSize{width, height};
  if (graphics == Graphics::Attached) {
    if (GdipCreateFromHDC(dc_, &graphics_) != Gdiplus::Ok) graphics_ = nullptr;
    if (graphics_) {
      GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeAntiAlias);
      GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintAntiAliasGridFit);
    }
  }
  return true;
}

void UiSurface::reset() {
  // The graphics draws on the DC: it goes first.
  if (graphics_) GdipDeleteGraphics(graphics_);
  graphics_ = nullptr;
  if (dc_ && originalBitmap_) SelectObject(dc_, originalBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  if (dc_) DeleteDC(dc_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  originalBitmap_ = nullptr;
  bits_ = nullptr;
  size_ = UiSize{};
}

void UiSurface::flush() const {
  if (graphics_) GdipFlush(graphics_, Gdiplus::FlushIntentionSync);
  GdiFlush();
}

std::uint32_t UiSurface::pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= size_.width || y >= size_.height) return 0;
  GdiFlush();
  const auto* rows = static_cast<const std::uint32_t*>(bits_);
  return rows[static_cast<std::size_t>(size_.height - 1 - y) * size_.width + x];
}

}  // namespace toolkit
