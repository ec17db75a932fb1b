#pragma once
// UiAnimatedImage: an element that shows a picture decoded from bytes held
// in memory (PNG, JPEG, GIF, anything GDI+ decodes) and, while it plays,
// steps through the frames of an animated GIF on the element timer, each
// frame staying on screen for its own delay.  It stretches the picture over
// its rectangle, centres it at its own size or puts it at the top-left
// corner, with an optional background fill and frame.  The window picker is
// one: a still PNG drawn centred with a one-pixel frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/element.h"
#include "toolkit/core/images.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Where the picture goes in the element.
enum UiImageDrawMode : int {
  kDrawTopLeft = 0,    // own size at the top-left corner (any value but 1 and 2)
  kDrawStretched = 1,  // stretched over the whole element
  kDrawCentred = 2,    // own size, centred (offsets rounded half away from zero)
};

// A frame delay the picture does not give (hundredths of a second), and
// what a zero delay becomes when zero delays are fixed.
inline constexpr int kDefaultFrameDelay = 10;

// The arguments of UiAnimatedImage::create after the bytes.
struct UiAnimatedImageOptions {
  int playing = 0;        // non-zero: the frames advance on the timer
  Argb backColour = 0;    // fill behind the picture; 0 = none
  int fixZeroDelays = 0;  // non-zero: a frame delay of 0 becomes kDefaultFrameDelay
  int drawMode = kDrawStretched;
  // 0 none; 1 sunken, 2 raised, 3 flat, 4 dashed (drawFrame kinds); any
  // other value the Argb of a flat one-pixel frame.
  int borderColour = 0;
  int visible = 1;
};

class UiAnimatedImage : public UiElement {
 public:
  UiAnimatedImage() = default;
  ~UiAnimatedImage() override = default;

  using UiElement::create;

  // The class handler: -1 for every message.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Creates the element (interactive, no fade) with a copy of the picture.
  // On an element that exists already the picture and every setting are
  // replaced, and nothing is linked or painted: the caller repaints.  The
  // frame index is kept either way (the next paint wraps it).
  UiHandle create(UiHandle parent, int left, int top, int width, int height, std::string_view bytes,
                  const UiAnimatedImageOptions& options = {});
  // Setting goes back to frame 0, playing or not, and repaints.
  bool playing() const { return playing_; }
  bool playing(bool value);
  // A copy of the picture's bytes.  Setting decodes the picture again from
  // them (empty bytes leave no picture); the frame delays are kept when the
  // new picture has none, and zero delays stay zero.  Repaints unless
  // redraw is false.
  std::string imageBytes() const { return bytes_; }
  std::string imageBytes(std::string_view bytes, bool redraw = true);
  // Setting stores and repaints.
  Argb backColour() const { return backColour_; }
  Argb backColour(Argb colour);
  // Renders the frame at the frame index and, for a picture with frames,
  // schedules the next one after this frame's delay.
  void paint();

  // --- State --------------------------------------------------------------------------
  bool hasPicture() const { return static_cast<bool>(image_); }
  // Frames along the time dimension; 0 for a picture without one.
  int frameCount() const { return frameCount_; }
  // The frame the next paint shows (before wrapping).
  int frameIndex() const { return frameIndex_; }
  // The frame the last paint drew; -1 before the first.
  int shownFrame() const { return shownFrame_; }
  // Delays in hundredths of a second, one per frame as the picture gave them.
  const std::vector<int>& frameDelays() const { return frameDelays_; }
  int drawMode() const { return drawMode_; }
  int borderColour() const { return borderColour_; }

 private:
  void loadPicture(std::string_view bytes);
  // The delay of a frame in milliseconds; a frame without a delay of its
  // own gets kDefaultFrameDelay.
  UINT delayOf(int frame) const;

  std::string bytes_;  // owned copy of the encoded picture
  UiImage image_;      // the decoded picture; empty when the bytes do not decode
  bool playing_ = false;
  int borderColour_ = 0;
  int frameIndex_ = 0;
  int frameCount_ = 0;
  int shownFrame_ = -1;
  Argb backColour_ = 0;
  std::vector<int> frameDelays_;
  int drawMode_ = kDrawStretched;
};

// --- Frames of a GDI+ picture ---------------------------------------------------------

// The number of frames along the time dimension; 0 when the picture does
// not list that dimension (a PNG or a JPEG) or GDI+ fails.
int imageFrameCount(GpImage* image);
// Makes the 0-based frame of the time dimension the active one.
bool selectImageFrame(GpImage* image, int index);
// The picture's frame delays (hundredths of a second), or nothing when it
// has no delay property of a usable type.
std::optional<std::vector<int>> readFrameDelays(GpImage* image);

}  // namespace toolkit
