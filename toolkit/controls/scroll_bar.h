#pragma once
// UiScrollBar: the toolkit's thin, self-drawn scroll bar.
//
// A windowless element 10 pixels thick with a small triangle arrow at each
// end, a rounded track and a rounded thumb, all in translucent black so the
// bar takes the colour of whatever lies behind it.  While the pointer is
// away it can show the thumb alone.  It never takes the focus but takes
// left presses: dragging the thumb moves the position, holding an arrow
// moves it one line step at once and then one more every 60 ms until the
// button comes up or the end of the range is reached.  A press on the track
// does nothing (no paging).
//
// The bar knows nothing of what it scrolls: it reports a new position only
// through its scroll routine, which its owner (list view, edit box) sets.
//
// Its one element timer serves both the cross-fade and the arrow's
// auto-repeat.
#include <functional>
#include <optional>

#include "toolkit/controls/scroll_bar_layout.h"
#include "toolkit/core/element.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The scroll routine, called with the bar's parent element (0 for a bar at
// the top level of its host) and the new position.
using UiScrollRoutine = std::function<void(UiHandle parent, int position)>;

// The optional arguments of UiScrollBar::create; an empty member is "not
// given".
struct UiScrollBarOptions {
  std::optional<int> position;             // default the minimum
  std::optional<int> minimum;              // default 0
  std::optional<int> maximum;              // default 100; 0 or less: nothing to scroll
  std::optional<int> pageStep;             // default 10; kept, never used
  std::optional<int> lineStep;             // default 1: the arrows' step
  std::optional<int> reportWhileDragging;  // default 1; 0: report once, at the release
  std::optional<int> orientation;          // 1 horizontal (default), any other value vertical
  std::optional<int> thumbOnlyWhenIdle;    // default 1
  std::optional<int> visible;              // default 1
};

// What a render is for: a paint or the pointer going away, a pointer move,
// a press.
enum ScrollBarRenderKind : int {
  kScrollRenderIdle = 0,
  kScrollRenderMove = 1,
  kScrollRenderPress = 2,
};

class UiScrollBar : public UiElement {
 public:
  UiScrollBar();
  ~UiScrollBar() override = default;

  using UiElement::create;

  // The class handler: -1 for every message, except 1 for
  // UIM_WANTMOUSEDOWN (the bar takes presses although not interactive).
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Tracks the pointer and renders.  lParam holds the pointer in host
  // client coordinates; wParam is the bar's own handle while it holds the
  // press, and a move then drags the thumb.  A press takes the part under
  // the pointer.  `alpha` is the start alpha of the cross-fade.  A move
  // that changes neither the hot part nor the position renders nothing.
  void trackAndPaint(ScrollBarRenderKind kind, int alpha, WPARAM wParam, LPARAM lParam);
  // The value for a thumb start dragged to a coordinate along the bar (bar
  // coordinates).
  int valueFromPixel(int coordinate) const;
  // The thumb's start along the bar for the current position.
  int pixelFromValue() const;
  // Recomputes the thumb length for the current maximum and track
  // (repainting when it changed) and returns it; 0 = no thumb.
  int thumbLength();
  // Runs the scroll routine with the position, unless there is no thumb or
  // no routine.
  void fireOnScroll();
  // Lays the parts out for a bar of that size and recomputes the thumb.
  void layoutParts(int width, int height);
  // Creates the bar under `parent` (a hosted window or an element) at the
  // given place in host client coordinates.  Returns the element's handle,
  // 0 when the parent is neither.
  UiHandle create(UiHandle parent, int left, int top, int width, int height,
                  const UiScrollBarOptions& options = {});
  // Setting clamps into 0 ... maximum; a new value is stored and the bar
  // repaints.  Never runs the scroll routine.
  int position() const { return position_; }
  int position(int value);
  // Setting stores; the position is raised to it when below; repaints.
  int minimum() const { return range_.minimum; }
  int minimum(int value);
  // Setting stores; the position is brought into the range; the thumb is
  // recomputed and the bar repaints when the thumb or the position changed.
  int maximum() const { return range_.maximum; }
  int maximum(int value);
  // Plain properties; setting them repaints nothing.
  int pageStep() const { return pageStep_; }
  int pageStep(int value);
  int lineStep() const { return lineStep_; }
  int lineStep(int value);
  int reportWhileDragging() const { return reportWhileDragging_; }
  int reportWhileDragging(int value);
  int thumbOnlyWhenIdle() const { return thumbOnlyWhenIdle_; }
  int thumbOnlyWhenIdle(int value);
  void setOnScroll(UiScrollRoutine routine);

  // --- State -------------------------------------------------------------
  bool isHorizontal() const { return orientation_ == 1; }  // else vertical
  // The part under the held left button; None without a press.
  ScrollBarPart pressedPart() const { return pressedPart_; }
  // The part the last full render drew hot; None after an idle render.
  ScrollBarPart lastHotPart() const { return lastHotPart_; }
  // Whether a held arrow is repeating its step on the element timer.
  bool isRepeating() const { return repeating_; }
  // The parts (bar coordinates) and the thumb as last rendered.
  const UiScrollBarLayout& layout() const { return layout_; }
  const UiRect& thumbRect() const { return thumbRect_; }

 protected:
  // The bar holds the presses it takes, although it is not interactive.
  bool takesPress() const override { return true; }
  // The look of an enter (every part), a leave (the idle look) or a press
  // (the pressed part hot).
  void renderLook(int startAlpha) override;

 private:
  // The part under the pointer (host client coordinates) takes the press.
  void pressPartAt(LPARAM lParam);
  void render(ScrollBarRenderKind kind, int alpha, WPARAM wParam, LPARAM lParam, bool positionChanged);
  // One step of a held arrow; false when the position did not move (the
  // repeat has then ended).
  bool stepArrow();
  // Whether the host still counts the bar as holding the left press.
  bool holdsPress() const;
  // Drops a press the host ended without a release reaching the bar.
  void endStalePress();
  int clampedToRange(long long value) const;

  UiScrollRange range_;
  int pageStep_ = 10;
  int lineStep_ = 1;
  int reportWhileDragging_ = 1;
  int orientation_ = 1;
  ScrollBarPart pressedPart_ = ScrollBarPart::None;
  int thumbOnlyWhenIdle_ = 1;
  int position_ = 0;
  int thumbLength_ = 0;
  int dragOffset_ = 0;  // from the thumb's start to the pointer at the press
  UiScrollBarLayout layout_;
  UiRect thumbRect_;
  UiScrollRoutine onScroll_;
  ScrollBarPart lastHotPart_ = ScrollBarPart::None;
  bool repeating_ = false;
};

}  // namespace toolkit
