/*
 * UiImage copies the given bytes, optionally behind the PNG signature, into a movable global
 * memory block, opens a COM stream on that block and lets GDI+ decode an image from it. The object
 * takes the block, stream and image only once decoding succeeds; on any earlier failure it stays
 * empty and the locals free what was made. The free helpers draw part of an image, read its size
 * (0 for nullptr) and copy an area into a new bitmap.
 */
#include "toolkit/core/images.h"

#include <cstring>
#include <utility>

namespace toolkit {

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
}

UiImage::UiImage(std::string_view bytes, bool addSignature) {
  const SIZE_T size = bytes.size() + (addSignature ? sizeof(kPngSignature) : 0);
  // A zero size is raised to 1 so an empty input still gets a block.
  fw::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1));
  if (!memory) return;
  {
    // The lock has its own scope, so the block is unlocked again before a stream is built on it.
    const fw::GlobalMemoryLock lock(memory.get());
    if (!lock) return;
    auto* data = static_cast<unsigned char*>(lock.data());
    size_t at = 0;
    if (addSignature) {
      std::memcpy(data, kPngSignature, sizeof(kPngSignature));
      at = sizeof(kPngSignature);
    }
    if (!bytes.empty()) std::memcpy(data + at, bytes.data(), bytes.size());
  }

  // The stream reads the block but leaves freeing it to us (fDeleteOnRelease
  // FALSE); the image reads the stream for as long as it lives.
  IStream* opened = nullptr;
  if (CreateStreamOnHGlobal(memory.get(), FALSE, &opened) != S_OK) return;
  fw::ComStream stream(opened);
  fw::GdipImage image = fw::gdipMake<fw::GdipImage>(GdipLoadImageFromStream, stream.get());
  if (!image) return;
  // Failed steps above return first, and their locals free the image, stream and block.
  stream_ = std::move(stream);
  memory_ = std::move(memory);
  image_ = std::move(image);
}

UiImage& UiImage::operator=(UiImage&& other) noexcept {
  if (this != &other) {
    // Resetting first disposes this object's image before the memory and stream it reads are
    // released.
    reset();
    stream_ = std::move(other.stream_);
    memory_ = std::move(other.memory_);
    image_ = std::move(other.image_);
  }
  return *this;
}

void UiImage::reset() {
  image_.reset();
  memory_.reset();
  stream_.reset();
}

void drawImagePart(GpGraphics* graphics, GpImage* image, const UiRect& destination,
                   std::optional<UiRect> source, GpImageAttributes* attributes) {
  if (!graphics || !image) return;
  // Without a source the whole image is used: a 64x32 image gives the source rect (0, 0, 64, 32).
  UiRect from = source.value_or(UiRect{});
  if (!source) {
    from.width = static_cast<float>(imageWidth(image));
    from.height = static_cast<float>(imageHeight(image));
  }
  GdipDrawImageRectRect(graphics, image, destination.left, destination.top, destination.width,
                        destination.height, from.left, from.top, from.width, from.height, Gdiplus::UnitPixel,
                        attributes, nullptr, nullptr);
}

unsigned imageWidth(GpImage* image) {
  UINT width = 0;
  if (image) GdipGetImageWidth(image, &width);
  return width;
}

unsigned imageHeight(GpImage* image) {
  UINT height = 0;
  if (image) GdipGetImageHeight(image, &height);
  return height;
}

fw::GdipBitmap cloneImageArea(GpImage* image, const UiRect& rect) {
  if (!image) return {};
  Gdiplus::PixelFormat format = 0;
  // The format is read first so the clone keeps it; if it cannot be read, the result is empty.
  if (GdipGetImagePixelFormat(image, &format) != Gdiplus::Ok) return {};
  return fw::gdipMake<fw::GdipBitmap>(GdipCloneBitmapArea, rect.left, rect.top, rect.width, rect.height,
                                      format, static_cast<GpBitmap*>(image));
}

}  // namespace toolkit
