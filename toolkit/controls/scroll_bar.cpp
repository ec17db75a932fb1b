#include "toolkit/controls/scroll_bar.h"

#include <windowsx.h>

#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/polygon_paint.h"

namespace toolkit {

namespace {

// The pointer of messages that carry none (paints, enter and leave): far
// outside every part, so only a held part shows hot.
constexpr LPARAM kNoPointer = MAKELPARAM(0x8000, 0x8000);

Argb black(int alpha) { return colourToArgb(RGB(0, 0, 0), alpha); }

// The pointer of lParam (host client coordinates) in bar coordinates.  Both
// words of lParam are signed: a pointer dragged above or left of the window
// is negative.
POINT barPoint(const UiRect& bar, LPARAM lParam) {
  return POINT{truncateToInt(static_cast<float>(GET_X_LPARAM(lParam)) - bar.left),
               truncateToInt(static_cast<float>(GET_Y_LPARAM(lParam)) - bar.top)};
}

bool isArrow(ScrollBarPart part) {
  return part == ScrollBarPart::FirstArrow || part == ScrollBarPart::SecondArrow;
}

}  // namespace

UiScrollBar::UiScrollBar() {
  // Every change of the pointer fades in from 51; a paint shows at once.
  setFadeStarts({.enter = 51, .leave = 51, .press = 51});
}

// --- Life -------------------------------------------------------------------------

UiHandle UiScrollBar::create(UiHandle parent, int left, int top, int width, int height,
                             const UiScrollBarOptions& options) {
  if (isLive(handle())) return handle();  // created already: nothing changes
  range_.minimum = options.minimum.value_or(0);
  range_.maximum = options.maximum.value_or(100);
  range_.valueOrigin = truncateToInt(-static_cast<double>(range_.minimum));
  position_ = options.position.value_or(range_.minimum);
  pageStep_ = options.pageStep.value_or(10);
  lineStep_ = options.lineStep.value_or(1);
  reportWhileDragging_ = options.reportWhileDragging.value_or(1);
  orientation_ = options.orientation.value_or(1);
  thumbOnlyWhenIdle_ = options.thumbOnlyWhenIdle.value_or(1);
  pressedPart_ = ScrollBarPart::None;
  lastHotPart_ = ScrollBarPart::None;
  repeating_ = false;
  dragOffset_ = 0;
  thumbLength_ = 0;
  layoutParts(width, height);

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeScrollBar, options.visible.value_or(1), 0, std::nullopt,
                           kFadeInterval);
}

void UiScrollBar::layoutParts(int width, int height) {
  layout_ = UiScrollBarLayout(width, height, isHorizontal());
  thumbLength();
}

// --- Range and position -------------------------------------------------------------

int UiScrollBar::thumbLength() {
  const int length = layout_.thumbLengthFor(range_.maximum);
  if (length != thumbLength_) {
    thumbLength_ = length;
    repaint();
  }
  return thumbLength_;
}

int UiScrollBar::position(int value) {
  int v = value;
  if (v > range_.maximum) v = range_.maximum;
  if (v < 0) v = 0;
  if (v != position_) {
    position_ = v;
    repaint();
  }
  return position_;
}

int UiScrollBar::minimum(int value) {
  range_.minimum = value;
  if (position_ < range_.minimum) position_ = range_.minimum;
  repaint();
  return range_.minimum;
}

int UiScrollBar::maximum(int value) {
  range_.maximum = value;
  const int before = position_;
  if (position_ > range_.maximum) position_ = range_.maximum;
  if (position_ < range_.minimum) position_ = range_.minimum;
  const int thumbBefore = thumbLength_;
  thumbLength();  // repaints when the thumb changed
  // A thumb of the same length still has to move to the new position.
  if (position_ != before && thumbLength_ == thumbBefore) repaint();
  return range_.maximum;
}

int UiScrollBar::pageStep(int value) {
  pageStep_ = value;
  return pageStep_;
}

int UiScrollBar::lineStep(int value) {
  lineStep_ = value;
  return lineStep_;
}

int UiScrollBar::reportWhileDragging(int value) {
  reportWhileDragging_ = value;
  return reportWhileDragging_;
}

int UiScrollBar::thumbOnlyWhenIdle(int value) {
  thumbOnlyWhenIdle_ = value;
  return thumbOnlyWhenIdle_;
}

void UiScrollBar::setOnScroll(UiScrollRoutine routine) { onScroll_ = std::move(routine); }

