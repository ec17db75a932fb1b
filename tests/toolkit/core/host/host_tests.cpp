// The host window: attach and detach, the window procedure's own handling
// (caption layout, minimum size, WM_SETTEXT, the raw hook, resizing, double
// clicks, timers), compositing into the back buffer and the redraw queue.
// Every test works on a real window; pixels are read from the back buffer.
#include <gtest/gtest.h>
#include <windows.h>
#include <imm.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gdiplus_owners.h"
#include "support/gdiplus_environment.h"
#include "support/test_support.h"
#include "toolkit/core/element.h"
#include "toolkit/core/host.h"
#include "toolkit/core/support.h"

using namespace toolkit;

namespace {

// Tests UiHost against real Win32 windows, reading pixels straight from its back buffer. Each
// window uses ownProc as its own procedure, which logs the messages the host passes on into
// passedOn. SolidElement fills its bitmap with one colour, records every message it receives and
// logs UIM_COMPOSITE into compositeLog, so tests can see which elements a rectangle reached and in
// what order. HostTest destroys every window it made and clears both global logs after each test,
// and CompositingTest and RedrawQueueTest build a host and its elements on top of it. The
// environment is created at namespace scope, so its registration runs during static
// initialisation, before any test.
const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

// What reached the windows' own procedure (the one the host passes on to).
struct Passed {
  HWND window;
  UINT message;
  WPARAM wParam;
};
// Shared by every test; HostTest::TearDown clears it, and tests that count entries also clear it
// after setup so attach-time traffic is not counted.
std::vector<Passed> passedOn;

// Logs only timer, text, left-press and IME-composition messages, because those are the ones the
// tests check for being passed on; every message then gets the default handling.
LRESULT CALLBACK ownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER || message == WM_SETTEXT || message == WM_LBUTTONDOWN ||
      message == WM_IME_COMPOSITION) {
    passedOn.push_back({window, message, wParam});
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// CS_DBLCLKS lets real double clicks arrive as WM_LBUTTONDBLCLK; the window is created at (10, 10)
// with no parent, owner or menu.
HWND makeWindow(DWORD style, int width, int height, const char* title = "标题") {
  testsupport::registerWindowClass("HostTestWindow", &ownProc, CS_DBLCLKS);
  return CreateWindowExA(0, "HostTestWindow", title, style, 10, 10, width, height, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// The elements' composite log: names in the order UIM_COMPOSITE reached them.
std::vector<std::string> compositeLog;

// An element filled with one colour; it logs UIM_COMPOSITE, answers it with
// `compositeAnswer` and runs `onComposite` (once) when set.
class SolidElement : public UiElement {
 public:
  SolidElement(std::string name, Argb colour) : name(std::move(name)), colour(colour) {}
  // Every message is recorded before it is handled, so receivedOf can filter on any of them later;
  // unlisted messages answer -1.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    received.push_back({message, wParam, lParam});
    switch (message) {
      case WM_PAINT:
      case UIM_RERENDER:
        // The element may have no graphics yet, for example before create has finished, so
        // painting is skipped then instead of clearing a null graphics.
        if (graphics()) GdipGraphicsClear(graphicsForDrawing(), colour);
        return 0;
      case UIM_COMPOSITE: {
        compositeLog.push_back(name);
        if (onComposite) {
          // The action is moved out and the member cleared before it runs, so a composite of this
          // element that the action itself triggers does not run it a second time.
          auto action = std::move(onComposite);
          onComposite = nullptr;
          action();
        }
        // A non-zero answer (set to 1 in HiddenDisabledSelfDrawnAndChildElements) makes the host
        // skip drawing this element's bitmap while its children are still composited.
        return compositeAnswer;
      }
      case WM_TIMER:
        timerIds.push_back(wParam);
        return 0;
      case WM_IME_COMPOSITION:
        return imeAnswer;
      // -1 is the same answer the raw window hook uses for a message it leaves alone.
      default:
        return -1;
    }
  }
  // The colour is stored as well as drawn, so a later WM_PAINT or UIM_RERENDER repaints in the new
  // colour instead of bringing the old one back.
  void fill(Argb c) {
    colour = c;
    GdipGraphicsClear(graphicsForDrawing(), c);
  }
  std::string name;
  Argb colour;
  // What UIM_COMPOSITE returns; 0 lets the host draw the bitmap itself.
  LRESULT compositeAnswer = 0;
  // -1 leaves a composition to the host, which then passes it on to ownProc; 0 tells the host the
  // element took it.
  LRESULT imeAnswer = -1;
  std::function<void()> onComposite;
  std::vector<WPARAM> timerIds;
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> received;
  // Returns the received entries for one message id in arrival order; the order and the
  // wParam/lParam values are what the tests compare against.
  std::vector<Message> receivedOf(UINT message) const {
    std::vector<Message> out;
    for (const Message& m : received)
      if (m.message == message) out.push_back(m);
    return out;
  }
};

// One pixel of the host's back buffer as 0xAARRGGBB (premultiplied).
uint32_t bufferPixel(const UiHost& host, int x, int y) {
  // Flushes the pending GDI batch so the DIB bits reflect every draw issued so far before they are
  // read.
  GdiFlush();
  DIBSECTION dib{};
  // Returns 0 when the back buffer is not a DIB section or has no bits, for example after detach.
  if (GetObjectA(host.backBuffer().bitmap(), sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return 0;
  const int w = dib.dsBm.bmWidth;
  const int h = dib.dsBm.bmHeight;
  const auto* bits = static_cast<const uint32_t*>(dib.dsBm.bmBits);
  // A positive height stores rows bottom-up, so for a 150-row buffer y = 0 is row 149 and y = 149
  // is row 0.
  return bits[(h - 1 - y) * w + x];  // bottom-up rows
}

// Shift 16 gives red, 8 green, 0 blue and 24 alpha of a 0xAARRGGBB pixel.
int channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Compares only the colour channels; callers check alpha separately where it matters.
void expectColour(uint32_t pixel, int r, int g, int b, int tolerance, const char* where) {
  EXPECT_NEAR(channel(pixel, 16), r, tolerance) << where;
  EXPECT_NEAR(channel(pixel, 8), g, tolerance) << where;
  EXPECT_NEAR(channel(pixel, 0), b, tolerance) << where;
}

class HostTest : public ::testing::Test {
 protected:
  // Windows that a test already destroyed are skipped by IsWindow; every other one is destroyed
  // here.
  void TearDown() override {
    for (HWND w : windows)
      if (IsWindow(w)) DestroyWindow(w);
    // Pumps briefly so messages posted while the test ran are handled now instead of reaching the
    // next test.
    testsupport::pumpFor(20);
    passedOn.clear();
    compositeLog.clear();
  }
  // Records every window so TearDown can destroy it even when an assertion ends the test early.
  HWND window(DWORD style, int width, int height, const char* title = "标题") {
    HWND w = makeWindow(style, width, height, title);
    windows.push_back(w);
    return w;
  }
  std::vector<HWND> windows;
};

// --- Attach and detach ----------------------------------------------------------------

TEST_F(HostTest, AttachAndDetachSetAndRestorePropertySubclassAndStyles) {
  // WS_OVERLAPPEDWINDOW has a caption, a thick frame and both min and max boxes, so the test can
  // see which of them the host removes and which it keeps.
  HWND w = window(WS_OVERLAPPEDWINDOW, 472, 402);
  const LONG_PTR ownProcedure = GetWindowLongPtrA(w, GWLP_WNDPROC);
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);

  // The procedure and both style words are read before attach so detach can be checked to restore
  // each of them exactly.
  UiHost host;
  UiAttachOptions options;
  // 0x57 is 1|2|4|16|64: bit 8 is left out, which is why no maximise box appears below.
  options.captionStyle = 0x57;
  options.backgroundAlpha = 220;
  // backgroundAlpha 220 makes the host layered, hence WS_EX_LAYERED below.
  ASSERT_TRUE(host.attach(w, options));

  // The host handle is kept as a window property and also answered by hostOfWindow.
  EXPECT_EQ(reinterpret_cast<UiHandle>(GetPropA(w, "Vu_Wnd_Control")), host.hostHandle());
  EXPECT_EQ(hostOfWindow(w), host.hostHandle());
  EXPECT_NE(GetWindowLongPtrA(w, GWLP_WNDPROC), ownProcedure);
  const LONG hosted = GetWindowLongA(w, GWL_STYLE);
  // The host swaps the window's border and dialog frame for a popup, keeping the system menu and a
  // thick frame.
  EXPECT_TRUE(hosted & WS_POPUP);
  EXPECT_TRUE(hosted & WS_SYSMENU);
  EXPECT_FALSE(hosted & WS_DLGFRAME);
  EXPECT_FALSE(hosted & WS_BORDER);
  EXPECT_TRUE(hosted & WS_THICKFRAME) << "resizable by default: the window had a thick frame";
  EXPECT_TRUE(hosted & WS_MINIMIZEBOX);
  EXPECT_FALSE(hosted & WS_MAXIMIZEBOX) << "0x57 has no maximise button";
  EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(host.resizable(), 1);

  // The new frame is in force at once: the client area is the whole window.
  RECT windowRect{}, client{};
  // After attach the non-client area is gone: window and client rectangles have the same size and
  // the host reports the full 472 x 402.
  GetWindowRect(w, &windowRect);
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, windowRect.right - windowRect.left);
  EXPECT_EQ(client.bottom, windowRect.bottom - windowRect.top);
  EXPECT_EQ(host.size(), (UiSize{472, 402}));

  // Refusals: the same window again, another window while attached, a
  // window another host holds.
  EXPECT_FALSE(host.attach(w, options));
  // Attaching while already attached fails and leaves host.window() on the first window.
  HWND other = window(WS_POPUP, 100, 100);
  EXPECT_FALSE(host.attach(other));
  EXPECT_EQ(host.window(), w);
  // A second host is refused as long as the first one's property is on the window.
  UiHost second;
  EXPECT_FALSE(second.attach(w));
  EXPECT_EQ(hostOfWindow(w), host.hostHandle());

  // Detach restores the property, the subclass and both styles, and releases the back buffer DC
  // and the window DC.
  host.detach(w);
  EXPECT_FALSE(host.attached());
  EXPECT_EQ(GetPropA(w, "Vu_Wnd_Control"), nullptr);
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), ownProcedure);
  EXPECT_EQ(GetWindowLongA(w, GWL_STYLE), style);
  EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), exStyle);
  // A null DC here means the back buffer was released, not merely cleared.
  EXPECT_EQ(host.backBuffer().dc(), nullptr);
  EXPECT_EQ(host.windowDC(), nullptr);

  // Attach works again, on the same window and, after WM_DESTROY, on
  // another one.
  ASSERT_TRUE(host.attach(w, options));
  EXPECT_EQ(hostOfWindow(w), host.hostHandle());
  // Destroying the attached window detaches the host by itself, so attaching to another window
  // then succeeds.
  DestroyWindow(w);
  EXPECT_FALSE(host.attached());
  EXPECT_EQ(host.window(), nullptr);
  ASSERT_TRUE(host.attach(other));
  EXPECT_EQ(hostOfWindow(other), host.hostHandle());

  // A handle that is no window, or none at all.
  UiHost third;
  // w is already destroyed here, so both calls are refused.
  EXPECT_FALSE(third.attach(nullptr));
  EXPECT_FALSE(third.attach(w));
}

