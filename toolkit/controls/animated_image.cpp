#include "toolkit/controls/animated_image.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"

namespace toolkit {

namespace {

// GDI+'s FrameDimensionTime: the frames of an animation.
constexpr GUID kFrameDimensionTime = {
    0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};

constexpr PROPID kPropertyFrameDelay = 0x5100;  // PropertyTagFrameDelay
constexpr WORD kPropertyTypeLong = 4;
constexpr WORD kPropertyTypeSLong = 9;

}  // namespace

// --- Frames of a GDI+ picture ---------------------------------------------------------

int imageFrameCount(GpImage* image) {
  if (!image) return 0;
  // GDI+ under Wine counts one time frame even for a PNG or a JPEG, which
  // have no such dimension: only a listed time dimension has frames.
  UINT dimensions = 0;
  if (GdipImageGetFrameDimensionsCount(image, &dimensions) != Gdiplus::Ok || dimensions == 0) return 0;
  std::vector<GUID> list(dimensions);
  if (GdipImageGetFrameDimensionsList(image, list.data(), dimensions) != Gdiplus::Ok) return 0;
  const bool animated = std::any_of(list.begin(), list.end(), [](const GUID& dimension) {
    return IsEqualGUID(dimension, kFrameDimensionTime);
  });
  if (!animated) return 0;
  UINT count = 0;
  if (GdipImageGetFrameCount(image, &kFrameDimensionTime, &count) != Gdiplus::Ok) return 0;
  return static_cast<int>(std::min<UINT>(count, INT_MAX));
}

bool selectImageFrame(GpImage* image, int index) {
  if (!image || index < 0) return false;
  return GdipImageSelectActiveFrame(image, &kFrameDimensionTime, static_cast<UINT>(index)) == Gdiplus::Ok;
}

std::optional<std::vector<int>> readFrameDelays(GpImage* image) {
  if (!image) return std::nullopt;
  UINT size = 0;
  if (GdipGetPropertyItemSize(image, kPropertyFrameDelay, &size) != Gdiplus::Ok ||
      size < sizeof(Gdiplus::PropertyItem))
    return std::nullopt;
  // The item header and its values in one block, aligned for the header.
  std::vector<std::uint64_t> block((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(block.data());
  if (GdipGetPropertyItem(image, kPropertyFrameDelay, size, item) != Gdiplus::Ok) return std::nullopt;

  const bool usable = item->type == kPropertyTypeSLong ||
                      (item->type == kPropertyTypeLong && item->length > 0 && item->value != nullptr);
  if (!usable) return std::nullopt;
  std::vector<int> delays(item->length / 4, 0);
  if (item->value) {
    const auto* values = static_cast<const std::int32_t*>(item->value);
    std::copy(values, values + delays.size(), delays.begin());
  }
  return delays;
}

// --- Life -------------------------------------------------------------------------------

void UiAnimatedImage::loadPicture(std::string_view bytes) {
  image_.reset();
  bytes_.assign(bytes.data(), bytes.size());
  if (!bytes_.empty()) image_ = UiImage(bytes_);
  frameCount_ = imageFrameCount(image_.image());
}

UiHandle UiAnimatedImage::create(UiHandle parent, int left, int top, int width, int height,
                                 std::string_view bytes, const UiAnimatedImageOptions& options) {
  // The picture and the settings are replaced even on an element that
  // exists already (the picker reloads its picture this way).
  loadPicture(bytes);
  playing_ = options.playing != 0;
  borderColour_ = options.borderColour;
  backColour_ = options.backColour;
  drawMode_ = options.drawMode;
  if (auto delays = readFrameDelays(image_.image())) frameDelays_ = std::move(*delays);
  if (options.fixZeroDelays != 0)
    std::replace(frameDelays_.begin(), frameDelays_.end(), 0, kDefaultFrameDelay);

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeAnimatedImage, options.visible, 1, std::nullopt, 0);
}

// --- Properties -------------------------------------------------------------------------

bool UiAnimatedImage::playing(bool value) {
  frameIndex_ = 0;
  playing_ = value;
  repaint();
  return playing_;
}

std::string UiAnimatedImage::imageBytes(std::string_view bytes, bool redraw) {
  loadPicture(bytes);
  // A picture without delays keeps the delays held so far; the frame index
  // is wrapped by the next paint.
  if (auto delays = readFrameDelays(image_.image())) frameDelays_ = std::move(*delays);
  if (redraw) repaint();
  return bytes_;
}

Argb UiAnimatedImage::backColour(Argb colour) {
  backColour_ = colour;
  repaint();
  return backColour_;
}

// --- Painting ---------------------------------------------------------------------------

UINT UiAnimatedImage::delayOf(int frame) const {
  const int delay = frame >= 0 && static_cast<std::size_t>(frame) < frameDelays_.size() ? frameDelays_[frame]
                                                                                        : kDefaultFrameDelay;
  // Hundredths of a second; a negative delay counts as none.
  return static_cast<UINT>(std::max(delay, 0)) * 10;
}

void UiAnimatedImage::paint() {
  if (!visible() || disabled()) {
    // Time goes on unseen: the bitmap keeps its picture, a running timer its
    // period, and the next paint in view wraps the index.
    if (frameIndex_ < INT_MAX) ++frameIndex_;
    return;
  }
  if (frameIndex_ >= frameCount_ || !playing_) frameIndex_ = 0;

  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect r = context.rect;  // element coordinates, at (0, 0)
  GpImage* image = image_.image();
  const int frame = frameIndex_;
  if (frameCount_ > 0) selectImageFrame(image, frame);

  if (backColour_ != 0) fillRect(g, r, backColour_);
  if (image) {
    switch (drawMode_) {
      case kDrawStretched:
        GdipDrawImageRect(g, image, r.left, r.top, r.width, r.height);
        break;
      case kDrawCentred:
        drawImageUnscaled(g, image, r, true);
        break;
      default:
        drawImageUnscaled(g, image, r, false);
        break;
    }
  }
  if (borderColour_ != 0) drawFrame(g, r, static_cast<uint32_t>(borderColour_));
  if (hasKeyboardFocus()) drawFrame(g, r, kFrameDashed);
  endElementPaint(*this, context);
  shownFrame_ = frame;

  if (frameCount_ == 0) return;
  frameIndex_ = frame + 1;
  if (frameIndex_ >= frameCount_ || !playing_) frameIndex_ = 0;
  // The frame just drawn stays for its own delay; a stopped image needs no
  // further ticks.
  if (playing_)
    startTimer(delayOf(frame));
  else
    stopTimer();
}

// --- Messages ---------------------------------------------------------------------------

LRESULT UiAnimatedImage::handleMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_DESTROY:
      if (playing_) {
        stopTimer();
        frameIndex_ = 0;
        playing_ = false;
      }
      image_.reset();
      frameCount_ = 0;
      frameDelays_.clear();
      bytes_.clear();
      break;
    case WM_TIMER:
      if (playing_ && frameCount_ > 0)
        paint();
      else
        stopTimer();
      break;
    case WM_PAINT:
    case UIM_SHOWN:
      paint();
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
