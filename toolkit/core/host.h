#pragma once
// UiHost: takes over one top-level window and turns it into the surface of
// the element toolkit.
//
// From attach on, every message of the window reaches UiHost::windowProc
// first (one static window procedure finds the host through the window
// property "Vu_Wnd_Control").  The host removes the system frame, makes the
// window layered when asked, keeps a 32-bit back buffer of the whole window
// and a skin surface (the finished background without elements), creates
// the caption, keeps the top-level element list, the focus, the hover and
// the pressed element, and hands the events of its elements to the program
// through its callback slots.  WM_DESTROY gives the window back (detach);
// the host object can then attach again.
//
// Where the code lives:
//   host.cpp            attach, detach, the window procedure, resizing, the
//                       host's own timer, caption layout, focus, show, the
//                       callback setters
//   host_input.cpp      mouse, keyboard, mnemonics, tooltips, hit testing
//   host_frame.cpp      renderFrame, the skin surface, the open and close
//                       animations, paintElementTree
//   compositing.cpp     back buffer, compositing, pushing to the screen
//   redraw_queue.cpp    the queue of dirty rectangles
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/compositing.h"
#include "toolkit/core/element.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/redraw_queue.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Caption style bits.  The buttons 4 to 256 are also the kinds of the
// caption buttons, created in the order 4, 8, 16, ..., 256 and placed from
// the right edge leftwards in that order.
enum UiCaptionStyle : int {
  kCaptionIcon = 1,        // window icon at the top left; the title starts at x 29
  kCaptionTitle = 2,       // caption label showing the window text
  kCaptionClose = 4,
  kCaptionMaximize = 8,    // also double-click maximise
  kCaptionMinimize = 16,
  kCaptionMenu = 32,
  kCaptionSkin = 64,
  kCaptionFeedback = 128,
  kCaptionSettings = 256,
  kCaptionDefault = 1024,  // icon, title, close, plus maximise / minimise
                           // when the window has those boxes
};

// The wParam of the WM_LBUTTONDOWN the host sends itself for a
// WM_LBUTTONDBLCLK: a WM_LBUTTONDOWN with it is a double click.
inline constexpr WPARAM kDoubleClickMarker = 10086;

// Host callbacks.  An empty slot is never called.
using UiElementCallback =
    std::function<void(HWND hostWindow, UiHandle element, WPARAM wParam, LPARAM lParam, int typeId)>;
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
  std::optional<int> backgroundColour;   // RGB value 0x00BBGGRR; default -1 (none)
  std::optional<int> captionStyle;       // default kCaptionDefault
  std::optional<int> backgroundAlpha;    // default -1 (not layered)
  std::optional<int> backgroundMode;     // default 0
  std::optional<int> cornerStyle;        // default 7
  std::optional<int> animationsEnabled;  // default 1
  std::optional<int> resizable;          // default: the window has WS_THICKFRAME
  std::optional<int> dragByBackground;   // default 1
  std::optional<int> blurBehind;         // default: layered and Windows 6 or later
  std::optional<std::array<int, 4>> margins;  // nine-grid {left, top, right, bottom}
  std::optional<HWND> skinSourceWindow;  // stored only when given
};

// One caption button of the host: its kind (a caption style bit) and its
// place.  `element` is the UiCaptionButton object when one has been made
// (host_caption.cpp); layoutCaption keeps `rect` and moves the element.
struct UiCaptionButtonSlot {
  int kind = 0;
  UiRect rect;
  std::unique_ptr<UiElement> element;
};

// One mnemonic record: an element and the character after its "&".
struct UiMnemonic {
  UiHandle element = 0;
  int character = 0;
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

