#pragma once
// UiHost: takes over one top-level window and turns it into the surface of
// the element toolkit.
//
// From attach on, every message of the window reaches UiHost::windowProc
// first (one static window procedure finds the host through the window
// property "Vu_Wnd_Control").  The host removes the system frame, makes the
// window layered when asked, keeps a back buffer of the whole window and a
// skin surface (UiHostBase), the caption elements and the top-level element
// list, and hands the events of its elements to the program through its
// callback slots.  WM_DESTROY gives the window back (detach); the host
// object can then attach again.
//
// The host is three parts:
//   UiHost         (host.cpp)        routes the window's messages; attach,
//                                    detach, resizing, caption, focus, show
//   UiHostInput    (host_input.cpp)  turns mouse and keyboard messages into
//                                    element messages and callbacks
//   UiHostFrame    (host_frame.cpp)  renders whole frames: skin, frame
//                                    lines, elements; the window cross-fade
// Compositing (compositing.cpp) and the redraw queue work on the surfaces
// the host hands them.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/element.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/host_frame.h"
#include "toolkit/core/host_input.h"
#include "toolkit/core/redraw_queue.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Caption style bits.  The buttons 4 to 256 are also the kinds of the
// caption buttons, created in the order 4, 8, 16, ..., 256 and placed from
// the right edge leftwards in that order.
enum UiCaptionStyle : int {
  kCaptionIcon = 1,   // window icon at the top left; the title starts at x 29
  kCaptionTitle = 2,  // caption label showing the window text
  kCaptionClose = 4,
  kCaptionMaximize = 8,  // also double-click maximise
  kCaptionMinimize = 16,
  kCaptionMenu = 32,
  kCaptionSkin = 64,
  kCaptionFeedback = 128,
  kCaptionSettings = 256,
  kCaptionDefault = 1024,  // icon, title, close, plus maximise / minimise
                           // when the window has those boxes
};

// How the skin picture fills the window (the background mode callers
// pass); any other value draws the skin colour alone.
enum class UiBackgroundMode { TopLeft = 0, Stretched = 1, Centred = 2 };

// Host callbacks.  An empty slot is never called.
using UiResizeCallback = std::function<void(HWND hostWindow, int width, int height)>;
using UiPaintBackgroundCallback =
    std::function<void(HWND hostWindow, GpGraphics* graphics, int width, int height)>;
// Raw hook, called first for every message: any answer other than -1 is
// returned at once and the host does nothing else with the message.
using UiWindowMessageCallback =
    std::function<LRESULT(HWND hostWindow, UINT message, WPARAM wParam, LPARAM lParam)>;

// The optional arguments of UiHost::attach; an empty member is "not given".
struct UiAttachOptions {
  std::optional<std::string_view> backgroundImage;  // image file bytes (skin)
  std::optional<int> backgroundColour;              // RGB value 0x00BBGGRR; default -1 (none)
  std::optional<int> captionStyle;                  // default kCaptionDefault
  std::optional<int> backgroundAlpha;               // default -1 (not layered)
  std::optional<int> backgroundMode;                // default 0
  std::optional<UiCorners> cornerStyle;             // default rounded
  std::optional<int> animationsEnabled;             // default 1
  std::optional<int> resizable;                     // default: the window has WS_THICKFRAME
  std::optional<int> dragByBackground;              // default 1
  std::optional<int> blurBehind;                    // default: layered and Windows 6 or later
  std::optional<std::array<int, 4>> margins;        // nine-grid {left, top, right, bottom}
  std::optional<HWND> skinSourceWindow;             // stored only when given
};

// One caption button of the host: its kind (a caption style bit) and its
// place.  `element` is the caption button object when the registered
// caption factory made one; layoutCaption keeps `rect` and moves the element.
struct UiCaptionButtonSlot {
  int kind = 0;
  UiRect rect;
  std::unique_ptr<UiElement> element;
};

class UiHost : public UiHostBase {
 public:
  UiHost();
  // Gives the window back first when the host is still attached.
  ~UiHost() override;

  // The live UiHost with that handle (nullptr for 0, unknown handles and
  // hosts of other kinds), and the host of a window.
  static UiHost* fromHostHandle(UiHandle handle);
  static UiHost* ofWindow(HWND window);

  // --- Operations ------------------------------------------------------------

