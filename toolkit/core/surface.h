#pragma once
// UiSurface: a memory DC with a 32-bit top-down-addressed DIB section
// selected into it, and optionally a GDI+ graphics drawing on it.  The
// surface owns all three and gives them back in the right order (graphics,
// the DC's original bitmap, the DIB, the DC), so a surface can never leak
// or leave a deleted bitmap selected.
//
// Rows are stored bottom-up as GDI makes them; pixel(x, y) takes (x, y) in
// the surface's own coordinates with y growing downwards.
#include <windows.h>

#include <cstdint>

#include "framework/gdi_owners.h"
#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiSurface {
 public:
  // Whether create also opens a GDI+ graphics on the surface (anti-aliased,
  // grid-fitted anti-aliased text).
  enum class Graphics { None, Attached };

  UiSurface() = default;
  UiSurface(UiSurface&& other) noexcept;
  UiSurface& operator=(UiSurface&& other) noexcept;
  UiSurface(const UiSurface&) = delete;
  UiSurface& operator=(const UiSurface&) = delete;

  // Releases what the surface holds, then makes a DC compatible with
  // referenceDc (nullptr: the screen) holding a width x height DIB.  False
  // when GDI cannot make it; the surface is then empty.
  bool create(HDC referenceDc, int width, int height, Graphics graphics = Graphics::None);
  void reset();

  explicit operator bool() const { return static_cast<bool>(dc_); }
  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  GpGraphics* graphics() const { return graphics_.get(); }
  UiSize size() const { return size_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }

  // The DIB's pixels: height rows of width * 4 bytes, the bottom row
  // first; nullptr for an empty surface.
  void* bits() const { return bits_; }
  int stride() const { return size_.width * 4; }

  // Lets GDI see what GDI+ has queued on the surface, and the bits what GDI
  // has queued.
  void flush() const;
  // One pixel as stored (premultiplied BGRA in a 32-bit value); 0 outside.
  std::uint32_t pixel(int x, int y) const;

 private:
  // Members go in reverse order: the graphics, then the selection (the
  // DC's original bitmap comes back), then the DIB, then the DC.
  fw::CreatedDC dc_;
  fw::GdiBitmap bitmap_;
  fw::SelectedObject selection_;
  fw::GdipGraphics graphics_;
  void* bits_ = nullptr;
  UiSize size_;
};

}  // namespace toolkit