void UiScrollBar::fireOnScroll() {
  // Without a thumb there is nothing to scroll, and nothing is reported.
  if (thumbLength_ <= 0 || !onScroll_) return;
  const UiHandle owner = UiElement::fromHandle(parent()) ? parent() : 0;
  // A copy: the routine may set another routine or destroy the bar.
  const UiScrollRoutine routine = onScroll_;
  routine(owner, position_);
}

int UiScrollBar::valueFromPixel(int coordinate) const {
  return layout_.valueFromPixel(range_, coordinate, thumbLength_);
}

int UiScrollBar::pixelFromValue() const { return layout_.pixelFromValue(range_, position_, thumbLength_); }

int UiScrollBar::clampedToRange(long long value) const {
  if (value > range_.maximum) value = range_.maximum;
  if (value < range_.minimum) value = range_.minimum;
  return static_cast<int>(value);
}

// --- Arrow auto-repeat --------------------------------------------------------------

bool UiScrollBar::holdsPress() const {
  const UiHost* host = UiHost::fromHostHandle(hostHandle());
  return host && host->input().isPressing() && host->input().pressedElement() == handle();
}

void UiScrollBar::endStalePress() {
  // The host may end a press without a release reaching the bar (its
  // window was deactivated): the bar lets go of it too.
  if (pressedPart_ != ScrollBarPart::None && !holdsPress()) {
    pressedPart_ = ScrollBarPart::None;
    repeating_ = false;
  }
}

bool UiScrollBar::stepArrow() {
  endStalePress();
  if (!repeating_ || !isArrow(pressedPart_)) return false;
  const long long step = pressedPart_ == ScrollBarPart::FirstArrow ? -static_cast<long long>(lineStep_)
                                                                   : static_cast<long long>(lineStep_);
  const int target = clampedToRange(position_ + step);
  if (target == position_) {
    // At the end of the range: the repeat is over and nothing is reported.
    repeating_ = false;
    return false;
  }
  position_ = target;
  // When the next step would not move, this one reached the end: the ticks
  // that follow only finish the fade.
  if (clampedToRange(position_ + step) == position_) repeating_ = false;
  render(kScrollRenderMove, 255, 0, kNoPointer, true);
  fireOnScroll();
  return true;
}

// --- Rendering ------------------------------------------------------------------------

void UiScrollBar::trackAndPaint(ScrollBarRenderKind kind, int alpha, WPARAM wParam, LPARAM lParam) {
  if (kind == kScrollRenderPress) pressPartAt(lParam);
  render(kind, alpha, wParam, lParam, false);
}

void UiScrollBar::renderLook(int startAlpha) {
  // An enter shows every part, a leave the idle look, a press the part it
  // took (pressPartAt).  Enter and leave bring no pointer: only a held
  // part shows hot.
  const ScrollBarRenderKind kind = visualState() == kStatePressed ? kScrollRenderPress
                                   : visualState() == kStateHot   ? kScrollRenderMove
                                                                  : kScrollRenderIdle;
  render(kind, startAlpha, 0, kNoPointer, false);
}

void UiScrollBar::pressPartAt(LPARAM lParam) {
  const POINT at = barPoint(rect(), lParam);
  thumbRect_ = layout_.thumbRect(pixelFromValue(), thumbLength_);
  pressedPart_ = layout_.partAt(static_cast<float>(at.x), static_cast<float>(at.y), thumbRect_);
  if (pressedPart_ == ScrollBarPart::Thumb)
    dragOffset_ =
        isHorizontal() ? at.x - truncateToInt(thumbRect_.left) : at.y - truncateToInt(thumbRect_.top);
}

