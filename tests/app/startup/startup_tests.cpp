// The main window's start-up, run in this process on a folder of its own:
// the window, its host, its skin in the back buffer, the fade-in, the
// timers and the options of "data.ini".  The program's whole run (end-of-run
// routine included) runs in child processes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/settings.h"
#include "embedded.h"
#include "framework/files.h"
#include "framework/runtime.h"
#include "support/pictures.h"
#include "support/main_window_fixture.h"
#include "support/test_support.h"
#include "toolkit/controls/caption_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/core/window_animation.h"

using namespace toolkit;

namespace {

// The caption label's text is compared exactly, including the run of spaces.
const char kTitle[] = "Tallowick     By：Veldrane";

// Points where the skin shows through: inside the task list (its
// background is clear) below its header and above its scroll bar, and below
// the picker; left of and above the picture's faded right and bottom edges.
std::vector<POINT> skinSamplePoints() {
  // Rows at y 85, 125, 165 and 205 and columns at x 20, 54, … 360 give 4 × 11 = 44 points. The two
  // points below the picker make 46.
  std::vector<POINT> points;
  for (int y = 85; y <= 205; y += 40)
    for (int x = 20; x <= 360; x += 34) points.push_back({x, y});
  points.push_back({20, 300});
  points.push_back({20, 340});
  return points;
}

class StartUp : public apptest::MainWindowTest {
 protected:
  // The back buffer shows `expected` (the picture's pixel at window
  // point - 5) at alpha 220 at every sample point.
  void expectSkin(const std::function<std::uint32_t(int, int)>& expected, const char* what) {
    // Every failing point is counted, but only the first three are reported one by one, which
    // keeps the output short.
    int bad = 0;
    for (const POINT& p : skinSamplePoints()) {
      const std::uint32_t got = bufferPixel(p.x, p.y);
      // Both the alpha and each colour channel get a small tolerance: ±2 on alpha, ±3 per channel
      // against the picture channel premultiplied by 220.
      const std::uint32_t want = expected(p.x - 5, p.y - 5);
      const bool ok =
          std::abs(apptest::alphaOf(got) - 220) <= 2 &&
          std::abs(apptest::redOf(got) - apptest::premultiplied(apptest::redOf(want), 220)) <= 3 &&
          std::abs(apptest::greenOf(got) - apptest::premultiplied(apptest::greenOf(want), 220)) <= 3 &&
          std::abs(apptest::blueOf(got) - apptest::premultiplied(apptest::blueOf(want), 220)) <= 3;
      if (!ok && ++bad <= 3) {
        ADD_FAILURE() << what << " at " << p.x << "," << p.y << ": got " << std::hex << got
                      << " for picture pixel " << want;
      }
    }
    EXPECT_EQ(bad, 0) << what;
  }

  // Asserting the width first stops the check before sampling if the resource did not decode.
  void expectDefaultSkin() {
    const apptest::Picture skin =
        apptest::decodePicture(std::string(res::defaultSkin().data(), res::defaultSkin().size()));
    ASSERT_EQ(skin.width, 473);
    expectSkin([&](int x, int y) { return skin.at(x, y); }, "default skin");
  }
};

// The window must be at 50,50, sized 472 × 402, visible, and layered.
TEST_F(StartUp, EmptyFolderShowsTheWindowWithDefaultSkinAndCaption) {
  HWND w = start();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(app::hasProgramObjects());
  UiHost& host = app::program().mainHost();

  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 472);
  EXPECT_EQ(r.bottom - r.top, 402);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_NE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_LAYERED, 0);

  EXPECT_TRUE(host.attached());
  EXPECT_EQ(host.window(), w);
  EXPECT_EQ(host.captionStyle(), 0x57);
  EXPECT_EQ(host.backgroundAlpha(), 220);
  EXPECT_EQ(host.closeAnimation(), 1);
  EXPECT_NE(host.frame().skinImage(), nullptr);

  // Caption: the title in the caption label, then close, minimise and skin.
  auto* label = dynamic_cast<UiLabel*>(host.captionLabel());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), kTitle);
  EXPECT_EQ(label->visible(), 1);
  EXPECT_EQ(static_cast<int>(label->rect().left), 29);  // after the icon
  ASSERT_EQ(host.captionButtons().size(), 3u);
  const int kinds[] = {kCaptionClose, kCaptionMinimize, kCaptionSkin};
  for (size_t i = 0; i < 3; ++i) {
    const UiCaptionButtonSlot& slot = host.captionButtons()[i];
    EXPECT_EQ(slot.kind, kinds[i]);
    auto* button = dynamic_cast<UiCaptionButton*>(slot.element.get());
    ASSERT_NE(button, nullptr) << slot.kind;
    EXPECT_EQ(button->kind(), kinds[i]);
    EXPECT_EQ(button->visible(), 1);
  }

  expectDefaultSkin();

  // The icon is drawn at 11, 11 in 16 x 16: most of that square is not
  // the skin any more.
  const apptest::Picture skin =
      apptest::decodePicture(std::string(res::defaultSkin().data(), res::defaultSkin().size()));
  // The 16 × 16 square holds 256 pixels. A pixel counts as changed when its summed channel
  // difference from the premultiplied skin exceeds 40, and more than 128 changed means more than
  // half the square.
  int changed = 0;
  for (int y = 11; y < 27; ++y) {
    for (int x = 11; x < 27; ++x) {
      const std::uint32_t got = bufferPixel(x, y);
      const std::uint32_t want = skin.at(x - 5, y - 5);
      const int d = std::abs(apptest::redOf(got) - apptest::premultiplied(apptest::redOf(want), 220)) +
                    std::abs(apptest::greenOf(got) - apptest::premultiplied(apptest::greenOf(want), 220)) +
                    std::abs(apptest::blueOf(got) - apptest::premultiplied(apptest::blueOf(want), 220));
      if (d > 40) ++changed;
    }
  }
  EXPECT_GT(changed, 128) << "the caption icon is missing";

  // The countdown timer runs, the picker timer does not; no option set.
  EXPECT_EQ(app::mainWindow().timer("时钟1").period(), 1000);
  EXPECT_EQ(app::mainWindow().timer("时钟2").period(), 0);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(app::startOptions().option(i)) << i;
  EXPECT_FALSE(app::mainWindow().alwaysOnTop());

  // Nothing was written.
  EXPECT_FALSE(fw::fileExists(app::settingsPath(dir)));
}

