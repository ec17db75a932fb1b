// The toolkit start-up and the caption buttons on real hosted windows:
// which picture of the strip each kind shows in each state, the fade start
// alphas, and the window commands of close, minimise and maximise.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/gdiplus_owners.h"
#include "support/test_support.h"
#include "support/toolkit_environment.h"
#include "toolkit/controls/caption_button.h"
#include "toolkit/core/host.h"
#include "toolkit/core/support.h"
#include "toolkit/core/toolkit_startup.h"
#include "toolkit_pictures.h"
#include "toolkit/controls/controls_startup.h"

using namespace toolkit;

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::ToolkitEnvironment);

// Registered during static initialisation, so gtest runs the toolkit start-up before any test
// reads the globals it fills.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// Returns the pixel as 0xAARRGGBB, so shifting right by 24 gives the alpha and the lowest byte is
// blue.
uint32_t pixelOf(GpImage* image, int x, int y) {
  Gdiplus::ARGB argb = 0;
  GdipBitmapGetPixel(static_cast<GpBitmap*>(image), x, y, &argb);
  return argb;
}

// A 729 x 20 stand-in for the strip whose every pixel tells where it came
// from: red + 256 * green is x, blue is 10 * y.
class CodedSprite {
 public:
  // Encoding example: the pixel at x = 300, y = 2 gets red 300 & 0xFF = 44, green 300 >> 8 = 1 and
  // blue 20, and decoding gives 1 * 256 + 44 = 300. Alpha is always 0xFF, and y * 10 stays at most
  // 190, so it fits the blue byte.
  CodedSprite() : pixels_(729 * 20) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 729; ++x)
        pixels_[y * 729 + x] = 0xFF000000u | ((x & 0xFF) << 16) | ((x >> 8) << 8) | (y * 10);
    // The stride is 729 * 4 bytes, one row of 32-bit pixels, and the bitmap is built over the
    // memory of pixels_.
    bitmap_ = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 729, 20, 729 * 4, PixelFormat32bppARGB,
                                           reinterpret_cast<BYTE*>(pixels_.data()));
    // Swaps the global strip so that any caption button painted while this object lives draws from
    // the coded pixels. The destructor puts back the pointer saved here.
    saved_ = captionButtonSprite;
    captionButtonSprite = bitmap_.get();
  }
  ~CodedSprite() { captionButtonSprite = saved_; }

 private:
  std::vector<uint32_t> pixels_;
  fw::GdipBitmap bitmap_;  // reads pixels_ (declared after it: goes first)
  GpImage* saved_ = nullptr;
};

struct Source {
  // The defaults of -1 never match a real strip position.
  int x = -1, y = -1, alpha = 0;
};

// Where in the coded strip the element's pixel (x, y) was taken from.
Source sourceOf(const UiElement& element, int x, int y) {
  const uint32_t p = pixelOf(element.bitmap(), x, y);
  Source s;
  s.alpha = static_cast<int>(p >> 24);
  // Rebuilds x as green * 256 + red, the inverse of the encoding in the constructor.
  s.x = static_cast<int>(((p >> 8) & 0xFF) * 256 + ((p >> 16) & 0xFF));
  // Rounds blue / 10 to the nearest row, so a slightly blended blue of 68 still reads as row 7:
  // (68 + 5) / 10 = 7.
  s.y = static_cast<int>((p & 0xFF) + 5) / 10;
  return s;
}

// The picture's left edge in the strip, read from two pixels of the button
// (-1 when they disagree or are transparent).
int pictureLeft(const UiElement& element) {
  const int w = static_cast<int>(element.rect().width);
  const Source a = sourceOf(element, 3, 5);
  const Source b = sourceOf(element, w - 4, 12);
  // Button rows 5 and 12 must come from strip rows 7 and 14, an offset of 2 rows. An alpha below
  // 250 rejects transparent or half-faded pixels.
  if (a.alpha < 250 || b.alpha < 250 || a.y != 7 || b.y != 14) return -1;
  // Both samples must give the same horizontal offset within 1, which holds only for an unscaled
  // copy. Example: a hot close button of width 39 samples strip x 43 at x 3 and strip x 75 at x
  // 35; 75 - 35 = 43 - 3 = 40, so the result is 40.
  if (std::abs((b.x - (w - 4)) - (a.x - 3)) > 1) return -1;
  return a.x - 3;
}

class CaptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parks the real cursor in the screen corner, away from the test windows at (30, 30), so the
    // actual mouse position cannot make a button hot.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  }
  void TearDown() override {
    for (HWND w : windows)
      if (IsWindow(w)) DestroyWindow(w);
    // Pumping after the destroys lets messages and timers of the dead windows drain before the
    // next test starts.
    testsupport::pumpFor(20);
  }

  // Creates a popup of the toolkit class and attaches a new host with the given caption-style bits
  // and resizing off. The host is owned by hosts, so the returned reference lives until the
  // fixture is destroyed. Each onClick call is recorded in clicks.
  UiHost& hosted(int captionStyle, int width = 400, int height = 150) {
    HWND w = CreateWindowExA(0, kToolkitWindowClass, "标题", WS_POPUP, 30, 30, width, height, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    windows.push_back(w);
    auto host = std::make_unique<UiHost>();
    UiAttachOptions options;
    options.captionStyle = captionStyle;
    options.resizable = 0;
    EXPECT_TRUE(host->attach(w, options));
    // SW_SHOWNOACTIVATE shows the window without taking activation.
    ShowWindow(w, SW_SHOWNOACTIVATE);
    UiHost& h = *host;
    hosts.push_back(std::move(host));
    h.setOnClick([this](HWND, UiHandle element, WPARAM, LPARAM, int typeId) {
      clicks.push_back({element, typeId});
    });
    return h;
  }

  static UiCaptionButton* button(UiHost& host, int kind) {
    for (const UiCaptionButtonSlot& slot : host.captionButtons())
      if (slot.kind == kind) return dynamic_cast<UiCaptionButton*>(slot.element.get());
    return nullptr;
  }

  static LPARAM centreOf(const UiElement& element) {
    return at(static_cast<int>(element.rect().left + element.rect().width / 2),
              static_cast<int>(element.rect().top + element.rect().height / 2));
  }

  // The move comes first so the button is hot before the press, as with a real mouse. SendMessageA
  // runs each handler synchronously, so the states can be checked right after the call.
  static void click(UiHost& host, const UiElement& element) {
    const LPARAM p = centreOf(element);
    SendMessageA(host.window(), WM_MOUSEMOVE, 0, p);
    SendMessageA(host.window(), WM_LBUTTONDOWN, MK_LBUTTON, p);
    SendMessageA(host.window(), WM_LBUTTONUP, 0, p);
  }

  static bool posted(HWND window, UINT message) {
    MSG msg;
    // PM_NOREMOVE only looks, so a found message stays queued and is still dispatched by a later
    // pump unless it is removed.
    return PeekMessageA(&msg, window, message, message, PM_NOREMOVE) != FALSE;
  }

  struct Click {
    UiHandle element;
    int typeId;
  };
  std::vector<Click> clicks;
  std::vector<HWND> windows;
  std::vector<std::unique_ptr<UiHost>> hosts;
};

// --- Start-up -------------------------------------------------------------------------

