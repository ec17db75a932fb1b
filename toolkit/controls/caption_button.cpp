/*
 * Implements the caption buttons. spriteRect maps a kind and a visual state to a rectangle of the
 * shared strip, renderLook stretches that rectangle over the element, and paintState skips a
 * redraw of an unchanged look unless it is forced. handleMessage steps the fade, shows hover and
 * press, posts the window command of the kind on UIM_CLICK, and repaints the maximise button on
 * UIM_MOVED so that it follows the zoomed state.
 */
#include "toolkit/controls/caption_button.h"

#include "toolkit/core/host.h"
#include "toolkit/core/images.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/toolkit_globals.h"

namespace toolkit {

namespace {

constexpr float kPictureTop = 2;
constexpr float kPictureHeight = 19;
constexpr float kCloseWidth = 39;
constexpr float kButtonWidth = 28;

// Left edges of the normal pictures; hot and pressed follow one picture
// width plus a one-pixel gap further right.
int normalPictureLeft(int kind, bool zoomed) {
  switch (kind) {
    case kCaptionClose:
      return 0;
    case kCaptionMaximize:
      return zoomed ? 207 : 120;
    case kCaptionMinimize:
      return 294;
    case kCaptionMenu:
      return 381;
    case kCaptionSkin:
      return 468;
    case kCaptionFeedback:
      return 555;
    case kCaptionSettings:
      return 642;
    default:
      // -1 marks an unknown kind, and spriteRect turns it into no rectangle.
      return -1;
  }
}

}  // namespace

std::optional<UiRect> UiCaptionButton::spriteRect(int kind, UiVisualState state, bool zoomed) {
  const int left = normalPictureLeft(kind, zoomed);
  if (left < 0) return std::nullopt;
  const float width = kind == kCaptionClose ? kCloseWidth : kButtonWidth;
  int step = 0;
  switch (state) {
    // Disabled and focused show the normal picture.
    case kStateDisabled:
    case kStateNormal:
    case kStateFocused:
      step = 0;
      break;
    case kStateHot:
      step = 1;
      break;
    case kStatePressed:
      step = 2;
      break;
    default:
      return std::nullopt;
  }
  // For example, hot minimise gives {294 + 29, 2, 28, 19} = {323, 2, 28, 19}, and pressed close
  // gives {80, 2, 39, 19}.
  return makeRect(static_cast<float>(left) + step * (width + 1), kPictureTop, width, kPictureHeight);
}

UiCaptionButton::UiCaptionButton() {
  // Hover, press and release cross-fade; a button that keeps its look is
  // not drawn again.
  setFadeStarts({.enter = 102, .leave = 0, .press = 153, .release = 153}, false);
}

UiHandle UiCaptionButton::create(UiHandle parent, int left, int top, int width, int height, int kind,
                                 std::optional<int> visible) {
  kind_ = kind;
  return UiElement::create(parent,
                           makeRect(static_cast<float>(left), static_cast<float>(top),
                                    static_cast<float>(width), static_cast<float>(height)),
                           kTypeCaptionButton, visible.value_or(1), 0, std::nullopt, kFadeInterval);
}

void UiCaptionButton::paintState(UiVisualState state, bool force, int startAlpha) {
  // An unchanged state is drawn again only when forced.
  if (state == visualState() && !force) return;
  setVisualState(state);
  renderLook(startAlpha);
}

void UiCaptionButton::renderLook(int startAlpha) {
  fadeAlpha(startAlpha);
  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  // Only the maximise button asks IsZoomed, to choose the restore pictures.
  const bool zoomed = kind_ == kCaptionMaximize && IsZoomed(hostWindow());
  // Nothing is drawn when there is no picture for the kind and state, no strip or no graphics, but
  // endElementPaint still runs.
  if (const auto source = spriteRect(kind_, visualState(), zoomed);
      source && captionButtonSprite && context.graphics) {
    drawImagePart(context.graphics, captionButtonSprite, makeRect(0, 0, rect().width, rect().height),
                  *source);
  }
  endElementPaint(*this, context);
}

LRESULT UiCaptionButton::handleMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_DESTROY:
      kind_ = 0;
      setVisualState(kStateNormal);
      break;
    case WM_TIMER:
      stepFade();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case UIM_MOUSEENTER:
    case UIM_MOUSELEAVE:
      showInteraction(message);
      break;
    case UIM_CLICK: {
      HWND window = hostWindow();
      // A disabled button, or one without a host window, posts nothing.
      if (disabled() || !window) break;
      switch (kind_) {
        case kCaptionClose:
          PostMessageA(window, WM_CLOSE, 0, 0);
          break;
        case kCaptionMaximize:
          PostMessageA(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
          break;
        case kCaptionMinimize:
          // Minimise is posted only while the window is not already iconic.
          if (!IsIconic(window)) PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
          break;
        // The menu, skin, feedback and settings kinds post nothing here.
        default:
          break;
      }
      break;
    }
    case UIM_WANTMOUSEDOWN:
      return 0;
    case UIM_MOVED:
      // The maximise button shows the restore picture while zoomed.
      if (kind_ == kCaptionMaximize) paintState(kStateNormal, true, 0);
      break;
    case WM_PAINT:
      // Every WM_PAINT draws the normal picture forced, with a fade start of 0.
      paintState(kStateNormal, true, 0);
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
