#include "toolkit/controls/scroll_bar.h"

#include <windowsx.h>

#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/polygon_paint.h"

namespace toolkit {

namespace {

// Start alphas of the cross-fade: every change of the pointer fades in from
// 51; a paint shows at once.
constexpr UiElement::FadeStarts kScrollBarFadeStarts{/*enter*/ 51,    /*leave*/ 51,  /*press*/ 51,
                                                     /*release*/ 255, /*focus*/ 255, /*blur*/ 255};

// The pointer of messages that carry none (paints, enter and leave): far
// outside every part, so only a held part shows hot.
constexpr LPARAM kNoPointer = MAKELPARAM(0x8000, 0x8000);

Argb black(int alpha) { return colourToArgb(RGB(0, 0, 0), alpha); }

bool isArrow(ScrollBarPart part) {
  return part == ScrollBarPart::FirstArrow || part == ScrollBarPart::SecondArrow;
}

}  // namespace

UiScrollBar::UiScrollBar() { setFadeStarts(kScrollBarFadeStarts); }

// --- Life -------------------------------------------------------------------------

UiHandle UiScrollBar::create(UiHandle parent, int left, int top, int width, int height,
                             const UiScrollBarOptions& options) {
  if (handle() == self() && isLive(self())) return handle();  // created already: nothing changes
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

int UiScrollBar::position(std::optional<int> value) {
  if (value) {
    int v = *value;
    if (v > range_.maximum) v = range_.maximum;
    if (v < 0) v = 0;
    if (v != position_) {
      position_ = v;
      repaint();
    }
  }
  return position_;
}

int UiScrollBar::minimum(std::optional<int> value) {
  if (value) {
    range_.minimum = *value;
    if (position_ < range_.minimum) position_ = range_.minimum;
    repaint();
  }
  return range_.minimum;
}

int UiScrollBar::maximum(std::optional<int> value) {
  if (value) {
    range_.maximum = *value;
    const int before = position_;
    if (position_ > range_.maximum) position_ = range_.maximum;
    if (position_ < range_.minimum) position_ = range_.minimum;
    const int thumbBefore = thumbLength_;
    thumbLength();  // repaints when the thumb changed
    // A thumb of the same length still has to move to the new position.
    if (position_ != before && thumbLength_ == thumbBefore) repaint();
  }
  return range_.maximum;
}

int UiScrollBar::pageStep(std::optional<int> value) {
  if (value) pageStep_ = *value;
  return pageStep_;
}

int UiScrollBar::lineStep(std::optional<int> value) {
  if (value) lineStep_ = *value;
  return lineStep_;
}

int UiScrollBar::reportWhileDragging(std::optional<int> value) {
  if (value) reportWhileDragging_ = *value;
  return reportWhileDragging_;
}

int UiScrollBar::thumbOnlyWhenIdle(std::optional<int> value) {
  if (value) thumbOnlyWhenIdle_ = *value;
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

void UiScrollBar::trackAndPaint(int kind, int alpha, WPARAM wParam, LPARAM lParam) {
  render(kind, alpha, wParam, lParam, false);
}

void UiScrollBar::render(int kind, int alpha, WPARAM wParam, LPARAM lParam, bool positionChanged) {
  // The pointer in bar coordinates.  Both words of lParam are signed: a
  // pointer dragged above or left of the window is negative.
  const UiRect& at = bounds();
  const int x = truncateToInt(static_cast<float>(GET_X_LPARAM(lParam)) - at.left);
  const int y = truncateToInt(static_cast<float>(GET_Y_LPARAM(lParam)) - at.top);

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
        if (!isLive(self())) return;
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
      // A press takes the part under the pointer.
      hot = layout_.partAt(px, py, thumbRect_);
      pressedPart_ = hot;
      if (hot == ScrollBarPart::Thumb)
        dragOffset_ = isHorizontal() ? x - truncateToInt(thumbRect_.left) : y - truncateToInt(thumbRect_.top);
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
      trackAndPaint(kScrollRenderMove, fadeStartFor(UIM_MOUSEENTER), wParam, lParam);
      break;
    case UIM_MOUSEENTER:
      trackAndPaint(kScrollRenderMove, fadeStartFor(message), wParam, kNoPointer);
      break;
    case UIM_MOUSELEAVE:
      trackAndPaint(kScrollRenderIdle, fadeStartFor(message), wParam, kNoPointer);
      break;
    case WM_LBUTTONDOWN:
      trackAndPaint(kScrollRenderPress, fadeStartFor(message), wParam, lParam);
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