  // 1. The window procedure of the hosted window.
  LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // 2. Hands a copy of the rect with its mode (kInvalidateAppend,
  // kInvalidateNow, kInvalidateFirst, any other: flush only) to the redraw
  // queue.
  void invalidateRect(const UiRect& rect, int mode);
  // 3. Sets the host's single tooltip to the element's rect with `text`;
  // an empty text removes it.  The one-argument form uses the element's
  // own tooltip text.  (host_input.cpp)
  void setTooltip(UiHandle element, const std::string& text) override;
  void setTooltip(UiHandle element);
  // 4. Alt + key: clicks the element of the first matching mnemonic.
  // (host_input.cpp)
  void onSysKeyDown(WPARAM key, LPARAM lParam);
  // 5. WM_KEYDOWN: the focus element first, then Tab, Enter and Space.
  // (host_input.cpp)
  void onKeyDown(UINT message, WPARAM key, LPARAM lParam);
  // 6. Gives the window back: restores its window procedure and styles,
  // destroys the element tree and the caption, releases the buffers and
  // removes "Vu_Wnd_Control".  Nothing when not attached.  Afterwards the
  // host is unattached and attach works again.
  void detach(HWND window);
  // 7. WM_SIZE: re-creates the surfaces at the new window size and renders.
  void onSize(HWND window, WPARAM sizeType, LPARAM lParam);
  // 8. Stores (character != 0), replaces or removes (0) the element's
  // mnemonic.  Answers 1 when stored.  (host_input.cpp)
  LRESULT registerMnemonic(UiHandle element, int character);
  // 9. WM_TIMER: an id of a live element of this host goes to that
  // element, the host's own id drives the window cross-fade, any other id
  // is left to the window's own procedure.
  void onTimer(WPARAM timerId, LPARAM lParam);
  // 10. WM_MOUSEMOVE, WM_LBUTTONDOWN / UP, WM_RBUTTONDOWN / UP.
  // (host_input.cpp)
  void onMouse(UINT message, WPARAM wParam, LPARAM lParam);
  // 11. Resize borders; true when the border took the message.
  // (host_input.cpp)
  bool onBorderMouse(UINT message, LPARAM lParam);
  // WM_CAPTURECHANGED: a press whose capture another window took ends
  // without a click.  (host_input.cpp)
  void onCaptureChanged(HWND newOwner);
  // 12. Takes over the window.  Fails (false, nothing changed) for 0, a
  // handle that is no window, the window this host already hosts, while
  // the host is attached to another window, and for a window that another
  // host holds.
  bool attach(HWND window, const UiAttachOptions& options = {});
  // 13., 14. Plain properties.
  int dragByBackground(std::optional<int> value = std::nullopt);
  int cornerStyle(std::optional<int> value = std::nullopt);
  // 15. Renders a whole frame: skin, frame lines, then every element.
  // imageBytes: a new skin picture; colour: a new RGB colour (-1 = keep);
  // mode 0 (default): render and push; 1: render, then cross-fade from the
  // frame on the screen; any other (attach passes -1): render only.
  // Returns 1.  (host_frame.cpp)
  int renderFrame(std::optional<std::string_view> imageBytes = std::nullopt,
                  std::optional<int> colour = std::nullopt, std::optional<int> mode = std::nullopt);
  // 16. Places the caption buttons and the caption label.
  void layoutCaption();
  // 17. Takes effect at the next renderFrame.
  void setBorderColour(int colour);
  // 18. Moves the focus (not to disabled, hidden, non-interactive elements
  // nor caption buttons).  Calls no callback.
  void setFocus(UiHandle element, bool byKeyboard);
  // 19. Pushes the rect (the whole window when not given) from the back
  // buffer to the screen.
  void redraw(std::optional<UiRect> rect = std::nullopt);
  // 20. Processes pending messages, then shows the window with the open
  // animation (0 = none).  duration defaults to 200 ms.
  void show(int animation, std::optional<int> duration = std::nullopt);
  // 21.
  void setCloseAnimation(int animation);
  // 22. hostCursor := cursor when isHandle is non-zero, otherwise
  // LoadCursorA(NULL, cursor).
  void setDefaultCursor(ULONG_PTR cursor, std::optional<int> isHandle = std::nullopt);
  // 23. The callback setters: each stores one routine and returns it.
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

  // --- State queries ---------------------------------------------------------

  bool attached() const { return previousWindowProc_ != nullptr; }
  HWND window() const { return window_; }

  // --- Caption elements --------------------------------------------------------
  // The caption label and the caption buttons come from the registered
  // caption factory (caption_factory.h); the host sees them only as
  // UiElement objects.

  // Creates the caption label on the window at (0, 11), width 0, height 18,
  // showing `text`; captionLabel_ holds it.
  void createCaptionLabel(const std::string& text);
  // Shows a new text in the caption label (WM_SETTEXT with kCaptionTitle).
  void setCaptionLabelText(const std::string& text);
  // Creates the caption button of one kind at `rect` on the window; the
  // object, or nullptr while there is no such element class.
  std::unique_ptr<UiElement> createCaptionButton(int kind, const UiRect& rect);

  // --- Fields ------------------------------------------------------------------
  // The toolkit's own parts (compositing, frame rendering, input, controls)
  // read and write these directly; the program uses the operations above.

