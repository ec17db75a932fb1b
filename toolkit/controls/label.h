#pragma once
// UiLabel: the toolkit's static text element.
//
// A windowless element that paints an optional frame, an optional
// two-colour gradient background and one text, placed horizontally by the
// alignment held in its string format and vertically by its own vAlign,
// optionally with a glow behind it.  Labels do not fade and take no focus
// unless made interactive.  Every host shows its window title in one (the
// caption label); the hyperlink derives from it through its two hooks.
#include <optional>
#include <string>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/element.h"
#include "toolkit/core/text_element.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The optional arguments of UiLabel::create, in their order; an empty
// member is "not given".  Apart from the colour, the font and visible, a
// value not given is taken as 0 (backgroundMode 0 is thus a horizontal
// gradient, invisible while both colours are 0).
struct UiLabelOptions {
  std::optional<std::string> text;
  std::optional<Argb> textColour;     // default colourToArgb(0, 210)
  std::optional<int> backgroundMode;  // -1 none, else a GDI+ LinearGradientMode
  std::optional<Argb> gradientColour1;
  std::optional<Argb> gradientColour2;
  std::optional<int> wordWrap;
  std::optional<int> autoTextColour;
  std::optional<std::string> fontName;  // default the family of defaultFont
  std::optional<int> fontSize;          // pixels, default 12
  std::optional<int> fontStyle;         // GDI+ FontStyle bits, default 0
  std::optional<int> hAlign;            // 0 near, 1 centre, 2 far
  std::optional<int> trimming;          // GDI+ StringTrimming
  std::optional<int> textEffect;        // 0 plain, 3 or 4 glow
  std::optional<Argb> effectColour;     // 0 = automatic
  std::optional<int> border;            // drawFrame kind or the Argb of a flat frame
  std::optional<int> visible;           // default 1
};

// Vertical alignment of a single-line label.
enum UiLabelVAlign : int {
  kVAlignTop = 0,
  kVAlignCentre = 1,
  kVAlignBottom = 2,
};

class UiLabel : public UiTextElement {
 public:
  UiLabel() = default;
  ~UiLabel() override = default;

  using UiElement::create;

  // The class handler: -1 for every message.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Measures the text in one line of the label's width, or unbounded with
  // word wrap.
  void measureText() override;
  // Creates the label under `parent` (a hosted window or an element).
  // Returns the element's handle, 0 when the parent is neither.
  UiHandle create(UiHandle parent, int left, int top, int width, int height,
                  const UiLabelOptions& options = {});
  // Setting copies the text, measures and repaints.
  std::string text() const { return textValue_; }
  std::string text(std::string value);
  // Setting stores and repaints (no new measure).
  Argb gradientColour1() const { return gradientColour1_; }
  Argb gradientColour1(Argb value);
  Argb gradientColour2() const { return gradientColour2_; }
  Argb gradientColour2(Argb value);
  int backgroundMode() const { return backgroundMode_; }
  int backgroundMode(int value);
  // The string format's trimming; setting sets it and repaints.
  int trimming() const { return textPart().trimming(); }
  int trimming(int value);
  // The string format's alignment; setting sets it and repaints.
  int hAlign() const { return textPart().alignment(); }
  int hAlign(int value);
  // Setting stores and repaints (no new measure).
  int wordWrap() const { return wordWrap_; }
  int wordWrap(int value);
  int vAlign() const { return vAlign_; }
  int vAlign(int value);
  int border() const { return border_; }
  int border(int value);
  // Renders the bitmap.
  void paint();

 protected:
  // Hooks for derived classes.  preHandleMessage: any answer other than -1
  // ends handleMessage with it.  onCreated: on WM_CREATE after measuring.
  virtual LRESULT preHandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void onCreated();

 private:
  std::string textValue_;   // "&" is an ordinary character here
  int backgroundMode_ = 0;  // -1 none, else a LinearGradientMode
  Argb gradientColour1_ = 0;
  Argb gradientColour2_ = 0;
  int wordWrap_ = 0;            // non-zero: laid out in the whole inner rect
  int vAlign_ = kVAlignCentre;  // single-line layout only
  int border_ = 0;              // drawFrame kind or flat frame colour
};

}  // namespace toolkit
