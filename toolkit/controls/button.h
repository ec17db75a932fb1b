#pragma once
// UiButton: the toolkit's push button.
//
// A windowless element that shows its caption on a light face tinted with
// the host's skin colour, framed by a one-pixel outer and inner frame
// (square or rounded), with a shade line along its bottom edge and a dashed
// focus frame while it shows the keyboard focus cue.  Every change of its
// visual state (hover, press, release, focus, blur) repaints the bitmap and
// starts a cross-fade from a start alpha chosen by the change.  A click
// reaches the program as UIM_CLICK from the host: bind a routine to it with
// UiElement::bindEvent, or use the host's click callback.
//
// Derived classes (the check box) replace the face and the content through
// the three hook operations and keep everything else.
#include <optional>
#include <string>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/element.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/text_element.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The optional arguments of UiButton::create; an empty member is "not given".
struct UiButtonOptions {
  std::optional<Argb> textColour;       // default colourToArgb(0, 210)
  std::optional<std::string> fontName;  // default the family of defaultFont
  std::optional<int> fontSize;          // pixels, default 12
  std::optional<int> fontStyle;         // GDI+ FontStyle bits, default 0
  std::optional<int> textEffect;        // 0 plain, 3 or 4 glow; default 0
  std::optional<Argb> effectColour;     // 0 = automatic; default 0
  std::optional<int> roundCorners;      // default the host's corner style (0 under an element)
  std::optional<int> visible;           // default 1
};

class UiButton : public UiTextElement {
 public:
  UiButton();
  ~UiButton() override = default;

  using UiElement::create;

  // The class handler: -1 for every message it handles or ignores.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Measures the caption in one line of the button's width.
  void measureText() override;
  // Creates the button under `parent` (a hosted window or an element) at
  // the given place in the host window's client coordinates.  Returns the
  // element's handle, 0 when the parent is neither.
  UiHandle create(UiHandle parent, int left, int top, int width, int height, const std::string& caption,
                  const UiButtonOptions& options = {});
  // Setting copies the text, registers its mnemonic again, measures and
  // repaints.
  std::string caption() const { return caption_; }
  std::string caption(std::string text);
  // The text properties (colour, effect, font, format) are UiTextElement's.
  // Setting stores and repaints.
  int roundCorners() const { return roundCorners_; }
  int roundCorners(int value);
  // Renders the bitmap in `state`, which becomes the button's look, and
  // starts the cross-fade from startAlpha (255: no fade).
  void paint(UiVisualState state, int startAlpha);

 protected:
  // Hooks for derived classes.  paintBackgroundHook: non-zero skips the
  // face, the frames and the bottom line.  paintContentHook: runs after the
  // caption rectangle is placed; the caption is drawn where the hook leaves
  // the rectangle, and non-zero suppresses the focus frame.
  // preHandleMessage: any answer other than -1 ends handleMessage with it.
  virtual int paintBackgroundHook(UiPaintContext& context, UiVisualState state);
  virtual int paintContentHook(UiPaintContext& context, UiVisualState state, UiRect& captionRect);
  virtual LRESULT preHandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The face of the button's look.
  void renderLook(int startAlpha) override;

 private:
  std::string caption_;   // first "&" marks the mnemonic letter
  int roundCorners_ = 0;  // 0 square frames, any other value rounded (a corner style)
};

// Registers the mnemonic of a caption ("&" + letter) with the element's
// host through UIM_MNEMONIC; a caption without one (or ending in "&")
// removes the element's mnemonic.  True when the host stored it; false
// without sending anything when the element has no host window.
bool registerCaptionMnemonic(UiElement& element, const std::string& caption);

}  // namespace toolkit
