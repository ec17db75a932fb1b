#pragma once
// Images decoded from bytes in memory, and small image helpers.
#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "framework/handle_owners.h"
#include "toolkit/core/ui_types.h"

#include <string_view>

namespace toolkit {

// The pixel format of every element bitmap (32 bpp, straight alpha).
inline constexpr Gdiplus::PixelFormat kElementPixelFormat = 0x26200A;

// An image decoded from bytes (PNG, JPEG, GIF, ...), with the memory block
// and the stream that keep its data alive as long as the image lives.  With
// addSignature the 8-byte PNG signature is put in front of the bytes
// (pictures stored without it).  Empty when the bytes do not decode.
class UiImage {
 public:
  UiImage() = default;
  UiImage(std::string_view bytes, bool addSignature = false);
  UiImage(UiImage&& other) noexcept = default;
  UiImage& operator=(UiImage&& other) noexcept;
  UiImage(const UiImage&) = delete;
  UiImage& operator=(const UiImage&) = delete;

  GpImage* image() const { return image_.get(); }
  explicit operator bool() const { return static_cast<bool>(image_); }
  // Disposes the image, then frees its memory, then releases its stream.
  void reset();

 private:
  // Members go in reverse order: the image, the memory, the stream.
  fw::ComStream stream_;
  fw::GlobalMemory memory_;
  fw::GdipImage image_;
};

// Draws `source` of the image into `destination` (unit pixel).  Without a
// source the whole image is drawn.
void drawImagePart(GpGraphics* graphics, GpImage* image, const UiRect& destination,
                   std::optional<UiRect> source = std::nullopt, GpImageAttributes* attributes = nullptr);

unsigned imageWidth(GpImage* image);   // 0 for nullptr
unsigned imageHeight(GpImage* image);  // 0 for nullptr

// A new bitmap holding `rect` of the image in the image's own pixel format;
// empty when GDI+ fails.
fw::GdipBitmap cloneImageArea(GpImage* image, const UiRect& rect);

}  // namespace toolkit
