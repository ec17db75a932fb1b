#pragma once
// UiElement: the abstract base of every windowless element of the toolkit.
//
// An element lives inside a window that a host has taken over, owns a
// 32-bit ARGB bitmap it paints itself into, and sits in an element tree: the
// host keeps the top-level list, each element keeps its children.  Elements
// talk to their host through the element messages (element_messages.h) and
// to themselves through sendEvent.
//
// Identity: an element's UiHandle is its own address.  It is set by create
// and is the id of the element's fade timer on the host window.  Handles
// that arrive later (posted messages, timer ids, callback arguments) are
// looked up with fromHandle, which knows only created, not yet destroyed
// elements.
//
// A property has one name: called without a value it reads the property,
// called with one it sets it and returns the value it then holds.  An
// omitted optional argument means "not given".
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/element_messages.h"
#include "toolkit/core/element_picture.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiHostBase;

// A routine bound to one message of one element.  It runs after the
// element class's handler, whatever that answered; the element's parent
// handle is 0 for a top-level element created on a window.
using UiBoundHandler =
    std::function<void(UiHandle parent, UiHandle element, UINT message, WPARAM wParam, LPARAM lParam)>;

// Bound handlers of one element: {message, routine} pairs in binding order.
using UiEventTable = std::vector<std::pair<UINT, UiBoundHandler>>;

class UiElement {
 public:
  UiElement();
  // Destroys the children (with WM_DESTROY), leaves no trace in the host
  // (as destroy), unlinks the element from its list and releases what it
  // owns.  The element's own class is already gone here, so it gets no
  // WM_DESTROY: classes release their own members in their destructors.
  virtual ~UiElement();
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;

  // --- The shared operations ---------------------------------------------

  // Creates the element under `parent`: a hosted window (its top-level
  // list) or a created element (its children).  interactive defaults to 1;
  // a given cursor is a system cursor id for LoadCursorA(NULL, ...).  Sends
  // WM_CREATE (bitmap, graphics) and, when visible, WM_PAINT.  Returns the
  // handle, or 0 when parent is neither a hosted window nor an element of
  // the host registered on its window.  Creating twice returns the handle
  // and changes nothing.
  UiHandle create(UiHandle parent, const UiRect& rect, int typeId, int visible,
                  std::optional<int> interactive = std::nullopt,
                  std::optional<ULONG_PTR> cursor = std::nullopt, int fadeInterval = 0);
  // Identity: the element's handle (its own address) once created, 0
  // before and once its fields are cleared.
  UiHandle handle() const { return handle_; }
  HWND hostWindow() const { return hostWindow_; }
  UiHandle parent() const { return parent_; }
  // Re-links the element under newParent (0 or the host window: the
  // host's top-level list), then invalidates.  Nothing for a newParent
  // that is no live element, the element itself or one of its descendants.
  void setParent(UiHandle newParent);
  // Destroys the children (deepest first, clearing their fields), kills
  // the timer, sends WM_DESTROY, releases bitmap, previous frame, graphics,
  // event table, rect and texts.  Does not unlink the element nor clear its
  // own fields (destroyList does both for a top-level chain).
  void destroy();
  // Position and size in host client coordinates; setting moves there
  // (redraw).
  const UiRect& rect() const { return rect_; }
  UiRect rect(const UiRect& newRect);
  // Drawn and hit-tested only when visible.  Setting a new value sends
  // UIM_SHOWN / UIM_HIDDEN to itself and invalidates.
  bool visible() const { return visible_; }
  bool visible(bool value);
  // Dimmed, not hit-tested, not focusable.  Setting a new value sends
  // UIM_KILLFOCUS (when focused), UIM_MOUSELEAVE, UIM_DISABLECHANGED (-1 =
  // default dimming of the opacity) and invalidates.
  bool disabled() const { return disabled_; }
  bool disabled(bool value);
  // Takes the focus and the mouse press.
  bool interactive() const { return interactive_; }
  bool interactive(bool value);
  // UIM_QUERYFOCUS to itself, else whether it is its host's focus element.
  bool isFocused();
  // Posts UIM_REPAINT (0, handle) to the host window.
  void repaint();
  // Posts UIM_INVALIDATE (append) with a ticket under which the host keeps
  // a copy of the current rect.
  void invalidate();
  // Moves and/or resizes; children keep their offset.  A size change
  // re-creates the bitmap and sends UIM_RESIZED and WM_PAINT to itself.
  // Always sends UIM_MOVED (handle, redraw && visible) to the host window.
  // redraw defaults to 1.
  void move(std::optional<int> left, std::optional<int> top = std::nullopt,
            std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
            std::optional<int> redraw = std::nullopt);
  // Setting keeps a copy and, with apply, hands it to applyTooltip.
  std::string tooltipText() const { return tooltipText_; }
  std::string tooltipText(std::string text, bool apply = false);
  // Hands (element, text) to the host's setTooltip.
  void applyTooltip(const std::string& text);
  // Binds a routine to a message: replaces the routine of a message
  // already bound, otherwise appends.
  void bindEvent(UINT message, UiBoundHandler routine);
  // The opacity the element fades to.  Setting jumps the opacity and the
  // current alpha to value, sends UIM_OPACITYCHANGED (0, value) to itself
  // and invalidates unless redraw is false.
  int opacity() const { return targetAlpha_; }
  int opacity(int value, bool redraw = true);
  // The alpha of the new picture during a fade.  Setting it to the
  // opacity or above (to anything while the host has animations off) ends
  // the fade: the timer stops and the previous frame goes.
  int fadeAlpha() const { return currentAlpha_; }
  int fadeAlpha(int value);
  // The fade timer's period in ms; 0 = the element never fades.
  int animInterval() const { return fadeInterval_; }
  int animInterval(int value);
  // The class handler's answer; then the first bound routine of the
  // message runs (its result is ignored).
  LRESULT sendEvent(UINT message, WPARAM wParam, LPARAM lParam);
  // The cursor over the element (nullptr: the host's default).  Setting
  // with isHandle stores value as an HCURSOR, otherwise it is
  // LoadCursorA(NULL, value).
  HCURSOR cursor() const { return cursor_; }
  HCURSOR cursor(ULONG_PTR value, bool isHandle = false);
  // Free text for the element's owner.
  std::string tagText() const { return tagText_; }
  std::string tagText(std::string text);
  // A rect component truncated; setting moves with only that component.
  int left() const;
  int left(int value);
  int top() const;
  int top(int value);
  int width() const;
  int width(int value);
  int height() const;
  int height(int value);
  // Unlinks, then appends at the end of its list (drawn last) or, with
  // where 2, inserts at the front; invalidates unless redraw is 0.
  void setZOrder(std::optional<int> where = std::nullopt, std::optional<int> redraw = std::nullopt);
  // Removes the element from its list; its sibling links end as 0.
  void unlink();

