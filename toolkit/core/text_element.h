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

  // Setting stores and repaints.
  Argb textColour() const { return text_.colour; }
  Argb textColour(Argb value);
  int textEffect() const { return text_.effect; }
  int textEffect(int value);
  Argb effectColour() const { return text_.effectColour; }
  Argb effectColour(Argb value);
  // White on a dark and black on a light skin under the element (true),
  // or the colour as set (false).
  bool autoTextColour() const { return text_.autoColour; }
  bool autoTextColour(bool value);
  // Setting makes a new font with that family / style bits / pixel size
  // and the other two of the current font; the old font is released, then
  // the text is measured and repainted.  A font GDI+ cannot make at all
  // leaves the current one.
  std::string fontName() const { return text_.fontName(); }
  std::string fontName(const std::string& name);
  int fontStyle() const { return text_.fontStyle(); }
  int fontStyle(int style);
  int fontSize() const { return text_.fontSize(); }
  int fontSize(int size);
  // The font drawn with: the element's own font or the shared defaultFont.
  GpFont* font() const { return text_.font(); }
  // Takes `font` over as the element's own and releases the one it held,
  // then measures and repaints; an empty font leaves the current one.
  // Returns the font drawn with.
  GpFont* font(fw::GdipFont font);
  // Setting hands the format over to the element, which deletes the one it
  // held; the format it already holds stays as it is.
  GpStringFormat* stringFormat() const { return text_.format(); }
  GpStringFormat* stringFormat(GpStringFormat* handle);
  // Lets go of the font (an own font is deleted); the element then holds
  // none.
  void releaseFont();

  // The measured text size in pixels.
  int textWidth() const { return text_.width(); }
  int textHeight() const { return text_.height(); }

 protected:
  UiTextPart& textPart() { return text_; }
  const UiTextPart& textPart() const { return text_; }
  // The property step of the classes: the value is stored and the element
  // repaints; returns the value held.
  template <typename T>
  T storeAndRepaint(T& field, T value) {
    field = value;
    repaint();
    return field;
  }

 private:
  UiTextPart text_;
};

}  // namespace toolkit
