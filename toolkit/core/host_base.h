#pragma once
// UiHostBase: the part of a host that its elements and their paints see.
// UiHost derives from it.  Elements reach it through their host handle
// (UiHostBase::fromHandle), so a handle of a host that no longer exists is
// never dereferenced, and the element layer needs nothing of the host's
// window procedure, input or frame rendering.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/gdi_owners.h"
#include "toolkit/core/animation_clock.h"
#include "toolkit/core/pending_push.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiElement;

// A host's top-level element list, linked through the elements' sibling
// links.  UiElement keeps it.
struct UiElementList {
  UiHandle first = 0;
  UiHandle last = 0;
};

class UiHostBase {
 public:
  UiHostBase();
  virtual ~UiHostBase();
  UiHostBase(const UiHostBase&) = delete;
  UiHostBase& operator=(const UiHostBase&) = delete;

  // The host's handle: the value of the window property "Vu_Wnd_Control"
  // of the hosted window (and of hostOfWindow) and the id of the host's own
  // timer.  Valid from construction to destruction.
  UiHandle hostHandle() const { return reinterpret_cast<UiHandle>(this); }
  // The live host with that handle, nullptr for 0 or an unknown handle.
  static UiHostBase* fromHandle(UiHandle handle);

  // The hosted window; nullptr while unattached.
  HWND window() const { return window_; }

  // The live element of that handle when it is one of this host's;
  // nullptr for anything else.  Handles also come in element messages that
  // any program can post to the window.
  UiElement* ownElement(UiHandle handle) const;

  UiElementList& topLevelElements() { return elements_; }
  UiHandle firstElement() const { return elements_.first; }
  UiHandle lastElement() const { return elements_.last; }

  // The element with the keyboard focus (0 = none), and the same element
  // when it got the focus by keyboard: only then does it show the focus cue.
  UiHandle focusElement() const { return focus_; }
  UiHandle keyboardFocusElement() const { return keyboardFocus_; }
  // An element that can no longer hold the focus (it is being disabled)
  // gives it up, its keyboard focus cue included; no element message is
  // sent.
  void releaseFocus(UiHandle element);
  // An element that is being destroyed leaves no trace in the host (its
  // focus, keyboard focus, hover, press and letter), so that another
  // element made later at the same address inherits none of it.
  virtual void forgetElement(UiHandle element);

  // Element fades and window animations run only while enabled; disabled,
  // every fade jumps to its target.
  bool animationsEnabled() const { return animationsEnabled_; }
  void setAnimationsEnabled(bool enabled) { animationsEnabled_ = enabled; }
  // True while attach, detach, a frame render or a window animation runs:
  // nothing is composited or pushed meanwhile.
  bool isAnimating() const { return animating_; }
  void setAnimating(bool animating) { animating_ = animating; }

  // The window's DC (kept while attached), the back buffer the elements
  // are composited into, and the skin surface: the finished window
  // background without elements.  All of the window's size.
  HDC windowDC() const { return windowDC_.get(); }
  const UiSurface& backBuffer() const { return backBuffer_; }
  const UiSurface& skinSurface() const { return skinSurface_; }
  // True when more than 4 of 9 sample points of the skin surface under
  // `rect` (host client coordinates) are dark; false without a surface.
  bool isBackgroundDark(const UiRect& rect) const;

  // Expires whenever the surfaces above are made anew or released: work
  // that holds on to them across element messages checks it.
  std::weak_ptr<const void> surfaceLifetime() const { return surfaceLife_; }
  // Expires when the host gives its window back (detach); work that spans
  // dispatched messages, like a window animation, checks it.
  std::weak_ptr<const void> attachmentLifetime() const { return attachmentLife_; }

  // Sets or removes the tooltip of an element (UiElement::applyTooltip).
  virtual void setTooltip(UiHandle element, const std::string& text);

  // The clock the fading elements of this host tick on (UiHost turns its
  // ticks into WM_TIMER for them).
  UiAnimationClock& animationClock() { return animationClock_; }
  const UiAnimationClock& animationClock() const { return animationClock_; }
  // What of the back buffer the window does not show yet (layered hosts).
  UiPendingPush& pendingPush() { return pendingPush_; }

  // While a tick of the animation clock runs, the elements' invalidations
  // (UiElement::invalidate) are gathered here instead of being posted, and
  // the tick recomposites them together when it ends.
  bool gathersInvalidations() const { return gathered_ != nullptr; }
  // Adds a rectangle (host client coordinates) to the gathering.
  void gatherInvalidation(const UiRect& rect);

  // A UIM_INVALIDATE carries no address: its lParam is a ticket of this
  // host, under which the rectangle (host client coordinates) waits until
  // the host reads it.  Any program can post to the window, so a value the
  // host did not hand out reads as nothing.  Tickets are read once; those
  // never read go when the host gives its window back.
  LPARAM keepInvalidation(const UiRect& rect);
  // The rectangle of a ticket, taken out of the table; nothing for a ticket
  // this host did not hand out or that was read already.
  std::optional<UiRect> takeInvalidation(LPARAM ticket);
  std::size_t pendingInvalidations() const { return invalidations_.size(); }

 protected:
  void setFocusElements(UiHandle focus, UiHandle keyboardFocus) {
    focus_ = focus;
    keyboardFocus_ = keyboardFocus;
  }
  // Makes the back buffer and the skin surface anew at `size` (the window
  // DC must be set), or releases them.
  void createSurfaces(UiSize size);
  void releaseSurfaces();
  UiSurface& mutableBackBuffer() { return backBuffer_; }
  void beginAttachment() { attachmentLife_ = std::make_shared<char>(); }
  // Starts gathering invalidations into `rects` (nullptr stops); returns
  // the gathering it replaces, so that nested ticks restore it.
  std::vector<UiRect>* gatherInvalidationsInto(std::vector<UiRect>* rects) {
    std::vector<UiRect>* previous = gathered_;
    gathered_ = rects;
    return previous;
  }
  void endAttachment() { attachmentLife_.reset(); }
  void dropInvalidations() { invalidations_.clear(); }

  HWND window_ = nullptr;
  fw::WindowDC windowDC_;

 private:
  UiElementList elements_;
  UiHandle focus_ = 0;
  UiHandle keyboardFocus_ = 0;
  bool animationsEnabled_ = true;
  bool animating_ = false;
  UiSurface backBuffer_;
  UiSurface skinSurface_;
  std::shared_ptr<const void> surfaceLife_;
  std::shared_ptr<const void> attachmentLife_;
  UiAnimationClock animationClock_;
  UiPendingPush pendingPush_;
  std::vector<UiRect>* gathered_ = nullptr;
  std::unordered_map<LPARAM, UiRect> invalidations_;
  std::uint32_t lastTicket_ = 0;
};

}  // namespace toolkit
