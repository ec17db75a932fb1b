// The window picker on the real main window, brought up in this process:
// pressed with real mouse messages to the host window, moved with
// SetCursorPos over victim windows of our own, the inverted frame read back
// from the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/window_picker.h"
#include "framework/events.h"
#include "framework/gdi_owners.h"
#include "framework/timer.h"
#include "support/main_window_fixture.h"

namespace {

using namespace apptest;

constexpr COLORREF kColourA = RGB(0x30, 0x80, 0xC0);
constexpr COLORREF kColourB = RGB(0x20, 0xA0, 0x40);
constexpr COLORREF inverse(COLORREF c) { return ~c & 0xFFFFFF; }

// The picker picture's centre in client coordinates of the main window.
constexpr POINT kPickerCentre{26, 262};

COLORREF screenPixel(int x, int y) {
  const fw::WindowDC screen(nullptr);
  return GetPixel(screen.get(), x, y);
}

HWND mainWindowHandle() { return app::mainWindow().handle(); }

// The picker timer's routine replaced for as long as this lives.  The
// destructor puts the program's own routine back also when a failed
// assertion leaves the test early: the replacement refers to the test's
// locals, and the timer may tick again before the window closes.
struct PickTimerRoutineSwap {
  explicit PickTimerRoutineSwap(std::function<void()> routine) { timer().setOnTimer(std::move(routine)); }
  ~PickTimerRoutineSwap() { timer().setOnTimer(app::onPickTimer); }
  PickTimerRoutineSwap(const PickTimerRoutineSwap&) = delete;
  PickTimerRoutineSwap& operator=(const PickTimerRoutineSwap&) = delete;
  static fw::Timer& timer() { return app::mainWindow().timer(app::kPickTimerName); }
};

std::string hex(COLORREF c) {
  char text[16];
  snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(c));
  return text;
}

class Picker : public OpenMainWindowTest {
 protected:
  // A victim window of one colour at a place away from the main window.
  HWND victimAt(const RECT& rect, COLORREF colour) {
    testsupport::Victim::Window window;
    window.rect = rect;
    window.colour = colour;
    HWND w = windowVictim(window).waitForWindow();
    // Painted: the screen shows its colour where the frame goes and inside.
    if (w) testsupport::pumpUntil([&] { return cornerPixel(w) == colour && innerPixel(w) == colour; }, 5000);
    return w;
  }

  static LPARAM clientPoint(POINT screen) {
    ScreenToClient(mainWindowHandle(), &screen);
    return MAKELPARAM(screen.x, screen.y);
  }