TEST_F(HostTest, ClientAreaIsTheWholeWindowRightAfterAttach) {
  // -1 is a plain host and 220 a layered one; the client area must cover the whole window in both
  // cases.
  for (int alpha : {-1, 220}) {
    HWND w = window(WS_OVERLAPPEDWINDOW, 300, 200);
    UiHost host;
    UiAttachOptions options;
    options.backgroundAlpha = alpha;
    ASSERT_TRUE(host.attach(w, options));
    RECT windowRect{}, client{};
    GetWindowRect(w, &windowRect);
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, windowRect.right - windowRect.left) << alpha;
    EXPECT_EQ(client.bottom, windowRect.bottom - windowRect.top) << alpha;
    // The client origin must map to the window's own top-left corner, so no frame is left on the
    // left or top either.
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, windowRect.left) << alpha;
    EXPECT_EQ(origin.y, windowRect.top) << alpha;
    DestroyWindow(w);
  }
}

TEST_F(HostTest, DestroyingTheHostGivesTheWindowBack) {
  // The host lives only in the inner scope, so its destructor detaches before the checks below.
  HWND w = window(WS_POPUP, 200, 100);
  const LONG_PTR ownProcedure = GetWindowLongPtrA(w, GWLP_WNDPROC);
  {
    UiHost host;
    ASSERT_TRUE(host.attach(w));
  }
  // The window's own procedure and the property are back exactly as before attach.
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), ownProcedure);
  EXPECT_EQ(GetPropA(w, "Vu_Wnd_Control"), nullptr);
  // If the subclass were still installed this would call into a destroyed host.
  SendMessageA(w, WM_SIZE, SIZE_RESTORED, 0);  // reaches the window's own procedure safely
}

TEST_F(HostTest, CaptionStyleDefaults) {
  // Without an explicit style, and with 1024 given, the bits follow the window style:
  // WS_MAXIMIZEBOX adds 8 and WS_MINIMIZEBOX adds 16, while 1|2|4 stay set. For 1024|64 that gives
  // 1|2|4|64 and two buttons.
  struct Case {
    DWORD windowStyle;
    std::optional<int> given;
    int expected;  // caption bits below 1024
    size_t buttons;
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, std::nullopt, 1 | 2 | 4 | 8 | 16, 3},
      {WS_POPUP | WS_MINIMIZEBOX, 1024, 1 | 2 | 4 | 16, 2},
      {WS_POPUP, 1024, 1 | 2 | 4, 1},
      {WS_POPUP, 1024 | 64, 1 | 2 | 4 | 64, 2},
      {WS_OVERLAPPEDWINDOW, 0x57, 0x57, 3},
      {WS_POPUP, 0, 0, 0},
  };
  // An explicit 0x57 is kept as given whatever the window style, and 0 gives no buttons at all.
  for (const Case& c : cases) {
    HWND w = window(c.windowStyle, 300, 200);
    UiHost host;
    UiAttachOptions options;
    options.captionStyle = c.given;
    ASSERT_TRUE(host.attach(w, options));
    // Only bits below 1024 are compared, because the host may keep bit 1024 itself.
    EXPECT_EQ(host.captionStyle() & 0x3FF, c.expected) << c.expected;
    EXPECT_EQ(host.captionButtons().size(), c.buttons) << c.expected;
    // WS_SYSMENU is set unless the given style is 0; an unset style (nullopt) counts as non-zero.
    EXPECT_EQ((GetWindowLongA(w, GWL_STYLE) & WS_SYSMENU) != 0, c.given != 0) << c.expected;
    DestroyWindow(w);
  }
}

// --- Caption layout and minimum size ----------------------------------------------------------

TEST_F(HostTest, CaptionLayoutOf472WideWindowWithStyle0x57) {
  // With style 0x57 there are three buttons, laid out from the right edge leftwards.
  HWND w = window(WS_OVERLAPPEDWINDOW, 472, 402);
  UiHost host;
  UiAttachOptions options;
  options.captionStyle = 0x57;
  options.backgroundAlpha = 220;
  ASSERT_TRUE(host.attach(w, options));

  // Button 0 is close at 472 - 45 = 427, 39 wide; minimise sits 28 further left at 399 and the
  // skin button at 371, both 28 wide.
  ASSERT_EQ(host.captionButtons().size(), 3u);
  struct Expected {
    int kind;
    UiRect rect;
  } expected[] = {
      {kCaptionClose, {427, 7, 39, 19}},  // spans width - 45 .. width - 6
      {kCaptionMinimize, {399, 7, 28, 19}},
      {kCaptionSkin, {371, 7, 28, 19}},
  };
  // Buttons are checked in list order, which runs from the rightmost to the leftmost.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(host.captionButtons()[i].kind, expected[i].kind) << i;
    EXPECT_EQ(host.captionButtons()[i].rect, expected[i].rect) << i;
  }
  // The label starts at x = 29 and ends at 29 + 342 = 371, the skin button's left edge.
  EXPECT_EQ(host.captionLabelRect(), (UiRect{29, 11, 342, 18}));
  EXPECT_EQ(host.captionText(), "标题");

  // A new width moves everything with the right edge.
  SetWindowPos(w, nullptr, 0, 0, 500, 402, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The new width is seen by the host at once, through the WM_SIZE that SetWindowPos sends.
  EXPECT_EQ(host.size().width, 500);
  // Close moves to 500 - 45 = 455 and the label grows by the same 28 px, from 342 to 370.
  EXPECT_EQ(host.captionButtons()[0].rect, (UiRect{455, 7, 39, 19}));
  // The label keeps its left edge at 29; only its width follows the right edge.
  EXPECT_EQ(host.captionLabelRect(), (UiRect{29, 11, 370, 18}));
}