TEST(ToolkitStartup, FillsTheGlobalsAndRegistersTheWindowClass) {
  EXPECT_NE(gdiplusToken, 0u);
  EXPECT_GT(osMajorVersion, 0);
  EXPECT_NE(defaultFont, nullptr);
  EXPECT_EQ(defaultCursor, LoadCursorA(nullptr, IDC_ARROW));
  ASSERT_NE(captionButtonSprite, nullptr);
  EXPECT_EQ(imageWidth(captionButtonSprite), 729u);
  EXPECT_EQ(imageHeight(captionButtonSprite), 20u);

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  // The start-up registered this class under this name in this module.
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "Vu_ZovizaDE", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(wc.lpfnWndProc, &toolkitWindowProc);
  EXPECT_NE(toolkitClassIcon, nullptr);
  EXPECT_EQ(wc.hIcon, toolkitClassIcon);
  EXPECT_EQ(wc.hCursor, defaultCursor);
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  EXPECT_EQ(wc.lpszMenuName, nullptr);

  // A window of the class is a plain window until a host takes it over.
  HWND w = CreateWindowExA(0, "Vu_ZovizaDE", "普通", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  SetWindowTextA(w, "新文字");
  char text[32] = {};
  GetWindowTextA(w, text, sizeof(text));
  EXPECT_STREQ(text, "新文字");
  // Before a host attaches, hit testing is the default: the client area answers HTCLIENT.
  EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(100, 50)), HTCLIENT);
  DestroyWindow(w);

  // The class exists once; another name registers with the given values.
  EXPECT_FALSE(registerHostWindowClass());
  HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
  EXPECT_TRUE(registerHostWindowClass(std::string("TallowickOtherClass"), CS_HREDRAW, icon, hand));
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "TallowickOtherClass", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW));
  EXPECT_EQ(wc.hCursor, hand);
  EXPECT_EQ(wc.lpfnWndProc, &toolkitWindowProc);
  // Registering sets the global toolkitClassIcon to the given icon, so it is read back from the
  // default class below to restore it for later tests.
  EXPECT_EQ(toolkitClassIcon, icon);
  HICON classIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(0x81));
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "Vu_ZovizaDE", &wc));
  toolkitClassIcon = wc.hIcon;
  EXPECT_EQ(wc.hIcon, classIcon);

  const HCURSOR saved = defaultCursor;
  // With 1 the value is taken as a cursor handle as it is. With 0 it is a system cursor id, which
  // is loaded, as the next check shows.
  initDefaultCursor(reinterpret_cast<ULONG_PTR>(hand), 1);
  EXPECT_EQ(defaultCursor, hand);
  initDefaultCursor(reinterpret_cast<ULONG_PTR>(IDC_CROSS), 0);
  EXPECT_EQ(defaultCursor, LoadCursorA(nullptr, IDC_CROSS));
  // Restores the global so later tests see the start-up cursor.
  defaultCursor = saved;
}

// --- Pictures ----------------------------------------------------------------------------

TEST_F(CaptionTest, EachKindAndStateDrawsItsPictureOfTheStrip) {
  UiHost& host = hosted(508);  // all seven buttons
  ASSERT_EQ(host.captionButtons().size(), 7u);
  // Created after attaching. The states are painted explicitly below, so every checked picture
  // comes from the coded strip.
  CodedSprite sprite;
  struct Row {
    int kind;
    int width;
    int normal, hot, pressed;
  } rows[] = {
      {kCaptionClose, 39, 0, 40, 80},        {kCaptionMaximize, 28, 120, 149, 178},
      {kCaptionMinimize, 28, 294, 323, 352}, {kCaptionMenu, 28, 381, 410, 439},
      {kCaptionSkin, 28, 468, 497, 526},     {kCaptionFeedback, 28, 555, 584, 613},
      {kCaptionSettings, 28, 642, 671, 700},
  };
  for (const Row& row : rows) {
    UiCaptionButton* b = button(host, row.kind);
    ASSERT_NE(b, nullptr) << row.kind;
    EXPECT_EQ(b->kind(), row.kind);
    EXPECT_EQ(b->typeId(), kTypeCaptionButton);
    EXPECT_EQ(b->interactive(), 0);
    EXPECT_EQ(b->animInterval(), 60);
    EXPECT_EQ(static_cast<int>(b->rect().width), row.width);
    const struct {
      UiVisualState state;
      int left;
    } states[] = {{kStateNormal, row.normal},
                  {kStateHot, row.hot},
                  {kStatePressed, row.pressed},
                  {kStateFocused, row.normal},
                  {kStateDisabled, row.normal}};
    for (const auto& s : states) {
      b->paintState(s.state, 1, 255);
      EXPECT_EQ(pictureLeft(*b), s.left) << "kind " << row.kind << " state " << s.state;
      EXPECT_EQ(b->visualState(), s.state);
    }
    // An out-of-range state leaves the button transparent, so the alpha of the test pixel is 0.
    b->paintState(static_cast<UiVisualState>(7), 1, 255);  // no such state: an empty button
    EXPECT_EQ(pixelOf(b->bitmap(), 3, 5) >> 24, 0u) << row.kind;
  }
}