  static void press() {
    SetForegroundWindow(mainWindowHandle());
    // A victim's own activation may still be on its way: pressed before the
    // main window is active again, the pick loses its capture to it.
    testsupport::pumpUntil([] { return GetActiveWindow() == mainWindowHandle(); });
    POINT at = kPickerCentre;
    ClientToScreen(mainWindowHandle(), &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(mainWindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(kPickerCentre.x, kPickerCentre.y));
    SendMessageA(mainWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(kPickerCentre.x, kPickerCentre.y));
  }
  static void release() {
    POINT at{};
    GetCursorPos(&at);
    SendMessageA(mainWindowHandle(), WM_LBUTTONUP, 0, clientPoint(at));
  }
  static void moveTo(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  static toolkit::UiAnimatedImage& picker() { return app::program().pickerImage(); }

  static int pickPeriod() { return app::mainWindow().timer(app::kPickTimerName).period(); }

  // The frame's top-left pixel of `window`, and one well inside it.
  static COLORREF cornerPixel(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return screenPixel(r.left + 1, r.top + 1);
  }
  static COLORREF innerPixel(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return screenPixel(r.left + 10, r.top + 10);
  }

  static std::vector<std::string> describe(HWND window) {
    DWORD pid = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &pid);
    // Field order: handle, process id, path, name, thread id.
    return {std::to_string(reinterpret_cast<LONG_PTR>(window)), std::to_string(pid),
            app::processPathOfWindow(window), app::processNameById(pid), std::to_string(thread)};
  }
  static std::vector<std::string> infoFields() {
    std::vector<std::string> f = fields();
    f.resize(5);
    return f;
  }
};

TEST_F(Picker, DragOverAWindowBlinksItsFrameAndFillsTheFields) {
  HWND a = victimAt({600, 100, 840, 260}, kColourA);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(cornerPixel(a), kColourA) << "the screen shows the victim";
  app::program().timeField().text("5");

  press();
  EXPECT_EQ(picker().cursor(), LoadCursorA(nullptr, IDC_HAND));
  EXPECT_FALSE(picker().hasPicture());
  EXPECT_EQ(GetCapture(), mainWindowHandle());
  EXPECT_EQ(pickPeriod(), app::kPickPeriod);

  moveTo(a);
  ASSERT_TRUE(
      testsupport::pumpUntil([&] { return app::highlightedWindow() == a && app::highlightDrawn(); }, 10000));
  EXPECT_EQ(app::windowUnderCursor(), a);
  EXPECT_EQ(infoFields(), describe(a));
  EXPECT_NE(app::program().imagePathField().text(), std::string(app::kUnreadablePathLength, ' '));
  EXPECT_FALSE(app::program().processNameField().text().empty());

  // Held still, the frame blinks: on one tick, off the next, the corner
  // pixel following it and the inside of the window untouched.  The ticks
  // are counted, not timed: each change comes on the very next tick of the
  // picker's timer, whose period is kPickPeriod (checked at the press).
  int pickTicks = 0;
  {
    const PickTimerRoutineSwap counting([&] {
      ++pickTicks;
      app::onPickTimer();
    });
    for (int tick = 0; tick < 4; ++tick) {
      const bool before = app::highlightDrawn();
      const int ticksBefore = pickTicks;
      SCOPED_TRACE("tick " + std::to_string(tick));
      EXPECT_EQ(hex(cornerPixel(a)), hex(before ? inverse(kColourA) : kColourA));
      EXPECT_EQ(hex(innerPixel(a)), hex(kColourA));
      ASSERT_TRUE(testsupport::pumpUntil([&] { return app::highlightDrawn() != before; }, 10000));
      EXPECT_EQ(pickTicks, ticksBefore + 1) << "the frame changes on every tick, not every other";
    }
  }

  release();
  EXPECT_EQ(pickPeriod(), 0);
  EXPECT_NE(GetCapture(), mainWindowHandle());
  EXPECT_FALSE(app::highlightDrawn());
  EXPECT_EQ(hex(cornerPixel(a)), hex(kColourA));
  EXPECT_TRUE(picker().hasPicture());
  EXPECT_EQ(picker().drawMode(), toolkit::kDrawCentred);
  EXPECT_EQ(picker().borderColour(), static_cast<int>(toolkit::colourToArgb(0xC06000, 210)));
  // The fields keep the last window; the time stays.
  EXPECT_EQ(infoFields(), describe(a));
  EXPECT_EQ(app::program().timeField().text(), "5");
  testsupport::pumpFor(400);
  EXPECT_EQ(hex(cornerPixel(a)), hex(kColourA)) << "no tick after the release";
}

TEST_F(Picker, MovingToAnotherWindowMovesTheFrameWithinOneTick) {
  HWND a = victimAt({600, 100, 840, 260}, kColourA);
  HWND b = victimAt({600, 300, 840, 460}, kColourB);
  ASSERT_TRUE(a && b);

  press();
  moveTo(a);
  ASSERT_TRUE(
      testsupport::pumpUntil([&] { return app::highlightedWindow() == a && app::highlightDrawn(); }, 10000));
  EXPECT_EQ(hex(cornerPixel(a)), hex(inverse(kColourA)));

  moveTo(b);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return app::highlightedWindow() == b; }, 10000));
  EXPECT_TRUE(app::highlightDrawn());
  EXPECT_EQ(hex(cornerPixel(a)), hex(kColourA)) << "A's frame is gone";
  EXPECT_EQ(hex(cornerPixel(b)), hex(inverse(kColourB)));
  EXPECT_EQ(infoFields(), describe(b));

  // Over the program's own window: it is framed and described too.
  POINT own{200, 20};
  ClientToScreen(mainWindowHandle(), &own);
  SetCursorPos(own.x, own.y);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return app::highlightedWindow() == mainWindowHandle(); }, 10000));
  EXPECT_EQ(hex(cornerPixel(b)), hex(kColourB));
  EXPECT_EQ(app::program().processIdField().text(), std::to_string(GetCurrentProcessId()));
  EXPECT_EQ(app::program().windowHandleField().text(),
            std::to_string(reinterpret_cast<LONG_PTR>(mainWindowHandle())));

  moveTo(b);
  ASSERT_TRUE(
      testsupport::pumpUntil([&] { return app::highlightedWindow() == b && app::highlightDrawn(); }, 10000));
  release();
  EXPECT_FALSE(app::highlightDrawn());
  EXPECT_EQ(hex(cornerPixel(b)), hex(kColourB));
}

