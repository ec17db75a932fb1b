#pragma once
// UiTextMeasurer: how the edit box's text model learns the size of a text.
//
// The edit box hands the model one that measures with its GDI+ graphics,
// font and string format; tests hand it a fixed-width one.  Keeping the
// measuring behind this interface keeps the model free of GDI+.
#include <optional>
#include <string_view>

namespace toolkit {

// Width and height of a measured text in pixels.
struct UiTextExtent {
  float width = 0;
  float height = 0;
  bool operator==(const UiTextExtent&) const = default;
};

class UiTextMeasurer {
 public:
  virtual ~UiTextMeasurer() = default;
  // The bounding size of `text` (ANSI bytes) laid out with its lines broken
  // at `wrapWidth` pixels, or never broken when `wrapWidth` is 0.  nullopt
  // when measuring failed.
  virtual std::optional<UiTextExtent> measure(std::string_view text, float wrapWidth) = 0;
};

}  // namespace toolkit