TEST_F(StartUp, WindowFadesInBeforeTheStartWindowIsShown) {
  struct Frame {
    int index;
    int alpha;
    bool visible;
  };
  std::vector<Frame> frames;
  // The countdown must not run yet while the window fades in.
  bool timerRunningDuringFade = false;
  // setAnimationFrameObserver returns the observer it replaces. That observer is restored right
  // after start so later tests see no recording.
  UiAnimationFrameObserver previous = setAnimationFrameObserver([&](HWND window, HDC, int index, int alpha) {
    frames.push_back({index, alpha, IsWindowVisible(window) != FALSE});
    if (app::mainWindow().timer("时钟1").period() != 0) timerRunningDuringFade = true;
  });
  HWND w = start();
  setAnimationFrameObserver(previous);
  ASSERT_NE(w, nullptr);
  // Besides the count of at least 12 frames, the alphas must rise without falling from 0 to 255,
  // the window must be visible by the last frame, and the countdown must not have started during
  // the fade.
  ASSERT_GE(frames.size(), 12u);  // the start, 10 steps, the last push
  EXPECT_EQ(frames.front().alpha, 0);
  EXPECT_EQ(frames.back().alpha, 255);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i].alpha, frames[i - 1].alpha) << i;
  EXPECT_TRUE(frames.back().visible);
  EXPECT_FALSE(timerRunningDuringFade);
}

TEST_F(StartUp, CastleSkinOfOneColourFillsTheWindow) {
  const COLORREF colour = RGB(180, 90, 40);
  apptest::writeSkinFile(dir, "城堡.jpg", apptest::plainJpeg(473, 432, colour));
  iniWrite("皮肤设置", "皮肤", "城堡皮肤");
  ASSERT_NE(start(), nullptr);
  // A COLORREF is packed as opaque ARGB. For example RGB(180, 90, 40) gives 0xFFB45A28.
  const std::uint32_t argb =
      0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  expectSkin([&](int, int) { return argb; }, "castle skin");
}

TEST_F(StartUp, UnknownOrDefaultSkinValueShowsTheDefaultSkin) {
  const char* values[] = {"星空皮肤", "默认皮肤", ""};
  // The window is destroyed after each value so the next start builds a fresh one.
  for (const char* value : values) {
    SCOPED_TRACE(value);
    iniWrite("皮肤设置", "皮肤", value);
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(app::program().mainHost().attached());
    expectDefaultSkin();
    DestroyWindow(app::mainWindow().handle());
  }
}