  // The window procedure of the hosted window.
  LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Hands a copy of the rect with its mode (kInvalidateAppend,
  // kInvalidateNow, kInvalidateFirst, any other: flush only) to the redraw
  // queue.
  void invalidateRect(const UiRect& rect, int mode);
  // Sets the host's single tooltip to the element's rect with `text`; an
  // empty text removes it.  The one-argument form uses the element's own
  // tooltip text.
  void setTooltip(UiHandle element, const std::string& text) override;
  void forgetElement(UiHandle element) override;
  void setTooltip(UiHandle element);
  // Alt + key: clicks the element of the first matching mnemonic.
  void onSysKeyDown(WPARAM key, LPARAM lParam);
  // WM_KEYDOWN: the focus element first, then Tab, Enter and Space.
  void onKeyDown(UINT message, WPARAM key, LPARAM lParam);
  // Gives the window back: restores its window procedure and styles,
  // destroys the element tree and the caption, releases the buffers and
  // removes "Vu_Wnd_Control".  Nothing when not attached.  Afterwards the
  // host is unattached and attach works again.
  void detach(HWND window);
  // WM_SIZE: re-creates the surfaces at the new window size and renders.
  void onSize(HWND window, WPARAM sizeType, LPARAM lParam);
  // Stores (character != 0), replaces or removes (0) the element's
  // mnemonic.  Answers 1, or 0 when a character comes for a handle that is
  // no live element of this host (nothing is stored).
  LRESULT registerMnemonic(UiHandle element, int character);
  // WM_TIMER: a tick of the animation clock steps the elements due, an id
  // of a live element of this host goes to that element, the host's own id
  // drives the window cross-fade, any other id is left to the window's own
  // procedure.
  void onTimer(WPARAM timerId, LPARAM lParam);
  // WM_MOUSEMOVE, WM_LBUTTONDOWN / UP, WM_RBUTTONDOWN / UP.
  void onMouse(UINT message, WPARAM wParam, LPARAM lParam);
  // Takes over the window.  Fails (false, nothing changed) for 0, a
  // handle that is no window, the window this host already hosts, while
  // the host is attached to another window, and for a window that another
  // host holds.
  bool attach(HWND window, const UiAttachOptions& options = {});
  // Plain properties.
  int dragByBackground(std::optional<int> value = std::nullopt);
  UiCorners cornerStyle(std::optional<UiCorners> value = std::nullopt);
  // Whether the borders resize the window (1) or not (0).
  int resizable(std::optional<int> value = std::nullopt);
  // Renders a whole frame: skin, frame lines, then every element.
  // imageBytes: a new skin picture; colour: a new RGB colour (-1 = keep);
  // mode 0 (default): render and push; 1: render, then cross-fade from the
  // frame on the screen; any other (attach passes -1): render only.
  // Returns 1.
  int renderFrame(std::optional<std::string_view> imageBytes = std::nullopt,
                  std::optional<int> colour = std::nullopt, std::optional<int> mode = std::nullopt);
  // Places the caption buttons and the caption label.
  void layoutCaption();
  // Takes effect at the next renderFrame.
  void setBorderColour(int colour);
  // Moves the focus (not to disabled, hidden, non-interactive elements,
  // caption buttons nor elements of other hosts).  Calls no callback.
  void setFocus(UiHandle element, bool byKeyboard);
  // Pushes the rect (the whole window when not given) from the back buffer
  // to the screen.
  void redraw(std::optional<UiRect> rect = std::nullopt);
  // Processes pending messages, then shows the window with the open
  // animation (0 = none).  duration defaults to 200 ms.
  void show(int animation, std::optional<int> duration = std::nullopt);
  void setCloseAnimation(int animation);
  // The default cursor := cursor when isHandle is non-zero, otherwise
  // LoadCursorA(NULL, cursor).
  void setDefaultCursor(ULONG_PTR cursor, std::optional<int> isHandle = std::nullopt);
  // The callback setters: each stores one routine and returns it.
  UiPaintBackgroundCallback setOnPaintBackground(UiPaintBackgroundCallback routine);
  UiWindowMessageCallback setOnWindowMessage(UiWindowMessageCallback routine);
  UiResizeCallback setOnResized(UiResizeCallback routine);
  UiElementCallback setOnMouseDown(UiElementCallback routine);
  UiElementCallback setOnMouseUp(UiElementCallback routine);
  UiElementCallback setOnClick(UiElementCallback routine);
  UiElementCallback setOnDoubleClick(UiElementCallback routine);
  UiElementCallback setOnRightDown(UiElementCallback routine);
  UiElementCallback setOnRightUp(UiElementCallback routine);
  UiElementCallback setOnMouseLeave(UiElementCallback routine);
  UiElementCallback setOnMouseEnter(UiElementCallback routine);
  UiElementCallback setOnFocus(UiElementCallback routine);
  UiElementCallback setOnBlur(UiElementCallback routine);

  // --- State ---------------------------------------------------------------------

  bool attached() const { return previousWindowProc_ != nullptr; }
  // The window rectangle's size when attached or last resized.
  UiSize size() const { return size_; }
  bool isLayered() const { return backgroundAlpha_ != -1; }
  int backgroundAlpha() const { return backgroundAlpha_; }            // -1 = plain window
  int backgroundColour() const { return frame_.backgroundColour(); }  // RGB; -1 = none
  int backgroundMode() const { return backgroundMode_; }
  int captionStyle() const { return captionStyle_; }
  bool blurBehind() const { return blurBehind_; }
  int closeAnimation() const { return closeAnimation_; }
  const std::array<int, 4>& margins() const { return margins_; }
  HWND skinSourceWindow() const { return skinSourceWindow_; }
  HCURSOR defaultCursor() const { return hostCursor_; }

  const UiHostInput& input() const { return input_; }
  const UiHostFrame& frame() const { return frame_; }
  const UiRedrawQueue& redrawQueue() const { return redrawQueue_; }
  // The composite target of this host's current surfaces.
  UiCompositeTarget compositeTarget();
  // Animation clock ticks handled so far, each with at least one element
  // due (tests, benchmarks).
  std::size_t animationTicks() const { return animationTicks_; }

  const std::vector<UiCaptionButtonSlot>& captionButtons() const { return captionButtons_; }
  UiElement* captionLabel() const { return captionLabel_.get(); }
  const UiRect& captionLabelRect() const { return captionLabelRect_; }
  const std::string& captionText() const { return captionText_; }

 private:
  friend class UiHostInput;
  friend class UiHostFrame;

  // Defers this host's layered pushes for its lifetime; the last one to end
  // pushes what was deferred, once.
  class PushHold {
   public:
    explicit PushHold(UiHost& host) : host_(host) { host_.pendingPush().hold(); }
    ~PushHold();
    PushHold(const PushHold&) = delete;
    PushHold& operator=(const PushHold&) = delete;

   private:
    UiHost& host_;
  };

  static LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // One tick of the animation clock: WM_TIMER to every element due, then
  // one recomposite of what they invalidated, then one push.
  void tickAnimationClock(UINT_PTR timerId);
  LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam);
  void onMinMaxInfo(MINMAXINFO* info);
  void createCaption();
  void createCaptionLabel(const std::string& text);
  void setCaptionLabelText(const std::string& text);
  std::unique_ptr<UiElement> createCaptionButton(int kind, const UiRect& rect);
  void releaseCaption();
  void createTooltipWindow();
  // Focus change without messages to the elements (the input part sends
  // them in its own order).
  void moveFocus(UiHandle focus, UiHandle keyboardFocus) { setFocusElements(focus, keyboardFocus); }

