#pragma once
// Images decoded from bytes in memory, and small image helpers.
#include "framework/gdiplus_flat.h"
#include "toolkit/core/ui_types.h"

#include <string_view>

namespace toolkit {

// The pixel format of every element bitmap (32 bpp, straight alpha).
inline constexpr Gdiplus::PixelFormat kElementPixelFormat = 0x26200A;

// Decodes image bytes (PNG, JPEG, GIF, ...).  The image comes with the
// memory block and the stream that keep its data alive: the image triple,
// released together by releaseImage.  With addSignature the 8-byte PNG
// signature is put in front of the bytes (pictures stored without it).
// Returns nullptr on failure; `memory` is then 0 and `stream` is released.
GpImage* imageFromBytes(std::string_view bytes, HGLOBAL& memory, IStream*& stream, bool addSignature = false);

// Disposes the image, frees the memory, releases the stream (each when
// non-null, in that order) and sets each to null.
void releaseImage(GpImage*& image, HGLOBAL& memory, IStream*& stream);

// An owned image triple.
class UiImage {
 public:
  UiImage() = default;
  UiImage(std::string_view bytes, bool addSignature = false);
  ~UiImage();
  UiImage(UiImage&& other) noexcept;
  UiImage& operator=(UiImage&& other) noexcept;
  UiImage(const UiImage&) = delete;
  UiImage& operator=(const UiImage&) = delete;

  GpImage* image() const { return image_; }
  explicit operator bool() const { return image_ != nullptr; }
  void reset();

 private:
  GpImage* image_ = nullptr;
  HGLOBAL memory_ = nullptr;
  IStream* stream_ = nullptr;
};

// Draws `source` of the image into `destination` (unit pixel).  Without a
// source the whole image is drawn.
void drawImagePart(GpGraphics* graphics, GpImage* image, const UiRect& destination,
                   std::optional<UiRect> source = std::nullopt, GpImageAttributes* attributes = nullptr);

unsigned imageWidth(GpImage* image);   // 0 for nullptr
unsigned imageHeight(GpImage* image);  // 0 for nullptr

// A new bitmap holding `rect` of the image in the image's own pixel format;
// nullptr when GDI+ fails.  The caller disposes it (GdipDisposeImage).
GpBitmap* cloneImageArea(GpImage* image, const UiRect& rect);

}  // namespace toolkit
