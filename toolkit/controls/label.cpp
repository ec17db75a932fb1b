#include "toolkit/controls/label.h"

#include <cmath>

#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/support.h"

namespace toolkit {

// --- Life -------------------------------------------------------------------------

UiHandle UiLabel::create(UiHandle parent, int left, int top, int width, int height,
                         const UiLabelOptions& options) {
  if (handle() == self() && isLive(self())) return handle();  // created already: nothing changes
  textValue_ = options.text.value_or(std::string());
  text_.colour = options.textColour.value_or(colourToArgb(RGB(0, 0, 0), 210));
  backgroundMode_ = options.backgroundMode.value_or(0);
  gradientColour1_ = options.gradientColour1.value_or(0);
  gradientColour2_ = options.gradientColour2.value_or(0);
  wordWrap_ = options.wordWrap.value_or(0);
  text_.autoColour = options.autoTextColour.value_or(0) != 0;
  text_.effect = options.textEffect.value_or(0);
  text_.effectColour = options.effectColour.value_or(0);
  border_ = options.border.value_or(0);
  vAlign_ = kVAlignCentre;

  text_.createFont(options.fontName, options.fontSize, options.fontStyle);
  // One line unless wrapped in paint; "&" drawn as it is.
  text_.createFormat(0x1000, options.hAlign.value_or(0), options.trimming.value_or(0), 0);

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeLabel, options.visible.value_or(1), 0, std::nullopt, 0);
}

// --- Properties -------------------------------------------------------------------

std::string UiLabel::text(std::optional<std::string> value) {
  if (value) {
    textValue_ = *value;
    measureText();
    repaint();
  }
  return textValue_;
}

namespace {

// Stores a given value and repaints the label; returns the field.
template <typename T>
T storeAndRepaint(UiLabel& label, T& field, const std::optional<T>& value) {
  if (value) {
    field = *value;
    label.repaint();
  }
  return field;
}

}  // namespace

Argb UiLabel::textColour(std::optional<Argb> value) { return storeAndRepaint(*this, text_.colour, value); }
Argb UiLabel::effectColour(std::optional<Argb> value) {
  return storeAndRepaint(*this, text_.effectColour, value);
}
Argb UiLabel::gradientColour1(std::optional<Argb> value) {
  return storeAndRepaint(*this, gradientColour1_, value);
}
Argb UiLabel::gradientColour2(std::optional<Argb> value) {
  return storeAndRepaint(*this, gradientColour2_, value);
}
int UiLabel::backgroundMode(std::optional<int> value) {
  return storeAndRepaint(*this, backgroundMode_, value);
}
int UiLabel::wordWrap(std::optional<int> value) { return storeAndRepaint(*this, wordWrap_, value); }
int UiLabel::vAlign(std::optional<int> value) { return storeAndRepaint(*this, vAlign_, value); }
int UiLabel::textEffect(std::optional<int> value) { return storeAndRepaint(*this, text_.effect, value); }
int UiLabel::border(std::optional<int> value) { return storeAndRepaint(*this, border_, value); }

int UiLabel::autoTextColour(std::optional<int> value) {
  if (value) {
    text_.autoColour = *value != 0;
    repaint();
  }
  return text_.autoColour ? 1 : 0;
}

std::string UiLabel::fontName(std::optional<std::string> name) {
  if (name) font(text_.derivedFont(*name, std::nullopt, std::nullopt));
  return text_.fontName();
}

int UiLabel::fontStyle(std::optional<int> style) {
  if (style) font(text_.derivedFont(std::nullopt, std::nullopt, *style));
  return text_.fontStyle();
}

int UiLabel::fontSize(std::optional<int> size) {
  if (size) font(text_.derivedFont(std::nullopt, static_cast<float>(*size), std::nullopt));
  return text_.fontSize();
}

int UiLabel::trimming(std::optional<int> value) {
  if (value) {
    text_.setTrimming(*value);
    repaint();
  }
  return text_.trimming();
}

int UiLabel::hAlign(std::optional<int> value) {
  if (value) {
    text_.setAlignment(*value);
    repaint();
  }
  return text_.alignment();
}

GpFont* UiLabel::font(std::optional<GpFont*> handle) {
  // A font that could not be made (nullptr) leaves the current one.
  if (handle && text_.setFont(*handle)) {
    measureText();
    repaint();
  }
  return text_.font();
}

GpStringFormat* UiLabel::stringFormat(std::optional<GpStringFormat*> handle) {
  if (handle) {
    text_.setFormat(*handle);
    measureText();
    repaint();
  }
  return text_.format();
}

void UiLabel::releaseFont() { text_.releaseFont(); }

// --- Measuring and painting ---------------------------------------------------------

void UiLabel::measureText() {
  // Word wrap measures without bounds (an empty layout rectangle); one line
  // measures in the element's width (host client coordinates: only the size
  // matters).
  const UiRect& r = bounds();
  const RectF layout =
      wordWrap_ ? RectF(0, 0, 0, 0) : RectF(r.left, r.top, r.width, text_.lineHeight(graphics()));
  text_.measure(graphics(), textValue_, layout);
}

void UiLabel::paintTextHook(UiRect&, int) {}

LRESULT UiLabel::preHandleMessage(UINT, WPARAM, LPARAM) { return -1; }

void UiLabel::onCreated() {}

void UiLabel::paint() {
  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect r = context.rect;

  if (border_ != 0) drawFrame(g, r, static_cast<uint32_t>(border_));
  if (backgroundMode_ != -1) fillGradient(g, r, gradientColour1_, gradientColour2_, backgroundMode_);

  if (!textValue_.empty()) {
    // The text stays 2 pixels inside the element on every side.
    const UiRect inner = makeRect(r.left + 2, r.top + 2, r.width - 4, r.height - 4);
    setClipRect(g, inner, Gdiplus::CombineModeReplace);

    UiRect textRect = inner;
    if (!wordWrap_) {
      const float height = static_cast<float>(text_.height());
      float y = inner.top;
      switch (vAlign_) {
        case kVAlignTop:
          y = inner.top + 2;
          break;
        case kVAlignCentre:
          y = inner.top + (inner.height - height) / 2;
          break;
        case kVAlignBottom:
          y = inner.top + inner.height - height - 2;
          break;
        default:
          break;
      }
      textRect = makeRect(inner.left, y, inner.width, height);
    }
    paintTextHook(textRect, 1);
    text_.draw(g, textRect, textValue_, *this);
    resetClip(g);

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
      text_.release();
      break;
    case WM_PAINT:
      paint();
      break;
    case WM_TIMER:
      stepFade();
      break;
    case UIM_SETFOCUS:
    case UIM_KILLFOCUS:
      if (isInteractive()) paint();
      break;
    case UIM_RESIZED:
      measureText();
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