// The named skin's folder is absent, so the host gets no skin image and every sample point shows
// the same pixel as the first. Start-up does not create the folder.
TEST_F(StartUp, MissingSkinFolderShowsNoPictureAndStillRuns) {
  iniWrite("皮肤设置", "皮肤", "城堡皮肤");
  HWND w = start();
  ASSERT_NE(w, nullptr);
  UiHost& host = app::program().mainHost();
  EXPECT_TRUE(host.attached());
  EXPECT_EQ(host.frame().skinImage(), nullptr);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(host.captionButtons().size(), 3u);
  EXPECT_EQ(app::mainWindow().timer("时钟1").period(), 1000);
  // One plain background all over: no picture.
  const std::uint32_t first = bufferPixel(skinSamplePoints()[0].x, skinSamplePoints()[0].y);
  for (const POINT& p : skinSamplePoints()) EXPECT_EQ(bufferPixel(p.x, p.y), first) << p.x << "," << p.y;
  // The folder was not made.
  EXPECT_EQ(GetFileAttributesA((dir + "\\Quillemark skin").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(StartUp, AlwaysOnTopOptionTakesEffectAtOnce) {
  struct Case {
    const char* value;
    bool onTop;
  } cases[] = {{"真", true}, {"假", false}, {"", false}, {"true", false}};
  // The tray option is "真" in every case, so only the on-top value varies. Close and shut down are
  // never written and stay false.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    iniWrite("窗口设置", "总在最前", c.value);
    iniWrite("托盘设置", "最小化是否到托盘", "真");
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(app::mainWindow().alwaysOnTop(), c.onTop);
    EXPECT_EQ(app::startOptions().alwaysOnTop, c.onTop);
    EXPECT_TRUE(app::startOptions().minimiseToTray);
    EXPECT_FALSE(app::startOptions().closeWhenDone);
    EXPECT_FALSE(app::startOptions().shutDownWhenDone);
    DestroyWindow(app::mainWindow().handle());
  }
}

TEST_F(StartUp, CloseButtonFadesTheWindowOut) {
  HWND w = start();
  ASSERT_NE(w, nullptr);
  std::vector<int> alphas;
  UiAnimationFrameObserver previous =
      setAnimationFrameObserver([&](HWND, HDC, int, int alpha) { alphas.push_back(alpha); });
  const UiCaptionButtonSlot& close = app::program().mainHost().captionButtons().at(0);
  ASSERT_EQ(close.kind, kCaptionClose);
  // The click lands on the middle of the close slot's rect, sent straight to the window's message
  // handler. The loop then pumps for up to 5 seconds until the window is gone.
  const LPARAM p = MAKELPARAM(static_cast<int>(close.rect.left + close.rect.width / 2),
                              static_cast<int>(close.rect.top + close.rect.height / 2));
  SendMessageA(w, WM_MOUSEMOVE, 0, p);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, p);
  SendMessageA(w, WM_LBUTTONUP, 0, p);
  testsupport::pumpUntil([&] { return !IsWindow(w); }, 5000);
  setAnimationFrameObserver(previous);
  EXPECT_FALSE(IsWindow(w));
  ASSERT_GE(alphas.size(), 3u);
  EXPECT_EQ(alphas.front(), 255);
  EXPECT_EQ(alphas.back(), 0);
  // Besides the full-to-zero ends, at least one frame in between proves it was a fade rather than
  // a jump.
  EXPECT_TRUE(std::any_of(alphas.begin(), alphas.end(), [](int a) { return a > 0 && a < 255; }));
}

// --- The whole run, in child processes -------------------------------------

const char kFreedMark[] = "<globals freed>";

int countMarks(const std::string& text) {
  int n = 0;
  // Each search restarts one character past the previous hit, so every occurrence of the mark in
  // the output is counted.
  for (size_t at = text.find(kFreedMark); at != std::string::npos; at = text.find(kFreedMark, at + 1)) ++n;
  return n;
}

// A one-shot thread timer that kills itself before acting. The child role picks how the run ends:
// a posted WM_CLOSE, fw::endProgram, or a quit message. Any other role does nothing.
VOID CALLBACK endTheRun(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const std::string role = testsupport::childRole();
  if (role == "close") {
    PostMessageA(app::mainWindow().handle(), WM_CLOSE, 0, 0);
  } else if (role == "end") {
    fw::endProgram(0);
  } else if (role == "quit") {
    PostQuitMessage(0);
  }
}

// Skipped unless launched as a child with a role. The observer flushes stdout right after
// printing, so the mark reaches the parent even when the process ends straight afterwards.
TEST(ProgramRun, Child) {
  if (testsupport::childRole().empty()) GTEST_SKIP() << "runs only as a child";
  app::setGlobalsFreedObserver([] {
    std::printf("%s\n", kFreedMark);
    std::fflush(stdout);
  });
  // A thread timer with no window fires inside the message loop that runProgram runs, 600 ms after
  // start.
  SetTimer(nullptr, 0, 600, endTheRun);
  fw::runProgram(app::programEntry);
}

// Each role runs in its own child process with a 30-second limit. The child must exit with code 0
// and print the freed mark exactly once.
TEST(ProgramRun, GlobalsAreFreedExactlyOnceOnEveryNormalEnd) {
  // Closing the window, ending the program from a routine, a quit message.
  for (const char* role : {"close", "end", "quit"}) {
    std::string output;
    const int code = testsupport::runChild("ProgramRun.Child", role, 30000, &output);
    EXPECT_EQ(code, 0) << role << "\n" << output;
    EXPECT_EQ(countMarks(output), 1) << role << "\n" << output;
  }
}

}  // namespace