TEST_F(Picker, APressAndReleaseWithinOneTickDrawsNothing) {
  HWND a = victimAt({600, 100, 840, 260}, kColourA);
  ASSERT_NE(a, nullptr);
  const std::vector<std::string> before = {"1", "2", "3", "4", "5", "6"};
  setFields(before);

  press();
  moveTo(a);
  EXPECT_FALSE(picker().hasPicture());
  release();
  EXPECT_TRUE(picker().hasPicture());
  EXPECT_EQ(pickPeriod(), 0);
  testsupport::pumpFor(500);
  EXPECT_FALSE(app::highlightDrawn());
  EXPECT_EQ(hex(cornerPixel(a)), hex(kColourA));
  EXPECT_EQ(fields(), before);
}

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The drag also ends when the capture goes without a button release: the
// timer stops, the frame goes and the picture comes back.
TEST_F(Picker, LosingTheCaptureEndsThePick) {
  HWND a = victimAt({600, 100, 840, 260}, kColourA);
  ASSERT_NE(a, nullptr);
  testsupport::registerWindowClass("TallowickPickerOther", &plainProc);
  struct Way {
    const char* what;
    void (*take)(HWND other);
    bool otherKeepsCapture;
  };
  const Way ways[] = {
      {"another window is activated", [](HWND other) { SetForegroundWindow(other); }, false},
      {"another window takes the capture", [](HWND other) { SetCapture(other); }, true},
      // The system's notice that the pointer left the main window may come
      // only after that (Wine sends it some 200 ms late, later still under
      // load): the capture that is the other window's stays with it.
      {"another window takes the capture, then the pointer's leave arrives",
       [](HWND other) {
         SetCapture(other);
         PostMessageA(mainWindowHandle(), WM_MOUSELEAVE, 0, 0);
       },
       true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    HWND other = CreateWindowExA(0, "TallowickPickerOther", "other", WS_POPUP | WS_VISIBLE, 600, 600, 80, 60,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    testsupport::pumpFor(50);
    press();
    moveTo(a);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return app::highlightDrawn(); }, 10000));

    way.take(other);
    EXPECT_TRUE(testsupport::pumpUntil([] { return pickPeriod() == 0; }, 10000));
    EXPECT_FALSE(app::highlightDrawn());
    EXPECT_EQ(hex(cornerPixel(a)), hex(kColourA));
    EXPECT_TRUE(picker().hasPicture());
    EXPECT_NE(GetCapture(), mainWindowHandle());
    if (way.otherKeepsCapture) {
      EXPECT_EQ(GetCapture(), other);
    }
    ReleaseCapture();
    DestroyWindow(other);
    testsupport::pumpFor(50);
  }
}

// The frame on a bitmap: three pixels wide just inside the rectangle, each
// pixel inverted once; drawn twice it is gone.
TEST(InvertedFrame, ThreePixelsInsideTheRectangleAndGoneWhenDrawnTwice) {
  constexpr int kW = 40, kH = 30;
  constexpr COLORREF kGround = RGB(0x12, 0x34, 0x56);
  const fw::CreatedDC memoryDc(CreateCompatibleDC(nullptr));
  const HDC dc = memoryDc.get();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kW;
  info.bmiHeader.biHeight = -kH;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const fw::GdiBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_TRUE(bitmap);
  const fw::SelectedObject selected(dc, bitmap.get());
  const RECT all{0, 0, kW, kH};
  FillRect(dc, &all, fw::GdiObject<HBRUSH>(CreateSolidBrush(kGround)).get());

  const RECT r{5, 4, 35, 26};
  // The right and bottom strips are drawn with negative sizes from the
  // right and bottom edges; which three pixels that covers at the edge is
  // the system's reading of a negative size, taken from the bitmap below.
  int rightStart = r.right - 3, bottomStart = r.bottom - 3;
  auto inFrame = [&](int x, int y) {
    const bool top = y >= r.top && y < r.top + 3 && x >= r.left && x < r.right;
    const bool side = y >= r.top + 3 && y < r.bottom - 3 &&
                      ((x >= r.left && x < r.left + 3) || (x >= rightStart && x < rightStart + 3));
    const bool bottom = y >= bottomStart && y < bottomStart + 3 && x >= r.left && x < r.right;
    return top || side || bottom;
  };
  auto countWrong = [&](bool drawn) {
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const COLORREF want = drawn && inFrame(x, y) ? inverse(kGround) : kGround;
        if (GetPixel(dc, x, y) != want && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    return wrong;
  };

  app::drawInvertedFrame(dc, r);
  const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
  // The leftmost (topmost) inverted pixel near the edge starts the strip.
  for (int x = r.right + 1; x >= r.right - 4; --x)
    if (GetPixel(dc, x, midY) != kGround) rightStart = x;
  for (int y = r.bottom + 1; y >= r.bottom - 4; --y)
    if (GetPixel(dc, midX, y) != kGround) bottomStart = y;
  EXPECT_TRUE(rightStart == r.right - 3 || rightStart == r.right - 2) << rightStart;
  EXPECT_TRUE(bottomStart == r.bottom - 3 || bottomStart == r.bottom - 2) << bottomStart;
  EXPECT_EQ(countWrong(true), 0);
  app::drawInvertedFrame(dc, r);
  EXPECT_EQ(countWrong(false), 0);
  const RECT empty{10, 10, 10, 20};
  app::drawInvertedFrame(dc, empty);
  EXPECT_EQ(countWrong(false), 0);
}

}  // namespace