TEST_F(HostTest, CaptionLabelStartsAt11WithoutIcon) {
  // With no buttons the label ends 5 px before the right edge.
  HWND w = window(WS_POPUP, 300, 100);
  UiHost host;
  UiAttachOptions options;
  options.captionStyle = kCaptionTitle;  // no icon, no buttons
  ASSERT_TRUE(host.attach(w, options));
  EXPECT_TRUE(host.captionButtons().empty());
  // Starting at 11 and ending at 300 - 5 = 295 gives a width of 284.
  EXPECT_EQ(host.captionLabelRect(), (UiRect{11, 11, 300 - 5 - 11, 18}));
}

TEST_F(HostTest, MinimumAndMaximisedSize) {
  // The expected maximised size is derived from the work area of the primary monitor.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  struct Case {
    int captionStyle;
    LONG minWidth, minHeight;
  } cases[] = {{0x57, 131, 40}, {0, 21, 20}, {kCaptionTitle | kCaptionMinimize, 28 + 35 + 1, 40}};
  for (const Case& c : cases) {
    HWND w = window(WS_POPUP, 300, 200);
    UiHost host;
    UiAttachOptions options;
    options.captionStyle = c.captionStyle;
    ASSERT_TRUE(host.attach(w, options));
    MINMAXINFO info{};
    // The max track size is preset to odd values so the test can see whether the host leaves that
    // field alone.
    info.ptMaxTrackSize = {12345, 6789};
    // 0 shows that the host answered WM_GETMINMAXINFO itself.
    EXPECT_EQ(SendMessageA(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    // For 0x57 the buttons are 39 + 28 + 28 = 95 wide, plus 36 gives 131; with only the minimise
    // button it is 28 + 36 = 64. The caption makes the height 40, and without a caption the
    // minimum is 21 x 20.
    EXPECT_EQ(info.ptMinTrackSize.x, c.minWidth) << c.captionStyle;
    EXPECT_EQ(info.ptMinTrackSize.y, c.minHeight) << c.captionStyle;
    // The maximised window is the work area grown by 7 px on every side: 14 more in width and
    // height, placed 7 px up and left.
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left + 14);
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top + 14);
    EXPECT_EQ(info.ptMaxPosition.x, work.left - 7);
    EXPECT_EQ(info.ptMaxPosition.y, work.top - 7);
    // ptMaxTrackSize keeps the preset value, so the host does not touch it.
    EXPECT_EQ(info.ptMaxTrackSize.x, 12345) << "left as the system set it";
    DestroyWindow(w);
  }
}

// --- The window procedure ---------------------------------------------------------------------

TEST_F(HostTest, SetTextChangesTheCaptionLabelButNotTheWindowText) {
  // The default caption style has the title bit, so WM_SETTEXT is turned into caption text.
  HWND titled = window(WS_POPUP, 300, 100, "旧标题");
  UiHost host;
  ASSERT_TRUE(host.attach(titled));  // default caption: title bit set
  // The call reports success even though the real window text stays unchanged below.
  EXPECT_TRUE(SetWindowTextA(titled, "新标题"));
  EXPECT_EQ(host.captionText(), "新标题");
  char text[64] = {};
  GetWindowTextA(titled, text, sizeof(text));
  // The host takes WM_SETTEXT over and does not pass it on, so the window text keeps the title it
  // was created with.
  EXPECT_STREQ(text, "旧标题");

  // Style kCaptionClose has no title bit: the text goes nowhere and the caption text stays empty.
  HWND plain = window(WS_POPUP, 300, 100, "旧标题");
  UiHost untitled;
  UiAttachOptions options;
  options.captionStyle = kCaptionClose;
  ASSERT_TRUE(untitled.attach(plain, options));
  SetWindowTextA(plain, "新标题");
  EXPECT_EQ(untitled.captionText(), "");
  GetWindowTextA(plain, text, sizeof(text));
  EXPECT_STREQ(text, "旧标题");
}

TEST_F(HostTest, RawHookSuppressesTheHostsOwnHandling) {
  HWND w = window(WS_POPUP, 300, 100, "旧标题");
  UiHost host;
  ASSERT_TRUE(host.attach(w));
  std::vector<UINT> seen;
  // The hook runs before the host's own handling; any answer other than -1 is returned to the
  // sender and the host does nothing more.
  host.setOnWindowMessage([&](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
    EXPECT_EQ(window, w);
    seen.push_back(message);
    // The answers 7 and 5 are arbitrary, chosen to show that SendMessage returns the hook's value
    // unchanged.
    if (message == WM_SETTEXT) return 7;
    if (message == WM_GETMINMAXINFO) return 5;
    // Answering 0 to WM_DESTROY means the host never runs its own detach for this window.
    if (message == WM_DESTROY) return 0;
    return -1;
  });
  // The caption keeps the old text because the hook took WM_SETTEXT.
  EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("新标题")), 7);
  EXPECT_EQ(host.captionText(), "旧标题");
  MINMAXINFO info{};
  // ptMinTrackSize stays at 0, so the host's minimum-size code never ran.
  EXPECT_EQ(SendMessageA(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 5);
  EXPECT_EQ(info.ptMinTrackSize.x, 0);

  // -1 lets the host go on.
  SendMessageA(w, WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
  // The host turns the double click into WM_LBUTTONDOWN before the hook sees it.
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_LBUTTONDOWN)), seen.end());

  // Even WM_DESTROY: the host stays attached to the dead window...
  DestroyWindow(w);
  // The host is still bound to the destroyed window because the hook swallowed WM_DESTROY.
  EXPECT_TRUE(host.attached());
  // ...and lets go of it when it attaches to another one.
  host.setOnWindowMessage(nullptr);
  // The hook was cleared above, so it does not intercept this window's messages.
  HWND next = window(WS_POPUP, 200, 100);
  // Attaching anew succeeds even though the host still held the dead window; the host lets that
  // window go itself.
  EXPECT_TRUE(host.attach(next));
}

TEST_F(HostTest, DoubleClickReachesTheHostAsLeftButtonDownWithMarker) {
  HWND w = window(WS_POPUP, 300, 100);
  UiHost host;
  ASSERT_TRUE(host.attach(w));
  std::vector<std::pair<WPARAM, LPARAM>> downs;
  // Returning -1 for every message lets the host go on handling each one after the hook has seen
  // it.
  host.setOnWindowMessage([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_LBUTTONDOWN) downs.emplace_back(wParam, lParam);
    return -1;
  });
  // Attach-time traffic is cleared so only this double click's forwarding is counted.
  passedOn.clear();
  // The double click answers 0 and arrives once as a press.
  EXPECT_EQ(SendMessageA(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(12, 34)), 0);
  ASSERT_EQ(downs.size(), 1u);
  // wParam is replaced by kDoubleClickMarker, and the original MK_LBUTTON is not kept; the
  // coordinates stay as sent.
  EXPECT_EQ(downs[0].first, kDoubleClickMarker);
  EXPECT_EQ(downs[0].second, MAKELPARAM(12, 34));
  // The marked press goes on to the window's own procedure like any other.
  ASSERT_EQ(passedOn.size(), 1u);
  // Forwarded as WM_LBUTTONDOWN carrying the marker, whose value reaches ownProc as 10086.
  EXPECT_EQ(passedOn[0].wParam, 10086u);
}

