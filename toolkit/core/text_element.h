#pragma once
// UiTextElement: an element that shows one text through a UiTextPart, with
// the text properties every such element offers (colour, automatic colour,
// effect, font and string format).  The button and the label derive from
// it, and the check box and the hyperlink through them; the later text
// controls (edit box, menu item, list view) can too.
//
// A class measures its text its own way (measureText); every font or
// format change measures again and repaints, every colour or effect change
// only repaints.
#include <optional>
#include <string>

#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/element.h"
#include "toolkit/core/text_part.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiTextElement : public UiElement {
 public:
  UiTextElement() = default;
  ~UiTextElement() override = default;

  // Measures the text into the part's size (0 x 0 when measuring fails).
  virtual void measureText() = 0;

  // Given: store and repaint.
  virtual Argb textColour(std::optional<Argb> value = std::nullopt);
  virtual int textEffect(std::optional<int> value = std::nullopt);
  virtual Argb effectColour(std::optional<Argb> value = std::nullopt);
  // White on a dark and black on a light skin under the element (1), or
  // the colour as set (0).
  virtual int autoTextColour(std::optional<int> value = std::nullopt);
  // Given: a new font with that family / style bits / pixel size and the
  // other two of the current font; the old font is released, then measure
  // and repaint.  A font GDI+ cannot make at all leaves the current one.
  virtual std::string fontName(std::optional<std::string> name = std::nullopt);
  virtual int fontStyle(std::optional<int> style = std::nullopt);
  virtual int fontSize(std::optional<int> size = std::nullopt);
  // The font drawn with: the element's own font or the shared defaultFont.
  virtual GpFont* font();
  // Takes `font` over as the element's own and releases the one it held,
  // then measures and repaints; an empty font leaves the current one.
  // Returns the font drawn with.
  virtual GpFont* font(fw::GdipFont font);
  // Given: the element takes the format over and deletes the one it held;
  // the format it already holds stays as it is.
  virtual GpStringFormat* stringFormat(std::optional<GpStringFormat*> handle = std::nullopt);
  // Lets go of the font (an own font is deleted); the element then holds
  // none.
  virtual void releaseFont();

  // The text part and the measured text size in pixels.
  const UiTextPart& textPart() const { return text_; }
  int textWidth() const { return text_.width(); }
  int textHeight() const { return text_.height(); }

 protected:
  UiTextPart& textPart() { return text_; }
  // The property step of the classes: a given value is stored and the
  // element repaints; returns the value held.
  template <typename T>
  T storeAndRepaint(T& field, const std::optional<T>& value) {
    if (value) {
      field = *value;
      repaint();
    }
    return field;
  }

 private:
  UiTextPart text_;
};

}  // namespace toolkit
