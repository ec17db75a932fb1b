/*
 * Implements windowless elements; each is known by a handle that fromHandle reads back as the
 * element's own address, and two process-wide sets record which objects exist and which are
 * created and not yet destroyed. Elements form doubly linked sibling lists held by handle: either
 * the host's top-level list or a parent's child list. create places an element under a parent
 * element or a host window, makes its GDI+ bitmap, and sends WM_CREATE and then WM_PAINT;
 * sendEvent runs the class's handleMessage and then any bound routine. Redraws reach the host as
 * posted UIM_INVALIDATE messages, or are gathered during an animation tick, and cross-fades run
 * from beginRepaint through stepFade and fadeAlpha up to the target alpha.
 */
#include "toolkit/core/element.h"

#include <cmath>
#include <unordered_set>

#include "toolkit/core/host_base.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

// Handles of created, not yet destroyed elements.  Never destroyed: elements
// with static storage leave it while the program ends.
std::unordered_set<UiHandle>& liveElements() {
  static auto* elements = new std::unordered_set<UiHandle>;
  return *elements;
}

// Every element object that exists, created or not: a tree link always
// designates one of them.  Never destroyed, like liveElements.
std::unordered_set<UiHandle>& existingElements() {
  static auto* elements = new std::unordered_set<UiHandle>;
  return *elements;
}

// In move both sides are truncated integers cast to float, so this tolerance only tells an equal
// size from one that differs by at least a pixel.
bool differs(float a, float b) { return std::fabs(a - b) > 1e-7f; }

// Truncates toward zero rather than flooring: 10.9 gives 10 and -0.5 gives 0.
int truncated(float value) { return static_cast<int>(value); }

// The look a change of interaction state calls for; nothing for any other
// message.
std::optional<UiVisualState> lookAfter(UINT message) {
  // A release returns to the hot look, not the normal one; a focus loss returns to normal even
  // while the pointer is over the element.
  switch (message) {
    case UIM_MOUSEENTER:
    case WM_LBUTTONUP:
      return kStateHot;
    case UIM_MOUSELEAVE:
    case UIM_KILLFOCUS:
      return kStateNormal;
    case WM_LBUTTONDOWN:
      return kStatePressed;
    case UIM_SETFOCUS:
      return kStateFocused;
    default:
      return std::nullopt;
  }
}

}  // namespace

// --- Handles ----------------------------------------------------------------

UiElement* UiElement::fromHandle(UiHandle handle) {
  // Only a live handle maps back to an object; a destroyed or never-created element gives nullptr
  // even though its object may still exist and be linked.
  if (!handle || !liveElements().count(handle)) return nullptr;
  return reinterpret_cast<UiElement*>(handle);
}

UiHandle UiElement::nextLinked(UiHandle handle) {
  // Follows the link of any existing object, dead or alive, so a walk over a list can step past a
  // destroyed element; a handle of no existing object ends the walk with 0.
  return existingElements().count(handle) ? linked(handle)->nextSibling_ : 0;
}

UiHandle UiElement::prevLinked(UiHandle handle) {
  return existingElements().count(handle) ? linked(handle)->prevSibling_ : 0;
}

LRESULT UiElement::sendEventTo(UiHandle handle, UINT message, WPARAM wParam, LPARAM lParam) {
  UiElement* element = fromHandle(handle);
  // A dead or unknown handle answers 0, which a caller cannot tell apart from a handler that
  // answered 0.
  return element ? element->sendEvent(message, wParam, lParam) : 0;
}

// The next link is read before each element is torn down, because clearFields zeroes its sibling
// links; an element that is already dead skips destroy but is still cleared.
void UiElement::destroyList(UiHandle first) {
  while (first) {
    UiElement* element = linked(first);
    first = element->nextSibling_;
    element->destroy();
    element->clearFields();
  }
}

// The host is looked up by handle on every call, so this is nullptr once the host is gone.
UiHostBase* UiElement::hostObject() const { return UiHostBase::fromHandle(host_); }

// --- Life -------------------------------------------------------------------

UiElement::UiElement() { existingElements().insert(self()); }

