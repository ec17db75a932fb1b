#pragma once
// UiTextPart: the one text part of every element that shows text (button,
// label, and the check box, hyperlink, edit box, menu item and list view to
// come): its font, its string format, its measured size, its colour with
// the automatic choice by the skin behind the element, and its glow.
//
// The part draws either with a font of its own or with the shared
// defaultFont, which belongs to the toolkit; it owns its string format.
#include <optional>
#include <string>

#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiElement;

class UiTextPart {
 public:
  UiTextPart() = default;
  UiTextPart(const UiTextPart&) = delete;
  UiTextPart& operator=(const UiTextPart&) = delete;

  // The font of a create: defaultFont when none of the three is given,
  // otherwise a font of that family (default: defaultFont's), pixel size
  // (default 12) and GDI+ style bits (default 0).  Releases the font and
  // format held so far.
  void createFont(const std::optional<std::string>& name, std::optional<int> size, std::optional<int> style);
  // A new string format with the StringFormatFlags, alignment (0 near, 1
  // centre, 2 far), trimming (GDI+ StringTrimming) and hot-key prefix (0
  // none, 1 show, 2 hide).
  void createFormat(int flags, int alignment, int trimming, int hotkeyPrefix);
  // Releases the font (an own one is deleted) and the format; the part
  // then holds neither.
  void release();
  void releaseFont();
  void releaseFormat();

  // The font drawn with: the part's own font or the shared defaultFont.
  GpFont* font() const { return font_; }
  // Takes the font over as the part's own and releases the one held.  An
  // empty font is refused (false: the part keeps its font).
  bool setFont(fw::GdipFont font);
  // A new font like the current one with the family, pixel size or style
  // given; empty when GDI+ can make none.  The caller hands it to setFont.
  fw::GdipFont derivedFont(std::optional<std::string> name, std::optional<float> size,
                           std::optional<int> style) const;
  std::string fontName() const;
  int fontStyle() const;
  int fontSize() const;

  GpStringFormat* format() const { return format_.get(); }
  // Takes the format over and deletes the one held (handing back the format
  // held keeps it).
  void setFormat(GpStringFormat* format);
  // The format's alignment and trimming (0 without a format).
  int alignment() const;
  void setAlignment(int alignment);
  int trimming() const;
  void setTrimming(int trimming);

  // Measures `text` in `layout` (element coordinates; 0,0,0,0 unbounded):
  // the bounding size rounded half away from zero, 0 x 0 when measuring
  // fails.
  void measure(GpGraphics* graphics, const std::string& text, const RectF& layout);
  int width() const { return width_; }
  int height() const { return height_; }
  // The font's height on the graphics (GdipGetFontHeight), 0 on failure.
  float lineHeight(GpGraphics* graphics) const;

  // The colour: as set, or with autoColour white on a dark and black on a
  // light skin under the element, keeping the alpha of the colour set.
  Argb colour = 0;
  bool autoColour = false;
  // 0 plain; kTextEffectGlow or kTextEffectOutline draw a halo of
  // effectColour (0: chosen by the text colour's brightness).
  int effect = 0;
  Argb effectColour = 0;
  Argb colourOn(const UiElement& element) const;

  // Draws `text` into `rect` (element coordinates) of the element's
  // picture with the font, format, colour and effect.
  void draw(GpGraphics* graphics, const UiRect& rect, const std::string& text,
            const UiElement& element) const;

 private:
  fw::GdipFont ownFont_;    // a font made for or handed to the part
  GpFont* font_ = nullptr;  // ownFont_, the shared defaultFont, or none
  fw::GdipStringFormat format_;
  int width_ = 0;
  int height_ = 0;
};

// The colour for automatic text colour: white on a dark, black on a light
// skin under the element, with the alpha of `colour`.
Argb autoTextColourFor(const UiElement& element, Argb colour);

}  // namespace toolkit