  // The class's message handler: -1 when it does not consume the message.
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // --- Handles -----------------------------------------------------------

  // The created, not yet destroyed element with that handle; nullptr for 0
  // and for any other value.
  static UiElement* fromHandle(UiHandle handle);
  static bool isLive(UiHandle handle) { return fromHandle(handle) != nullptr; }
  // sendEvent on a handle; 0 for a handle that designates no live element.
  static LRESULT sendEventTo(UiHandle handle, UINT message, WPARAM wParam, LPARAM lParam);
  // The sibling links of any element object that still exists, live or
  // destroyed: a destroyed element its owner did not clear stays linked in
  // its list, and the walks over a list step over it with these.  0 for a
  // handle of no element object.
  static UiHandle nextLinked(UiHandle handle);
  static UiHandle prevLinked(UiHandle handle);
  // Destroys a whole top-level chain starting at `first` (next read before
  // each destroy) and clears every element's fields.  The host's detach
  // uses it on its top-level list, then clears its list ends.
  static void destroyList(UiHandle first);

  // The element's host (a UiHostBase handle); 0 before create.
  UiHandle hostHandle() const { return host_; }

  // --- State -----------------------------------------------------------------

  int typeId() const { return typeId_; }  // UiElementType
  // Tree links; 0 at the ends.  The top-level list's ends are the host's.
  UiHandle firstChild() const { return firstChild_; }
  UiHandle lastChild() const { return lastChild_; }
  UiHandle prevSibling() const { return prevSibling_; }
  UiHandle nextSibling() const { return nextSibling_; }
  // The element's own picture: width x height of its rect, 32 bpp ARGB, and
  // a GDI+ graphics on it (anti-aliased, grid-fitted anti-aliased text), for
  // reading the picture and measuring text.
  GpBitmap* bitmap() const { return bitmap_.get(); }
  GpGraphics* graphics() const { return graphics_.get(); }
  // The graphics for drawing on the picture outside a paint context: the
  // composited picture is converted again before the next composite.
  GpGraphics* graphicsForDrawing() {
    picture_.invalidate();
    return graphics_.get();
  }