  HWND window_ = nullptr;                // the hosted window; 0 = unattached
  WNDPROC previousWindowProc_ = nullptr; // the procedure attach replaced
  UiHandle hoverElement_ = 0;            // element under the mouse
  UiHandle pressedElement_ = 0;          // element holding the left press
  int pressing_ = 0;                     // 1 while that press lasts (mouse captured)
  HDC windowDC_ = nullptr;               // GetDC of the window, kept while attached
  // Back buffer: memory DC with a 32-bit DIB section of the window's size,
  // and a GDI+ graphics on it.
  HDC bufferDC_ = nullptr;
  HBITMAP bufferBitmap_ = nullptr;
  HGDIOBJ bufferOldBitmap_ = nullptr;
  GpGraphics* bufferGraphics_ = nullptr;
  // Skin surface: the finished window background without elements.
  HDC skinDC_ = nullptr;
  HBITMAP skinBitmap_ = nullptr;
  HGDIOBJ skinOldBitmap_ = nullptr;
  HWND skinSourceWindow_ = nullptr;      // hosted window whose skin is borrowed; 0 = own
  GpImage* backgroundImage_ = nullptr;   // skin image, with its memory and stream
  HGLOBAL backgroundImageMemory_ = nullptr;
  IStream* backgroundImageStream_ = nullptr;
  int backgroundColour_ = -1;            // RGB value; -1 = none
  int captionStyle_ = 0;                 // UiCaptionStyle bits
  HWND tooltipWindow_ = nullptr;
  int cornerStyle_ = 7;
  int backgroundAlpha_ = -1;             // -1 = plain window; 0..255 = layered
  int backgroundMode_ = 0;
  int borderColour_ = -1;                // -1 = default
  int resizable_ = 0;
  int dragByBackground_ = 1;
  int closeAnimation_ = 0;
  UiSize size_;                          // window rectangle's width and height
  GpRegion* clipRegion_ = nullptr;       // window shape for the elements, or 0
  UiHandle keyboardFocus_ = 0;           // focus element when it got the focus by keyboard
  int blurBehind_ = 0;
  HCURSOR hostCursor_ = nullptr;         // cursor where no element sets one
  std::array<int, 4> margins_{};         // nine-grid {left, top, right, bottom}
  // Old frame during the window cross-fade, and the new frame's alpha.
  HDC windowFadeDC_ = nullptr;
  HBITMAP windowFadeBitmap_ = nullptr;
  HGDIOBJ windowFadeOldBitmap_ = nullptr;
  int windowFadeAlpha_ = 0;
  int mouseTracking_ = 0;                // 1 while TrackMouseEvent(TME_LEAVE) is active
  std::vector<UiMnemonic> mnemonics_;
  std::vector<UiCaptionButtonSlot> captionButtons_;
  UiRedrawQueue redrawQueue_;
  TTTOOLINFOA tooltipInfo_{};            // the host's single tool
  std::string tooltipText_;              // text of that tool
  // Caption label: the element (host_caption.cpp), its place and its text.
  std::unique_ptr<UiElement> captionLabel_;
  UiRect captionLabelRect_;
  std::string captionText_;

  UiPaintBackgroundCallback onPaintBackground;
  UiWindowMessageCallback onWindowMessage;
  UiElementCallback onMouseDown, onMouseUp, onClick, onDoubleClick, onRightDown, onRightUp,
      onMouseEnter, onMouseLeave, onFocus, onBlur;
  UiResizeCallback onResized;

  // Surfaces of the window's size.  The back buffer (compositing.cpp) and
  // the skin surface (host_frame.cpp).
  void createBackBuffer();
  void releaseBackBuffer();
  void createSkinSurface();
  void releaseSkinSurface();

 private:
  static LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam);
  void onMinMaxInfo(MINMAXINFO* info);
  void releaseCaption();

  // Styles of the window before attach, put back by detach.
  LONG savedStyle_ = 0;
  LONG savedExStyle_ = 0;
  bool destroying_ = false;  // detach runs for WM_DESTROY
};

// --- Input helpers (host_input.cpp) ------------------------------------------

// 1 when left <= x < left + width and top <= y < top + height (tolerance 1e-7).
int rectContainsPoint(const UiRect& rect, float x, float y);
// The element under a point, searched backwards from `start` (the last
// drawn first) and into the children of a hit; 0 when none.
UiHandle hitTestElement(UiHandle start, int x, int y);
// Gives the window the keyboard focus.
void focusHostWindow(HWND window);

// --- Frame rendering and animations (host_frame.cpp) -------------------------

// Re-renders (UIM_RERENDER, when rerender) and draws a whole element tree
// at the elements' opacity; children clipped to their parent.
void paintElementTree(UiHandle first, GpGraphics* graphics, bool rerender);
// The open animation of UiHost::show (type != 0) and the close animation of
// WM_CLOSE (type 0: none).
void playOpenAnimation(HWND window, HDC bufferDC, int backgroundAlpha, int type, int blurBehind,
                       int cornerStyle, int duration);
void playCloseAnimation(HWND window, HDC bufferDC, int backgroundAlpha, int type, int blurBehind,
                        int cornerStyle);

// The host's GDI+ graphics on its back buffer; nullptr for an unknown host.
GpGraphics* hostGraphics(UiHandle host);

}  // namespace toolkit