// Tears down the children the way destroy does, but this element itself gets no WM_DESTROY; its
// children still get one through their own destroy.
UiElement::~UiElement() {
  if (isLive(self())) {
    UiHandle child = firstChild_;
    while (child) {
      UiElement* element = linked(child);
      child = element->nextSibling_;
      element->destroy();
      element->clearFields();
    }
    firstChild_ = lastChild_ = 0;
    stopTimer();
    if (UiHostBase* host = hostObject()) host->forgetElement(self());
    releaseBitmap();
    liveElements().erase(self());
  }
  // A dead element that was never cleared may still sit in a list; unlinking it here keeps its
  // neighbours from pointing at a freed object.
  if (handle_) unlink();
  // Erased last, so from here on nextLinked and prevLinked no longer follow this object.
  existingElements().erase(self());
}

// `parent` is either an element handle or the host window cast to a handle. Calling this again on
// an element that is already created and live returns its handle and changes nothing.
UiHandle UiElement::create(UiHandle parent, const UiRect& rect, int typeId, int visible,
                           std::optional<int> interactive, std::optional<ULONG_PTR> cursor,
                           int fadeInterval) {
  const UiHandle me = self();
  if (handle_ == me && isLive(me)) return me;

  // Where does the element go?  Nothing is written before this is settled,
  // so a failed create leaves the element as it was.
  UiElement* parentElement = fromHandle(parent);
  HWND window = nullptr;
  UiHandle host = 0;
  if (parentElement) {
    // An element cannot be its own parent.
    if (parentElement == this) return 0;
    host = parentElement->host_;
    window = parentElement->hostWindow_;
    // The parent must belong to a host that still owns the parent's window.
    if (!host || host != hostOfWindow(window)) return 0;
  } else {
    // The handle is not a live element, so it is read as a window; a window without a host makes
    // the create fail.
    window = reinterpret_cast<HWND>(parent);
    host = hostOfWindow(window);
    if (!host) return 0;
  }
  UiHostBase* hostObj = UiHostBase::fromHandle(host);
  if (!hostObj) return 0;

  // A destroyed element that its owner did not clear may still be linked.
  if (handle_) unlink();

  // From this point the element's fields are written; handle_ equals self() for as long as the
  // element is created.
  handle_ = me;
  rect_ = rect;
  // An unset `interactive` means interactive.
  interactive_ = interactive.value_or(1) != 0;
  // `cursor` names a system cursor: it is passed as the resource name to LoadCursorA with no
  // module.
  cursor_ = cursor ? LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(*cursor)) : nullptr;
  tooltipText_.clear();
  // Cleared first, so that setParent below sees a change. A top-level element keeps 0, which
  // listEnds and isInSubtreeOf treat as the top level.
  parent_ = 0;
  currentAlpha_ = 255;
  targetAlpha_ = 255;
  typeId_ = typeId;
  visible_ = visible != 0;
  disabled_ = false;
  hot_ = pressed_ = focused_ = false;
  visualState_ = kStateNormal;
  host_ = host;
  prevSibling_ = nextSibling_ = 0;
  firstChild_ = lastChild_ = 0;
  // The element becomes live before it is linked and before WM_CREATE, so its handlers can already
  // resolve its handle through fromHandle.
  liveElements().insert(me);

  if (!parentElement) {
    hostWindow_ = window;
    appendTo(hostObj->topLevelElements().first, hostObj->topLevelElements().last);
  } else {
    hostWindow_ = parentElement->hostWindow_;
    setParent(parent);
  }

  // The bitmap is made at the rect's truncated size before WM_CREATE, which gets the bitmap as
  // wParam and its graphics as lParam; if no bitmap results, both arrive as null pointers.
  makeBitmap();
  fadeInterval_ = fadeInterval;
  sendEvent(WM_CREATE, reinterpret_cast<WPARAM>(bitmap_.get()), reinterpret_cast<LPARAM>(graphics_.get()));
  // Only a visible element is painted at once; a hidden one gets its first WM_PAINT on a later
  // resize or repaint request.
  if (visible_) {
    sendEvent(WM_PAINT, reinterpret_cast<WPARAM>(bitmap_.get()), reinterpret_cast<LPARAM>(graphics_.get()));
  }
  return handle_;
}

