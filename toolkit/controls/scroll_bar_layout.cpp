/*
 * Computes a scroll bar's geometry in bar coordinates. The constructor places the arrows and the
 * track once from the size, and the other methods derive everything from that track: the thumb's
 * length, the pixel for a value, the value for a pixel, and the part under a point.
 */
#include "toolkit/controls/scroll_bar_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "toolkit/core/host_input.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;

}  // namespace

// Clamping before the cast matters: converting a double outside the int range to int is undefined
// behaviour in C++.
int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

UiScrollBarLayout::UiScrollBarLayout(int width, int height, bool horizontal)
    : horizontal_(horizontal), width_(width), height_(height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float across = static_cast<float>(kThickness);
  if (horizontal_) {
    // For a 200-pixel horizontal bar: arrows over x 0 to 9 and 191 to 200, and a track from x 10
    // for 180 pixels; the height plays no part.
    firstArrow_ = makeRect(0, 0, 9, across);
    secondArrow_ = makeRect(w - 9, 0, 9, across);
    track_ = makeRect(10, 1, w - 20, 8);
  } else {
    firstArrow_ = makeRect(0, 0, across, 9);
    secondArrow_ = makeRect(0, h - 9, across, 9);
    track_ = makeRect(1, 10, 8, h - 20);
  }
}

int UiScrollBarLayout::trackStart() const { return truncateToInt(horizontal_ ? track_.left : track_.top); }

int UiScrollBarLayout::trackLength() const {
  return truncateToInt(horizontal_ ? track_.width : track_.height);
}

int UiScrollBarLayout::thumbLengthFor(int maximum) const {
  // Nothing to scroll: no thumb at all.
  if (maximum <= 0) return 0;
  const int length = trackLength();
  // A track of no length (a bar not yet placed) divides by nothing: it
  // gets the shortest thumb.
  if (length <= 0) return kMinimumThumb;
  const float l = static_cast<float>(length);
  // For a track of 180 and a maximum of 100: 180 / 280 * 180 = 115.7, truncated to 115; a maximum
  // of 1000 gives 27.4, raised to 30.
  const float thumb = l / (static_cast<float>(maximum) + l) * l;
  return std::max(truncateToInt(thumb), kMinimumThumb);
}

int UiScrollBarLayout::pixelFromValue(const UiScrollRange& range, int position, int thumbLength) const {
  const int start = trackStart();
  // Position 0 goes straight to the track start, whatever the range; otherwise valueOrigin shifts
  // the position so that the created minimum maps to the start.
  if (position == 0) return start;
  const float span = static_cast<float>(range.maximum) - static_cast<float>(range.minimum);
  if (std::fabs(span) <= kTolerance) return start;
  const float room = static_cast<float>(trackLength() - thumbLength);
  // With range 0 to 100 and a thumb of 115 on a 180 track: room 65, and position 50 gives 50 * 65
  // / 100 = 32.5, so a start of 42.
  const float offset = (static_cast<float>(position) + static_cast<float>(range.valueOrigin)) * room / span;
  return truncateToInt(static_cast<float>(start) + offset);
}

int UiScrollBarLayout::valueFromPixel(const UiScrollRange& range, int coordinate, int thumbLength) const {
  const int start = trackStart();
  const int room = trackLength() - thumbLength;
  if (coordinate <= start) return range.minimum;
  // From where the thumb's end meets the track's end on (always, when the
  // thumb is as long as the track or longer).
  if (static_cast<float>(coordinate) - static_cast<float>(start + room) >= -kTolerance) return range.maximum;
  const float span = static_cast<float>(range.maximum) - static_cast<float>(range.minimum);
  if (std::fabs(span) <= kTolerance) return range.minimum;
  // The inverse of pixelFromValue: coordinate 42 above gives 32 / 0.65 = 49.2, so 49; both
  // directions truncate, so a round trip can lose one.
  const float value = static_cast<float>(coordinate - start) / (static_cast<float>(room) / span) -
                      static_cast<float>(range.valueOrigin);
  return truncateToInt(value);
}

UiRect UiScrollBarLayout::thumbRect(int start, int length) const {
  UiRect thumb = track_;
  if (horizontal_) {
    thumb.left = static_cast<float>(start);
    thumb.width = static_cast<float>(length);
  } else {
    thumb.top = static_cast<float>(start);
    thumb.height = static_cast<float>(length);
  }
  return thumb;
}

ScrollBarPart UiScrollBarLayout::partAt(float x, float y, const UiRect& thumb) const {
  if (rectContainsPoint(firstArrow_, x, y)) return ScrollBarPart::FirstArrow;
  if (rectContainsPoint(secondArrow_, x, y)) return ScrollBarPart::SecondArrow;
  // The thumb is tested before the track that contains it, so a point on the thumb reports Thumb.
  if (rectContainsPoint(thumb, x, y)) return ScrollBarPart::Thumb;
  if (rectContainsPoint(track_, x, y)) return ScrollBarPart::Track;
  return ScrollBarPart::None;
}

std::array<PointF, 3> UiScrollBarLayout::firstArrowTriangle() const {
  if (horizontal_) return {PointF(2, 4.5f), PointF(5, 1), PointF(5, 8)};
  return {PointF(4.5f, 2), PointF(1, 5), PointF(8, 5)};
}

std::array<PointF, 3> UiScrollBarLayout::secondArrowTriangle() const {
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  if (horizontal_) return {PointF(w - 3, 4.5f), PointF(w - 6, 1), PointF(w - 6, 8)};
  return {PointF(4.5f, h - 3), PointF(1, h - 6), PointF(8, h - 6)};
}

}  // namespace toolkit