TEST_F(HostTest, MinimisedOrUnchangedSizeKeepsTheBackBuffer) {
  HWND w = window(WS_POPUP, 300, 200);
  UiHost host;
  ASSERT_TRUE(host.attach(w));
  std::vector<std::pair<int, int>> resized;
  // The callback records each size the host reports after rebuilding its buffer.
  host.setOnResized([&](HWND, int width, int height) { resized.emplace_back(width, height); });

  // Change the window's size behind the host's back (its WM_SIZE swallowed).
  host.setOnWindowMessage([](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    // Swallowing both messages keeps the host at 300 x 200 while the window itself becomes 320 x
    // 220.
    return message == WM_WINDOWPOSCHANGED || message == WM_SIZE ? 0 : -1;
  });
  SetWindowPos(w, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The hook is removed so the WM_SIZE messages sent below reach the host.
  host.setOnWindowMessage(nullptr);
  // The handle of the current back buffer is kept to test whether it gets replaced.
  const HBITMAP buffer = host.backBuffer().bitmap();

  // SIZE_MINIMIZED with a 0 x 0 lParam must not resize, replace the buffer or call the callback.
  SendMessageA(w, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(host.backBuffer().bitmap(), buffer);
  EXPECT_EQ(host.size(), (UiSize{300, 200}));
  EXPECT_TRUE(resized.empty());

  // The new size differs from 300 x 200, so the buffer is rebuilt at 320 x 220 and the callback
  // runs once.
  SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 220));
  EXPECT_EQ(host.size(), (UiSize{320, 220}));
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0], std::make_pair(320, 220));
  const HBITMAP resizedBuffer = host.backBuffer().bitmap();
  DIBSECTION dib{};
  GetObjectA(resizedBuffer, sizeof(dib), &dib);
  EXPECT_EQ(dib.dsBm.bmWidth, 320);
  EXPECT_EQ(dib.dsBm.bmHeight, 220);

  // The same size again neither replaces the buffer nor calls the callback a second time.
  SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 220));
  EXPECT_EQ(host.backBuffer().bitmap(), resizedBuffer);
  EXPECT_EQ(resized.size(), 1u);
}

