#include "toolkit/controls/list_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace toolkit {

namespace {

// Truncation toward zero into 32 bits; NaN gives 0, values beyond the range
// are clamped.
int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(t);
}

// a > b with the tolerance of real comparisons.
bool greater(double a, double b) { return a - b > 1e-7; }

// The bars are 10 pixels thick and take that room from the rows.
constexpr int kBarThickness = 10;
// The inner area lies within a 2-pixel border.
constexpr float kBorder = 2;

}  // namespace

bool ListRect::contains(float x, float y) const {
  return left <= x && x < left + width && top <= y && y < top + height;
}

UiListLayout::UiListLayout(ListLayoutInput input) : in_(std::move(input)) {
  const bool iconView = in_.viewMode == kListIcon;
  const bool headerHidden = in_.headerHidden || iconView;
  const double fh = in_.fontHeight;
  cellGap_ = iconView ? 2 : 0;

  // Header and content share the inner area.
  if (!headerHidden) {
    double h = fh + 3;
    const int cy = in_.headerIcons.cy;
    if (cy == 0 || greater(h, cy))
      h += 4;
    else
      h = cy + 8;
    headerHeight_ = truncToInt(h);
  }
  const float innerWidth = in_.width - 2 * kBorder;
  const float innerHeight = in_.height - 2 * kBorder;
  headerRect_ = {kBorder, kBorder, innerWidth, static_cast<float>(headerHeight_)};
  contentRect_ = {kBorder, kBorder + headerHeight_, innerWidth, innerHeight - headerHeight_};
  const double cw = contentRect_.width;
  const double ch = contentRect_.height;

  // Rows and icon cells.
  const ListIconSize icons = in_.rowIcons;
  int rowHeight = truncToInt(fh + 3);
  if (iconView) {
    if (in_.iconLayout == 2) {
      rowHeight += icons.cy + cellGap_ + 8;
      iconCellWidth_ = rowHeight + cellGap_ + 20;
    } else {
      rowHeight = icons.cy + cellGap_ + 6;
      iconCellWidth_ = 6 * icons.cx + cellGap_ + 6;
    }
  } else if (icons.cy != 0 && icons.cy >= rowHeight) {
    rowHeight = icons.cy + 6;
  } else {
    rowHeight += 2;
  }
  // At least one pixel, so that every walk over row slots ends.
  rowHeight_ = std::max(rowHeight, 1);
  iconCellWidth_ = std::max(iconCellWidth_, 1);
  // At least one cell per line, however narrow the list.
  iconsPerLine_ = std::max(truncToInt((cw - kBarThickness - cellGap_) / iconCellWidth_), 1);

  // Content size.
  if (iconView) {
    contentWidth_ = truncToInt(in_.width - 2 * kBorder);
    const int perLine = std::max(truncToInt((cw - kBarThickness) / iconCellWidth_), 1);
    contentHeight_ = truncToInt(rowHeight_ + (static_cast<double>(in_.rowCount) / perLine) * rowHeight_);
  } else {
    double sum = 0;
    for (int w : in_.columnWidths) sum += w;
    contentWidth_ = greater(sum, cw) ? truncToInt(sum + kBarThickness) : truncToInt(cw);
    const double rows = truncToInt(static_cast<double>(in_.rowCount) * rowHeight_);
    if (greater(rows, ch))
      contentHeight_ = truncToInt(greater(contentWidth_, cw) ? rows + kBarThickness : rows);
    else
      contentHeight_ = truncToInt(ch);
  }

  // Scroll bars: the horizontal one only in report view.
  showsHBar_ = !iconView && greater(contentWidth_, cw);
  showsVBar_ = greater(contentHeight_, ch);
  hBarMaximum_ = showsHBar_ ? truncToInt(contentWidth_ - cw) : 0;
  vBarMaximum_ = showsVBar_ ? truncToInt(contentHeight_ - ch) : 0;
  rowsRect_ = contentRect_;
  if (showsVBar_) rowsRect_.width -= kBarThickness;
  if (showsHBar_) rowsRect_.height -= kBarThickness;
  hBarRect_ = {contentRect_.left, contentRect_.top + contentRect_.height - kBarThickness,
               contentRect_.width - (showsVBar_ ? kBarThickness : 0), static_cast<float>(kBarThickness)};
  vBarRect_ = {contentRect_.left + contentRect_.width - kBarThickness, contentRect_.top,
               static_cast<float>(kBarThickness), contentRect_.height};

  // Offsets within the range: content that fits needs none, and removals
  // that shrink the content must not leave rows scrolled out of reach.
  hOffset_ = std::clamp(in_.hOffset, -hBarMaximum_, 0);
  vOffset_ = std::clamp(in_.vOffset, -vBarMaximum_, 0);

  // The slots in view: from the one at the top to the last one whose top
  // lies above the bottom of the content area.
  visible_.first = rowAtY(static_cast<float>(-vOffset_));
  int last = visible_.first;
  if (iconView) {
    while (greater(ch, static_cast<double>((last - 1) / iconsPerLine_) * rowHeight_ + vOffset_))
      last += iconsPerLine_;
  } else {
    while (greater(ch, static_cast<double>(last - 1) * rowHeight_ + vOffset_)) ++last;
  }
  visible_.last = last - 1;
}