void UiElement::setParent(UiHandle newParent) {
  if (newParent == parent_) return;
  // Either 0 or the host window's handle moves the element to the top level; the value is stored
  // in parent_ as given, and both forms count as top level everywhere.
  const bool toTop = newParent == 0 || newParent == reinterpret_cast<UiHandle>(hostWindow_);
  UiElement* parentElement = toTop ? nullptr : fromHandle(newParent);
  // No such element, or one of this element's own subtree: a cycle.
  if (!toTop && (!parentElement || parentElement->isInSubtreeOf(self()))) return;
  // Must come before parent_ changes: unlink finds the old list through the current parent_.
  unlink();
  if (toTop) {
    // Without a host the element is left in no list, yet parent_ below still records the new
    // parent.
    if (UiHostBase* host = hostObject())
      appendTo(host->topLevelElements().first, host->topLevelElements().last);
  } else {
    appendTo(parentElement->firstChild_, parentElement->lastChild_);
  }
  parent_ = newParent;
  invalidate();
}

// Walks up the parent links from this element, so it is true when `root` is this element or any of
// its ancestors. Example: A holds B, and B holds C; C->isInSubtreeOf(A) visits C, then B, then A.
// The walk stops at a parent that is no longer live.
bool UiElement::isInSubtreeOf(UiHandle root) const {
  // Up the parent links to the top level (parent 0 or the host window).
  for (const UiElement* at = this; at; at = fromHandle(at->parent_)) {
    if (at->self() == root) return true;
    if (at->parent_ == 0 || at->parent_ == reinterpret_cast<UiHandle>(at->hostWindow_)) break;
  }
  return false;
}

// Tears down the children first, then this element. The element stays linked and keeps handle_,
// host_ and hostWindow_; clearFields, run by the owner, finishes the job.
void UiElement::destroy() {
  if (!isLive(self())) return;  // never created, or destroyed already
  UiHandle child = firstChild_;
  while (child) {
    UiElement* element = linked(child);
    child = element->nextSibling_;
    element->destroy();
    element->clearFields();
  }
  firstChild_ = lastChild_ = 0;
  stopTimer();
  // Sent while the element is still live and still known to its host, so handlers can still reach
  // both.
  sendEvent(WM_DESTROY, 0, 0);
  if (UiHostBase* host = hostObject()) host->forgetElement(self());
  releaseBitmap();
  eventTable_.clear();
  rect_ = UiRect{};
  tooltipText_.clear();
  tagText_.clear();
  // Removed from the live set last, so every step above still saw the element as live.
  liveElements().erase(self());
}

// --- Properties -------------------------------------------------------------

UiRect UiElement::rect(const UiRect& newRect) {
  // Goes through move with every part truncated and redraw on, so fractions are dropped: a left of
  // 10.7 becomes 10.
  move(truncated(newRect.left), truncated(newRect.top), truncated(newRect.width), truncated(newRect.height),
       1);
  return rect_;
}

bool UiElement::visible(bool value) {
  // Only a real change sends UIM_SHOWN or UIM_HIDDEN and redraws.
  if (value != visible_) {
    visible_ = value;
    sendEvent(value ? UIM_SHOWN : UIM_HIDDEN, 0, 0);
    invalidate();
  }
  return visible_;
}

bool UiElement::disabled(bool value) {
  const bool state = value;
  if (state == disabled_) return disabled_;
  // Focus is dropped before the state changes, so the host no longer reports this element as
  // focused.
  if (isFocused()) {
    if (UiHostBase* host = hostObject()) host->releaseFocus(handle_);
    sendEvent(UIM_KILLFOCUS, 0, 0);
  }
  // Sent on every change, which also clears hot_ through noteInteraction.
  sendEvent(UIM_MOUSELEAVE, 0, 0);
  // Only an answer of -1 lets the default dimming apply; any other answer leaves targetAlpha_ to
  // the class. Example: 200 becomes 100 when disabled and 200 again when enabled. currentAlpha_ is
  // not touched here.
  if (sendEvent(UIM_DISABLECHANGED, 0, state ? 1 : 0) == -1) {
    // Default dimming: half the opacity while disabled.  Enabling doubles it
    // again (so 255 comes back as 254), never past fully opaque.
    targetAlpha_ = state ? static_cast<int>(targetAlpha_ * 0.5) : static_cast<int>(targetAlpha_ / 0.5);
    if (targetAlpha_ > 255) targetAlpha_ = 255;
  }
  disabled_ = state;
  invalidate();
  return disabled_;
}

bool UiElement::interactive(bool value) {
  interactive_ = value;
  return interactive_;
}

bool UiElement::isFocused() {
  // A class answer other than -1 decides the result; -1 falls back to asking the host which
  // element holds the focus.
  const LRESULT answer = sendEvent(UIM_QUERYFOCUS, 0, 0);
  if (answer != -1) return answer == 1;
  const UiHostBase* host = hostObject();
  return host && handle_ && host->focusElement() == handle_;
}

