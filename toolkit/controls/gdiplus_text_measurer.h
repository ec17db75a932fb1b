#pragma once
// UiGdiplusTextMeasurer: measuring ANSI text with one GDI+ graphics, font
// and string format, as the edit box does it.
//
// Besides the size of a whole text (UiTextMeasurer, for the text model's
// layout) it finds the boxes of character ranges and the character gap
// nearest to a point, for selection painting, caret placement and hit
// testing.  Every rectangle it takes and gives is in the coordinates of the
// layout rectangle it is handed.  Character positions are UTF-16 positions
// of the text converted with the ANSI code page, so a double-byte
// character is one position.
//
// The measurable character range is set on the format it is given and
// stays set there.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/controls/text_measurer.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiGdiplusTextMeasurer : public UiTextMeasurer {
 public:
  UiGdiplusTextMeasurer(GpGraphics* graphics, GpFont* font, GpStringFormat* format)
      : graphics_(graphics), font_(font), format_(format) {}

  // GdipMeasureString of the text in a layout rectangle of width
  // `wrapWidth` (0: never broken) and no height limit.
  std::optional<UiTextExtent> measure(std::string_view text, float wrapWidth) override;

  // The bounds of the characters [first, first + count) laid out in
  // `layout`; nullopt when GDI+ fails.  A range that starts at or past the
  // end of the text also counts as failed when GDI+ answers with an empty
  // region (Wine answers Ok).
  std::optional<UiRect> rangeBounds(std::string_view text, int first, int count, const UiRect& layout) const;
  // The scan rectangles of the same range: one per row the range covers.
  // Empty when measuring fails.
  std::vector<UiRect> rangeRects(std::string_view text, int first, int count, const UiRect& layout) const;

  // The character gap nearest to the point (x, y), found by bisection
  // over the characters: the index of the character under the point, one
  // more when the point lies right of that character's middle.  A
  // character counts as under the point within 6 pixels above and 5 below
  // its measured box.  A point right of the last character gives the
  // character count.  A character GDI+ gives no box (the space where a
  // wrapped line breaks) counts as standing behind the one before it.
  int charIndexAtX(std::string_view text, const UiRect& layout, float x, float y) const;

 private:
  // Measures the range into a region; empty when GDI+ fails or the range
  // starting at or past the end comes back empty.
  fw::GdipRegion measureRange(std::string_view text, int first, int count, const UiRect& layout) const;

  GpGraphics* graphics_;
  GpFont* font_;
  GpStringFormat* format_;
};

}  // namespace toolkit
