#pragma once
// UiGroupBox: a passive element that draws a frame with a caption set into
// its top edge.  The frame's top line runs through the middle of the
// caption and stops on both sides of it: the caption's measured box is cut
// out of the frame.  The framed area may be filled and the corners rounded.
// It takes neither the focus nor presses: a press on it is the host's.
#include <optional>
#include <string>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/element.h"
#include "toolkit/core/text_element.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Where the caption sits in the top edge.
enum UiCaptionAlign : int {
  kCaptionAlignLeft = 0,
  kCaptionAlignCentre = 1,
  kCaptionAlignRight = 2,  // any value other than 0 and 1
};

// The optional arguments of UiGroupBox::create; an empty member is "not
// given", and the plain members are taken as they are.
struct UiGroupBoxOptions {
  std::optional<Argb> textColour;       // default colourToArgb(0, 210)
  std::optional<std::string> fontName;  // default the family of defaultFont
  std::optional<int> fontSize;          // pixels, default 12
  std::optional<int> fontStyle;         // GDI+ FontStyle bits, default 0
  int textEffect = 0;                   // 0 plain, 3 or 4 a glow
  Argb effectColour = 0;                // 0 = automatic
  int captionAlign = kCaptionAlignLeft;
  Argb fillColour = 0;  // fill of the framed area; 0 none
  // Square corners: a drawFrame kind (0 none, 1 sunken, 2 raised, 3 flat,
  // 4 dashed) or the Argb of a flat one-pixel frame.  Rounded corners: the
  // Argb of the outline.  Default colourToArgb(0, 80).
  std::optional<int> borderColour;
  std::optional<int> roundCorners;  // default the host's corner style (0 under an element)
  std::optional<int> visible;       // default 1
};

class UiGroupBox : public UiTextElement {
 public:
  UiGroupBox() = default;
  ~UiGroupBox() override = default;

  using UiElement::create;

  // The class handler: -1 for every message.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Measures the caption in one line of the element's width less 16; the
  // box measures through measureText, which does this.
  void measureCaption();
  void measureText() override { measureCaption(); }
  // Creates the group box under `parent` (a hosted window or an element).
  // Returns the element's handle, 0 when the parent is neither.
  UiHandle create(UiHandle parent, int left, int top, int width, int height, const std::string& caption,
                  const UiGroupBoxOptions& options = {});
  // Setting copies the caption, measures and repaints.
  std::string caption() const { return caption_; }
  std::string caption(std::string text);
  // Setting stores and repaints.  The text colour and effect, and the
  // font, are UiTextElement's.
  Argb fillColour() const { return fillColour_; }
  Argb fillColour(Argb value);
  int captionAlign() const { return captionAlign_; }
  int captionAlign(int value);
  int borderColour() const { return borderColour_; }
  int borderColour(int value);
  // Renders the bitmap.
  void paint();

  int roundCorners() const { return roundCorners_; }
  // Element coordinates: the frame, and the caption's box cut out of it.
  UiRect frameRect() const;
  UiRect captionRect() const;

 private:
  std::string caption_;
  int captionAlign_ = kCaptionAlignLeft;
  Argb fillColour_ = 0;
  int borderColour_ = 0;
  int roundCorners_ = 0;
};

}  // namespace toolkit