// Uses the real strip: the pixels of the hot close button should equal strip x 40 + x, and those
// of the pressed minimise button should equal strip x 352 + x, each 2 rows down. Each channel may
// differ by 3 to allow for rounding in drawing.
TEST_F(CaptionTest, RealStripIsDrawnOneToOne) {
  UiHost& host = hosted(kCaptionClose | kCaptionMinimize);
  UiCaptionButton* close = button(host, kCaptionClose);
  UiCaptionButton* minimise = button(host, kCaptionMinimize);
  ASSERT_TRUE(close && minimise);
  close->paintState(kStateHot, 1, 255);
  minimise->paintState(kStatePressed, 1, 255);
  for (int y : {1, 9, 17}) {
    for (int x : {2, 14, 25}) {
      const uint32_t want1 = pixelOf(captionButtonSprite, 40 + x, 2 + y);
      const uint32_t got1 = pixelOf(close->bitmap(), x, y);
      const uint32_t want2 = pixelOf(captionButtonSprite, 352 + x, 2 + y);
      const uint32_t got2 = pixelOf(minimise->bitmap(), x, y);
      for (int shift : {0, 8, 16, 24}) {
        EXPECT_NEAR(static_cast<int>((got1 >> shift) & 0xFF), static_cast<int>((want1 >> shift) & 0xFF), 3)
            << x << "," << y;
        EXPECT_NEAR(static_cast<int>((got2 >> shift) & 0xFF), static_cast<int>((want2 >> shift) & 0xFF), 3)
            << x << "," << y;
      }
    }
  }
}

// --- Fades -------------------------------------------------------------------------------

TEST_F(CaptionTest, StatesFollowTheMouseWithTheirFadeStartAlphas) {
  UiHost& host = hosted(kCaptionClose | kCaptionMinimize);
  UiCaptionButton* close = button(host, kCaptionClose);
  ASSERT_NE(close, nullptr);
  // Created with animations off: fully there at once.
  EXPECT_EQ(close->fadeAlpha(), 255);
  // State 0 is kStateNormal.
  EXPECT_EQ(close->visualState(), 0);
  const HWND w = host.window();
  const LPARAM p = centreOf(*close);

  SendMessageA(w, WM_MOUSEMOVE, 0, p);
  EXPECT_EQ(close->visualState(), kStateHot);
  // Hot starts its fade at 102. One timer step adds 51, giving 153.
  EXPECT_EQ(close->fadeAlpha(), 102);
  // The timer id is the element's handle, so this drives that button's fade directly.
  SendMessageA(w, WM_TIMER, close->handle(), 0);  // one fade step
  EXPECT_EQ(close->fadeAlpha(), 153);

  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, p);
  EXPECT_EQ(close->visualState(), kStatePressed);
  // The press keeps the current alpha and does not restart the fade.
  EXPECT_EQ(close->fadeAlpha(), 153);
  EXPECT_EQ(host.input().pressedElement(), close->handle());
  EXPECT_EQ(GetCapture(), w);
  EXPECT_EQ(host.focusElement(), 0u);  // never takes the focus

  // Released outside: no command, back to normal from alpha 0.
  SendMessageA(w, WM_LBUTTONUP, 0, at(50, 100));
  EXPECT_EQ(close->visualState(), kStateNormal);
  EXPECT_EQ(close->fadeAlpha(), 0);
  EXPECT_FALSE(posted(w, WM_CLOSE));
  EXPECT_TRUE(clicks.empty());
  EXPECT_NE(GetCapture(), w);

  // The fade timer brings it in over five steps of 60 ms.
  EXPECT_TRUE(testsupport::pumpUntil([&] { return close->fadeAlpha() == 255; }, 5000));
  EXPECT_TRUE(IsWindow(w));

  // The same state again repaints nothing; WM_PAINT repaints from 0.
  close->sendEvent(UIM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(close->fadeAlpha(), 255);
  close->sendEvent(WM_PAINT, 0, 0);
  EXPECT_EQ(close->fadeAlpha(), 0);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return close->fadeAlpha() == 255; }, 5000));

  // Released on the button after a press: hot, from 153.
  SendMessageA(w, WM_MOUSEMOVE, 0, p);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, p);
  // With no handler the window command is still posted; only the recording stops.
  host.setOnClick(nullptr);
  SendMessageA(w, WM_LBUTTONUP, 0, p);
  EXPECT_EQ(close->visualState(), kStateHot);
  EXPECT_EQ(close->fadeAlpha(), 153);
  EXPECT_TRUE(posted(w, WM_CLOSE));
  MSG msg;
  // Removed so the WM_CLOSE is not dispatched by a later pump.
  PeekMessageA(&msg, w, WM_CLOSE, WM_CLOSE, PM_REMOVE);  // not this time
}

// --- Window commands ------------------------------------------------------------------------