void UiElement::repaint() {
  // Posted, so the repaint happens later on the host's thread; the element is named by its handle
  // in lParam.
  if (hostWindow_ && handle_) PostMessageA(hostWindow_, UIM_REPAINT, 0, static_cast<LPARAM>(handle_));
}

void UiElement::invalidate() {
  UiHostBase* host = hostObject();
  // Does nothing for an element that was never created or was cleared, or whose host is gone.
  if (!hostWindow_ || !handle_ || !host) return;
  // During a tick of the animation clock the host recomposites every
  // change of the tick together when it ends.
  if (host->gathersInvalidations()) {
    host->gatherInvalidation(rect_);
    return;
  }
  // The host keeps a copy of the rect until it gets to the message: a later
  // move must not change what it reads.
  const LPARAM ticket = host->keepInvalidation(rect_);
  // If the post fails, the kept rect is taken back so it does not stay stored in the host.
  if (!PostMessageA(hostWindow_, UIM_INVALIDATE, kInvalidateAppend, ticket)) host->takeInvalidation(ticket);
}

void UiElement::move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                     std::optional<int> height, std::optional<int> redraw) {
  // Every part left unset keeps its current truncated value; an unset `redraw` means redraw.
  const bool redrawing = redraw.value_or(1) != 0;
  const UiRect old = rect_;
  const UiRect moved{static_cast<float>(left.value_or(truncated(old.left))),
                     static_cast<float>(top.value_or(truncated(old.top))),
                     static_cast<float>(width.value_or(truncated(old.width))),
                     static_cast<float>(height.value_or(truncated(old.height)))};
  previousRect_ = old;
  rect_ = moved;
  // Descendants are shifted by the same offset in their stored rects only, and they get no
  // messages. Example: a left that changes from 10 to 30 adds 20 to every descendant's left.
  shiftDescendants(moved.left - old.left, moved.top - old.top);
  // An element that was never created, or was destroyed, only has its rects updated.
  if (!isLive(self())) return;
  // Only a change of size makes a new bitmap, which loses the old drawing; UIM_RESIZED and then
  // WM_PAINT follow, both with the new width and height.
  if (differs(moved.width, old.width) || differs(moved.height, old.height)) {
    makeBitmap();
    sendEvent(UIM_RESIZED, static_cast<WPARAM>(truncated(moved.width)), truncated(moved.height));
    sendEvent(WM_PAINT, static_cast<WPARAM>(truncated(moved.width)), truncated(moved.height));
  }
  // Sent rather than posted, so the host handles the move before this call returns; lParam is 1
  // only when a redraw was asked for and the element is visible.
  SendMessageA(hostWindow_, UIM_MOVED, static_cast<WPARAM>(handle_), redrawing && visible_ ? 1 : 0);
}

std::string UiElement::tooltipText(std::string text, bool apply) {
  tooltipText_ = std::move(text);
  // With `apply` false, the text is only stored and the host's tooltip is left as it was.
  if (apply) applyTooltip(tooltipText_);
  return tooltipText_;
}

void UiElement::applyTooltip(const std::string& text) {
  if (UiHostBase* host = hostObject()) host->setTooltip(handle_, text);
}

void UiElement::bindEvent(UINT message, UiBoundHandler routine) {
  // Each message has one entry at most: binding a message again replaces its routine in place.
  for (auto& [bound, handler] : eventTable_) {
    if (bound == message) {
      handler = std::move(routine);
      return;
    }
  }
  eventTable_.emplace_back(message, std::move(routine));
}

int UiElement::opacity(int value, bool redraw) {
  // Sets the current alpha as well as the target, so the change shows at once with no fade; the
  // value is not clamped.
  targetAlpha_ = value;
  currentAlpha_ = value;
  sendEvent(UIM_OPACITYCHANGED, 0, value);
  if (redraw) invalidate();
  return targetAlpha_;
}

int UiElement::fadeAlpha(int value) {
  int alpha = value;
  // With animations off, any step jumps straight to the target.
  if (const UiHostBase* host = hostObject(); host && !host->animationsEnabled()) alpha = targetAlpha_;
  currentAlpha_ = alpha;
  // Reaching or passing the target clamps to it and ends the cross-fade: the timer stops and the
  // old look is dropped. Example: with a target of 255, fadeAlpha(260) returns 255. A value below
  // the target is only stored.
  if (currentAlpha_ >= targetAlpha_) {
    currentAlpha_ = targetAlpha_;
    stopTimer();
    dropPreviousFrame();
  }
  return currentAlpha_;
}