  // --- Composited picture ------------------------------------------------------
  // The bitmap as the host blends it: premultiplied, in a DIB, converted
  // once after each change (see UiElementPicture).  Changes are noted when
  // the graphics is handed out for drawing, when a paint context begins or
  // ends, when the bitmap is made anew, and after WM_CREATE, WM_PAINT and
  // UIM_RERENDER (their handlers may draw through the pointers WM_CREATE
  // handed them); a class that draws any other way says so with
  // pictureChanged().

  // The picture, converted first when the bitmap changed; nullptr when the
  // element has no bitmap.
  const UiSurface* picture() { return picture_.update(bitmap_.get()); }
  void pictureChanged() { picture_.invalidate(); }
  // During a fade: the picture before the repaint that started it (the
  // previous frame in the form the host blends), and how much of it, from
  // its top-left corner, the repaint replaced.  nullptr when no fade runs.
  const UiSurface* previousPicture() const { return previousPicture_ ? &previousPicture_ : nullptr; }
  UiSize previousPictureExtent() const { return previousExtent_; }
  // The rect before the last move (host client coordinates).
  const UiRect& previousRect() const { return previousRect_; }
  const UiEventTable& eventTable() const { return eventTable_; }

  // --- Interaction and look ----------------------------------------------------
  // Facts kept from the element messages as they are delivered (before the
  // class handler runs): the mouse is over the element (UIM_MOUSEENTER to
  // UIM_MOUSELEAVE), it holds the left press (WM_LBUTTONDOWN to
  // WM_LBUTTONUP, for an element that takes presses), it has the focus
  // (UIM_SETFOCUS to UIM_KILLFOCUS).

  bool isHot() const { return hot_; }
  bool isPressed() const { return pressed_; }
  bool hasFocus() const { return focused_; }
  // It has the focus by keyboard: the host shows the focus cue on it.
  bool hasKeyboardFocus() const;
  // The look the element shows (see showInteraction): it follows the last
  // change alone, so leaving a focused button shows it normal.
  UiVisualState visualState() const { return visualState_; }

  // --- Fade ----------------------------------------------------------------------
  // A repaint of a fading element starts a cross-fade from the old picture
  // to the new one: the new picture's alpha starts at a value chosen by the
  // change and grows by kFadeStep on each tick of the element timer, every
  // fade interval, until it reaches the element's opacity.

  static constexpr int kFadeStep = 51;
  static constexpr int kFadeInterval = 60;  // ms, for the elements that fade

  // The picture the fade starts from; nullptr when no fade runs.
  GpImage* previousFrame() const { return previousFrame_.get(); }
  // A paint begins: the previous frame of an earlier fade goes; with
  // `startsFade` the fade timer stops and, when the current alpha differs
  // from the opacity, a copy of the picture's `area` becomes the previous
  // frame.
  void beginRepaint(const UiRect& area, bool startsFade);

  // --- Element timer ---------------------------------------------------------------
  // One timer per element; its ticks arrive as WM_TIMER (element handle, 0).
  // A fade ticks on the host's animation clock, shared with the other
  // fading elements of the host (endElementPaint joins it); a class may run
  // the element's own timer for its own purpose between fades (the scroll
  // bar's auto-repeat, the caret, animation frames): a window timer with
  // the element's handle as id.  Starting either ends the other, and
  // stopTimer ends both.

  bool startTimer(UINT milliseconds);
  void stopTimer();
  // The period the element's own timer runs with; nothing while it is
  // stopped (ticks of the animation clock are not the element's timer).
  std::optional<UINT> timerPeriod() const { return timerPeriod_; }
  // Ticks from the host's animation clock at the fade interval from now
  // on.  False for an element that does not fade or has no host.
  bool joinAnimationClock();
  bool isOnAnimationClock() const;

 protected:
  // The element's host, nullptr when it has none or it no longer exists.
  UiHostBase* hostObject() const;

