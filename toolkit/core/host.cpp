// UiHost: attach and detach, the window procedure, resizing, the host's own
// timer, the caption, show and the callback setters.
#include "toolkit/core/host.h"

#include <algorithm>

#include "framework/events.h"
#include "toolkit/core/caption_factory.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/support.h"
#include "toolkit/core/window_animation.h"
#include "toolkit/core/window_style.h"

namespace toolkit {

namespace {

// Caption button kinds in creation order (rightmost first).
constexpr int kCaptionButtonKinds[] = {kCaptionClose, kCaptionMaximize, kCaptionMinimize, kCaptionMenu,
                                       kCaptionSkin,  kCaptionFeedback, kCaptionSettings};

// These are the caption button geometry in pixels; the close button is wider than the others.
constexpr int kCaptionButtonWidth = 28;
constexpr int kCloseButtonWidth = 39;
constexpr int kCaptionButtonHeight = 19;
constexpr int kCaptionButtonTop = 7;

// The size is taken from the whole window rectangle, which is also the client area once
// WM_NCCALCSIZE is handled below.
UiSize windowRectSize(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return UiSize{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

}  // namespace

UiHost::UiHost() : input_(*this, *this), frame_(*this, *this) {
  // The queue asks for the target each time it flushes, so it always sees the current window and
  // back buffer.
  redrawQueue_.setTargetSource([this] { return compositeTarget(); });
}

UiHost::~UiHost() {
  // Detaching restores the window's own procedure, property and styles before the host goes.
  if (attached()) detach(window_);
}

UiHost* UiHost::fromHostHandle(UiHandle handle) {
  // The cast gives nullptr when the handle names no host or a host of another kind.
  return dynamic_cast<UiHost*>(UiHostBase::fromHandle(handle));
}

UiHost* UiHost::ofWindow(HWND window) { return fromHostHandle(hostOfWindow(window)); }

UiCompositeTarget UiHost::compositeTarget() {
  UiCompositeTarget target;
  // An unattached host, or one without a back buffer, gets a default target, which leaves its
  // fields at their defaults.
  if (!attached() || !backBuffer()) return target;
  target.window = window_;
  target.host = this;
  target.buffer = &mutableBackBuffer();
  target.skin = &skinSurface();
  target.shape = frame_.clipShape();
  target.layered = isLayered();
  target.lifetime = surfaceLifetime();
  return target;
}

// --- Routing -------------------------------------------------------------------

LRESULT CALLBACK UiHost::staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UiHost* host = ofWindow(window);
  // Messages reach windowProc only while this host is still attached to exactly this window with a
  // saved procedure; otherwise they get default handling.
  if (host && host->window_ == window && host->previousWindowProc_) {
    return host->windowProc(message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT UiHost::passOn(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a saved procedure, default handling stands in for it.
  if (!previousWindowProc_) return DefWindowProcA(window_, message, wParam, lParam);
  return CallWindowProcA(previousWindowProc_, window_, message, wParam, lParam);
}

// --- Attach and detach -----------------------------------------------------------

bool UiHost::attach(HWND window, const UiAttachOptions& options) {
  if (!window || !IsWindow(window)) return false;
  if (attached()) {
    // Attaching the same window a second time is refused, not repeated.
    if (window == window_) return false;
    // Attached to another window: refused while that window exists.  A host
    // whose window was destroyed without its WM_DESTROY reaching us is
    // given back first.
    if (IsWindow(window_)) return false;
    detach(window_);
  }
  UiHandle other = hostOfWindow(window);
  // A window whose property names another live host is refused.
  if (other && other != hostHandle() && fromHandle(other)) return false;

  // Unset options become -1 for the colour and alpha, 0 for the mode, and rounded corners.
  frame_.setBackgroundColour(options.backgroundColour.value_or(-1));
  frameStyle_.backgroundAlpha = options.backgroundAlpha.value_or(-1);
  frameStyle_.backgroundMode = options.backgroundMode.value_or(0);
  frameStyle_.cornerStyle = options.cornerStyle.value_or(UiCorners::Rounded);
  setAnimationsEnabled(options.animationsEnabled.value_or(1) != 0);
  // Without the option, resizability follows WS_THICKFRAME, read before that style is removed
  // below.
  resizable_ = options.resizable ? *options.resizable != 0 : hasWindowStyle(window, WS_THICKFRAME);
  // Only the value 1 turns dragging on; any other given value turns it off.
  dragByBackground_ = options.dragByBackground.value_or(1) == 1;
  // Blur behind only ever applies to a layered window.
  frameStyle_.blurBehind = isLayered() && options.blurBehind.value_or(osMajorVersion >= 6 ? 1 : 0) != 0;
  frameStyle_.margins = options.margins.value_or(std::array<int, 4>{});
  if (options.skinSourceWindow) skinSourceWindow_ = *options.skinSourceWindow;
  window_ = window;
  beginAttachment();
  // The styles are saved before any change, so detach can put back exactly what the window had.
  savedStyle_ = GetWindowLongA(window, GWL_STYLE);
  savedExStyle_ = GetWindowLongA(window, GWL_EXSTYLE);

  // The caption: the default style takes the buttons the window's own
  // frame offers.
  int style = options.captionStyle.value_or(kCaptionDefault);
  // Without the option the style is kCaptionDefault. An explicit 0 adds no WS_SYSMENU, no default
  // buttons and, as captionStyle_ stays 0, no caption.
  if (!options.captionStyle || style != 0) addWindowStyle(window, WS_SYSMENU);
  // The default adds icon, title and close, plus maximise and minimise only when the window has
  // those boxes; an explicit style without kCaptionDefault is kept as given.
  if (!options.captionStyle || (style & kCaptionDefault)) {
    style |= kCaptionIcon | kCaptionTitle | kCaptionClose;
    if (hasWindowStyle(window, WS_MAXIMIZEBOX)) style |= kCaptionMaximize;
    if (hasWindowStyle(window, WS_MINIMIZEBOX)) style |= kCaptionMinimize;
  }
  captionStyle_ = style;

  addWindowStyle(window, WS_POPUP);
  // The property is set before the procedure is replaced, so staticWindowProc can find this host
  // from the first message on.
  SetPropA(window, kHostProperty, reinterpret_cast<HANDLE>(hostHandle()));
  hostCursor_ = toolkit::defaultCursor;

  // No system frame: the host draws its own.
  removeWindowStyle(window, WS_THICKFRAME);
  removeWindowStyle(window, WS_DLGFRAME);
  removeWindowStyle(window, WS_BORDER);
  // Boxes that the caption does not show are removed, so the system does not offer them either.
  if (!(captionStyle_ & kCaptionMinimize)) removeWindowStyle(window, WS_MINIMIZEBOX);
  if (!(captionStyle_ & kCaptionMaximize)) removeWindowStyle(window, WS_MAXIMIZEBOX);

  // The window DC and the surfaces are made before subclassing, because the first render below
  // needs them.
  size_ = windowRectSize(window);
  windowDC_ = fw::WindowDC(window);
  createSurfaces(size_);

  if (isLayered()) addWindowStyle(window, WS_EX_LAYERED, StyleWord::Extended);

  // From here on every message reaches windowProc.
  previousWindowProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UiHost::staticWindowProc)));

  // The caption elements appear without fading, and the first frame is
  // rendered without a push: show() brings the window up.
  const bool savedAnimations = animationsEnabled();
  // The animating flag is raised only around caption creation; animations stay off through the
  // render and push that follow, and the saved setting returns afterwards.
  setAnimationsEnabled(false);
  setAnimating(true);
  if (captionStyle_ != 0) createCaption();
  setAnimating(false);
  // The render comes before pushWhole, so the first push carries the background and caption.
  renderFrame(options.backgroundImage, frame_.backgroundColour(), -1);
  pushWhole(compositeTarget());
  setAnimationsEnabled(savedAnimations);

  input_.createTooltipWindow(window);

  // WS_THICKFRAME comes back only after the surfaces and first frame exist; it gives the resize
  // border while WM_NCCALCSIZE keeps the client area the whole window.
  if (resizable_) addWindowStyle(window, WS_THICKFRAME);

  // The frame changed: let the window recompute its client area now (the
  // whole window rectangle, see WM_NCCALCSIZE).
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void UiHost::detach(HWND window) {
  if (!attached()) return;
  // A null window means the attached one.
  if (!window) window = window_;
  // The animating flag is held for the whole teardown and cleared at the end.
  setAnimating(true);
  const bool windowExists = IsWindow(window) != FALSE;
  if (windowExists) {
    // The procedure goes back first, so messages sent during the teardown reach the window's own
    // procedure.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc_));
  }

  // Queued redraws are dropped before the elements they refer to are destroyed.
  redrawQueue_.clear();
  UiElement::destroyList(firstElement());
  topLevelElements() = UiElementList{};
  // Tickets still on their way find nothing when they arrive.
  dropInvalidations();

  animationClock().clear();
  frame_.reset();
  input_.reset(window);
  setFocusElements(0, 0);
  captionStyle_ = 0;

  releaseSurfaces();
  // The host's own timer uses the host handle as its id, matching onTimer.
  KillTimer(window, hostHandle());
  windowDC_.reset();

  releaseCaption();

  if (windowExists) {
    RemovePropA(window, kHostProperty);
    // The window gets its own frame and extended styles back.
    SetWindowLongA(window, GWL_STYLE, savedStyle_);
    SetWindowLongA(window, GWL_EXSTYLE, savedExStyle_);
    // During WM_DESTROY the frame is not recomputed for a window that is going away.
    if (!destroying_) {
      SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  previousWindowProc_ = nullptr;
  window_ = nullptr;
  endAttachment();
  size_ = UiSize{};
  setAnimating(false);
}

// --- Caption elements (from the registered factory) -------------------------------

void UiHost::createCaption() {
  if (captionStyle_ & kCaptionTitle) {
    char text[256] = {};
    // The title is read into 256 bytes, so a longer title is cut short.
    GetWindowTextA(window_, text, sizeof(text));
    createCaptionLabel(text);
  }
  captionButtons_.clear();  // the old caption button objects go first
  // Buttons are placed right to left from 12 px inside the right edge. At width 400, close lands
  // at 349 (39 wide), maximise at 321 and minimise at 293.
  int x = size_.width - 12;
  for (int kind : kCaptionButtonKinds) {
    if (!(captionStyle_ & kind)) continue;
    const int width = kind == kCaptionClose ? kCloseButtonWidth : kCaptionButtonWidth;
    x -= width;
    UiCaptionButtonSlot slot;
    slot.kind = kind;
    slot.rect =
        makeRect(static_cast<float>(x), kCaptionButtonTop, static_cast<float>(width), kCaptionButtonHeight);
    // Without a factory the element is null, but the slot and its rect are still kept.
    slot.element = createCaptionButton(kind, slot.rect);
    captionButtons_.push_back(std::move(slot));
  }
}

void UiHost::createCaptionLabel(const std::string& text) {
  captionText_ = text;
  if (UiCaptionFactory* factory = captionFactory()) {
    // The label starts 0 wide; layoutCaption gives it its width.
    captionLabel_ = factory->createLabel(window_, makeRect(0, 11, 0, 18), text);
  }
}

void UiHost::setCaptionLabelText(const std::string& text) {
  captionText_ = text;
  UiCaptionFactory* factory = captionFactory();
  // The text is stored even when there is no factory or label yet.
  if (factory && captionLabel_) factory->setLabelText(*captionLabel_, text);
}

std::unique_ptr<UiElement> UiHost::createCaptionButton(int kind, const UiRect& rect) {
  UiCaptionFactory* factory = captionFactory();
  return factory ? factory->createButton(window_, kind, rect) : nullptr;
}

void UiHost::releaseCaption() {
  // The elements were destroyed with the top-level list (or never made);
  // only the objects go.
  captionButtons_.clear();
  captionLabel_.reset();
}

// --- The window procedure ------------------------------------------------------------

LRESULT UiHost::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_;
  if (onWindowMessage_) {
    // A callback result of -1 means not handled; any other value is returned at once and the
    // host's own handling is skipped.
    LRESULT r = onWindowMessage_(window, message, wParam, lParam);
    if (r != -1) {
      // The ticket's rectangle is still ours to drop.
      if (message == UIM_INVALIDATE) takeInvalidation(lParam);
      return r;
    }
  }

  switch (message) {
    case WM_DESTROY: {
      destroying_ = true;
      // The procedure is saved because detach clears previousWindowProc_; destroying_ makes detach
      // skip its SetWindowPos.
      WNDPROC previous = previousWindowProc_;
      detach(window);
      destroying_ = false;
      if (previous) return CallWindowProcA(previous, window, message, wParam, lParam);
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_SIZE:
      onSize(window, wParam, lParam);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) input_.onDeactivate();
      break;
    case WM_SETTEXT:
      if (captionStyle_ & kCaptionTitle) {
        const char* text = reinterpret_cast<const char*>(lParam);
        setCaptionLabelText(text ? text : "");
      }
      // This returns 1 without passing the message on, whether or not the caption shows a title.
      return 1;
    case WM_NCACTIVATE:
      // Returning 1 lets the activation change proceed without passing the message on to the
      // window's own procedure.
      return 1;
    case WM_PAINT:
      // After painting from the back buffer, the message still goes on to the window's own
      // procedure.
      paintFromBackBuffer(window, windowDC_.get(), backBuffer().dc());
      break;
    case WM_CLOSE:
      // A close that arrives while the close animation plays is ignored.
      if (closeAnimationPlaying(window)) return 0;
      // The animation starts from the host's current picture, then the window is hidden, and the
      // message goes on to the window's own procedure.
      playCloseAnimation(window, UiAnimationSource::ofHost(*this), frameStyle_.backgroundAlpha,
                         closeAnimation_, frameStyle_.blurBehind, frameStyle_.cornerStyle);
      ShowWindow(window, SW_HIDE);
      break;
    case WM_SETCURSOR:
      // Only the window itself gets the host cursor; child windows keep the default handling.
      if (reinterpret_cast<HWND>(wParam) == window) {
        input_.applyCursor(hostCursor_);
        return 1;
      }
      break;
    case WM_GETMINMAXINFO:
      onMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      // This returns 0 without passing the message on, so the limits set here stand.
      return 0;
    case WM_STYLECHANGED:
      // Border styles are stripped again after any style change, so no system frame comes back.
      removeWindowStyle(window, WS_DLGFRAME | WS_BORDER);
      break;
    case WM_NCCALCSIZE:
      // The client area is the whole window rectangle.
      if (wParam) return 1;
      break;
    case WM_TIMER:
      onTimer(wParam, lParam);
      break;
    case WM_SYSKEYDOWN:
      // Alt + key clicks the element of that letter.
      input_.clickMnemonic(wParam, lParam);
      break;
    case WM_KEYDOWN:
      input_.onKeyDown(message, wParam, lParam);
      break;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_COMMAND:
      // Keyboard text and wheel go to the focus element.
      UiElement::sendEventTo(focusElement(), message, wParam, lParam);
      break;
    case WM_IME_COMPOSITION:
      if (input_.onImeComposition(wParam, lParam)) return 0;
      break;
    case WM_MOUSEMOVE:
      input_.trackLeave();
      input_.onMouse(message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      input_.onMouse(message, wParam, lParam);
      break;
    case WM_CAPTURECHANGED:
      input_.onCaptureChanged(reinterpret_cast<HWND>(lParam));
      break;
    case WM_LBUTTONDBLCLK:
      // A double-click is sent again as a button-down whose wParam is kDoubleClickMarker instead
      // of the key flags; the original is not passed on.
      SendMessageA(window, WM_LBUTTONDOWN, kDoubleClickMarker, lParam);
      return 0;
    case WM_MOUSELEAVE:
      input_.onMouseLeave(wParam, lParam);
      break;
    case UIM_SETFOCUS:
      // An lParam of 0 is ignored and focus stays where it is.
      if (lParam) input_.setFocus(static_cast<UiHandle>(lParam), false);
      break;
    case UIM_MNEMONIC:
      return input_.registerMnemonic(static_cast<UiHandle>(wParam), static_cast<int>(lParam));
    case UIM_PUSHLAYERED:
      // The element drew on the back buffer itself: all of it goes.
      pushWhole(compositeTarget());
      break;
    case UIM_REPAINT:
      if (UiElement* element = ownElement(static_cast<UiHandle>(lParam))) element->sendEvent(WM_PAINT, 0, 0);
      break;
    case UIM_INVALIDATE: {
      // The mode comes from wParam; kNow returns 0 here, while every other mode also goes on to
      // the window's procedure.
      const int mode = invalidateModeOf(wParam);
      // Only a ticket this host handed out carries a rectangle.
      if (const std::optional<UiRect> rect = takeInvalidation(lParam)) invalidateRect(*rect, mode);
      if (mode == UiRedrawQueue::kNow) return 0;
      break;
    }
    case UIM_MOVED: {
      const UiHandle handle = static_cast<UiHandle>(wParam);
      UiElement* element = ownElement(handle);
      if (!element) return 0;
      element->sendEvent(UIM_MOVED, 0, 0);
      // The element is looked up again because its UIM_MOVED handler may have destroyed it.
      element = ownElement(handle);  // it may have gone in its handler
      // Only lParam 1 asks for the old and new rectangles to be redrawn, and not while the host is
      // animating.
      if (element && !isAnimating() && lParam == 1) {
        // Where the element was, then where it is; one push for both.
        const UiRect before = element->previousRect();
        const UiRect after = element->rect();
        // The hold's destructor makes the single push for both composites.
        const PushHold hold(*this);
        compositeRect(compositeTarget(), before, true);
        compositeRect(compositeTarget(), after, true);
      }
      return 0;
    }
    case UIM_CONTENTCHANGED:
    case UIM_ROWCHANGED:
      if (UiElement* element = ownElement(static_cast<UiHandle>(lParam)))
        element->sendEvent(message, 0, static_cast<LPARAM>(wParam));
      return 0;
    default:
      break;
  }
  return passOn(message, wParam, lParam);
}

void UiHost::onMinMaxInfo(MINMAXINFO* info) {
  if (!info) return;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Maximised, the frame's 7-pixel soft border lies outside the work area.
  info->ptMaxSize.x = (work.right - work.left) + 14;
  info->ptMaxSize.y = (work.bottom - work.top) + 14;
  info->ptMaxPosition.x = work.left - 7;
  info->ptMaxPosition.y = work.top - 7;
  if (captionStyle_ == 0) {
    // With no caption, the minimum track size is 21x20.
    info->ptMinTrackSize.x = 21;
    info->ptMinTrackSize.y = 20;
  } else {
    // For example, three buttons with close give 28 * 3 + 11 + 35 + 1 = 131 px; every button
    // counts 28, the close button included.
    info->ptMinTrackSize.x = kCaptionButtonWidth * static_cast<int>(captionButtons_.size()) +
                             ((captionStyle_ & kCaptionClose) ? 11 : 0) + 35 + 1;
    info->ptMinTrackSize.y = 40;
  }
}

// --- Input (UiHostInput) ----------------------------------------------------------------

void UiHost::setFocus(UiHandle element, bool byKeyboard) { input_.setFocus(element, byKeyboard); }

bool UiHost::clickMnemonic(WPARAM character, LPARAM lParam) {
  return input_.clickMnemonic(character, lParam);
}

void UiHost::setTooltip(UiHandle element, const std::string& text) { input_.setTooltip(element, text); }

void UiHost::forgetElement(UiHandle element) {
  UiHostBase::forgetElement(element);
  input_.forgetElement(element);
}

// --- Redrawing -------------------------------------------------------------------------

void UiHost::invalidateRect(const UiRect& rect, int mode) { redrawQueue_.add(rect, mode); }

void UiHost::redraw(std::optional<UiRect> rect) {
  const UiRect whole = makeRect(0, 0, static_cast<float>(size_.width), static_cast<float>(size_.height));
  // Without a rectangle, the whole window is pushed.
  pushRect(compositeTarget(), rect.value_or(whole));
}

int UiHost::renderFrame(std::optional<std::string_view> imageBytes, std::optional<int> colour,
                        std::optional<int> mode) {
  return frame_.render(imageBytes, colour, mode);
}

// --- Frame (UiHostFrame) -----------------------------------------------------------------

const UiHostFrame* UiHost::skinSource() const {
  const HWND sourceWindow = skinSourceWindow_;
  // Another host's frame is used only when the source window is live, hosted by a host other than
  // this one, and that host is still attached to it.
  if (!sourceWindow || !IsWindow(sourceWindow)) return nullptr;
  const UiHost* source = ofWindow(sourceWindow);
  if (!source || source == this || source->window() != sourceWindow) return nullptr;
  return &source->frame_;
}

void UiHost::paintBackground(GpGraphics* graphics, int width, int height) {
  if (onPaintBackground_) onPaintBackground_(window_, graphics, width, height);
}

// --- Resizing and the host's timer ------------------------------------------------------

void UiHost::onSize(HWND window, WPARAM sizeType, LPARAM) {
  // Minimising and resizes that leave the size unchanged cost nothing. Otherwise onResized_ sees
  // the new size before the surfaces are remade and the frame is re-rendered with its current
  // colour and no new image.
  if (sizeType == SIZE_MINIMIZED) return;
  const UiSize newSize = windowRectSize(window);
  if (newSize == size_) return;
  size_ = newSize;
  if (onResized_) onResized_(window, size_.width, size_.height);
  createSurfaces(size_);
  renderFrame(std::nullopt, frame_.backgroundColour());
}

void UiHost::onTimer(WPARAM timerId, LPARAM lParam) {
  const UiHandle id = static_cast<UiHandle>(timerId);
  // The host's own timer steps the window fade; a timer of the animation clock ticks it; any other
  // id may be an element's timer.
  if (id == hostHandle()) {
    frame_.stepWindowFade(timerId);
    return;
  }
  if (animationClock().ownsTimer(timerId)) {
    tickAnimationClock(timerId);
    return;
  }
  // Only a live element of this host owns a timer with its handle as id;
  // any other id belongs to the window's own procedure.
  UiElement* element = UiElement::fromHandle(id);
  if (element && element->hostHandle() == hostHandle()) element->sendEvent(WM_TIMER, timerId, lParam);
}

UiHost::PushHold::~PushHold() {
  // A push is made once, when the held pending push reports something to push.
  if (host_.pendingPush().release()) pushPending(host_.compositeTarget());
}

void UiHost::tickAnimationClock(UINT_PTR timerId) {
  const std::vector<UiHandle> due = animationClock().tick(timerId);
  if (due.empty()) return;
  ++animationTicks_;
  const PushHold hold(*this);
  std::vector<UiRect> changed;
  // The previous collector is saved and put back after the loop, so nested ticks keep their own
  // lists.
  std::vector<UiRect>* outer = gatherInvalidationsInto(&changed);
  for (UiHandle handle : due) {
    // An element that left the clock (or was destroyed) during this tick
    // is not stepped.
    UiElement* element = UiElement::fromHandle(handle);
    if (!element || element->hostHandle() != hostHandle() || !animationClock().contains(handle)) continue;
    element->sendEvent(WM_TIMER, static_cast<WPARAM>(handle), 0);
    // A handler may have given the window back.
    if (!attached()) break;
  }
  gatherInvalidationsInto(outer);
  if (changed.empty() || !attached()) return;
  // An idle queue composites the changed rectangles at once; otherwise they are appended to the
  // queue.
  if (redrawQueue_.isIdle()) {
    compositeRects(compositeTarget(), changed, true);
  } else {
    // A flush further up the stack draws them.
    for (const UiRect& rect : changed) redrawQueue_.add(rect, UiRedrawQueue::kAppend);
  }
}

// --- Caption -------------------------------------------------------------------------------

void UiHost::layoutCaption() {
  if (captionStyle_ == 0) return;
  // Layout steps every button 28 px leftwards from 5 px inside the edge, 12 more with a close
  // button. At width 400, three buttons land at 355, 327 and 299.
  int x = size_.width - 5;
  if (captionStyle_ & kCaptionClose) x -= 12;
  for (UiCaptionButtonSlot& slot : captionButtons_) {
    x -= kCaptionButtonWidth;
    slot.rect.left = static_cast<float>(x);
    slot.rect.top = kCaptionButtonTop;
    if (slot.element) slot.element->move(x, kCaptionButtonTop, std::nullopt, std::nullopt, 0);
  }
  if (captionStyle_ & kCaptionTitle) {
    // The title starts at 29 with an icon, else at 11, and ends at the leftmost button: left 29
    // with x 299 gives a width of 270.
    const int left = (captionStyle_ & kCaptionIcon) ? 29 : 11;
    captionLabelRect_ = makeRect(static_cast<float>(left), 11, static_cast<float>(x - left), 18);
    if (captionLabel_) {
      captionLabel_->move(left, 11, x - left, 18, 0);
      captionLabel_->repaint();
    }
  }
}

// --- Properties and showing -------------------------------------------------------------------

int UiHost::dragByBackground(std::optional<int> value) {
  // Only the value 1 enables dragging; the current setting is returned either way.
  if (value) dragByBackground_ = *value == 1;
  return dragByBackground_ ? 1 : 0;
}

UiCorners UiHost::cornerStyle(std::optional<UiCorners> value) {
  if (value) frameStyle_.cornerStyle = *value;
  return frameStyle_.cornerStyle;
}

int UiHost::resizable(std::optional<int> value) {
  if (value) resizable_ = *value != 0;
  return resizable_ ? 1 : 0;
}

void UiHost::setBorderColour(int colour) { frameStyle_.borderColour = colour; }

void UiHost::show(int animation, std::optional<int> duration) {
  // Pending events run before the attached check, so a detach they cause stops the show.
  fw::processEvents();
  if (!attached()) return;
  if (animation != 0) {
    // The default duration is 200; the redraw follows the animation.
    playOpenAnimation(window_, UiAnimationSource::ofHost(*this), frameStyle_.backgroundAlpha, animation,
                      frameStyle_.blurBehind, frameStyle_.cornerStyle, duration.value_or(200));
    redraw();
  } else {
    if (frameStyle_.blurBehind) {
      // The blur region is inset 6 px from the top-left and 5 px from the bottom-right.
      enableBlur(window_, 6, 6, size_.width - 5, size_.height - 5, 6, frameStyle_.cornerStyle);
    }
    ShowWindow(window_, SW_SHOWNORMAL);
  }
}

void UiHost::setCloseAnimation(int animation) { closeAnimation_ = animation; }

void UiHost::setDefaultCursor(ULONG_PTR cursor, std::optional<int> isHandle) {
  // A nonzero isHandle means cursor is an HCURSOR; otherwise it is a system cursor id loaded
  // through MAKEINTRESOURCEA.
  if (isHandle.value_or(0) != 0) {
    hostCursor_ = reinterpret_cast<HCURSOR>(cursor);
  } else {
    hostCursor_ = LoadCursorA(nullptr, MAKEINTRESOURCEA(cursor));
  }
}

// --- Callback setters -----------------------------------------------------------------------------

namespace {
// The stored callback is moved into its slot, and a copy of it is returned.
template <class Callback>
Callback store(Callback& slot, Callback routine) {
  slot = std::move(routine);
  return slot;
}
}  // namespace

UiPaintBackgroundCallback UiHost::setOnPaintBackground(UiPaintBackgroundCallback routine) {
  return store(onPaintBackground_, std::move(routine));
}
UiWindowMessageCallback UiHost::setOnWindowMessage(UiWindowMessageCallback routine) {
  return store(onWindowMessage_, std::move(routine));
}
UiResizeCallback UiHost::setOnResized(UiResizeCallback routine) {
  return store(onResized_, std::move(routine));
}
UiElementCallback UiHost::setOnMouseDown(UiElementCallback routine) {
  return store(input_.callbacks().mouseDown, std::move(routine));
}
UiElementCallback UiHost::setOnMouseUp(UiElementCallback routine) {
  return store(input_.callbacks().mouseUp, std::move(routine));
}
UiElementCallback UiHost::setOnClick(UiElementCallback routine) {
  return store(input_.callbacks().click, std::move(routine));
}
UiElementCallback UiHost::setOnDoubleClick(UiElementCallback routine) {
  return store(input_.callbacks().doubleClick, std::move(routine));
}
UiElementCallback UiHost::setOnRightDown(UiElementCallback routine) {
  return store(input_.callbacks().rightDown, std::move(routine));
}
UiElementCallback UiHost::setOnRightUp(UiElementCallback routine) {
  return store(input_.callbacks().rightUp, std::move(routine));
}
UiElementCallback UiHost::setOnMouseLeave(UiElementCallback routine) {
  return store(input_.callbacks().mouseLeave, std::move(routine));
}
UiElementCallback UiHost::setOnMouseEnter(UiElementCallback routine) {
  return store(input_.callbacks().mouseEnter, std::move(routine));
}
UiElementCallback UiHost::setOnFocus(UiElementCallback routine) {
  return store(input_.callbacks().focus, std::move(routine));
}
UiElementCallback UiHost::setOnBlur(UiElementCallback routine) {
  return store(input_.callbacks().blur, std::move(routine));
}

}  // namespace toolkit
