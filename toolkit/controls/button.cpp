#include "toolkit/controls/button.h"

#include <cmath>

#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/string_format.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

// The look of the face in one visual state: colours as COLORREF values with
// their alphas.
struct FaceStyle {
  COLORREF fill;
  int fillAlpha;
  int gradientTopAlpha;
  int gradientBottomAlpha;
  int outerAlpha;   // black
  int innerAlpha;   // white
  int lineAlpha;    // black
};

constexpr COLORREF kFaceGrey = RGB(236, 236, 236);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

FaceStyle faceStyle(int state) {
  switch (state) {
    case kStateHot:
      return {kFaceGrey, 204, 21, 153, 70, 51, 30};
    case kStatePressed:
      return {kFaceGrey, 204, 153, 21, 70, 51, 10};
    case kStateFocused:
      return {kFaceGrey, 204, 51, 153, 80, 61, 25};
    case kStateDisabled:
      return {kWhite, 51, 51, 51, 35, 30, 0};
    case kStateNormal:
    default:
      return {kFaceGrey, 204, 0, 102, 80, 51, 25};
  }
}

// Start alphas of the cross-fade by kind of change.
constexpr int kFadeFull = 255;
constexpr int kFadeHover = 51;
constexpr int kFadePress = 153;
constexpr int kFadeBlur = 102;
constexpr int kFadeFocus = 204;
constexpr int kFadeStep = 51;
constexpr int kButtonFadeInterval = 60;

int roundedPixels(REAL value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// --- Shared helpers ---------------------------------------------------------------

bool registerCaptionMnemonic(UiElement& element, const std::string& caption) {
  const HWND window = element.hostWindow();
  if (!window) return false;
  int code = 0;
  const std::size_t amp = caption.find('&');
  if (amp != std::string::npos && amp + 1 < caption.size())
    code = static_cast<signed char>(caption[amp + 1]);
  return SendMessageA(window, UIM_MNEMONIC, static_cast<WPARAM>(element.handle()),
                      static_cast<LPARAM>(code)) == 1;
}

Argb autoTextColourFor(const UiElement& element, Argb colour) {
  const int alpha = static_cast<int>((colour >> 24) & 0xFF);
  const bool dark = isBackgroundDark(element.hostWindow_, element.rect_);
  return colourToArgb(dark ? kWhite : kBlack, alpha);
}

// --- Life -------------------------------------------------------------------------

UiButton::~UiButton() {
  releaseFont();
  releaseStringFormat();
}

UiHandle UiButton::create(UiHandle parent, int left, int top, int width, int height,
                          const std::string& caption, const UiButtonOptions& options) {
  if (handle_ == self() && isLive(self())) return handle_;  // created already: nothing changes
  caption_ = caption;
  textColour_ = options.textColour.value_or(colourToArgb(kBlack, 210));
  textEffect_ = options.textEffect.value_or(0);
  effectColour_ = options.effectColour.value_or(0);
  autoTextColour_ = 0;
  state_ = kStateNormal;

  // A button created again drops what it held from before.
  releaseFont();
  releaseStringFormat();
  if (!options.fontName && !options.fontSize && !options.fontStyle) {
    font_ = defaultFont;
  } else {
    const std::string family = options.fontName ? *options.fontName : fontFamilyName(defaultFont);
    font_ = createFontByName(family, static_cast<float>(options.fontSize.value_or(12)),
                             options.fontStyle.value_or(0));
  }

  if (options.roundCorners) {
    roundCorners_ = *options.roundCorners;
  } else {
    // Only a button placed straight on a hosted window takes its host's
    // corner style.
    UiHost* host = UiElement::fromHandle(parent) ? nullptr
                                                       : UiHost::ofWindow(reinterpret_cast<HWND>(parent));
    roundCorners_ = host ? host->cornerStyle() : 0;
  }

  UiStringFormat format;
  if (format.create(0x1000, 0, false)) {
    format.alignment(0, true);
    format.trimming(0, true);
    format.hotkeyPrefix(1, true);
    stringFormat_ = format.handle();
  }

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top),
                               static_cast<float>(width), static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeButton, options.visible.value_or(1), 1, std::nullopt,
                           kButtonFadeInterval);
}

// --- Properties -------------------------------------------------------------------

std::string UiButton::caption(std::optional<std::string> text) {
  if (text) {
    caption_ = *text;
    registerCaptionMnemonic(*this, caption_);
    measureText();
    repaint();
  }
  return caption_;
}

Argb UiButton::textColour(std::optional<Argb> value) {
  if (value) {
    textColour_ = *value;
    repaint();
  }
  return textColour_;
}

int UiButton::textEffect(std::optional<int> value) {
  if (value) {
    textEffect_ = *value;
    repaint();
  }
  return textEffect_;
}

Argb UiButton::effectColour(std::optional<Argb> value) {
  if (value) {
    effectColour_ = *value;
    repaint();
  }
  return effectColour_;
}

int UiButton::roundCorners(std::optional<int> value) {
  if (value) {
    roundCorners_ = *value;
    repaint();
  }
  return roundCorners_;
}

int UiButton::autoTextColour(std::optional<int> value) {
  if (value) {
    autoTextColour_ = *value;
    repaint();
  }
  return autoTextColour_;
}

std::string UiButton::fontName(std::optional<std::string> name) {
  if (name) font(deriveFont(font_, *name, std::nullopt, std::nullopt));
  return fontFamilyName(font_);
}

int UiButton::fontStyle(std::optional<int> style) {
  if (style) font(deriveFont(font_, std::nullopt, std::nullopt, *style));
  return fontStyleOf(font_);
}

int UiButton::fontSize(std::optional<int> size) {
  if (size) font(deriveFont(font_, std::nullopt, static_cast<float>(*size), std::nullopt));
  return fontSizeOf(font_);
}

