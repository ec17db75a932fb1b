/*
 * Creates and draws a static text element. create copies the options into fields and into the text
 * part (font and string format), then hands the rectangle to the element base. The property
 * setters store a value and repaint. handleMessage measures on creation and resize, and paints on
 * WM_PAINT and, for interactive labels, on focus changes. Derived classes can answer messages
 * first through preHandleMessage and extend creation through onCreated.
 */
#include "toolkit/controls/label.h"

#include <cmath>

#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/support.h"

namespace toolkit {

// --- Life -------------------------------------------------------------------------

UiHandle UiLabel::create(UiHandle parent, int left, int top, int width, int height,
                         const UiLabelOptions& options) {
  if (isLive(handle())) return handle();  // created already: nothing changes
  textValue_ = options.text.value_or(std::string());
  textPart().colour = options.textColour.value_or(colourToArgb(RGB(0, 0, 0), 210));
  // The default is 0 rather than -1, so paint calls fillGradient unless the caller passes -1.
  backgroundMode_ = options.backgroundMode.value_or(0);
  gradientColour1_ = options.gradientColour1.value_or(0);
  gradientColour2_ = options.gradientColour2.value_or(0);
  wordWrap_ = options.wordWrap.value_or(0);
  textPart().autoColour = options.autoTextColour.value_or(0) != 0;
  textPart().effect = options.textEffect.value_or(0);
  textPart().effectColour = options.effectColour.value_or(0);
  border_ = options.border.value_or(0);
  // vAlign has no option: every create sets it to centred, whatever it was before.
  vAlign_ = kVAlignCentre;

  textPart().createFont(options.fontName, options.fontSize, options.fontStyle);
  // One line unless wrapped in paint; "&" drawn as it is.
  textPart().createFormat(0x1000, options.hAlign.value_or(0), options.trimming.value_or(0), 0);

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeLabel, options.visible.value_or(1), 0, std::nullopt, 0);
}

// --- Properties -------------------------------------------------------------------

std::string UiLabel::text(std::string value) {
  textValue_ = std::move(value);
  // paint places single-line text by textPart().height(), so the new text is measured before the
  // repaint.
  measureText();
  repaint();
  return textValue_;
}

// These six setters only store and repaint. After a wordWrap change, the measure of the old mode
// stays until the text is set or the element is resized.
Argb UiLabel::gradientColour1(Argb value) { return storeAndRepaint(gradientColour1_, value); }
Argb UiLabel::gradientColour2(Argb value) { return storeAndRepaint(gradientColour2_, value); }
int UiLabel::backgroundMode(int value) { return storeAndRepaint(backgroundMode_, value); }
int UiLabel::wordWrap(int value) { return storeAndRepaint(wordWrap_, value); }
int UiLabel::vAlign(int value) { return storeAndRepaint(vAlign_, value); }
int UiLabel::border(int value) { return storeAndRepaint(border_, value); }

int UiLabel::trimming(int value) {
  textPart().setTrimming(value);
  repaint();
  // Reads the value back from the string format rather than returning the argument.
  return trimming();
}

int UiLabel::hAlign(int value) {
  textPart().setAlignment(value);
  repaint();
  return hAlign();
}

// --- Measuring and painting ---------------------------------------------------------

void UiLabel::measureText() {
  // Word wrap measures without bounds (an empty layout rectangle); one line
  // measures in the element's width (host client coordinates: only the size
  // matters).
  const UiRect& r = rect();
  const RectF layout =
      wordWrap_ ? RectF(0, 0, 0, 0) : RectF(r.left, r.top, r.width, textPart().lineHeight(graphics()));
  textPart().measure(graphics(), textValue_, layout);
}

LRESULT UiLabel::preHandleMessage(UINT, WPARAM, LPARAM) { return -1; }

void UiLabel::onCreated() {}

void UiLabel::paint() {
  UiPaintContext context;
  // When painting cannot begin, the method returns at once without calling endElementPaint.
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect r = context.rect;

  if (border_ != 0) drawFrame(g, r, static_cast<uint32_t>(border_));
  // Only -1 skips the background; any other mode fills the whole rectangle.
  if (backgroundMode_ != -1) fillGradient(g, r, gradientColour1_, gradientColour2_, backgroundMode_);

  if (!textValue_.empty()) {
    // The text stays 2 pixels inside the element on every side.
    const UiRect inner = makeRect(r.left + 2, r.top + 2, r.width - 4, r.height - 4);
    setClipRect(g, inner, Gdiplus::CombineModeReplace);

    UiRect textRect = inner;
    // Only single-line text is placed vertically; wrapped text keeps the whole inner rectangle.
    if (!wordWrap_) {
      const float height = static_cast<float>(textPart().height());
      float y = inner.top;
      switch (vAlign_) {
        case kVAlignTop:
          y = inner.top + 2;
          break;
        case kVAlignCentre:
          // With inner top 2, inner height 26 and a text 16 pixels high: y = 2 + (26 - 16) / 2 =
          // 7.
          y = inner.top + (inner.height - height) / 2;
          break;
        case kVAlignBottom:
          // With the same numbers: y = 2 + 26 - 16 - 2 = 10, the mirror of the top case's extra 2
          // pixels.
          y = inner.top + inner.height - height - 2;
          break;
        default:
          break;
      }
      textRect = makeRect(inner.left, y, inner.width, height);
    }
    textPart().draw(g, textRect, textValue_, *this);
    // The clip is reset first so that the focus frame, drawn on the full rectangle, is not cut to
    // the inner one.
    resetClip(g);

    // The focus frame is drawn only when there is text.
    if (hasKeyboardFocus()) drawFrame(g, r, kFrameDashed);
  }

  endElementPaint(*this, context);
}

// --- Messages ------------------------------------------------------------------------

LRESULT UiLabel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT early = preHandleMessage(message, wParam, lParam);
  if (early != -1) return early;
  switch (message) {
    case WM_CREATE:
      measureText();
      onCreated();
      break;
    case WM_DESTROY:
      textValue_.clear();
      textPart().release();
      break;
    case WM_PAINT:
      paint();
      break;
    case WM_TIMER:
      stepFade();
      break;
    case UIM_SETFOCUS:
    case UIM_KILLFOCUS:
      if (interactive()) paint();
      break;
    case UIM_RESIZED:
      // The text is remeasured on resize because single-line measuring uses the element's width.
      measureText();
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
