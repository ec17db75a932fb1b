#include "toolkit/core/images.h"

#include <cstring>
#include <utility>

namespace toolkit {

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
}

GpImage* imageFromBytes(std::string_view bytes, HGLOBAL& memory, IStream*& stream, bool addSignature) {
  memory = nullptr;
  stream = nullptr;
  const SIZE_T size = bytes.size() + (addSignature ? sizeof(kPngSignature) : 0);
  memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1);
  if (!memory) return nullptr;
  auto* data = static_cast<unsigned char*>(GlobalLock(memory));
  if (!data) {
    GlobalFree(memory);
    memory = nullptr;
    return nullptr;
  }
  size_t at = 0;
  if (addSignature) {
    std::memcpy(data, kPngSignature, sizeof(kPngSignature));
    at = sizeof(kPngSignature);
  }
  if (!bytes.empty()) std::memcpy(data + at, bytes.data(), bytes.size());
  GlobalUnlock(memory);

  GpImage* image = nullptr;
  if (CreateStreamOnHGlobal(memory, FALSE, &stream) == S_OK) {
    if (GdipLoadImageFromStream(stream, &image) == Gdiplus::Ok && image) return image;
    // The stream is ours to drop as well: nobody else can reach it.
    stream->Release();
  }
  stream = nullptr;
  GlobalFree(memory);
  memory = nullptr;
  return nullptr;
}

void releaseImage(GpImage*& image, HGLOBAL& memory, IStream*& stream) {
  if (image) {
    GdipDisposeImage(image);
    image = nullptr;
  }
  if (memory) {
    GlobalFree(memory);
    memory = nullptr;
  }
  if (stream) {
    stream->Release();
    stream = nullptr;
  }
}

UiImage::UiImage(std::string_view bytes, bool addSignature) {
  image_ = imageFromBytes(bytes, memory_, stream_, addSignature);
}

UiImage::~UiImage() { reset(); }

UiImage::UiImage(UiImage&& other) noexcept
    : image_(std::exchange(other.image_, nullptr)),
      memory_(std::exchange(other.memory_, nullptr)),
      stream_(std::exchange(other.stream_, nullptr)) {}

UiImage& UiImage::operator=(UiImage&& other) noexcept {
  if (this != &other) {
    reset();
    image_ = std::exchange(other.image_, nullptr);
    memory_ = std::exchange(other.memory_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
  }
  return *this;
}

void UiImage::reset() { releaseImage(image_, memory_, stream_); }

void drawImagePart(GpGraphics* graphics, GpImage* image, const UiRect& destination,
                   std::optional<UiRect> source, GpImageAttributes* attributes) {
  if (!graphics || !image) return;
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

GpBitmap* cloneImageArea(GpImage* image, const UiRect& rect) {
  if (!image) return nullptr;
  Gdiplus::PixelFormat format = 0;
  if (GdipGetImagePixelFormat(image, &format) != Gdiplus::Ok) return nullptr;
  GpBitmap* clone = nullptr;
  if (GdipCloneBitmapArea(rect.left, rect.top, rect.width, rect.height, format, static_cast<GpBitmap*>(image),
                          &clone) != Gdiplus::Ok)
    return nullptr;
  return clone;
}

}  // namespace toolkit
