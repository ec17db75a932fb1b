// UiHost: attach and detach, the window procedure, resizing, the host's own
// timer, the caption layout, focus, show and the callback setters.
#include "toolkit/core/host.h"

#include <algorithm>

#include "toolkit/core/caption_factory.h"
#include "toolkit/core/support.h"
#include "toolkit/core/window_animation.h"

namespace toolkit {

namespace {

// Caption button kinds in creation order (rightmost first).
constexpr int kCaptionButtonKinds[] = {kCaptionClose,    kCaptionMaximize, kCaptionMinimize,
                                       kCaptionMenu,     kCaptionSkin,     kCaptionFeedback,
                                       kCaptionSettings};

constexpr int kCaptionButtonWidth = 28;
constexpr int kCloseButtonWidth = 39;
constexpr int kCaptionButtonHeight = 19;
constexpr int kCaptionButtonTop = 7;


}  // namespace

UiHost::UiHost() = default;

UiHost::~UiHost() {
  if (attached()) detach(window_);
}

UiHost* UiHost::fromHostHandle(UiHandle handle) {
  return dynamic_cast<UiHost*>(UiHostBase::fromHandle(handle));
}

UiHost* UiHost::ofWindow(HWND window) { return fromHostHandle(hostOfWindow(window)); }

GpGraphics* hostGraphics(UiHandle host) {
  UiHost* h = UiHost::fromHostHandle(host);
  return h ? h->bufferGraphics_ : nullptr;
}

// --- Routing -------------------------------------------------------------------

LRESULT CALLBACK UiHost::staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UiHost* host = ofWindow(window);
  if (host && host->window_ == window && host->previousWindowProc_) {
    return host->windowProc(message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT UiHost::passOn(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!previousWindowProc_) return DefWindowProcA(window_, message, wParam, lParam);
  return CallWindowProcA(previousWindowProc_, window_, message, wParam, lParam);
}

// --- Attach and detach -----------------------------------------------------------

bool UiHost::attach(HWND window, const UiAttachOptions& options) {
  if (!window || !IsWindow(window)) return false;
  if (attached()) {
    if (window == window_) return false;
    // Attached to another window: refused while that window exists.  A host
    // whose window was destroyed without its WM_DESTROY reaching us is
    // given back first.
    if (IsWindow(window_)) return false;
    detach(window_);
  }
  UiHandle other = hostOfWindow(window);
  if (other && other != hostHandle() && fromHandle(other)) return false;

  // Step 2: defaults.
  backgroundColour_ = options.backgroundColour.value_or(-1);
  backgroundAlpha_ = options.backgroundAlpha.value_or(-1);
  backgroundMode_ = options.backgroundMode.value_or(0);
  cornerStyle_ = options.cornerStyle.value_or(7);
  animationsEnabled = options.animationsEnabled.value_or(1);
  resizable_ = options.resizable.value_or(hasWindowStyle(window, WS_THICKFRAME, false));
  dragByBackground_ = options.dragByBackground.value_or(1);
  if (backgroundAlpha_ == -1) {
    blurBehind_ = 0;
  } else {
    blurBehind_ = options.blurBehind.value_or(osMajorVersion >= 6 ? 1 : 0);
  }
  margins_ = options.margins.value_or(std::array<int, 4>{});
  if (options.skinSourceWindow) skinSourceWindow_ = *options.skinSourceWindow;
  window_ = window;
  savedStyle_ = GetWindowLongA(window, GWL_STYLE);
  savedExStyle_ = GetWindowLongA(window, GWL_EXSTYLE);

  // Step 3: caption style.
  int style = options.captionStyle.value_or(kCaptionDefault);
  if (!options.captionStyle || style != 0) addWindowStyle(window, WS_SYSMENU, false);
  if (!options.captionStyle || (style & kCaptionDefault)) {
    style |= kCaptionIcon | kCaptionTitle | kCaptionClose;
    if (hasWindowStyle(window, WS_MAXIMIZEBOX, false)) style |= kCaptionMaximize;
    if (hasWindowStyle(window, WS_MINIMIZEBOX, false)) style |= kCaptionMinimize;
  }
  captionStyle_ = style;

  // Step 4.
  addWindowStyle(window, WS_POPUP, false);
  SetPropA(window, kHostProperty, reinterpret_cast<HANDLE>(hostHandle()));
  hostCursor_ = defaultCursor;

  // Step 5: no system frame.
  removeWindowStyle(window, WS_THICKFRAME, false);
  removeWindowStyle(window, WS_DLGFRAME, false);
  removeWindowStyle(window, WS_BORDER, false);
  if (!(captionStyle_ & kCaptionMinimize)) removeWindowStyle(window, WS_MINIMIZEBOX, false);
  if (!(captionStyle_ & kCaptionMaximize)) removeWindowStyle(window, WS_MAXIMIZEBOX, false);

  // Step 6: surfaces of the window's size.
  RECT bounds{};
  GetWindowRect(window, &bounds);
  size_ = UiSize{bounds.right - bounds.left, bounds.bottom - bounds.top};
  windowDC_ = GetDC(window);
  createBackBuffer();
  createSkinSurface();

  // Step 7.
  if (backgroundAlpha_ != -1) addWindowStyle(window, WS_EX_LAYERED, true);

  // Step 8.
  redrawQueue_.init(window, hostHandle(), bufferGraphics_);

  // Step 9: from here on every message reaches windowProc.
  previousWindowProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UiHost::staticWindowProc)));

  // Steps 10 and 11: the caption elements appear without fading.
  const int savedAnimations = animationsEnabled;
  animationsEnabled = 0;
  animating = 1;
  if (captionStyle_ != 0) {
    if (captionStyle_ & kCaptionTitle) {
      char text[256] = {};
      GetWindowTextA(window, text, sizeof(text));
      captionText_ = text;
      createCaptionLabel(captionText_);
    }
    captionButtons_.clear();  // the old caption button objects go first
    int x = size_.width - 12;
    for (int kind : kCaptionButtonKinds) {
      if (!(captionStyle_ & kind)) continue;
      const int width = kind == kCaptionClose ? kCloseButtonWidth : kCaptionButtonWidth;
      x -= width;
      UiCaptionButtonSlot slot;
      slot.kind = kind;
      slot.rect = makeRect(static_cast<float>(x), kCaptionButtonTop, static_cast<float>(width),
                           kCaptionButtonHeight);
      slot.element = createCaptionButton(kind, slot.rect);
      captionButtons_.push_back(std::move(slot));
    }
  }

  // Steps 12 to 14.
  animating = 0;
  if (options.backgroundImage) {
    renderFrame(options.backgroundImage, backgroundColour_, -1);
  } else {
    renderFrame(std::nullopt, backgroundColour_, -1);
  }
  if (backgroundAlpha_ != -1) pushLayered(window, bufferDC_, size_);
  animationsEnabled = savedAnimations;

  // Step 15: the host's tooltip window.
  tooltipWindow_ = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (tooltipWindow_) {
    SetWindowPos(tooltipWindow_, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  tooltipInfo_ = TTTOOLINFOA{};
  tooltipInfo_.cbSize = TTTOOLINFOA_V2_SIZE;
  tooltipInfo_.uFlags = TTF_SUBCLASS;
  tooltipInfo_.hwnd = window;
  if (tooltipWindow_) SendMessageA(tooltipWindow_, TTM_SETMAXTIPWIDTH, 0, 1024);

  // Step 16.
  if (resizable_) addWindowStyle(window, WS_THICKFRAME, false);

  // The frame changed: let the window recompute its client area now (the
  // whole window rectangle, see WM_NCCALCSIZE).
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void UiHost::detach(HWND window) {
  if (!attached()) return;
  if (!window) window = window_;
  animating = 1;
  const bool windowExists = IsWindow(window) != FALSE;
  if (windowExists) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc_));
  }

  redrawQueue_.clear();
  UiElement::destroyList(firstElement);
  firstElement = 0;
  lastElement = 0;

  if (clipRegion_) GdipDeleteRegion(clipRegion_);
  clipRegion_ = nullptr;
  // An image of our own comes with its memory block; a borrowed one has none
  // and stays with its owner.
  if (backgroundImageMemory_) {
    releaseImage(backgroundImage_, backgroundImageMemory_, backgroundImageStream_);
  }
  backgroundImage_ = nullptr;
  backgroundImageStream_ = nullptr;

  if (tooltipWindow_) {
    SendMessageA(tooltipWindow_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tooltipInfo_));
    DestroyWindow(tooltipWindow_);
  }
  tooltipWindow_ = nullptr;

  if (pressing_ || mouseTracking_) {
    pressing_ = 0;
    mouseTracking_ = 0;
    ReleaseCapture();
  }
  pressedElement_ = 0;
  focusElement = 0;
  hoverElement_ = 0;
  keyboardFocus_ = 0;
  captionStyle_ = 0;

  releaseBackBuffer();
  releaseSkinSurface();
  destroyDibSurface(window, windowFadeDC_, windowFadeBitmap_, windowFadeOldBitmap_);
  KillTimer(window, hostHandle());
  if (windowDC_) ReleaseDC(window, windowDC_);
  windowDC_ = nullptr;

  mnemonics_.clear();
  releaseCaption();

  if (windowExists) {
    RemovePropA(window, kHostProperty);
    // The window gets its own frame and extended styles back.
    SetWindowLongA(window, GWL_STYLE, savedStyle_);
    SetWindowLongA(window, GWL_EXSTYLE, savedExStyle_);
    if (!destroying_) {
      SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  previousWindowProc_ = nullptr;
  window_ = nullptr;
  size_ = UiSize{};
  animating = 0;
}

// --- Caption elements (from the registered factory) -------------------------------

void UiHost::createCaptionLabel(const std::string& text) {
  captionText_ = text;
  if (UiCaptionFactory* factory = captionFactory()) {
    captionLabel_ = factory->createLabel(window_, makeRect(0, 11, 0, 18), text);
  }
}

void UiHost::setCaptionLabelText(const std::string& text) {
  captionText_ = text;
  UiCaptionFactory* factory = captionFactory();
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
  if (onWindowMessage) {
    LRESULT r = onWindowMessage(window, message, wParam, lParam);
    if (r != -1) {
      // A posted rectangle copy is still ours to free.
      if (message == UIM_INVALIDATE) invalidateRectOf(wParam, lParam);
      return r;
    }
  }

  switch (message) {
    case WM_DESTROY: {
      destroying_ = true;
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
      if (LOWORD(wParam) == WA_INACTIVE && pressing_) {
        ReleaseCapture();
        pressing_ = 0;
        pressedElement_ = 0;
      }
      break;
    case WM_SETTEXT:
      if (captionStyle_ & kCaptionTitle) {
        const char* text = reinterpret_cast<const char*>(lParam);
        captionText_ = text ? text : "";
        setCaptionLabelText(captionText_);
      }
      return 1;
    case WM_NCACTIVATE:
      return 1;
    case WM_PAINT:
      paintFromBackBuffer(window, windowDC_, bufferDC_);
      break;
    case WM_CLOSE:
      // A close that arrives while the close animation plays is ignored.
      if (closeAnimationPlaying(window)) return 0;
      playCloseAnimation(window, bufferDC_, backgroundAlpha_, closeAnimation_, blurBehind_,
                         cornerStyle_);
      ShowWindow(window, SW_HIDE);
      break;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == window) {
        UiElement* hover = UiElement::fromHandle(hoverElement_);
        SetCursor(hover && hover->cursor_ ? hover->cursor_ : hostCursor_);
        return 1;
      }
      break;
    case WM_GETMINMAXINFO:
      onMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_STYLECHANGED:
      removeWindowStyle(window, WS_DLGFRAME | WS_BORDER, false);
      break;
    case WM_NCCALCSIZE:
      // The client area is the whole window rectangle.
      if (wParam) return 1;
      break;
    case WM_TIMER:
      onTimer(wParam, lParam);
      break;
    case WM_SYSKEYDOWN:
      onSysKeyDown(wParam, lParam);
      break;
    case WM_KEYDOWN:
      onKeyDown(message, wParam, lParam);
      break;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_COMMAND:
    case WM_IME_COMPOSITION:
      UiElement::sendEventTo(focusElement, message, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
      if (!mouseTracking_) mouseTracking_ = trackMouseLeave(window, TME_LEAVE);
      onMouse(message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      onMouse(message, wParam, lParam);
      break;
    case WM_CAPTURECHANGED:
      onCaptureChanged(reinterpret_cast<HWND>(lParam));
      break;
    case WM_LBUTTONDBLCLK:
      SendMessageA(window, WM_LBUTTONDOWN, kDoubleClickMarker, lParam);
      return 0;
    case WM_MOUSELEAVE:
      mouseTracking_ = 0;
      // While an element holds the press the capture stays: the release may
      // come from outside the window.
      if (!pressing_) {
        ReleaseCapture();
        if (UiElement* hover = UiElement::fromHandle(hoverElement_)) {
          const UiHandle leaving = hoverElement_;
          const int typeId = hover->typeId_;
          hover->sendEvent(UIM_MOUSELEAVE, wParam, lParam);
          if (onMouseLeave) onMouseLeave(window, leaving, 0, 0, typeId);
        }
        hoverElement_ = 0;
      }
      break;
    case UIM_SETFOCUS:
      if (lParam) setFocus(static_cast<UiHandle>(lParam), false);
      break;
    case UIM_MNEMONIC:
      return registerMnemonic(static_cast<UiHandle>(wParam), static_cast<int>(lParam));
    case UIM_PUSHLAYERED:
      pushLayered(window, bufferDC_, size_);
      break;
    case UIM_REPAINT:
      UiElement::sendEventTo(static_cast<UiHandle>(lParam), WM_PAINT, 0, 0);
      break;
    case UIM_INVALIDATE: {
      const int mode = invalidateModeOf(wParam);
      invalidateRect(invalidateRectOf(wParam, lParam), mode);
      if (mode == UiRedrawQueue::kNow) return 0;
      break;
    }
    case UIM_MOVED: {
      const UiHandle handle = static_cast<UiHandle>(wParam);
      UiElement::sendEventTo(handle, UIM_MOVED, 0, 0);
      UiElement* element = UiElement::fromHandle(handle);
      if (element && !animating && lParam == 1) {
        compositeRect(window, element->previousRect_, hostHandle(), bufferGraphics_, true);
        compositeRect(window, element->rect_, hostHandle(), bufferGraphics_, true);
      }
      return 0;
    }
    case UIM_CONTENTCHANGED:
    case UIM_ROWCHANGED:
      UiElement::sendEventTo(static_cast<UiHandle>(lParam), message, 0, static_cast<LPARAM>(wParam));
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
  info->ptMaxSize.x = (work.right - work.left) + 14;
  info->ptMaxSize.y = (work.bottom - work.top) + 14;
  info->ptMaxPosition.x = work.left - 7;
  info->ptMaxPosition.y = work.top - 7;
  if (captionStyle_ == 0) {
    info->ptMinTrackSize.x = 21;
    info->ptMinTrackSize.y = 20;
  } else {
    info->ptMinTrackSize.x = kCaptionButtonWidth * static_cast<int>(captionButtons_.size()) +
                             ((captionStyle_ & kCaptionClose) ? 11 : 0) + 35 + 1;
    info->ptMinTrackSize.y = 40;
  }
}

// --- Redrawing -------------------------------------------------------------------------

void UiHost::invalidateRect(const UiRect& rect, int mode) { redrawQueue_.add(rect, mode); }

void UiHost::redraw(std::optional<UiRect> rect) {
  const UiRect whole = makeRect(0, 0, static_cast<float>(size_.width), static_cast<float>(size_.height));
  pushRect(window_, hostHandle(), rect.value_or(whole), 255);
}

// --- Resizing and the host's timer ------------------------------------------------------

void UiHost::onSize(HWND window, WPARAM sizeType, LPARAM) {
  if (sizeType == SIZE_MINIMIZED) return;
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const UiSize newSize{bounds.right - bounds.left, bounds.bottom - bounds.top};
  if (newSize == size_) return;
  size_ = newSize;
  if (onResized) onResized(window, size_.width, size_.height);
  createBackBuffer();
  createSkinSurface();
  renderFrame(std::nullopt, backgroundColour_);
}

void UiHost::onTimer(WPARAM timerId, LPARAM lParam) {
  const UiHandle id = static_cast<UiHandle>(timerId);
  if (id != hostHandle()) {
    // Only a live element of this host owns a timer with its handle as id;
    // any other id belongs to the window's own procedure.
    UiElement* element = UiElement::fromHandle(id);
    if (element && element->host_ == hostHandle()) element->sendEvent(WM_TIMER, timerId, lParam);
    return;
  }
  // The window cross-fade: the new frame over the old one, 51 alpha a step.
  HDC target = windowDC_;
  if (backgroundAlpha_ != -1) {
    target = windowFadeDC_;
    if (target) pushLayered(window_, target, size_);
  }
  if (windowFadeAlpha_ < 255) {
    windowFadeAlpha_ = std::min(windowFadeAlpha_ + 51, 255);
    if (target) {
      BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(windowFadeAlpha_), 0};
      GdiAlphaBlend(target, 0, 0, size_.width, size_.height, bufferDC_, 0, 0, size_.width,
                    size_.height, blend);
    }
  }
  if (windowFadeAlpha_ >= 255) {
    KillTimer(window_, timerId);
    destroyDibSurface(window_, windowFadeDC_, windowFadeBitmap_, windowFadeOldBitmap_);
    if (backgroundAlpha_ != -1) pushLayered(window_, bufferDC_, size_);
    animating = 0;
    compositeRect(window_,
                  makeRect(0, 0, static_cast<float>(size_.width), static_cast<float>(size_.height)),
                  hostHandle(), bufferGraphics_, true);
  }
}

// --- Caption -------------------------------------------------------------------------------

void UiHost::layoutCaption() {
  if (captionStyle_ == 0) return;
  int x = size_.width - 5;
  if (captionStyle_ & kCaptionClose) x -= 12;
  for (UiCaptionButtonSlot& slot : captionButtons_) {
    x -= kCaptionButtonWidth;
    slot.rect.left = static_cast<float>(x);
    slot.rect.top = kCaptionButtonTop;
    if (slot.element) slot.element->move(x, kCaptionButtonTop, std::nullopt, std::nullopt, 0);
  }
  if (captionStyle_ & kCaptionTitle) {
    const int a = (captionStyle_ & kCaptionIcon) ? 29 : 11;
    captionLabelRect_ = makeRect(static_cast<float>(a), 11, static_cast<float>(x - a), 18);
    if (captionLabel_) {
      captionLabel_->move(a, 11, x - a, 18, 0);
      captionLabel_->repaint();
    }
  }
}

// --- Properties and focus ---------------------------------------------------------------------

int UiHost::dragByBackground(std::optional<int> value) {
  if (value) dragByBackground_ = *value;
  return dragByBackground_;
}

int UiHost::cornerStyle(std::optional<int> value) {
  if (value) cornerStyle_ = *value;
  return cornerStyle_;
}

void UiHost::setBorderColour(int colour) { borderColour_ = colour; }

void UiHost::setFocus(UiHandle handle, bool byKeyboard) {
  UiElement* element = UiElement::fromHandle(handle);
  if (!element || element->disabled_ || element->visible_ != 1 || element->interactive_ != 1 ||
      element->typeId_ == kTypeCaptionButton || focusElement == handle) {
    return;
  }
  const UiHandle old = focusElement;
  focusElement = handle;
  keyboardFocus_ = 0;
  UiElement::sendEventTo(old, UIM_KILLFOCUS, 0, static_cast<LPARAM>(handle));
  if (byKeyboard) keyboardFocus_ = handle;
  UiElement::sendEventTo(handle, UIM_SETFOCUS, 0, static_cast<LPARAM>(old));
}

void UiHost::show(int animation, std::optional<int> duration) {
  processPendingMessages();
  if (!attached()) return;
  if (animation != 0) {
    playOpenAnimation(window_, bufferDC_, backgroundAlpha_, animation, blurBehind_, cornerStyle_,
                      duration.value_or(200));
    redraw();
  } else {
    if (blurBehind_) enableBlur(window_, 6, 6, size_.width - 5, size_.height - 5, 6, cornerStyle_);
    ShowWindow(window_, SW_SHOWNORMAL);
  }
}

void UiHost::setCloseAnimation(int animation) { closeAnimation_ = animation; }

void UiHost::setDefaultCursor(ULONG_PTR cursor, std::optional<int> isHandle) {
  if (isHandle.value_or(0) != 0) {
    hostCursor_ = reinterpret_cast<HCURSOR>(cursor);
  } else {
    hostCursor_ = LoadCursorA(nullptr, MAKEINTRESOURCEA(cursor));
  }
}

// --- Callback setters -----------------------------------------------------------------------------

UiPaintBackgroundCallback UiHost::setOnPaintBackground(UiPaintBackgroundCallback routine) {
  onPaintBackground = std::move(routine);
  return onPaintBackground;
}
UiWindowMessageCallback UiHost::setOnWindowMessage(UiWindowMessageCallback routine) {
  onWindowMessage = std::move(routine);
  return onWindowMessage;
}
UiResizeCallback UiHost::setOnResized(UiResizeCallback routine) {
  onResized = std::move(routine);
  return onResized;
}
UiElementCallback UiHost::setOnMouseDown(UiElementCallback routine) {
  onMouseDown = std::move(routine);
  return onMouseDown;
}
UiElementCallback UiHost::setOnMouseUp(UiElementCallback routine) {
  onMouseUp = std::move(routine);
  return onMouseUp;
}
UiElementCallback UiHost::setOnClick(UiElementCallback routine) {
  onClick = std::move(routine);
  return onClick;
}
UiElementCallback UiHost::setOnDoubleClick(UiElementCallback routine) {
  onDoubleClick = std::move(routine);
  return onDoubleClick;
}
UiElementCallback UiHost::setOnRightDown(UiElementCallback routine) {
  onRightDown = std::move(routine);
  return onRightDown;
}
UiElementCallback UiHost::setOnRightUp(UiElementCallback routine) {
  onRightUp = std::move(routine);
  return onRightUp;
}
UiElementCallback UiHost::setOnMouseLeave(UiElementCallback routine) {
  onMouseLeave = std::move(routine);
  return onMouseLeave;
}
UiElementCallback UiHost::setOnMouseEnter(UiElementCallback routine) {
  onMouseEnter = std::move(routine);
  return onMouseEnter;
}
UiElementCallback UiHost::setOnFocus(UiElementCallback routine) {
  onFocus = std::move(routine);
  return onFocus;
}
UiElementCallback UiHost::setOnBlur(UiElementCallback routine) {
  onBlur = std::move(routine);
  return onBlur;
}

}  // namespace toolkit
