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
//                                    detach, resizing, caption, show
//   UiHostInput    (host_input.cpp)  turns mouse and keyboard messages into
//                                    element messages and callbacks; focus
//   UiHostFrame    (host_frame.cpp)  renders whole frames: skin, frame
//                                    lines, elements; the window cross-fade
// The two parts see the host's element side (UiHostBase) and ask for the
// rest through their Owner interface, which UiHost implements; neither
// knows how the host or the other part is built.  Compositing
// (compositing.cpp) and the redraw queue work on the surfaces the host
// hands them.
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

class UiHost : public UiHostBase, private UiHostInput::Owner, private UiHostFrame::Owner {
 public:
  UiHost();
  // Gives the window back first when the host is still attached.
  ~UiHost() override;

  // The live UiHost with that handle (nullptr for 0, unknown handles and
  // hosts of other kinds), and the host of a window.
  static UiHost* fromHostHandle(UiHandle handle);
  static UiHost* ofWindow(HWND window);

  // --- Operations ------------------------------------------------------------

  // Takes over the window.  Fails (false, nothing changed) for 0, a
  // handle that is no window, the window this host already hosts, while
  // the host is attached to another window, and for a window that another
  // host holds.
  bool attach(HWND window, const UiAttachOptions& options = {});
  // Gives the window back: restores its window procedure and styles,
  // destroys the element tree and the caption, releases the buffers and
  // removes "Vu_Wnd_Control".  Nothing when not attached.  Afterwards the
  // host is unattached and attach works again.
  void detach(HWND window);
  // Hands a copy of the rect with its mode (kInvalidateAppend,
  // kInvalidateNow, kInvalidateFirst, any other: flush only) to the redraw
  // queue.
  void invalidateRect(const UiRect& rect, int mode);
  // Renders a whole frame: skin, frame lines, then every element.
  // imageBytes: a new skin picture; colour: a new RGB colour (-1 = keep);
  // mode 0 (default): render and push; 1: render, then cross-fade from the
  // frame on the screen; any other (attach passes -1): render only.
  // Returns 1.
  int renderFrame(std::optional<std::string_view> imageBytes = std::nullopt,
                  std::optional<int> colour = std::nullopt, std::optional<int> mode = std::nullopt);
  // Pushes the rect (the whole window when not given) from the back buffer
  // to the screen.
  void redraw(std::optional<UiRect> rect = std::nullopt);
  // Processes pending messages, then shows the window with the open
  // animation (0 = none).  duration defaults to 200 ms.
  void show(int animation, std::optional<int> duration = std::nullopt);
  // Moves the focus (not to disabled, hidden, non-interactive elements,
  // caption buttons nor elements of other hosts).  Calls no callback.
  void setFocus(UiHandle element, bool byKeyboard);
  // Clicks the element of the first mnemonic that matches the character,
  // as Alt + the key does.  True when an element was clicked.
  bool clickMnemonic(WPARAM character, LPARAM lParam);
  // Takes effect at the next renderFrame.
  void setBorderColour(int colour);
  void setCloseAnimation(int animation);
  // The default cursor := cursor when isHandle is non-zero, otherwise
  // LoadCursorA(NULL, cursor).
  void setDefaultCursor(ULONG_PTR cursor, std::optional<int> isHandle = std::nullopt);

  // Property operations: a given value is stored; the current value is
  // returned.
  int dragByBackground(std::optional<int> value = std::nullopt);
  UiCorners cornerStyle(std::optional<UiCorners> value = std::nullopt);
  // Whether the borders resize the window (1) or not (0).
  int resizable(std::optional<int> value = std::nullopt);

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
  UiSize size() const override { return size_; }
  int captionStyle() const override { return captionStyle_; }          // UiCaptionStyle bits
  int backgroundAlpha() const { return frameStyle_.backgroundAlpha; }  // -1 = plain window
  bool isLayered() const { return frameStyle_.backgroundAlpha != -1; }
  int backgroundMode() const { return frameStyle_.backgroundMode; }
  bool blurBehind() const { return frameStyle_.blurBehind; }
  const std::array<int, 4>& margins() const { return frameStyle_.margins; }
  HWND skinSourceWindow() const { return skinSourceWindow_; }
  int closeAnimation() const { return closeAnimation_; }

  // The parts, for what they hold: hover, press, mnemonics and tooltip;
  // the skin picture and colour, the clip and the window cross-fade; the
  // rectangles waiting to be redrawn.
  const UiHostInput& input() const { return input_; }
  const UiHostFrame& frame() const { return frame_; }
  const UiRedrawQueue& redrawQueue() const { return redrawQueue_; }
  // The composite target of this host's current surfaces.
  UiCompositeTarget compositeTarget() override;
  // Animation clock ticks handled so far, each with at least one element
  // due (tests, benchmarks).
  std::size_t animationTicks() const { return animationTicks_; }

  // The caption: its buttons, its label (nullptr when no caption factory is
  // registered), where the label goes and the text it shows.
  const std::vector<UiCaptionButtonSlot>& captionButtons() const { return captionButtons_; }
  UiElement* captionLabel() const override { return captionLabel_.get(); }
  const UiRect& captionLabelRect() const { return captionLabelRect_; }
  const std::string& captionText() const { return captionText_; }

 private:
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

  // --- Routing ---------------------------------------------------------------------

  static LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The window procedure of the hosted window.
  LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_SIZE: re-creates the surfaces at the new window size and renders.
  void onSize(HWND window, WPARAM sizeType, LPARAM lParam);
  // WM_TIMER: a tick of the animation clock steps the elements due, an id
  // of a live element of this host goes to that element, the host's own id
  // drives the window cross-fade, any other id is left to the window's own
  // procedure.
  void onTimer(WPARAM timerId, LPARAM lParam);
  // One tick of the animation clock: WM_TIMER to every element due, then
  // one recomposite of what they invalidated, then one push.
  void tickAnimationClock(UINT_PTR timerId);
  void onMinMaxInfo(MINMAXINFO* info);

  // --- What the elements ask (UiHostBase) -------------------------------------------

  // Sets or removes the element's tooltip (an empty text removes it).
  void setTooltip(UiHandle element, const std::string& text) override;
  void forgetElement(UiHandle element) override;

  // --- What the parts ask (UiHostInput::Owner, UiHostFrame::Owner) ------------------

  bool bordersResize() const override { return resizable_; }
  bool dragsByBackground() const override { return dragByBackground_; }
  void moveFocus(UiHandle focus, UiHandle keyboardFocus) override { setFocusElements(focus, keyboardFocus); }
  const UiFrameStyle& frameStyle() const override { return frameStyle_; }
  const UiHostFrame* skinSource() const override;
  void paintBackground(GpGraphics* graphics, int width, int height) override;
  // Places the caption buttons and the caption label.
  void layoutCaption() override;

  // --- Caption ---------------------------------------------------------------------

  void createCaption();
  void createCaptionLabel(const std::string& text);
  void setCaptionLabelText(const std::string& text);
  std::unique_ptr<UiElement> createCaptionButton(int kind, const UiRect& rect);
  void releaseCaption();

  WNDPROC previousWindowProc_ = nullptr;  // the procedure attach replaced
  // Styles of the window before attach, put back by detach.
  LONG savedStyle_ = 0;
  LONG savedExStyle_ = 0;
  bool destroying_ = false;  // detach runs for WM_DESTROY

  UiSize size_;
  int captionStyle_ = 0;  // UiCaptionStyle bits
  UiFrameStyle frameStyle_;
  bool resizable_ = false;
  bool dragByBackground_ = true;
  int closeAnimation_ = 0;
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