int UiElement::animInterval(int value) {
  fadeInterval_ = value;
  return fadeInterval_;
}

LRESULT UiElement::sendEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  // Runs first, so handleMessage already sees the new hot, pressed and focused flags.
  noteInteraction(message);
  const LRESULT result = handleMessage(message, wParam, lParam);
  // The messages that ask the class to paint: it may have drawn through
  // the bitmap and graphics WM_CREATE handed it.
  if (message == WM_CREATE || message == WM_PAINT || message == UIM_RERENDER) picture_.invalidate();
  // Only the entry for this message is run, and the search stops there; the routine receives the
  // parent handle and this element's handle before the message.
  for (const auto& [bound, handler] : eventTable_) {
    if (bound != message) continue;
    if (handler) {
      // A copy: the routine may re-bind or destroy the element.
      const UiBoundHandler routine = handler;
      routine(parent_, self(), message, wParam, lParam);
    }
    break;
  }
  return result;
}

HCURSOR UiElement::cursor(ULONG_PTR value, bool isHandle) {
  // With `isHandle` false the value is a system cursor id, loaded as in create.
  cursor_ =
      isHandle ? reinterpret_cast<HCURSOR>(value) : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(value));
  return cursor_;
}

std::string UiElement::tagText(std::string text) {
  tagText_ = std::move(text);
  return tagText_;
}

int UiElement::left() const { return truncated(rect_.left); }

int UiElement::left(int value) {
  // Only the left changes, and the move redraws.
  move(value);
  return left();
}

int UiElement::top() const { return truncated(rect_.top); }

int UiElement::top(int value) {
  move(std::nullopt, value);
  return top();
}

int UiElement::width() const { return truncated(rect_.width); }

int UiElement::width(int value) {
  move(std::nullopt, std::nullopt, value);
  return width();
}

int UiElement::height() const { return truncated(rect_.height); }

int UiElement::height(int value) {
  move(std::nullopt, std::nullopt, std::nullopt, value);
  return height();
}

// --- Interaction, looks, fade and timer ------------------------------------------------

void UiElement::noteInteraction(UINT message) {
  // Only the flags change here; the look is changed by showInteraction.
  switch (message) {
    case UIM_MOUSEENTER:
      hot_ = true;
      break;
    case UIM_MOUSELEAVE:
      hot_ = false;
      break;
    case WM_LBUTTONDOWN:
      // An element that takes no presses never becomes pressed, but a release still clears the
      // flag.
      if (takesPress()) pressed_ = true;
      break;
    case WM_LBUTTONUP:
      pressed_ = false;
      break;
    case UIM_SETFOCUS:
      focused_ = true;
      break;
    case UIM_KILLFOCUS:
      focused_ = false;
      break;
    default:
      break;
  }
}

bool UiElement::hasKeyboardFocus() const {
  // Unlike isFocused, the class is not asked: only the host's keyboard focus counts.
  const UiHostBase* host = hostObject();
  return host && handle_ && host->keyboardFocusElement() == handle_;
}

void UiElement::setFadeStarts(const FadeStarts& starts, bool repaintsSameLook) {
  fadeStarts_ = starts;
  repaintsSameLook_ = repaintsSameLook;
}

std::optional<int> UiElement::fadeStartFor(UINT message) const {
  // An unset start for a message means that message changes no look, because showInteraction stops
  // on it.
  switch (message) {
    case UIM_MOUSEENTER:
      return fadeStarts_.enter;
    case UIM_MOUSELEAVE:
      return fadeStarts_.leave;
    case WM_LBUTTONDOWN:
      return fadeStarts_.press;
    case WM_LBUTTONUP:
      return fadeStarts_.release;
    case UIM_SETFOCUS:
      return fadeStarts_.focus;
    case UIM_KILLFOCUS:
      return fadeStarts_.blur;
    default:
      return std::nullopt;
  }
}

void UiElement::showInteraction(UINT message) {
  const std::optional<int> start = fadeStartFor(message);
  const std::optional<UiVisualState> look = lookAfter(message);
  if (!start || !look) return;
  // Press and release change no look on an element that takes no presses.
  if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) && !takesPress()) return;
  // The same look is rendered again only when repaintsSameLook_ asks for it.
  if (*look == visualState_ && !repaintsSameLook_) return;
  visualState_ = *look;
  renderLook(*start);
}

