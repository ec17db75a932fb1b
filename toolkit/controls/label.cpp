#include "toolkit/controls/label.h"

#include <cmath>

#include "toolkit/controls/button.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/string_format.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

int roundedPixels(REAL value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// --- Life -------------------------------------------------------------------------

UiLabel::~UiLabel() {
  releaseFont();
  releaseStringFormat();
}

UiHandle UiLabel::create(UiHandle parent, int left, int top, int width, int height,
                         const UiLabelOptions& options) {
  if (handle_ == self() && isLive(self())) return handle_;  // created already: nothing changes
  text_ = options.text.value_or(std::string());
  textColour_ = options.textColour.value_or(colourToArgb(RGB(0, 0, 0), 210));
  backgroundMode_ = options.backgroundMode.value_or(0);
  gradientColour1_ = options.gradientColour1.value_or(0);
  gradientColour2_ = options.gradientColour2.value_or(0);
  wordWrap_ = options.wordWrap.value_or(0);
  autoTextColour_ = options.autoTextColour.value_or(0);
  textEffect_ = options.textEffect.value_or(0);
  effectColour_ = options.effectColour.value_or(0);
  border_ = options.border.value_or(0);
  vAlign_ = kVAlignCentre;

  releaseFont();
  releaseStringFormat();
  if (!options.fontName && !options.fontSize && !options.fontStyle) {
    font_ = defaultFont;
  } else {
    const std::string family = options.fontName ? *options.fontName : fontFamilyName(defaultFont);
    font_ = createFontByName(family, static_cast<float>(options.fontSize.value_or(12)),
                             options.fontStyle.value_or(0));
  }

  UiStringFormat format;
  if (format.create(0x1000, 0, false)) {
    format.alignment(options.hAlign.value_or(0), true);
    format.trimming(options.trimming.value_or(0), true);
    format.hotkeyPrefix(0, true);
    stringFormat_ = format.handle();
  }

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top),
                               static_cast<float>(width), static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeLabel, options.visible.value_or(1), 0, std::nullopt, 0);
}

// --- Properties -------------------------------------------------------------------

std::string UiLabel::text(std::optional<std::string> value) {
  if (value) {
    text_ = *value;
    measureText();
    repaint();
  }
  return text_;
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

Argb UiLabel::textColour(std::optional<Argb> value) { return storeAndRepaint(*this, textColour_, value); }
Argb UiLabel::effectColour(std::optional<Argb> value) { return storeAndRepaint(*this, effectColour_, value); }
Argb UiLabel::gradientColour1(std::optional<Argb> value) {
  return storeAndRepaint(*this, gradientColour1_, value);
}
Argb UiLabel::gradientColour2(std::optional<Argb> value) {
  return storeAndRepaint(*this, gradientColour2_, value);
}
int UiLabel::backgroundMode(std::optional<int> value) { return storeAndRepaint(*this, backgroundMode_, value); }
int UiLabel::wordWrap(std::optional<int> value) { return storeAndRepaint(*this, wordWrap_, value); }
int UiLabel::vAlign(std::optional<int> value) { return storeAndRepaint(*this, vAlign_, value); }
int UiLabel::textEffect(std::optional<int> value) { return storeAndRepaint(*this, textEffect_, value); }
int UiLabel::border(std::optional<int> value) { return storeAndRepaint(*this, border_, value); }
int UiLabel::autoTextColour(std::optional<int> value) { return storeAndRepaint(*this, autoTextColour_, value); }

std::string UiLabel::fontName(std::optional<std::string> name) {
  if (name) font(deriveFont(font_, *name, std::nullopt, std::nullopt));
  return fontFamilyName(font_);
}

int UiLabel::fontStyle(std::optional<int> style) {
  if (style) font(deriveFont(font_, std::nullopt, std::nullopt, *style));
  return fontStyleOf(font_);
}

int UiLabel::fontSize(std::optional<int> size) {
  if (size) font(deriveFont(font_, std::nullopt, static_cast<float>(*size), std::nullopt));
  return fontSizeOf(font_);
}

int UiLabel::trimming(std::optional<int> value) {
  if (value) {
    if (stringFormat_) GdipSetStringFormatTrimming(stringFormat_, static_cast<Gdiplus::StringTrimming>(*value));
    repaint();
  }
  Gdiplus::StringTrimming current = Gdiplus::StringTrimmingNone;
  if (stringFormat_) GdipGetStringFormatTrimming(stringFormat_, &current);
  return static_cast<int>(current);
}

int UiLabel::hAlign(std::optional<int> value) {
  if (value) {
    if (stringFormat_) GdipSetStringFormatAlign(stringFormat_, static_cast<Gdiplus::StringAlignment>(*value));
    repaint();
  }
  Gdiplus::StringAlignment current = Gdiplus::StringAlignmentNear;
  if (stringFormat_) GdipGetStringFormatAlign(stringFormat_, &current);
  return static_cast<int>(current);
}

GpFont* UiLabel::font(std::optional<GpFont*> handle) {
  // A font that could not be made (nullptr) leaves the current one.
  if (handle && replaceHeldFont(font_, *handle)) {
    measureText();
    repaint();
  }
  return font_;
}

GpStringFormat* UiLabel::stringFormat(std::optional<GpStringFormat*> handle) {
  if (handle) {
    replaceHeldStringFormat(stringFormat_, *handle);
    measureText();
    repaint();
  }
  return stringFormat_;
}

void UiLabel::releaseFont() { releaseHeldFont(font_); }

void UiLabel::releaseStringFormat() { releaseHeldStringFormat(stringFormat_); }

// --- Measuring and painting ---------------------------------------------------------

void UiLabel::measureText() {
  textWidth_ = 0;
  textHeight_ = 0;
  if (!graphics_ || !font_) return;
  // Word wrap measures without bounds (an empty layout rectangle).
  const RectF layout = wordWrap_ ? RectF(0, 0, 0, 0)
                                 : RectF(rect_.left, rect_.top, rect_.width, queryFontHeight(graphics_, font_));
  RectF bounds;
  if (!measureString(graphics_, text_, font_, stringFormat_, layout, &bounds)) return;
  textWidth_ = roundedPixels(bounds.Width);
  textHeight_ = roundedPixels(bounds.Height);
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

  if (!text_.empty()) {
    const UiRect inner = makeRect(r.left + 2, r.top + 2, r.width - 4, r.height - 4);
    setClipRect(g, inner, Gdiplus::CombineModeReplace);
    const Argb colour = autoTextColour_ ? autoTextColourFor(*this, textColour_) : textColour_;

    UiRect textRect = inner;
    if (!wordWrap_) {
      const float height = static_cast<float>(textHeight_);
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
    drawText(g, textRect, ansiToWide(text_), font_, colour, stringFormat_, textEffect_, effectColour_);
    resetClip(g);

    if (handle_ != 0 && keyboardFocusElement(host_) == handle_) drawFrame(g, r, kFrameDashed);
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
      text_.clear();
      releaseFont();
      releaseStringFormat();
      break;
    case WM_PAINT:
      paint();
      break;
    case WM_TIMER:
      fadeAlpha(fadeAlpha() + 51);
      invalidate();
      break;
    case UIM_SETFOCUS:
    case UIM_KILLFOCUS:
      if (interactive_) paint();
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