void UiScrollBar::render(ScrollBarRenderKind kind, int alpha, WPARAM wParam, LPARAM lParam,
                         bool positionChanged) {
  const POINT at = barPoint(rect(), lParam);
  const int x = at.x;
  const int y = at.y;

  // A move while the bar holds the press: drag the thumb.
  if (kind == kScrollRenderMove && handle() != 0 && wParam == static_cast<WPARAM>(handle())) {
    alpha = 255;
    if (pressedPart_ == ScrollBarPart::Thumb) {
      const int value = valueFromPixel((isHorizontal() ? x : y) - dragOffset_);
      if (value == position_) return;
      position_ = value;
      positionChanged = true;
      if (reportWhileDragging_ != 0) {
        fireOnScroll();
        if (!isLive(handle())) return;
      }
    }
  }

  thumbRect_ = layout_.thumbRect(pixelFromValue(), thumbLength_);
  const bool full = kind != kScrollRenderIdle || thumbOnlyWhenIdle_ == 0;
  ScrollBarPart hot = ScrollBarPart::None;
  if (full) {
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    if (kind == kScrollRenderPress) {
      // The part the press took.
      hot = pressedPart_;
    } else {
      hot = pressedPart_ != ScrollBarPart::None ? pressedPart_ : layout_.partAt(px, py, thumbRect_);
      // Within one part nothing changes on the screen.
      if (hot != ScrollBarPart::None && hot == lastHotPart_ && !positionChanged) return;
    }
  }

  fadeAlpha(alpha);
  UiPaintContext context;
  if (beginElementPaint(*this, context, {}, false, true)) {
    GpGraphics* g = context.graphics;
    if (full) {
      auto drawArrow = [&](const UiRect& rect, const std::array<PointF, 3>& triangle, ScrollBarPart part) {
        if (hot == part && thumbLength_ > 0) {
          drawRoundRect(g, rect, 4, black(160), 1);
          const Argb fill = black(160);
          fillPolygon(g, triangle, fill);
          drawPolygon(g, triangle, withAlpha(fill, 140));
        } else {
          const Argb fill = black(100);
          fillPolygon(g, triangle, fill);
          drawPolygon(g, triangle, withAlpha(fill, 60));
        }
      };
      drawArrow(layout_.firstArrow(), layout_.firstArrowTriangle(), ScrollBarPart::FirstArrow);
      drawArrow(layout_.secondArrow(), layout_.secondArrowTriangle(), ScrollBarPart::SecondArrow);
      fillRoundRect(g, layout_.track(), 6, black(40));
      drawRoundRect(g, layout_.track(), 6, black(30));
      if (thumbLength_ > 0) {
        fillRoundRect(g, thumbRect_, 6, black(110));
        drawRoundRect(g, thumbRect_, 6, black(80));
      }
    } else if (thumbLength_ > 0) {
      // Idle: the thumb alone, lighter.
      fillRoundRect(g, thumbRect_, 6, black(40));
      drawRoundRect(g, thumbRect_, 6, black(30));
    }
  }
  if (!full || thumbLength_ <= 0) hot = ScrollBarPart::None;
  lastHotPart_ = hot;
  endElementPaint(*this, context);
}

// --- Messages ---------------------------------------------------------------------------

LRESULT UiScrollBar::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
    case UIM_RERENDER:
      trackAndPaint(kScrollRenderIdle, 255, 0, kNoPointer);
      break;
    case WM_DESTROY:
      // A late tick or release finds nothing to move and no one to call.
      range_.minimum = 0;
      range_.maximum = 0;
      position_ = 0;
      thumbLength_ = 0;
      onScroll_ = nullptr;
      pressedPart_ = ScrollBarPart::None;
      repeating_ = false;
      break;
    case WM_MOUSEMOVE:
      endStalePress();
      // A held arrow keeps its look while the pointer wanders.
      if (isArrow(pressedPart_)) break;
      // A move shows like an enter.
      trackAndPaint(kScrollRenderMove, fadeStartFor(UIM_MOUSEENTER).value_or(255), wParam, lParam);
      break;
    case UIM_MOUSEENTER:
    case UIM_MOUSELEAVE:
      showInteraction(message);
      break;
    case WM_LBUTTONDOWN:
      // The part under the pointer takes the press, then the bar shows it.
      pressPartAt(lParam);
      showInteraction(message);
      // An arrow moves one step at once, then once per tick while held.
      if (isArrow(pressedPart_)) {
        repeating_ = true;
        stepArrow();
      }
      break;
    case WM_LBUTTONUP: {
      const bool reportDrag = pressedPart_ == ScrollBarPart::Thumb && (reportWhileDragging_ & 1) == 0;
      pressedPart_ = ScrollBarPart::None;
      repeating_ = false;
      if (reportDrag) fireOnScroll();
      break;
    }
    case WM_TIMER:
      // One timer, two uses: the repeat of a held arrow, else the fade.
      if (!(repeating_ && stepArrow())) stepFade();
      break;
    case UIM_WANTMOUSEDOWN:
      return 1;
    case UIM_RESIZED:
      layoutParts(static_cast<int>(wParam), static_cast<int>(lParam));
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
