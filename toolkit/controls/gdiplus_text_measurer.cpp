#include "toolkit/controls/gdiplus_text_measurer.h"

#include "toolkit/controls/ansi_text.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/host_input.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;

// The zone around a character's box in which a point counts as on it.
constexpr float kHitAbove = 6;
constexpr float kHitBelow = 5;

bool isEmptyBox(const UiRect& box) { return box.width <= kTolerance && box.height <= kTolerance; }

RectF layoutOf(const UiRect& rect) { return RectF(rect.left, rect.top, rect.width, rect.height); }

}  // namespace

std::optional<UiTextExtent> UiGdiplusTextMeasurer::measure(std::string_view text, float wrapWidth) {
  RectF bounds;
  if (!measureString(graphics_, text, font_, format_, RectF(0, 0, wrapWidth, 0), &bounds))
    return std::nullopt;
  return UiTextExtent{bounds.Width, bounds.Height};
}

fw::GdipRegion UiGdiplusTextMeasurer::measureRange(std::string_view text, int first, int count,
                                                   const UiRect& layout) const {
  if (!graphics_ || !font_ || !format_) return {};
  const std::wstring wide = ansiToWide(text);
  Gdiplus::CharacterRange range(first, count);
  if (GdipSetStringFormatMeasurableCharacterRanges(format_, 1, &range) != Gdiplus::Ok) return {};
  fw::GdipRegion region = fw::gdipMake<fw::GdipRegion>(GdipCreateRegion);
  if (!region) return {};
  const RectF area = layoutOf(layout);
  GpRegion* regions[] = {region.get()};
  if (GdipMeasureCharacterRanges(graphics_, wide.c_str(), -1, font_, area, format_, 1, regions) !=
      Gdiplus::Ok) {
    return {};
  }
  if (first >= static_cast<int>(wide.size())) {
    // Windows refuses a range behind the text; Wine measures it as empty.
    BOOL empty = FALSE;
    if (GdipIsEmptyRegion(region.get(), graphics_, &empty) != Gdiplus::Ok || empty) return {};
  }
  return region;
}

std::optional<UiRect> UiGdiplusTextMeasurer::rangeBounds(std::string_view text, int first, int count,
                                                         const UiRect& layout) const {
  const fw::GdipRegion region = measureRange(text, first, count, layout);
  if (!region) return std::nullopt;
  RectF bounds;
  if (GdipGetRegionBounds(region.get(), graphics_, &bounds) != Gdiplus::Ok) return std::nullopt;
  return UiRect{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

std::vector<UiRect> UiGdiplusTextMeasurer::rangeRects(std::string_view text, int first, int count,
                                                      const UiRect& layout) const {
  std::vector<UiRect> rects;
  const fw::GdipRegion region = measureRange(text, first, count, layout);
  if (!region) return rects;
  const auto identity = fw::gdipMake<fw::GdipMatrix>(GdipCreateMatrix);
  if (!identity) return rects;
  UINT scans = 0;
  if (GdipGetRegionScansCount(region.get(), &scans, identity.get()) == Gdiplus::Ok && scans > 0) {
    std::vector<RectF> found(scans);
    INT filled = static_cast<INT>(scans);
    if (GdipGetRegionScans(region.get(), found.data(), &filled, identity.get()) == Gdiplus::Ok) {
      for (INT i = 0; i < filled; ++i)
        rects.push_back(UiRect{found[i].X, found[i].Y, found[i].Width, found[i].Height});
    }
  }
  return rects;
}

int UiGdiplusTextMeasurer::charIndexAtX(std::string_view text, const UiRect& layout, float x, float y) const {
  int lo = 0;
  int hi = characterCount(text);
  int index = 0;
  std::optional<UiRect> hit;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    index = mid;
    // Behind the last character nothing can be measured: the search ends
    // there with the character count.
    std::optional<UiRect> box = rangeBounds(text, mid, 1, layout);
    if (!box) break;
    if (isEmptyBox(*box) && mid > 0) {
      // A character GDI+ gives no box (the space where a wrapped line
      // breaks, boxed at 0, 0): it stands at the right edge of the one
      // before it, on that one's row.
      if (const std::optional<UiRect> before = rangeBounds(text, mid - 1, 1, layout))
        box = UiRect{before->left + before->width, before->top, 0, before->height};
    }
    box->top -= kHitAbove;
    box->height += kHitAbove + kHitBelow;
    if (rectContainsPoint(*box, x, y)) {
      hit = box;
      break;
    }
    if (box->top - y > kTolerance) {
      hi = mid - 1;  // the character's row lies below the point
    } else if (box->top + box->height >= y - kTolerance) {
      if (box->left - x > kTolerance)
        hi = mid - 1;
      else
        lo = mid + 1;
    } else {
      lo = mid + 1;  // its row lies above the point
    }
  }
  if (hit && x - (hit->left + hit->width / 2) > kTolerance) ++index;
  return index;
}

}  // namespace toolkit