// Does nothing in this class; the int is the fade start that showInteraction picked.
void UiElement::renderLook(int) {}

void UiElement::stepFade() {
  // fadeAlpha clamps at the target and stops the fade there, so repeated steps never pass it.
  fadeAlpha(currentAlpha_ + kFadeStep);
  invalidate();
}

void UiElement::beginRepaint(const UiRect& area, bool startsFade) {
  // A cross-fade that is still running is dropped first, so only one old look is ever kept.
  dropPreviousFrame();
  if (startsFade) {
    stopTimer();
    // The old look is kept only when a fade is to run, that is when the alphas differ and a bitmap
    // exists.
    if (targetAlpha_ != currentAlpha_ && bitmap_) {
      // The old look, faded out while the new one fades in.
      previousFrame_ = fw::gdipMake<fw::GdipBitmap>(GdipCloneBitmapArea, 0.0f, 0.0f, area.width, area.height,
                                                    PixelFormat32bppARGB, bitmap_.get());
      if (previousFrame_) {
        // The composited picture still shows the old look: it becomes the
        // previous picture as it is, and the new look gets a DIB of its own.
        if (picture_.update(bitmap_.get())) {
          // The composite blends this picture at the opacity minus the fade alpha, under the new
          // look.
          previousPicture_ = picture_.take();
          previousExtent_ = UiSize{truncated(area.width), truncated(area.height)};
        }
      }
    }
  }
  // Invalidated in every case, so the next composite rebuilds the picture from the bitmap.
  picture_.invalidate();
}

void UiElement::dropPreviousFrame() {
  previousFrame_.reset();
  previousPicture_.reset();
  previousExtent_ = UiSize{};
}

bool UiElement::startTimer(UINT milliseconds) {
  if (!hostWindow_ || !handle_) return false;
  leaveAnimationClock();
  // The element's handle serves as the timer id on the host window; the clock is left first, so
  // only one of the two drives the element.
  const bool started = SetTimer(hostWindow_, handle_, milliseconds, nullptr) != 0;
  // A period is recorded only when the timer really started.
  timerPeriod_ = started ? std::optional<UINT>(milliseconds) : std::nullopt;
  return started;
}

void UiElement::stopTimer() {
  if (!hostWindow_ || !handle_) return;
  KillTimer(hostWindow_, handle_);
  timerPeriod_.reset();
  leaveAnimationClock();
}

bool UiElement::joinAnimationClock() {
  UiHostBase* host = hostObject();
  // A fade interval of 0 or less never joins; that interval is what the clock is given.
  if (!hostWindow_ || !handle_ || !host || fadeInterval_ <= 0) return false;
  // The clock replaces the element's own timer.
  KillTimer(hostWindow_, handle_);
  timerPeriod_.reset();
  return host->animationClock().join(handle_, hostWindow_, fadeInterval_);
}

bool UiElement::isOnAnimationClock() const {
  const UiHostBase* host = hostObject();
  return host && handle_ && host->animationClock().contains(handle_);
}

void UiElement::leaveAnimationClock() {
  if (UiHostBase* host = hostObject()) host->animationClock().leave(handle_);
}

// --- Tree -------------------------------------------------------------------

void UiElement::setZOrder(std::optional<int> where, std::optional<int> redraw) {
  // The element is taken out and put back at one end of its own list. Where a `where` of 2 puts it
  // at the front, drawn first by the composite and so under its siblings; any other value puts it
  // at the end, on top.
  unlink();
  UiHandle* first = nullptr;
  UiHandle* last = nullptr;
  if (listEnds(first, last)) {
    if (where && *where == 2)
      prependTo(*first, *last);
    else
      appendTo(*first, *last);
  }
  // Only an explicit redraw of 0 skips the redraw.
  if (!(redraw && *redraw == 0)) invalidate();
}