int UiListLayout::contentLayerWidth() const {
  return in_.viewMode == kListIcon ? truncToInt(contentRect_.width) : contentWidth_;
}

ListRect UiListLayout::rowRect(int row) const {
  if (in_.viewMode == kListIcon) {
    const int index = row - 1;
    return {static_cast<float>((index % iconsPerLine_) * iconCellWidth_),
            static_cast<float>((index / iconsPerLine_) * rowHeight_ + vOffset_),
            static_cast<float>(iconCellWidth_), static_cast<float>(rowHeight_)};
  }
  return {0, static_cast<float>((row - 1) * rowHeight_ + vOffset_), static_cast<float>(contentWidth_),
          static_cast<float>(rowHeight_)};
}

int UiListLayout::rowAtY(float y) const {
  if (!greater(y, 0)) return 1;
  const int line = truncToInt(static_cast<double>(y) / rowHeight_);
  if (in_.viewMode == kListIcon) {
    const int row = line * iconsPerLine_ + 1;
    return row > 0 ? row : 1;
  }
  return line + 1;
}

ListHit UiListLayout::hitTest(float x, float y, bool withColumn) const {
  ListHit hit;
  if (!rowsRect_.contains(x, y)) return hit;
  // From here on (x, y) is relative to the rows area, which starts where
  // the content layer does.
  x -= rowsRect_.left;
  y -= rowsRect_.top;
  for (int r = visible_.first; r <= visible_.last; ++r) {
    if (r < 1 || r > in_.rowCount) break;
    ListRect slot = rowRect(r);
    slot.width -= cellGap_;
    slot.height -= cellGap_;
    if (slot.contains(x, y)) {
      hit.row = r;
      break;
    }
  }
  if (in_.viewMode == kListReport && withColumn) {
    // Columns are laid out in the content layer, which scrolls sideways.
    const float cx = x - hOffset_;
    int left = 0;
    for (size_t c = 0; c < in_.columnWidths.size(); ++c) {
      const int width = in_.columnWidths[c];
      if (left <= cx && cx <= left + width) {
        hit.column = static_cast<int>(c) + 1;
        break;
      }
      left = truncToInt(static_cast<double>(left) + width);
    }
  }
  return hit;
}

std::optional<int> UiListLayout::wheelOffset(int delta) const {
  if (!showsVBar_) return std::nullopt;
  const int step = in_.viewMode == kListIcon ? rowHeight_ : truncToInt(3.0 * rowHeight_);
  const int offset = delta > 0 ? vOffset_ + step : vOffset_ - step;
  return std::clamp(offset, -vBarMaximum_, 0);
}

std::optional<int> UiListLayout::ensureVisibleOffset(int row) const {
  if (row < 1 || row > in_.rowCount) return std::nullopt;
  if (visible_.contains(row)) return vOffset_;
  const int line = in_.viewMode == kListIcon ? (row - 1) / iconsPerLine_ : row - 1;
  const int y = truncToInt(static_cast<double>(line) * rowHeight_);
  return -std::min(y, vBarMaximum_);
}

}  // namespace toolkit
