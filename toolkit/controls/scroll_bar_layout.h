#pragma once
// UiScrollBarLayout: the geometry and arithmetic of a scroll bar, without a
// window: where its arrows and track lie, how long the thumb is for a range,
// where the thumb stands for a value and which value a dragged pixel means.
//
// Coordinates are bar coordinates: relative to the bar's top-left corner.
// A "coordinate along the bar" is an x for a horizontal bar and a y for a
// vertical one.  Real numbers are 32-bit floats; every conversion to an
// integer truncates toward zero and real comparisons use a tolerance of
// 1e-7.
#include <array>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The parts of a bar.  The values are those callers pass around.
enum class ScrollBarPart : int {
  None = 0,
  FirstArrow = 1,   // left or up
  SecondArrow = 2,  // right or down
  Thumb = 3,
  Track = 4,
};

// The range a bar scrolls through.  valueOrigin is the negated minimum the
// bar was created with: a later change of the minimum keeps it.
struct UiScrollRange {
  int minimum = 0;
  int maximum = 100;
  int valueOrigin = 0;
};

class UiScrollBarLayout {
 public:
  // The bar is always 10 pixels across, whatever its rectangle says.
  static constexpr int kThickness = 10;
  // The shortest thumb; a shorter track still gets it, and it reaches past
  // the track.
  static constexpr int kMinimumThumb = 30;

  UiScrollBarLayout() : UiScrollBarLayout(0, 0, true) {}
  // Lays out a bar of that size: the arrows in the end squares, the track
  // between them one pixel in from the long edges.
  UiScrollBarLayout(int width, int height, bool horizontal);

  bool horizontal() const { return horizontal_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const UiRect& firstArrow() const { return firstArrow_; }
  const UiRect& secondArrow() const { return secondArrow_; }
  const UiRect& track() const { return track_; }
  // Start and length of the track along the bar, truncated.
  int trackStart() const;
  int trackLength() const;

  // The thumb's length for a range ending at `maximum`: the track's share of
  // the track plus the range (L / (maximum + L) * L for a track of length
  // L), at least kMinimumThumb; 0 (no thumb) when the maximum is 0 or less.
  int thumbLengthFor(int maximum) const;
  // The thumb's start along the bar for a position: the track start for
  // position 0, else that plus the position's share of the room the thumb
  // moves in.  A range of no width leaves the thumb at the track start.
  int pixelFromValue(const UiScrollRange& range, int position, int thumbLength) const;
  // The value at a coordinate along the bar where the thumb's start is
  // dragged: the minimum at or before the track start, the maximum once
  // the thumb would reach the track end, otherwise in proportion.
  int valueFromPixel(const UiScrollRange& range, int coordinate, int thumbLength) const;
  // The track with its start and length along the bar replaced by the
  // thumb's.
  UiRect thumbRect(int start, int length) const;
  // The first of first arrow, second arrow, thumb and track that contains
  // the point; None when none does.
  ScrollBarPart partAt(float x, float y, const UiRect& thumb) const;

  // The arrows' triangles: each points away from the track.
  std::array<PointF, 3> firstArrowTriangle() const;
  std::array<PointF, 3> secondArrowTriangle() const;

 private:
  bool horizontal_ = true;
  int width_ = 0;
  int height_ = 0;
  UiRect firstArrow_;
  UiRect secondArrow_;
  UiRect track_;
};

// A real number truncated toward zero to an int; values beyond the int
// range give its ends, and a NaN gives 0.
int truncateToInt(double value);

}  // namespace toolkit
