/*
 * Implements the push button. create stores the caption, the text style and the corner style, then
 * passes the rectangle to UiElement::create, and WM_CREATE later registers the mnemonic and
 * measures the caption. handleMessage lets preHandleMessage answer first, steps the fade on
 * WM_TIMER, passes hover, press and focus messages to showInteraction, and redraws through
 * renderLook. renderLook draws the face from the FaceStyle of the visual state, then the clipped
 * caption, then the focus frame, and the three hooks let a derived class replace the face, move
 * the caption or suppress the focus frame.
 */
#include "toolkit/controls/button.h"

#include <cmath>

#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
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
  int outerAlpha;  // black
  int innerAlpha;  // white
  int lineAlpha;   // black
};

// The fill of every state except disabled, which uses kWhite; the gradient over it is drawn in the
// host's skin colour.
constexpr COLORREF kFaceGrey = RGB(236, 236, 236);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Hot and pressed swap the gradient ends (21 to 153, against 153 to 21), so the pressed face
// shades the opposite way. Disabled has a faint white fill and a bottom line of alpha 0. Any state
// not listed gets the normal look.
FaceStyle faceStyle(UiVisualState state) {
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

}  // namespace

// --- Shared helpers ---------------------------------------------------------------

bool registerCaptionMnemonic(UiElement& element, const std::string& caption) {
  const HWND window = element.hostWindow();
  if (!window) return false;
  int code = 0;
  const std::size_t amp = caption.find('&');
  // Only the first "&" counts, and its letter is sent as a signed char value, so a byte of 0x80 or
  // above is sent as a negative code; a trailing "&" leaves the code at 0.
  if (amp != std::string::npos && amp + 1 < caption.size()) code = static_cast<signed char>(caption[amp + 1]);
  // Only an answer of exactly 1 from the host counts as stored.
  return SendMessageA(window, UIM_MNEMONIC, static_cast<WPARAM>(element.handle()),
                      static_cast<LPARAM>(code)) == 1;
}

// --- Life -------------------------------------------------------------------------

UiButton::UiButton() {
  // Every change of look cross-fades, from a start alpha by kind of change.
  setFadeStarts({.enter = 51, .leave = 51, .press = 153, .release = 153, .focus = 204, .blur = 102});
}

UiHandle UiButton::create(UiHandle parent, int left, int top, int width, int height,
                          const std::string& caption, const UiButtonOptions& options) {
  if (isLive(handle())) return handle();  // created already: nothing changes
  caption_ = caption;
  // Without a given colour the text is black at alpha 210, and automatic text colour is switched
  // off.
  textPart().colour = options.textColour.value_or(colourToArgb(kBlack, 210));
  textPart().effect = options.textEffect.value_or(0);
  textPart().effectColour = options.effectColour.value_or(0);
  textPart().autoColour = false;
  setVisualState(kStateNormal);

  // A button created again drops what it held from before.
  textPart().createFont(options.fontName, options.fontSize, options.fontStyle);

  if (options.roundCorners) {
    roundCorners_ = *options.roundCorners;
  } else {
    // Only a button placed straight on a hosted window takes its host's
    // corner style.
    UiHost* host = UiElement::fromHandle(parent) ? nullptr : UiHost::ofWindow(reinterpret_cast<HWND>(parent));
    // Without options.roundCorners, a parent that is an element, or a window that has no UiHost,
    // gives square corners (0).
    roundCorners_ = host ? static_cast<int>(host->cornerStyle()) : 0;
  }

  // One line, near alignment, no trimming, the "&" letter underlined.
  textPart().createFormat(0x1000, 0, 0, 1);

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  // The 1 after the visibility creates the button interactive, whereas the caption buttons pass 0
  // here.
  return UiElement::create(parent, rect, kTypeButton, options.visible.value_or(1), 1, std::nullopt,
                           kFadeInterval);
}

// --- Properties -------------------------------------------------------------------

std::string UiButton::caption(std::string text) {
  caption_ = std::move(text);
  // The mnemonic is registered again and the text is measured before the repaint, so that the
  // paint centres the new text size.
  registerCaptionMnemonic(*this, caption_);
  measureText();
  repaint();
  return caption_;
}

int UiButton::roundCorners(int value) { return storeAndRepaint(roundCorners_, value); }

// --- Measuring and painting ---------------------------------------------------------

void UiButton::measureText() {
  // One line of the element's width, in host client coordinates as the
  // layout rectangle (only its size matters).
  const UiRect& r = rect();
  textPart().measure(graphics(), caption_, RectF(r.left, r.top, r.width, textPart().lineHeight(graphics())));
}

// The default hooks return 0, so the face and the focus frame are drawn; preHandleMessage returns
// -1, so every message goes on to the button's own handling.
int UiButton::paintBackgroundHook(UiPaintContext&, UiVisualState) { return 0; }