TEST_F(HostTest, TimerGoesOnlyToALiveElementOfThisHost) {
  HWND w = window(WS_POPUP, 200, 100);
  HWND w2 = window(WS_POPUP, 200, 100);
  UiHost host, otherHost;
  UiAttachOptions noCaption;
  noCaption.captionStyle = 0;
  ASSERT_TRUE(host.attach(w, noCaption));
  ASSERT_TRUE(otherHost.attach(w2, noCaption));
  // Each element lives on a different host, so the test can check that a timer id is matched only
  // against this host's own elements.
  SolidElement mine("mine", 0xFFFF0000), foreign("foreign", 0xFF00FF00);
  ASSERT_NE(mine.create(reinterpret_cast<UiHandle>(w), makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  ASSERT_NE(foreign.create(reinterpret_cast<UiHandle>(w2), makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  // Messages from element creation are cleared so passedOn indexes 0 to 2 line up with the three
  // sends below.
  passedOn.clear();

  // An element's handle used as a timer id reaches that element as WM_TIMER.
  SendMessageA(w, WM_TIMER, mine.handle(), 0);
  SendMessageA(w, WM_TIMER, foreign.handle(), 0);  // not an element of this host
  SendMessageA(w, WM_TIMER, 77, 0);                // the window's own timer
  // A real timer of the element, through the message loop.
  SetTimer(w, mine.handle(), 10, nullptr);
  // Waits for at least two entries: the one from the direct send above and at least one real tick.
  testsupport::pumpUntil([&] { return mine.timerIds.size() >= 2; }, 10000);
  KillTimer(w, mine.handle());

  // timerIds[0] comes from the SendMessage, not from the real timer.
  ASSERT_GE(mine.timerIds.size(), 2u);
  // The foreign element's handle and the plain id 77 did not reach any element of this host.
  EXPECT_EQ(mine.timerIds[0], mine.handle());
  EXPECT_TRUE(foreign.timerIds.empty());
  // Every WM_TIMER is passed on to the window's own procedure.
  ASSERT_GE(passedOn.size(), 3u);
  // Forwarding happens whether or not an element took the timer, and in send order.
  EXPECT_EQ(passedOn[0].wParam, mine.handle());
  EXPECT_EQ(passedOn[1].wParam, foreign.handle());
  EXPECT_EQ(passedOn[2].wParam, 77u);

  // A destroyed element's id is just an id.
  mine.destroy();
  // After destroy the handle is no longer a live element, so the same id is not delivered to it.
  const size_t before = mine.timerIds.size();
  SendMessageA(w, WM_TIMER, mine.handle(), 0);
  EXPECT_EQ(mine.timerIds.size(), before);
}

TEST_F(HostTest, ElementMessagesComeBackToTheirElements) {
  HWND w = window(WS_POPUP, 200, 100);
  UiHost host;
  UiAttachOptions noCaption;
  noCaption.captionStyle = 0;
  ASSERT_TRUE(host.attach(w, noCaption));
  SolidElement e("e", 0xFFFF0000);
  ASSERT_NE(e.create(reinterpret_cast<UiHandle>(w), makeRect(0, 0, 10, 10), kTypeEditBox, 1), 0u);
  // Pumps the messages posted during create so the clear below leaves only what the sends produce.
  testsupport::pumpFor(20);
  e.received.clear();
  using M = SolidElement::Message;

  // UIM_REPAINT names its element in lParam; the element receives WM_PAINT with both parameters 0.
  SendMessageA(w, UIM_REPAINT, 0, e.handle());
  EXPECT_EQ(e.receivedOf(WM_PAINT), (std::vector<M>{{WM_PAINT, 0, 0}}));
  // For content and row changes the host moves wParam into lParam for the element: 2 arrives as
  // (0, 2) and 5 as (0, 5).
  EXPECT_EQ(SendMessageA(w, UIM_CONTENTCHANGED, 2, e.handle()), 0);
  EXPECT_EQ(e.receivedOf(UIM_CONTENTCHANGED), (std::vector<M>{{UIM_CONTENTCHANGED, 0, 2}}));
  EXPECT_EQ(SendMessageA(w, UIM_ROWCHANGED, 5, e.handle()), 0);
  EXPECT_EQ(e.receivedOf(UIM_ROWCHANGED), (std::vector<M>{{UIM_ROWCHANGED, 0, 5}}));

  // Keys and characters go to the focus element only.
  SendMessageA(w, WM_CHAR, 'a', 1);
  // No element has focus yet, so the character reaches none.
  EXPECT_TRUE(e.receivedOf(WM_CHAR).empty());
  // Setting focus through the window message makes e the focus element and sends it UIM_SETFOCUS
  // with lParam 0, since no element had focus before.
  SendMessageA(w, UIM_SETFOCUS, 0, e.handle());
  EXPECT_EQ(host.focusElement(), e.handle());
  EXPECT_EQ(e.receivedOf(UIM_SETFOCUS), (std::vector<M>{{UIM_SETFOCUS, 0, 0}}));
  // With focus set, WM_CHAR reaches e with its original parameters.
  SendMessageA(w, WM_CHAR, 'a', 1);
  EXPECT_EQ(e.receivedOf(WM_CHAR), (std::vector<M>{{WM_CHAR, 'a', 1}}));
}

TEST_F(HostTest, ACompositionTheFocusElementTookIsNotPassedOn) {
  HWND w = window(WS_POPUP, 200, 100);
  UiHost host;
  UiAttachOptions noCaption;
  noCaption.captionStyle = 0;
  ASSERT_TRUE(host.attach(w, noCaption));
  SolidElement e("e", 0xFFFF0000);
  ASSERT_NE(e.create(reinterpret_cast<UiHandle>(w), makeRect(0, 0, 10, 10), kTypeEditBox, 1), 0u);
  // Counts forwarded compositions so each step can check whether the host passed the message on.
  auto passedCompositions = [] {
    int count = 0;
    for (const Passed& p : passedOn) count += p.message == WM_IME_COMPOSITION;
    return count;
  };

  // Passed on (DefWindowProc would send its characters as WM_CHAR) without
  // a focus element, and when the focus element leaves it (-1) ...
  SendMessageA(w, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  // No focus element: the composition is passed on.
  EXPECT_EQ(passedCompositions(), 1);
  // false gives focus without keyboard focus (see SetFocusSkipsElementsThatCannotTakeIt), which is
  // enough for compositions to reach e.
  host.setFocus(e.handle(), false);
  SendMessageA(w, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  EXPECT_EQ(passedCompositions(), 2);
  // e answered -1, so the host still passed the message on and the count reached 2.
  EXPECT_EQ(e.receivedOf(WM_IME_COMPOSITION).size(), 1u);
  // ... but not when the focus element took it.
  e.imeAnswer = 0;
  // With the answer 0 the host returns 0 to the sender and does not forward.
  EXPECT_EQ(SendMessageA(w, WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 0);
  // Still 2: the third composition reached e but not ownProc.
  EXPECT_EQ(passedCompositions(), 2);
  EXPECT_EQ(e.receivedOf(WM_IME_COMPOSITION).size(), 2u);
}

TEST_F(HostTest, SetFocusSkipsElementsThatCannotTakeIt) {
  HWND w = window(WS_POPUP, 200, 100);
  UiHost host;
  UiAttachOptions noCaption;
  noCaption.captionStyle = 0;
  ASSERT_TRUE(host.attach(w, noCaption));
  const UiHandle parent = reinterpret_cast<UiHandle>(w);
  // One element for each reason focus is refused, plus first and second, which can take it.
  SolidElement first("first", 0xFFFF0000), disabled("disabled", 0), hidden("hidden", 0),
      passive("passive", 0), caption("caption", 0), second("second", 0);
  ASSERT_NE(first.create(parent, makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  ASSERT_NE(disabled.create(parent, makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  disabled.disabled(1);
  ASSERT_NE(hidden.create(parent, makeRect(0, 0, 10, 10), kTypeButton, 0), 0u);
  // The extra trailing argument 0 makes this label unable to take focus.
  ASSERT_NE(passive.create(parent, makeRect(0, 0, 10, 10), kTypeLabel, 1, 0), 0u);
  ASSERT_NE(caption.create(parent, makeRect(0, 0, 10, 10), kTypeCaptionButton, 1), 0u);
  ASSERT_NE(second.create(parent, makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  testsupport::pumpFor(20);

  // With false the focus element is set but the keyboard focus element stays 0.
  host.setFocus(first.handle(), false);
  ASSERT_EQ(host.focusElement(), first.handle());
  // Keyboard focus follows only a setFocus call whose second argument is true.
  EXPECT_EQ(host.keyboardFocusElement(), 0u);
  // Each refused element leaves focus on first without sending UIM_KILLFOCUS; asking for first,
  // which already has focus, is a no-op in the same way.
  for (SolidElement* e : {&disabled, &hidden, &passive, &caption, &first}) {
    first.received.clear();
    host.setFocus(e->handle(), true);
    EXPECT_EQ(host.focusElement(), first.handle()) << e->name;
    EXPECT_TRUE(first.receivedOf(UIM_KILLFOCUS).empty()) << e->name;
  }
  using M = SolidElement::Message;
  // A focusable element takes both focus and keyboard focus.
  host.setFocus(second.handle(), true);
  EXPECT_EQ(host.focusElement(), second.handle());
  EXPECT_EQ(host.keyboardFocusElement(), second.handle());
  // The loser's UIM_KILLFOCUS carries the winner in lParam, and the winner's UIM_SETFOCUS carries
  // the loser.
  EXPECT_EQ(first.receivedOf(UIM_KILLFOCUS),
            (std::vector<M>{{UIM_KILLFOCUS, 0, static_cast<LPARAM>(second.handle())}}));
  EXPECT_EQ(second.receivedOf(UIM_SETFOCUS),
            (std::vector<M>{{UIM_SETFOCUS, 0, static_cast<LPARAM>(first.handle())}}));
}

// A destroyed element leaves nothing behind in the host: the same object
// created again (at the same address) starts without focus or hover.
TEST_F(HostTest, ADestroyedElementLeavesNoFocusHoverOrPressBehind) {
  HWND w = window(WS_POPUP, 200, 100);
  UiHost host;
  UiAttachOptions noCaption;
  noCaption.captionStyle = 0;
  ASSERT_TRUE(host.attach(w, noCaption));
  const UiHandle parent = reinterpret_cast<UiHandle>(w);
  SolidElement e("e", 0xFFFF0000);
  ASSERT_NE(e.create(parent, makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  // The move sets hover and the press sets pressed on e before focus is given.
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  host.setFocus(e.handle(), true);
  ASSERT_EQ(host.focusElement(), e.handle());
  ASSERT_EQ(host.input().hoverElement(), e.handle());
  ASSERT_EQ(host.input().pressedElement(), e.handle());

  // Destroying e clears every host reference to it at once.
  e.destroy();
  EXPECT_EQ(host.focusElement(), 0u);
  EXPECT_EQ(host.keyboardFocusElement(), 0u);
  EXPECT_EQ(host.input().hoverElement(), 0u);
  EXPECT_EQ(host.input().pressedElement(), 0u);
  // The press state survives the loss of its element, and the release still clears it.
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(host.input().isPressing()) << "the release still ends the press";

  // The same object at the same address starts clean, so nothing in the host was keyed to the old
  // element.
  ASSERT_NE(e.create(parent, makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  EXPECT_FALSE(e.hasFocus());
  EXPECT_FALSE(e.hasKeyboardFocus());
  EXPECT_FALSE(e.isHot());
  EXPECT_EQ(host.focusElement(), 0u);
}

TEST_F(HostTest, MouseLeaveEndsTheHoverButNotAPress) {
  HWND w = window(WS_POPUP, 200, 100);
  UiHost host;
  ASSERT_TRUE(host.attach(w));
  SolidElement e("e", 0xFFFF0000);
  ASSERT_NE(e.create(reinterpret_cast<UiHandle>(w), makeRect(0, 0, 10, 10), kTypeButton, 1), 0u);
  std::vector<std::pair<UiHandle, int>> left;
  // The callback gets the element that was hovered and its type, with wParam and lParam both 0.
  host.setOnMouseLeave([&](HWND, UiHandle element, WPARAM wParam, LPARAM lParam, int type) {
    EXPECT_EQ(wParam, 0u);
    EXPECT_EQ(lParam, 0);
    left.emplace_back(element, type);
  });
  // A press on the element holds the capture.
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The press holds the capture, which makes the host ignore the WM_MOUSELEAVE that follows.
  ASSERT_TRUE(host.input().isPressing());
  ASSERT_EQ(host.input().pressedElement(), e.handle());
  // Leave messages already received are counted so only the one sent below is measured.
  const std::size_t leavesBefore = e.receivedOf(UIM_MOUSELEAVE).size();
  SendMessageA(w, WM_MOUSELEAVE, 0, 0);
  // During a press the leave changes nothing: hover stays and the callback is not called.
  EXPECT_EQ(host.input().hoverElement(), e.handle()) << "the press keeps its element";
  EXPECT_TRUE(left.empty());

  // The release ends the press; the next move then starts leave tracking.
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_FALSE(host.input().isPressing());
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
  ASSERT_TRUE(host.input().isTrackingLeave());
  // With tracking on, the leave clears hover, stops tracking, sends UIM_MOUSELEAVE to e and calls
  // the callback once.
  SendMessageA(w, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(host.input().hoverElement(), 0u);
  EXPECT_FALSE(host.input().isTrackingLeave());
  EXPECT_EQ(e.receivedOf(UIM_MOUSELEAVE).size(), leavesBefore + 1);
  ASSERT_EQ(left.size(), 1u);
  // The type reported is the one e was created with.
  EXPECT_EQ(left[0], std::make_pair(e.handle(), static_cast<int>(kTypeButton)));
}

// Detach destroys the whole element tree, children first, and clears the
// elements: the objects can be created again on a host attached anew.
TEST_F(HostTest, DetachDestroysTheElementTree) {
  HWND w = window(WS_POPUP, 200, 100);
  UiHost host;
  UiAttachOptions options;
  options.captionStyle = 0;
  ASSERT_TRUE(host.attach(w, options));
  SolidElement parent("parent", 0xFFFF0000), child("child", 0xFF00FF00), sibling("sibling", 0xFF0000FF);
  ASSERT_NE(parent.create(reinterpret_cast<UiHandle>(w), makeRect(0, 0, 50, 50), kTypeButton, 1), 0u);
  ASSERT_NE(child.create(parent.handle(), makeRect(5, 5, 10, 10), kTypeButton, 1), 0u);
  ASSERT_NE(sibling.create(reinterpret_cast<UiHandle>(w), makeRect(60, 0, 20, 20), kTypeButton, 1), 0u);
  std::vector<std::string> destroyed;
  // Each element records its own name when it receives WM_DESTROY, so the list shows the order of
  // destruction.
  for (SolidElement* e : {&parent, &child, &sibling}) {
    e->bindEvent(WM_DESTROY,
                 [&destroyed, e](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { destroyed.push_back(e->name); });
  }

  // child is destroyed before its parent, and parent before its later sibling.
  host.detach(w);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"child", "parent", "sibling"}));
  // The rectangles the elements had posted and the host never read go
  // with it.
  EXPECT_EQ(host.pendingInvalidations(), 0u);
  // The host's element list is left empty, with no first or last element.
  EXPECT_EQ(host.firstElement(), 0u);
  EXPECT_EQ(host.lastElement(), 0u);
  for (SolidElement* e : {&parent, &child, &sibling}) {
    SCOPED_TRACE(e->name);
    // Each object is reset: no live handle, bitmap, graphics or links.
    EXPECT_FALSE(UiElement::isLive(reinterpret_cast<UiHandle>(e)));
    EXPECT_EQ(e->handle(), 0u);
    EXPECT_EQ(e->bitmap(), nullptr);
    EXPECT_EQ(e->graphics(), nullptr);
    EXPECT_EQ(e->firstChild(), 0u);
    EXPECT_EQ(e->nextSibling(), 0u);
  }

  // The same objects can be created again on the reattached host, and parent becomes its first
  // element.
  ASSERT_TRUE(host.attach(w, options));
  EXPECT_NE(parent.create(reinterpret_cast<UiHandle>(w), makeRect(0, 0, 50, 50), kTypeButton, 1), 0u);
  EXPECT_EQ(host.firstElement(), parent.handle());
}

// The window losing the activation in the middle of a press ends the
// press: the capture goes, and the release that follows is no click.
TEST_F(HostTest, DeactivationDuringAPressEndsThePress) {
  HWND w = window(WS_POPUP, 200, 100);
  UiHost host;
  ASSERT_TRUE(host.attach(w));
  SolidElement e("e", 0xFFFF0000);
  ASSERT_NE(e.create(reinterpret_cast<UiHandle>(w), makeRect(0, 0, 40, 40), kTypeButton, 1), 0u);
  int clicks = 0;
  // Counts clicks so the test can show that the release after deactivation produces none.
  host.setOnClick([&](HWND, UiHandle, WPARAM, LPARAM, int) { ++clicks; });
  // Hover is set first so the press lands on e.
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  ASSERT_TRUE(host.input().isPressing());
  ASSERT_EQ(GetCapture(), w);

  // Deactivation ends the press and the host releases the mouse capture.
  SendMessageA(w, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(host.input().isPressing());
  EXPECT_EQ(host.input().pressedElement(), 0u);
  EXPECT_NE(GetCapture(), w);

  // With the press gone, the release gives neither the click callback nor UIM_CLICK.
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(e.receivedOf(UIM_CLICK).empty());
}

// --- Compositing ------------------------------------------------------------------------------

TEST(Compositing, RectsIntersectOnlyWhenTheyOverlap) {
  // a spans 10..30 on both axes; rectangles that only share an edge or a corner do not intersect.
  const UiRect a{10, 10, 20, 20};
  struct Case {
    UiRect b;
    int expected;
    const char* what;
  } cases[] = {
      {{15, 15, 5, 5}, 1, "inside"},
      {{25, 25, 20, 20}, 1, "overlapping corner"},
      {{30, 10, 20, 20}, 0, "touching the right edge"},
      {{-10, 10, 20, 20}, 0, "touching the left edge"},
      {{10, 30, 20, 20}, 0, "touching the bottom edge"},
      {{30, 30, 5, 5}, 0, "touching a corner"},
      {{29.5f, 10, 20, 20}, 1, "half a pixel over"},
      {{40, 40, 5, 5}, 0, "apart"},
      {{0, 0, 100, 100}, 1, "around"},
  };
  // Each case is checked in both argument orders, so the test fails if the function is not
  // symmetric.
  for (const Case& c : cases) {
    EXPECT_EQ(rectsIntersect(a, c.b), c.expected) << c.what;
    EXPECT_EQ(rectsIntersect(c.b, a), c.expected) << c.what << " (swapped)";
  }
}

// A plain host whose background is opaque blue.
class CompositingTest : public HostTest {
 protected:
  // Each test gets a 200 x 150 captionless window whose background the callback paints opaque
  // blue.
  void SetUp() override {
    w = window(WS_POPUP, 200, 150);
    host = std::make_unique<UiHost>();
    // Wherever no element covers a pixel, the buffer shows (0, 0, 255).
    host->setOnPaintBackground([](HWND, GpGraphics* g, int, int) { GdipGraphicsClear(g, 0xFF0000FF); });
    UiAttachOptions options;
    options.captionStyle = 0;
    ASSERT_TRUE(host->attach(w, options));
  }
  // The window is destroyed first, which detaches the host through WM_DESTROY before the host
  // object is freed.
  void TearDown() override {
    DestroyWindow(w);
    host.reset();
    HostTest::TearDown();
  }
  // Passing the window as the parent handle makes elements top-level in this host.
  UiHandle parent() const { return reinterpret_cast<UiHandle>(w); }
  // Posted work is pumped before the log is cleared, so a test's checks see only compositing it
  // caused itself.
  void settle() {
    testsupport::pumpFor(30);
    compositeLog.clear();
  }
  // Reads the back buffer, not the screen.
  uint32_t at(int x, int y) const { return bufferPixel(*host, x, y); }
  HWND w = nullptr;
  std::unique_ptr<UiHost> host;
};

// An element destroyed by its owner but still linked in its list (its owner
// did not clear it) is stepped over by every walk: the siblings after it
// are still drawn, the ones before it still hit, the Tab walk goes past it.
TEST_F(CompositingTest, ADestroyedElementStillLinkedIsSkippedByEveryWalk) {
  // c sits at 110..150 and inner inside it at 120..130, so both are drawn after b in the sibling
  // order.
  SolidElement a("a", 0xFFFF0000), b("b", 0xFF00FF00), c("c", 0xFFFFFF00);
  SolidElement inner("inner", 0xFFFFFFFF);
  ASSERT_NE(a.create(parent(), makeRect(10, 20, 40, 40), kTypeButton, 1), 0u);
  ASSERT_NE(b.create(parent(), makeRect(60, 20, 40, 40), kTypeButton, 1), 0u);
  ASSERT_NE(c.create(parent(), makeRect(110, 20, 40, 40), kTypeButton, 1), 0u);
  ASSERT_NE(inner.create(c.handle(), makeRect(120, 30, 10, 10), kTypeButton, 1), 0u);
  // b is destroyed but a still points to it; the handle equals the object's address.
  b.destroy();
  ASSERT_FALSE(UiElement::isLive(reinterpret_cast<UiHandle>(&b)));
  // b's address stays linked as a's next sibling, which is what every walk below has to step over.
  ASSERT_EQ(a.nextSibling(), reinterpret_cast<UiHandle>(&b)) << "b stays linked";

  // Compositing and the frame render draw c and its child behind b.
  host->renderFrame();
  // Pumps and clears the log after the full frame, so only later composites are logged.
  settle();
  expectColour(at(130, 50), 255, 255, 0, 1, "c after a full render");
  expectColour(at(125, 35), 255, 255, 255, 1, "c's child after a full render");
  // The new colour is drawn into c's bitmap, and the composite below must bring it to the buffer.
  c.fill(0xFF00FFFF);
  // A composite of the whole window also has to walk past b to reach c.
  host->invalidateRect(makeRect(0, 0, 200, 150), UiRedrawQueue::kAppend);
  expectColour(at(130, 50), 0, 255, 255, 1, "c recomposited");
  // b's old area shows the blue background, so the destroyed element is not drawn.
  expectColour(at(80, 40), 0, 0, 255, 1, "no b");

  // Hit testing walks from the last element back past b to a.
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
  // (30, 40) is inside a; the hit test walks from the last element back past b.
  EXPECT_EQ(host->input().hoverElement(), a.handle());

  // The Tab walk from a goes past b to c.
  host->setFocus(a.handle(), false);
  SendMessageA(w, WM_KEYDOWN, VK_TAB, 0);
  // Tab from a skips the destroyed b and lands on c.
  EXPECT_EQ(host->focusElement(), c.handle());
}

// A handler that destroys the host window while a rectangle is composited
// takes the back buffer with it: the composite stops there and touches the
// released graphics no more.  The graphics made right after the window is
// gone usually takes the released one's place in memory: its clip shows
// whether the composite still reset "its" clip.
TEST_F(CompositingTest, CompositeStopsWhenAHandlerDestroysTheHostWindow) {
  SolidElement a("a", 0xFFFF0000), b("b", 0xFF00FF00);
  ASSERT_NE(a.create(parent(), makeRect(20, 20, 40, 40), kTypeButton, 1), 0u);
  ASSERT_NE(b.create(parent(), makeRect(60, 20, 40, 40), kTypeButton, 1), 0u);
  settle();
  // The address of the back buffer's graphics is kept only to compare with the graphics made after
  // the window is gone.
  const GpGraphics* released = host->backBuffer().graphics();
  // A 50 x 50 bitmap used to make a fresh graphics inside the handler.
  const auto bitmap =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 50, 50, 0, kElementPixelFormat, nullptr);
  ASSERT_TRUE(bitmap);
  fw::GdipGraphics owned;
  GpGraphics* fresh = nullptr;
  // The action runs during a's composite, before b is reached.
  a.onComposite = [&] {
    // Destroying the window detaches the host and releases the back buffer while the composite is
    // still running.
    DestroyWindow(w);
    // The new graphics is made right after the release, so it can take the freed one's address.
    owned = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap.get());
    fresh = owned.get();
    // A 5-pixel-wide clip, which the check below expects to find unchanged.
    GdipSetClipRect(fresh, 1, 1, 5, 5, Gdiplus::CombineModeReplace);
  };
  // Invalidating the whole window reaches a first, whose handler destroys the window.
  host->invalidateRect(makeRect(0, 0, 200, 150), UiRedrawQueue::kAppend);
  EXPECT_FALSE(host->attached());
  // Only a was composited: the walk stopped before b.
  EXPECT_EQ(compositeLog, std::vector<std::string>{"a"});
  ASSERT_NE(fresh, nullptr);
  // The clip is checked only when the address was reused; otherwise there is nothing to compare.
  if (fresh == released) {
    RectF clip{};
    GdipGetClipBounds(fresh, &clip);
    EXPECT_EQ(clip.Width, 5.0f) << "the stopped composite left this graphics' clip alone";
  }
}

TEST_F(CompositingTest, TouchingElementIsNotRedrawnAndTheBackgroundIsRestored) {
  SolidElement a("a", 0xFFFF0000), b("b", 0xFF00FF00);
  ASSERT_NE(a.create(parent(), makeRect(20, 20, 40, 40), kTypeButton, 1), 0u);
  ASSERT_NE(b.create(parent(), makeRect(60, 20, 40, 40), kTypeButton, 1), 0u);
  // A full frame fills the buffer first, so every pixel starts in a known state.
  host->renderFrame();
  // Settling clears the log, so the next composite shows only the elements it reached.
  settle();
  expectColour(at(40, 40), 255, 0, 0, 1, "a");
  expectColour(at(80, 40), 0, 255, 0, 1, "b");
  expectColour(at(150, 100), 0, 0, 255, 1, "background");

  // New pictures in both bitmaps; only a's rectangle is recomposited.
  a.fill(0xFFFFFF00);
  // b's bitmap changes too, but b is not recomposited.
  b.fill(0xFFFFFFFF);
  // a spans 20..60 and b starts at 60; since touching rectangles do not intersect, only a is
  // reached.
  host->invalidateRect(a.rect(), UiRedrawQueue::kAppend);
  // b shares a's right edge but is not in the log.
  EXPECT_EQ(compositeLog, (std::vector<std::string>{"a"}));
  expectColour(at(40, 40), 255, 255, 0, 1, "a redrawn");
  // b's pixels still show the old green, not the new white.
  expectColour(at(80, 40), 0, 255, 0, 1, "b untouched");

  // Moving a recomposites its old and new place: the skin shows again.
  a.move(20, 80);
  // The move invalidates both the old and the new rectangle, so the blue background comes back
  // where a was.
  expectColour(at(40, 40), 0, 0, 255, 1, "old place");
  expectColour(at(40, 100), 255, 255, 0, 1, "new place");
}

TEST_F(CompositingTest, CrossFadeDrawsThePreviousFrameThenTheBitmap) {
  SolidElement e("e", 0xFFFF0000);
  ASSERT_NE(e.create(parent(), makeRect(20, 20, 40, 40), kTypeButton, 1), 0u);
  // Settling leaves the initial red composited and the log empty.
  settle();
  // Previous look green, current red, fading at 102 of 255: a repaint that
  // starts a fade keeps the green picture as the previous frame.
  e.fill(0xFF00FF00);
  // Setting the fade alpha to 102 before the repaint starts a fade.
  e.fadeAlpha(102);
  // true keeps the green picture as the previous frame.
  e.beginRepaint(makeRect(0, 0, 40, 40), true);
  ASSERT_NE(e.previousFrame(), nullptr);
  // After the previous frame is kept, the current bitmap becomes red.
  e.fill(0xFFFF0000);
  ASSERT_EQ(e.fadeAlpha(), 102);
  ASSERT_EQ(e.opacity(), 255);

  host->invalidateRect(e.rect(), UiRedrawQueue::kAppend);
  // Green at 153 over blue: (0, 153, 102); red at 102 over that:
  // (102, 92, 61).  GDI+ truncates the matrix alpha: allow 3.
  expectColour(at(40, 40), 102, 92, 61, 3, "mid-fade");
  // The blue background is opaque, so the result stays opaque after both layers.
  EXPECT_EQ(channel(at(40, 40), 24), 255);

  // The fade at its end: the bitmap alone.
  e.fadeAlpha(255);
  // Ending the fade releases the previous frame.
  ASSERT_EQ(e.previousFrame(), nullptr);
  host->invalidateRect(e.rect(), UiRedrawQueue::kAppend);
  expectColour(at(40, 40), 255, 0, 0, 1, "faded in");
}

TEST_F(CompositingTest, HiddenDisabledSelfDrawnAndChildElements) {
  SolidElement hidden("hidden", 0xFFFF0000), hiddenChild("hiddenChild", 0xFFFF0000);
  SolidElement dim("dim", 0xFFFF0000);
  SolidElement selfDrawn("selfDrawn", 0xFFFF0000), child("child", 0xFFFFFFFF);
  // Created with visibility 0, so hidden and its child are never drawn.
  ASSERT_NE(hidden.create(parent(), makeRect(10, 10, 40, 40), kTypeButton, 0), 0u);
  ASSERT_NE(hiddenChild.create(hidden.handle(), makeRect(20, 20, 10, 10), kTypeButton, 1), 0u);
  ASSERT_NE(dim.create(parent(), makeRect(60, 10, 40, 40), kTypeButton, 1), 0u);
  ASSERT_NE(selfDrawn.create(parent(), makeRect(110, 10, 40, 40), kTypeButton, 1), 0u);
  // The child reaches 20 px past its parent's right edge.
  ASSERT_NE(child.create(selfDrawn.handle(), makeRect(130, 20, 40, 10), kTypeButton, 1), 0u);
  dim.disabled(1);  // 255 becomes 127
  // selfDrawn answers 1, so the host does not draw its bitmap.
  selfDrawn.compositeAnswer = 1;
  // Settling clears the log so only the composite below is recorded.
  settle();

  // The whole window is recomposited at once.
  host->invalidateRect(makeRect(0, 0, 200, 150), UiRedrawQueue::kAppend);
  // Hidden elements and the disabled one are absent from the log; selfDrawn's child is still
  // composited after its parent.
  EXPECT_EQ(compositeLog, (std::vector<std::string>{"selfDrawn", "child"}));
  // Blue at the hidden element's area shows neither it nor its child was drawn.
  expectColour(at(30, 30), 0, 0, 255, 1, "hidden element and its child");
  expectColour(at(25, 25), 0, 0, 255, 1, "hidden child");
  // Red at 127 over blue.
  expectColour(at(80, 30), 127, 0, 128, 3, "disabled at its target alpha");
  expectColour(at(120, 40), 0, 0, 255, 1, "self-drawn element not drawn by the host");
  // The child spans 130..170; at x = 140 it is inside its parent, which ends at 150.
  expectColour(at(140, 25), 255, 255, 255, 1, "child inside its parent");
  // At x = 160 the child is past the parent's edge, so the parent's rectangle clips it.
  expectColour(at(160, 25), 0, 0, 255, 1, "child cut at the parent's edge");
}

// --- The redraw queue -----------------------------------------------------------------------------

// Six elements in a row; compositing one rectangle reaches exactly one.
class RedrawQueueTest : public HostTest {
 protected:
  // -1 builds a plain host and 220 a layered one, so a test can compare blitting with layered
  // pushes.
  void attachHost(int backgroundAlpha) {
    // A 400-wide window fits six 40-wide elements at x = 10, 60, 110, 160, 210 and 260.
    w = window(WS_POPUP, 400, 60);
    host = std::make_unique<UiHost>();
    UiAttachOptions options;
    options.captionStyle = 0;
    // The chosen alpha decides whether the host is layered.
    options.backgroundAlpha = backgroundAlpha;
    ASSERT_TRUE(host->attach(w, options));
    const char* names[] = {"t", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i) {
      elements.push_back(std::make_unique<SolidElement>(names[i], 0xFFFF0000));
      // Each element is 40 wide with a 10 px gap to the next, so no two touch and one element's
      // rectangle reaches only that element.
      ASSERT_NE(elements.back()->create(reinterpret_cast<UiHandle>(w), makeRect(10.0f + 50 * i, 10, 40, 40),
                                        kTypeButton, 1),
                0u);
    }
    // Pumps creation traffic and clears the log, so tests start with an empty queue and an empty
    // log.
    testsupport::pumpFor(30);
    compositeLog.clear();
  }
  // The window is destroyed first, so the host detaches before the element objects are freed.
  void TearDown() override {
    DestroyWindow(w);
    elements.clear();
    host.reset();
    HostTest::TearDown();
  }
  // The name's position in "tbcdef" is the element's index: 'c' is 2, whose rect starts at 10 + 50
  // x 2 = 110.
  UiRect rectOf(char name) const { return elements[std::string("tbcdef").find(name)]->rect(); }
  SolidElement& element(char name) { return *elements[std::string("tbcdef").find(name)]; }
  HWND w = nullptr;
  std::unique_ptr<UiHost> host;
  std::vector<std::unique_ptr<SolidElement>> elements;
};

TEST_F(RedrawQueueTest, ModesOutsideAFlush) {
  // Plain host: with no flush running, every mode behaves the same.
  attachHost(-1);
  struct Case {
    int mode;
    std::vector<std::string> composited;
  } cases[] = {
      {UiRedrawQueue::kAppend, {"b"}},
      {UiRedrawQueue::kNow, {"b"}},
      {UiRedrawQueue::kFirst, {"b"}},
      {7, {}},  // flush only: nothing queued, nothing drawn
  };
  // Each case starts from an empty log, so the composited list shows that case alone.
  for (const Case& c : cases) {
    compositeLog.clear();
    // kAppend, kNow and kFirst all composite b at once; mode 7 queues nothing and draws nothing.
    host->invalidateRect(rectOf('b'), c.mode);
    EXPECT_EQ(compositeLog, c.composited) << "mode " << c.mode;
    // After each call the queue is empty and idle again.
    EXPECT_TRUE(host->redrawQueue().pending().empty()) << "mode " << c.mode;
    EXPECT_TRUE(host->redrawQueue().isIdle());
  }
}

TEST_F(RedrawQueueTest, RectanglesAddedDuringAFlushJoinIt) {
  // Layered host, so the push count can be checked at the end.
  attachHost(220);
  // While t is composited, its handler adds rectangles with every mode.
  struct Add {
    char name;
    int mode;
    std::vector<UiRect> pendingAfter;
    std::vector<std::string> compositedSoFar;
  };
  const std::vector<Add> adds = {
      {'b', UiRedrawQueue::kAppend, {rectOf('b')}, {"t"}},
      {'c', UiRedrawQueue::kAppend, {rectOf('b'), rectOf('c')}, {"t"}},
      {'d', UiRedrawQueue::kFirst, {rectOf('d'), rectOf('b'), rectOf('c')}, {"t"}},
      // At once, even while the flush runs; not queued.
      {'e', UiRedrawQueue::kNow, {rectOf('d'), rectOf('b'), rectOf('c')}, {"t", "e"}},
      // Flush only: no nested flush starts.
      {'f', 7, {rectOf('d'), rectOf('b'), rectOf('c')}, {"t", "e"}},
  };
  // Starts true so the test fails if the handler never runs.
  bool idleDuringFlush = true;
  size_t pushesAtStart = 0;
  // t's composite handler adds rectangles while the flush that composites t is running.
  element('t').onComposite = [&] {
    // A flush is in progress, so the queue should not report idle.
    idleDuringFlush = host->redrawQueue().isIdle();
    for (const Add& add : adds) {
      host->invalidateRect(rectOf(add.name), add.mode);
      // kAppend adds at the end, kFirst at the front; kNow composites at once without queueing,
      // and mode 7 changes nothing.
      EXPECT_EQ(host->redrawQueue().pending(), add.pendingAfter) << add.name;
      EXPECT_EQ(compositeLog, add.compositedSoFar) << add.name;
    }
  };
  pushesAtStart = layeredPushCount();
  // Starts the outer flush with t.
  host->invalidateRect(rectOf('t'), UiRedrawQueue::kAppend);

  EXPECT_FALSE(idleDuringFlush);
  // t, then e at once, then the queue in its order: d (put first), b, c.
  EXPECT_EQ(compositeLog, (std::vector<std::string>{"t", "e", "d", "b", "c"}));
  EXPECT_TRUE(host->redrawQueue().pending().empty());
  EXPECT_TRUE(host->redrawQueue().isIdle());
  // The rect composited at once pushes by itself; the batch pushes once.
  EXPECT_EQ(layeredPushCount() - pushesAtStart, 2u);
}

TEST_F(RedrawQueueTest, LayeredHostIsPushedOncePerFlush) {
  // Layered host with one composite handler that adds five rectangles.
  attachHost(220);
  // While t is composited, the other five elements' rectangles are appended.
  element('t').onComposite = [&] {
    for (char name : std::string("bcdef")) host->invalidateRect(rectOf(name), UiRedrawQueue::kAppend);
  };
  const size_t before = layeredPushCount();
  host->invalidateRect(rectOf('t'), UiRedrawQueue::kAppend);
  // All six elements are composited in one flush.
  EXPECT_EQ(compositeLog.size(), 6u);
  // One flush produces exactly one layered push.
  EXPECT_EQ(layeredPushCount() - before, 1u);

  // One more small rect: one more push.
  host->invalidateRect(makeRect(0, 0, 2, 2), UiRedrawQueue::kAppend);
  // A later single rectangle is its own flush and adds one more push.
  EXPECT_EQ(layeredPushCount() - before, 2u);
}

TEST_F(RedrawQueueTest, PlainHostBlitsEachRectAndNeverPushesLayered) {
  // Plain host, so no layered push should ever happen.
  attachHost(-1);
  // b is appended during t's composite and drawn in the same flush.
  element('t').onComposite = [&] { host->invalidateRect(rectOf('b'), UiRedrawQueue::kAppend); };
  const size_t before = layeredPushCount();
  host->invalidateRect(rectOf('t'), UiRedrawQueue::kAppend);
  // Both are composited, t first and b after it.
  EXPECT_EQ(compositeLog, (std::vector<std::string>{"t", "b"}));
  // The count is unchanged, since a plain host never pushes layered.
  EXPECT_EQ(layeredPushCount(), before);
}

TEST_F(RedrawQueueTest, WhileAnimatingRectsAreConsumedWithoutDrawingOrPushing) {
  attachHost(220);
  const size_t before = layeredPushCount();
  // While animating, rectangles are taken but not drawn.
  host->setAnimating(true);
  // Neither append nor kNow draws anything while animating.
  host->invalidateRect(rectOf('t'), UiRedrawQueue::kAppend);
  // The kNow rectangle is consumed without drawing too.
  host->invalidateRect(rectOf('b'), UiRedrawQueue::kNow);
  host->setAnimating(false);
  // Nothing was composited, the queue is empty and no push happened.
  EXPECT_TRUE(compositeLog.empty());
  EXPECT_TRUE(host->redrawQueue().pending().empty());
  EXPECT_EQ(layeredPushCount(), before);
}

TEST_F(RedrawQueueTest, PostedInvalidateOfAnElementReachesTheQueue) {
  attachHost(-1);
  // The element posts its invalidation, and it reaches the queue only through the message loop.
  element('c').invalidate();
  // Pumps until the posted rectangle has been composited, for at most 10000 ms.
  testsupport::pumpUntil([] { return !compositeLog.empty(); }, 10000);
  EXPECT_EQ(compositeLog, (std::vector<std::string>{"c"}));
  // Nothing posted is left unread by the host.
  EXPECT_EQ(host->pendingInvalidations(), 0u);
}

}  // namespace