TEST_F(CaptionTest, CloseClosesTheWindowAndReachesOnClick) {
  UiHost& host = hosted(kCaptionClose | kCaptionMinimize);
  UiCaptionButton* close = button(host, kCaptionClose);
  ASSERT_NE(close, nullptr);
  const UiHandle handle = close->handle();
  const HWND w = host.window();
  click(host, *close);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].element, handle);
  EXPECT_EQ(clicks[0].typeId, kTypeCaptionButton);
  // The click only posts WM_CLOSE, so the window disappears once pumping dispatches it.
  EXPECT_TRUE(testsupport::pumpUntil([&] { return !IsWindow(w); }, 5000));
}

TEST_F(CaptionTest, MinimiseMinimisesOnceAndMaximiseToggles) {
  UiHost& host = hosted(kCaptionClose | kCaptionMaximize | kCaptionMinimize);
  const HWND w = host.window();
  UiCaptionButton* minimise = button(host, kCaptionMinimize);
  UiCaptionButton* maximise = button(host, kCaptionMaximize);
  ASSERT_TRUE(minimise && maximise);
  CodedSprite sprite;

  click(host, *maximise);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(w) != FALSE; }, 10000));
  // Moved by the caption layout after the resize, it shows the restore picture.
  const int maximisedLeft = host.size().width - 17 - 56;
  // Waits for the layout after the resize to move the button and repaint it. Strip x 207 is the
  // picture one step after pressed maximise (178 + 29), shown while zoomed.
  testsupport::pumpUntil(
      [&] { return static_cast<int>(maximise->rect().left) == maximisedLeft && pictureLeft(*maximise) == 207; },
      10000);
  EXPECT_EQ(static_cast<int>(maximise->rect().left), host.size().width - 17 - 56);
  EXPECT_EQ(maximise->visualState(), kStateNormal);
  EXPECT_EQ(pictureLeft(*maximise), 207);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].element, maximise->handle());

  click(host, *maximise);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(w) == FALSE; }, 10000));
  // After the restore the button shows the normal maximise picture at 120 again.
  testsupport::pumpUntil([&] { return pictureLeft(*maximise) == 120; }, 10000);
  EXPECT_EQ(pictureLeft(*maximise), 120);

  click(host, *minimise);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsIconic(w) != FALSE; }, 10000));
  // There are three clicks: maximise twice and minimise once.
  EXPECT_EQ(clicks.size(), 3u);
  testsupport::pumpFor(30);
  // Iconic already: the minimise command is not posted again.
  minimise->sendEvent(UIM_CLICK, 0, 0);
  EXPECT_FALSE(posted(w, WM_SYSCOMMAND));
  ShowWindow(w, SW_RESTORE);
}

TEST_F(CaptionTest, SkinButtonOnlyReportsItsClick) {
  UiHost& host = hosted(kCaptionClose | kCaptionSkin);
  UiCaptionButton* skin = button(host, kCaptionSkin);
  ASSERT_NE(skin, nullptr);
  click(host, *skin);
  ASSERT_EQ(clicks.size(), 1u);
  // fromHandle turns the recorded handle back into its element.
  auto* clicked = dynamic_cast<UiCaptionButton*>(UiElement::fromHandle(clicks[0].element));
  ASSERT_NE(clicked, nullptr);
  EXPECT_EQ(clicked->kind(), kCaptionSkin);
  EXPECT_FALSE(posted(host.window(), WM_CLOSE));
  EXPECT_FALSE(posted(host.window(), WM_SYSCOMMAND));
}

TEST_F(CaptionTest, DisabledButtonIsPassedOverAndDoesNothing) {
  UiHost& host = hosted(kCaptionClose);
  UiCaptionButton* close = button(host, kCaptionClose);
  ASSERT_NE(close, nullptr);
  int drags = 0;
  host.setOnWindowMessage([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    // Counts presses that the host passes on as caption presses, that is window drags.
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) return ++drags, 0;
    return -1;
  });
  // A disabled button is passed over by hit testing, so the click falls through to the background.
  close->disabled(1);
  click(host, *close);  // reaches the background: a window drag
  EXPECT_EQ(drags, 1);
  EXPECT_TRUE(clicks.empty());
  // Even a click event sent directly to the disabled button posts no close.
  close->sendEvent(UIM_CLICK, 0, 0);
  EXPECT_FALSE(posted(host.window(), WM_CLOSE));
  testsupport::pumpFor(30);
  EXPECT_TRUE(IsWindow(host.window()));
}

}  // namespace