GpFont* UiButton::font(std::optional<GpFont*> handle) {
  // A font that could not be made (nullptr) leaves the current one.
  if (handle && replaceHeldFont(font_, *handle)) {
    measureText();
    repaint();
  }
  return font_;
}

GpStringFormat* UiButton::stringFormat(std::optional<GpStringFormat*> handle) {
  if (handle) {
    replaceHeldStringFormat(stringFormat_, *handle);
    measureText();
    repaint();
  }
  return stringFormat_;
}

void UiButton::releaseFont() { releaseHeldFont(font_); }

void UiButton::releaseStringFormat() { releaseHeldStringFormat(stringFormat_); }

// --- Measuring and painting ---------------------------------------------------------

void UiButton::measureText() {
  textWidth_ = 0;
  textHeight_ = 0;
  if (!graphics_ || !font_) return;
  const RectF layout(rect_.left, rect_.top, rect_.width, queryFontHeight(graphics_, font_));
  RectF bounds;
  if (!measureString(graphics_, caption_, font_, stringFormat_, layout, &bounds)) return;
  textWidth_ = roundedPixels(bounds.Width);
  textHeight_ = roundedPixels(bounds.Height);
}

int UiButton::paintBackgroundHook(UiPaintContext&, int) { return 0; }

int UiButton::paintContentHook(UiPaintContext&, int, UiRect&) { return 0; }

LRESULT UiButton::preHandleMessage(UINT, WPARAM, LPARAM) { return -1; }

void UiButton::paint(int state, int startAlpha) {
  state_ = state;
  fadeAlpha(startAlpha);

  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect r = context.rect;
  const UiHost* host = UiHost::fromHostHandle(host_);
  const COLORREF skin = host ? static_cast<COLORREF>(host->backgroundColour()) : kWhite;

  if (paintBackgroundHook(context, state) == 0) {
    const FaceStyle face = faceStyle(state);
    UiRect f = makeRect(r.left, r.top, r.width - 1, r.height - 1);
    GpPath* clipPath = nullptr;
    if (roundCorners_ != 0) {
      clipPath = createRoundPath(r, 4);
      if (clipPath) setClipPath(g, clipPath, Gdiplus::CombineModeReplace);
    }
    fillRoundRect(g, f, 3, colourToArgb(face.fill, face.fillAlpha));
    fillGradient(g, f, colourToArgb(skin, face.gradientTopAlpha),
                 colourToArgb(skin, face.gradientBottomAlpha), 1);
    const Argb outer = colourToArgb(kBlack, face.outerAlpha);
    const Argb inner = colourToArgb(kWhite, face.innerAlpha);
    if (roundCorners_ == 0) {
      drawFrame(g, f, outer);
      adjustRect(1, 1, -2, -2, f);
      drawFrame(g, f, inner);
    } else {
      if (clipPath) GdipDeletePath(clipPath);
      resetClip(g);
      drawRoundRect(g, f, 3, outer, 1);
      adjustRect(1, 1, -2, -2, f);
      drawRoundRect(g, f, 3, inner, 1);
    }
    drawLine(g, colourToArgb(kBlack, face.lineAlpha), f.left, f.height + 2, f.width, f.height + 2);
  }

  // The caption: centred in the face less 3 pixels, one pixel right of
  // centre, and one further pixel right and down while pressed.
  const float pressOffset = state == kStatePressed ? 1.0f : 0.0f;
  const UiRect clip = makeRect(r.left + 3, r.top + 3, r.width - 6, r.height - 6);
  setClipRect(g, clip, Gdiplus::CombineModeReplace);
  UiRect captionRect = makeRect(clip.left + (clip.width - static_cast<float>(textWidth_)) / 2 + pressOffset + 1,
                                clip.top + (clip.height - static_cast<float>(textHeight_)) / 2 + pressOffset,
                                static_cast<float>(textWidth_), static_cast<float>(textHeight_));
  const int handled = paintContentHook(context, state, captionRect);

  const Argb colour = autoTextColour_ ? autoTextColourFor(*this, textColour_) : textColour_;
  drawText(g, captionRect, ansiToWide(caption_), font_, colour, stringFormat_, textEffect_,
           effectColour_);
  resetClip(g);

  if (handled == 0 && keyboardFocusElement(host_) == handle_ && handle_ != 0)
    drawFrame(g, makeRect(r.left + 2, r.top + 2, r.width - 5, r.height - 5), kFrameDashed);

  endElementPaint(*this, context);
}

// --- Messages ------------------------------------------------------------------------

LRESULT UiButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT early = preHandleMessage(message, wParam, lParam);
  if (early != -1) return early;
  switch (message) {
    case WM_CREATE:
      registerCaptionMnemonic(*this, caption_);
      measureText();
      break;
    case WM_DESTROY:
      releaseFont();
      releaseStringFormat();
      caption_.clear();
      break;
    case WM_TIMER:
      fadeAlpha(fadeAlpha() + kFadeStep);
      invalidate();
      break;
    case WM_PAINT:
    case UIM_RERENDER:
      paint(state_, kFadeFull);
      break;
    case UIM_MOUSEENTER:
      paint(kStateHot, kFadeHover);
      break;
    case UIM_MOUSELEAVE:
      paint(kStateNormal, kFadeHover);
      break;
    case WM_LBUTTONDOWN:
      if (interactive_) paint(kStatePressed, kFadePress);
      break;
    case WM_LBUTTONUP:
      if (interactive_) paint(kStateHot, kFadePress);
      break;
    case UIM_KILLFOCUS:
      paint(kStateNormal, kFadeBlur);
      break;
    case UIM_SETFOCUS:
      paint(kStateFocused, kFadeFocus);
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