int UiButton::paintContentHook(UiPaintContext&, UiVisualState, UiRect&) { return 0; }

LRESULT UiButton::preHandleMessage(UINT, WPARAM, LPARAM) { return -1; }

void UiButton::paint(UiVisualState state, int startAlpha) {
  // The state is stored first because renderLook reads it back through visualState().
  setVisualState(state);
  renderLook(startAlpha);
}

void UiButton::renderLook(int startAlpha) {
  const UiVisualState state = visualState();
  fadeAlpha(startAlpha);

  UiPaintContext context;
  // When painting cannot begin, nothing is drawn and endElementPaint is not called.
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect r = context.rect;
  const UiHost* host = UiHost::fromHostHandle(hostHandle());
  // Without a host the skin tint is white.
  const COLORREF skin = host ? static_cast<COLORREF>(host->frame().backgroundColour()) : kWhite;

  if (paintBackgroundHook(context, state) == 0) {
    const FaceStyle face = faceStyle(state);
    // The face is one pixel smaller than the element, so its right and bottom frame lines fall
    // inside it: a 75 x 23 button frames 74 x 22.
    UiRect f = makeRect(r.left, r.top, r.width - 1, r.height - 1);
    fw::GdipPath clipPath;
    // A rounded button clips its fills to a path of radius 4.
    if (roundCorners_ != 0) {
      clipPath = createRoundPath(r, 4);
      if (clipPath) setClipPath(g, clipPath.get(), Gdiplus::CombineModeReplace);
    }
    fillRoundRect(g, f, 3, colourToArgb(face.fill, face.fillAlpha));
    fillGradient(g, f, colourToArgb(skin, face.gradientTopAlpha),
                 colourToArgb(skin, face.gradientBottomAlpha), 1);
    const Argb outer = colourToArgb(kBlack, face.outerAlpha);
    const Argb inner = colourToArgb(kWhite, face.innerAlpha);
    // The inner frame is inset one pixel on each side: 74 x 22 becomes 72 x 20 at (1, 1).
    if (roundCorners_ == 0) {
      drawFrame(g, f, outer);
      adjustRect(1, 1, -2, -2, f);
      drawFrame(g, f, inner);
    } else {
      // The clip path bounds only the fills; it is released and the clip reset before the rounded
      // frames are drawn.
      clipPath.reset();
      resetClip(g);
      drawRoundRect(g, f, 3, outer, 1);
      adjustRect(1, 1, -2, -2, f);
      drawRoundRect(g, f, 3, inner, 1);
    }
    // Here f is the inner frame, so for a 23-pixel-high element at (0, 0) the shade line sits at y
    // = 20 + 2 = 22, the element's last row.
    drawLine(g, colourToArgb(kBlack, face.lineAlpha), f.left, f.height + 2, f.width, f.height + 2);
  }

  // The caption: centred in the face less 3 pixels, one pixel right of
  // centre, and one further pixel right and down while pressed.
  const float pressOffset = state == kStatePressed ? 1.0f : 0.0f;
  const UiRect clip = makeRect(r.left + 3, r.top + 3, r.width - 6, r.height - 6);
  setClipRect(g, clip, Gdiplus::CombineModeReplace);
  const float textW = static_cast<float>(textPart().width());
  const float textH = static_cast<float>(textPart().height());
  // For a 75-pixel-wide button the clip is 69 wide; with a caption 40 wide, left = 3 + 14.5 + 1 =
  // 18.5, or 19.5 while pressed.
  UiRect captionRect = makeRect(clip.left + (clip.width - textW) / 2 + pressOffset + 1,
                                clip.top + (clip.height - textH) / 2 + pressOffset, textW, textH);
  // The hook may move captionRect before the caption is drawn; its answer only decides the focus
  // frame.
  const int handled = paintContentHook(context, state, captionRect);

  textPart().draw(g, captionRect, caption_, *this);
  resetClip(g);

  // The focus frame is inset 2 pixels: a 75 x 23 element gets a frame of 70 x 18 at (2, 2).
  if (handled == 0 && hasKeyboardFocus())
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
      // The element keeps neither text resources nor a caption after destruction.
      textPart().release();
      caption_.clear();
      break;
    case WM_TIMER:
      stepFade();
      break;
    case WM_PAINT:
    case UIM_RERENDER:
      // A full redraw starts at alpha 255, so no cross-fade is shown.
      renderLook(255);
      break;
    case UIM_MOUSEENTER:
    case UIM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case UIM_SETFOCUS:
    case UIM_KILLFOCUS:
      // A button that is not interactive takes no press: its look stays.
      showInteraction(message);
      break;
    case UIM_RESIZED:
      // A resize changes the layout width, so the caption is measured again.
      measureText();
      break;
    default:
      break;
  }
  // The button returns -1 for every message, including the ones it handled.
  return -1;
}

}  // namespace toolkit