void UiElement::unlink() {
  UiHandle* first = nullptr;
  UiHandle* last = nullptr;
  bool inList = listEnds(first, last);
  const UiHandle me = self();
  // A top-level element is looked for in the host's list; if it is not there, only its own links
  // are cleared and the list is left alone.
  if (inList && (parent_ == 0 || parent_ == reinterpret_cast<UiHandle>(hostWindow_))) {
    // A top-level element is unlinked only when its host's list holds it.
    inList = false;
    for (UiHandle at = *first; at; at = linked(at)->nextSibling_) {
      if (at == me) {
        inList = true;
        break;
      }
    }
  }
  if (inList) {
    // The list's ends are moved off this element before its neighbours are joined to each other.
    if (*first == me) *first = nextSibling_;
    if (*last == me) *last = prevSibling_;
    if (prevSibling_) linked(prevSibling_)->nextSibling_ = nextSibling_;
    if (nextSibling_) linked(nextSibling_)->prevSibling_ = prevSibling_;
  }
  prevSibling_ = nextSibling_ = 0;
}

bool UiElement::listEnds(UiHandle*& first, UiHandle*& last) {
  // Top level in either form uses the host's list, and the result is false only when the host is
  // gone.
  if (parent_ == 0 || parent_ == reinterpret_cast<UiHandle>(hostWindow_)) {
    UiHostBase* host = hostObject();
    if (!host) return false;
    first = &host->topLevelElements().first;
    last = &host->topLevelElements().last;
    return true;
  }
  UiElement* parentElement = linked(parent_);
  first = &parentElement->firstChild_;
  last = &parentElement->lastChild_;
  return true;
}

void UiElement::appendTo(UiHandle& first, UiHandle& last) {
  const UiHandle me = self();
  // Either end at 0 counts as an empty list, and the element becomes its only member.
  if (!first || !last) {
    first = last = me;
    prevSibling_ = nextSibling_ = 0;
    return;
  }
  linked(last)->nextSibling_ = me;
  prevSibling_ = last;
  nextSibling_ = 0;
  last = me;
}

void UiElement::prependTo(UiHandle& first, UiHandle& last) {
  const UiHandle me = self();
  if (!first || !last) {
    first = last = me;
    prevSibling_ = nextSibling_ = 0;
    return;
  }
  // The old first element now points back to this one, which becomes the new front.
  linked(first)->prevSibling_ = me;
  nextSibling_ = first;
  prevSibling_ = 0;
  first = me;
}

void UiElement::shiftDescendants(float dx, float dy) {
  // Recursive through the whole subtree; the bitmaps are left as they are, since only the position
  // changes.
  for (UiHandle child = firstChild_; child; child = linked(child)->nextSibling_) {
    UiElement* element = linked(child);
    element->rect_.left += dx;
    element->rect_.top += dy;
    element->shiftDescendants(dx, dy);
  }
}

// --- Bitmap -----------------------------------------------------------------

void UiElement::makeBitmap() {
  // The old bitmap and graphics go first, and the picture is marked stale, because the size may
  // have changed.
  discardBitmap();
  picture_.invalidate();
  const int w = truncated(rect_.width);
  const int h = truncated(rect_.height);
  bitmap_ = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, w, h, 0, kElementPixelFormat, nullptr);
  if (!bitmap_) return;
  graphics_ = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap_.get());
  if (!graphics_) return;
  GdipSetSmoothingMode(graphics_.get(), static_cast<Gdiplus::SmoothingMode>(4));
  GdipSetTextRenderingHint(graphics_.get(), static_cast<Gdiplus::TextRenderingHint>(3));
}

void UiElement::discardBitmap() {
  // The graphics goes before the bitmap it draws on.
  graphics_.reset();
  bitmap_.reset();
}

void UiElement::releaseBitmap() {
  // Unlike discardBitmap, this also drops the cross-fade's old look and the composited picture.
  discardBitmap();
  dropPreviousFrame();
  picture_.reset();
}

void UiElement::clearFields() {
  // Returns the object to its never-created state: handle_ of 0 lets a later create start afresh.
  // The sibling links are zeroed without unlinking, so callers read nextSibling_ first.
  hostWindow_ = nullptr;
  handle_ = 0;
  parent_ = 0;
  visible_ = false;
  disabled_ = false;
  interactive_ = false;
  hot_ = pressed_ = focused_ = false;
  visualState_ = kStateNormal;
  cursor_ = nullptr;
  eventTable_.clear();
  rect_ = UiRect{};
  tooltipText_.clear();
  tagText_.clear();
  typeId_ = 0;
  firstChild_ = lastChild_ = 0;
  prevSibling_ = nextSibling_ = 0;
  currentAlpha_ = 0;
  releaseBitmap();
  host_ = 0;
  targetAlpha_ = 0;
  fadeInterval_ = 0;
}

}  // namespace toolkit
