/*
 * Owns a memory DC, a 32-bit DIB section selected into it and an optional GDI+ graphics as one
 * movable object. create builds them in the order DC, DIB, selection, graphics. reset and move
 * assignment release them in the reverse order. pixel reads the DIB after flushing GDI.
 */
#include "toolkit/core/surface.h"

#include <utility>

namespace toolkit {

UiSurface::UiSurface(UiSurface&& other) noexcept
    : dc_(std::move(other.dc_)),
      bitmap_(std::move(other.bitmap_)),
      selection_(std::move(other.selection_)),
      graphics_(std::move(other.graphics_)),
      bits_(std::exchange(other.bits_, nullptr)),
      size_(std::exchange(other.size_, UiSize{})) {}

// Releasing first keeps the graphics, selection, DIB, DC order. Assigning member by member would
// drop the old DC before the graphics and selection that use it.
UiSurface& UiSurface::operator=(UiSurface&& other) noexcept {
  if (this != &other) {
    reset();
    dc_ = std::move(other.dc_);
    bitmap_ = std::move(other.bitmap_);
    selection_ = std::move(other.selection_);
    graphics_ = std::move(other.graphics_);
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
  // Four bytes per pixel, so a 100 x 50 surface gives 20000 bytes.
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
  dc_.reset(CreateCompatibleDC(referenceDc));
  if (!dc_) return false;
  bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
  selection_ = fw::SelectedObject(dc_.get(), bitmap_.get());
  size_ = UiSize{width, height};
  if (graphics == Graphics::Attached) {
    graphics_ = fw::gdipMake<fw::GdipGraphics>(GdipCreateFromHDC, dc_.get());
    if (graphics_) {
      // Antialiasing is set only when GDI+ made the graphics. A graphics that could not be made
      // still leaves create returning true, with a GDI-only surface.
      GdipSetSmoothingMode(graphics_.get(), Gdiplus::SmoothingModeAntiAlias);
      GdipSetTextRenderingHint(graphics_.get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    }
  }
  return true;
}

void UiSurface::reset() {
  // The graphics draws on the DC: it goes first; the DIB is deleted only
  // once the DC holds its original bitmap again.
  graphics_.reset();
  selection_.reset();
  bitmap_.reset();
  dc_.reset();
  bits_ = nullptr;
  size_ = UiSize{};
}

void UiSurface::flush() const {
  if (graphics_) GdipFlush(graphics_.get(), Gdiplus::FlushIntentionSync);
  GdiFlush();
}

std::uint32_t UiSurface::pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= size_.width || y >= size_.height) return 0;
  // Pending GDI drawing reaches the bits before they are read.
  GdiFlush();
  const auto* rows = static_cast<const std::uint32_t*>(bits_);
  // Rows are stored bottom-up. With height 10 and width 20, pixel (3, 0) lies in stored row 9, at
  // index 9 * 20 + 3 = 183.
  return rows[static_cast<std::size_t>(size_.height - 1 - y) * size_.width + x];
}

}  // namespace toolkit