  // --- Looks -------------------------------------------------------------------
  // The changes of interaction state a class shows, each with the alpha
  // its picture fades in from (255: at once).  A change without a start
  // alpha shows nothing.  (The members carry their own initializers, so
  // that a class names only the changes it shows.)
  struct FadeStarts {
    std::optional<int> enter = std::nullopt;
    std::optional<int> leave = std::nullopt;
    std::optional<int> press = std::nullopt;
    std::optional<int> release = std::nullopt;
    std::optional<int> focus = std::nullopt;
    std::optional<int> blur = std::nullopt;
  };
  // From the class's constructor.  With repaintsSameLook false, a change
  // that leaves the look as it is shows nothing.
  void setFadeStarts(const FadeStarts& starts, bool repaintsSameLook = true);
  // The start alpha the class gives the change a message makes; nothing
  // for a change it does not show and for any other message.
  std::optional<int> fadeStartFor(UINT message) const;
  // Shows a change of interaction state, the one way every element with
  // looks does: for a message that makes a change the class shows (a press
  // and its release only on an element that takes presses), the element's
  // look becomes the one the change calls for (enter hot, leave normal,
  // press pressed, release hot, focus focused, blur normal) and the class
  // renders it, fading in from the change's start alpha.  The class
  // handler calls it where the change belongs in its handling; any other
  // message shows nothing.
  void showInteraction(UINT message);
  // Renders the element as it is now (its look and interaction facts),
  // the new picture fading in from startAlpha.  Only classes that show
  // changes render through it.
  virtual void renderLook(int startAlpha);
  // Classes that paint looks of their own record the look they painted.
  void setVisualState(UiVisualState state) { visualState_ = state; }
  // One tick of the fade: the alpha grows by kFadeStep, and the host
  // recomposites the element (without a repaint).
  void stepFade();

  // The element linked under that handle in a tree (no liveness check:
  // tree links always designate existing elements).
  static UiElement* linked(UiHandle handle) { return reinterpret_cast<UiElement*>(handle); }
  // A class derived from another element class takes its own type id once
  // its base has created the element (on WM_CREATE).
  void setTypeId(int typeId) { typeId_ = typeId; }
  // Whether a left press on the element makes it pressed; by default the
  // interactive elements.
  virtual bool takesPress() const { return interactive_; }

 private:
  // The element's own address as a handle, created or not.
  UiHandle self() const { return reinterpret_cast<UiHandle>(this); }
  // True when this element is `root` or lies in its subtree.
  bool isInSubtreeOf(UiHandle root) const;
  void noteInteraction(UINT message);
  void leaveAnimationClock();
  void dropPreviousFrame();
  void makeBitmap();
  void discardBitmap();
  void releaseBitmap();
  void clearFields();
  void shiftDescendants(float dx, float dy);
  void appendTo(UiHandle& first, UiHandle& last);
  void prependTo(UiHandle& first, UiHandle& last);
  bool listEnds(UiHandle*& first, UiHandle*& last);

  HWND hostWindow_ = nullptr;  // window of the element's host
  UiHandle handle_ = 0;        // the element itself; 0 until created
  UiHandle parent_ = 0;        // parent element; 0 or the host window at top level
  bool visible_ = false;
  bool disabled_ = false;
  bool interactive_ = false;
  HCURSOR cursor_ = nullptr;  // 0 = the host's default cursor
  UiEventTable eventTable_;   // bound handlers
  UiRect rect_;               // position and size (host client coordinates)
  std::string tooltipText_;
  std::string tagText_;  // free text for the element's owner
  int typeId_ = 0;       // UiElementType
  UiHandle firstChild_ = 0;
  UiHandle lastChild_ = 0;
  UiHandle prevSibling_ = 0;
  UiHandle nextSibling_ = 0;
  int currentAlpha_ = 0;              // alpha of the current bitmap during a fade
  fw::GdipBitmap bitmap_;             // width x height of rect_, 32bpp ARGB
  fw::GdipGraphics graphics_;         // on bitmap_ (declared after it: goes first)
  UiHandle host_ = 0;                 // the element's host (UiHostBase handle)
  int targetAlpha_ = 0;               // opacity
  fw::GdipBitmap previousFrame_;      // picture before a fading repaint
  UiElementPicture picture_;          // bitmap_ as the host blends it
  UiSurface previousPicture_;         // previousFrame_ as the host blends it
  UiSize previousExtent_;             // the part of it the fading repaint replaced
  int fadeInterval_ = 0;              // fade timer period in ms; 0 = never fades
  std::optional<UINT> timerPeriod_;   // the element's own timer, while it runs
  UiRect previousRect_;               // rect before the last move
  FadeStarts fadeStarts_;             // the changes the class shows
  bool repaintsSameLook_ = true;
  bool hot_ = false;
  bool pressed_ = false;
  bool focused_ = false;
  UiVisualState visualState_ = kStateNormal;
};

}  // namespace toolkit