  WNDPROC previousWindowProc_ = nullptr;  // the procedure attach replaced
  // Styles of the window before attach, put back by detach.
  LONG savedStyle_ = 0;
  LONG savedExStyle_ = 0;
  bool destroying_ = false;  // detach runs for WM_DESTROY

  UiSize size_;
  int captionStyle_ = 0;  // UiCaptionStyle bits
  UiCorners cornerStyle_ = UiCorners::Rounded;
  int backgroundAlpha_ = -1;
  int backgroundMode_ = 0;
  int borderColour_ = -1;  // -1 = default
  bool resizable_ = false;
  bool dragByBackground_ = true;
  bool blurBehind_ = false;
  int closeAnimation_ = 0;
  std::array<int, 4> margins_{};     // nine-grid {left, top, right, bottom}
  HWND skinSourceWindow_ = nullptr;  // hosted window whose skin is borrowed
  HCURSOR hostCursor_ = nullptr;     // cursor where no element sets one

  std::vector<UiCaptionButtonSlot> captionButtons_;
  std::unique_ptr<UiElement> captionLabel_;
  UiRect captionLabelRect_;
  std::string captionText_;

  UiHostInput input_;
  UiHostFrame frame_;
  UiRedrawQueue redrawQueue_;
  std::size_t animationTicks_ = 0;

  UiPaintBackgroundCallback onPaintBackground_;
  UiWindowMessageCallback onWindowMessage_;
  UiResizeCallback onResized_;
};

}  // namespace toolkit
