// Starts copies of the real Tallowick.exe in folders of their own and checks
// what appears on the screen.  Under Wine there is no compositor: a layered
// window shows on the screen as its premultiplied colour over black, so a
// skin pixel p at the window's alpha 220 reads back as p * 220 / 255.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/pictures.h"
#include "framework/gdi_owners.h"
#include "support/program_driver.h"
#include "support/main_window_screen.h"
#include "support/screen_capture.h"
#include "support/test_support.h"

namespace {

constexpr int kLeft = 50;
constexpr int kTop = 50;
constexpr int kWidth = 472;
constexpr int kHeight = 402;
constexpr int kAlpha = 220;

// The screen under the main window's place, as 0x00RRGGBB.
apptest::Picture screenOfWindow() {
  return e2e::captureScreen({kLeft, kTop, kLeft + kWidth, kTop + kHeight});
}

// Points where the skin shows through: inside the task list (its
// background is clear) below its header and above its scroll bar, and below
// the picker; left of and above the picture's faded right and bottom edges.
std::vector<POINT> samplePoints() {
  std::vector<POINT> points = e2e::taskListSkinPoints();
  points.push_back({20, 300});
  points.push_back({20, 340});
  return points;
}

int channelDistance(std::uint32_t got, std::uint32_t picture) {
  using namespace apptest;
  return std::abs(redOf(got) - premultiplied(redOf(picture), kAlpha)) +
         std::abs(greenOf(got) - premultiplied(greenOf(picture), kAlpha)) +
         std::abs(blueOf(got) - premultiplied(blueOf(picture), kAlpha));
}

// Every sample point shows `picture(x - 5, y - 5)` at alpha 220.
void expectPicture(const apptest::Picture& shot, const std::function<std::uint32_t(int, int)>& picture,
                   const char* what) {
  ASSERT_EQ(shot.width, kWidth) << "no screen read-back";
  int bad = 0;
  for (const POINT& p : samplePoints()) {
    const std::uint32_t got = shot.at(p.x, p.y);
    const std::uint32_t want = picture(p.x - 5, p.y - 5);
    if (channelDistance(got, want) > 9 && ++bad <= 3)
      ADD_FAILURE() << what << " at " << p.x << "," << p.y << ": screen " << std::hex << got << ", picture "
                    << want;
  }
  EXPECT_EQ(bad, 0) << what;
}

// Number of pixels in the rectangle that do not show the default skin.
int pixelsOffSkin(const apptest::Picture& shot, const apptest::Picture& skin, RECT r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (channelDistance(shot.at(x, y), skin.at(x - 5, y - 5)) > 40) ++n;
  return n;
}

class StartUpEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { apptest::ensureGdiplus(); }
};

TEST_F(StartUpEndToEnd, FirstStartInAnEmptyFolderThenCloseButton) {
  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  ASSERT_TRUE(program.start());
  const e2e::FadedInMainWindow shown = e2e::waitForFadedInMainWindow(program);
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;

  RECT r{};
  ASSERT_TRUE(GetWindowRect(main, &r));
  EXPECT_EQ(r.left, kLeft);
  EXPECT_EQ(r.top, kTop);
  EXPECT_EQ(r.right - r.left, kWidth);
  EXPECT_EQ(r.bottom - r.top, kHeight);
  EXPECT_NE(GetWindowLongPtrA(main, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(GetWindowLongPtrA(main, GWL_STYLE) & WS_CAPTION, 0) << "the host removed the frame";

  const apptest::Picture shot = screenOfWindow();
  const apptest::Picture skin = e2e::defaultSkinPicture();
  ASSERT_EQ(skin.width, 473);
  expectPicture(
      shot, [&](int x, int y) { return skin.at(x, y); }, "default skin");
  // The caption: the icon at 11, 11 (16 x 16), the title from x 29 on,
  // the caption buttons at the right end of the caption.
  EXPECT_GT(pixelsOffSkin(shot, skin, {11, 11, 27, 27}), 128) << "caption icon";
  EXPECT_GT(pixelsOffSkin(shot, skin, {29, 11, 250, 29}), 40) << "title";
  EXPECT_GT(pixelsOffSkin(shot, skin, {360, 7, 466, 26}), 20) << "caption buttons";

  // The close button (the rightmost, ending 17 px from the right edge).
  const int probeX = kLeft + 100, probeY = kTop + 200;
  const fw::WindowDC screen(nullptr);
  const COLORREF before = GetPixel(screen.get(), probeX, probeY);
  e2e::clickAt({kLeft + kWidth - 17 - 14, kTop + 16});
  // The window fades out: part-way values between the skin and black.
  std::vector<COLORREF> seen;
  const DWORD start = GetTickCount();
  while (!program.ended() && GetTickCount() - start < 5000)
    seen.push_back(GetPixel(screen.get(), probeX, probeY));
  int between = 0;
  const int full = GetRValue(before) + GetGValue(before) + GetBValue(before);
  for (COLORREF c : seen) {
    const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
    if (sum > full / 10 && sum < full * 9 / 10) ++between;
  }
  EXPECT_GT(between, 0) << "no fade-out frame seen among " << seen.size() << " reads";

  EXPECT_EQ(program.waitForExit(20000), 0);
  EXPECT_FALSE(IsWindow(main));
  // Nothing but the program in its folder: no data.ini.
  EXPECT_EQ(GetFileAttributesA((program.dir() + "\\data.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(StartUpEndToEnd, CastleSkinOfOnePlainColour) {
  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  const COLORREF colour = RGB(200, 120, 40);
  apptest::writeSkinFile(program.dir(), "城堡.jpg", apptest::plainJpeg(473, 432, colour));
  apptest::writeSkinSetting(program.dir(), "城堡皮肤");
  ASSERT_TRUE(program.start());
  const std::uint32_t rgb = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  const e2e::FadedInMainWindow shown =
      e2e::waitForFadedInMainWindow(program, [&](const apptest::Picture& shot) {
        return e2e::mainWindowFadedIn(shot, [&](int, int) { return rgb; });
      });
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;
  expectPicture(
      screenOfWindow(), [&](int, int) { return rgb; }, "castle skin");
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(20000), 0);
}

TEST_F(StartUpEndToEnd, CastleSkinWithoutItsFolderShowsNoPictureAndRuns) {
  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  apptest::writeSkinSetting(program.dir(), "城堡皮肤");
  ASSERT_TRUE(program.start());
  // The plain background is the host's own colour: read where it shows
  // through, and taken back from the window's alpha.
  const e2e::FadedInMainWindow shown =
      e2e::waitForFadedInMainWindow(program, [](const apptest::Picture& shot) {
        if (shot.width != kWidth) return false;
        const std::uint32_t plain = shot.at(samplePoints().front().x, samplePoints().front().y);
        const auto opaque = [](int channel) {
          return static_cast<std::uint32_t>(std::min(channel * 255 / kAlpha, 255));
        };
        const std::uint32_t background = (opaque(apptest::redOf(plain)) << 16) |
                                         (opaque(apptest::greenOf(plain)) << 8) |
                                         opaque(apptest::blueOf(plain));
        return e2e::mainWindowFadedIn(shot, [&](int, int) { return background; });
      });
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;
  const apptest::Picture shot = screenOfWindow();
  ASSERT_EQ(shot.width, kWidth);
  // One plain background, not the default skin.
  const POINT first = samplePoints().front();
  int different = 0;
  for (const POINT& p : samplePoints())
    if (shot.at(p.x, p.y) != shot.at(first.x, first.y)) ++different;
  EXPECT_EQ(different, 0);
  EXPECT_GT(pixelsOffSkin(shot, e2e::defaultSkinPicture(), {20, 45, 360, 325}), 1000);
  // Still alive and working: the window answers and closes normally.
  testsupport::pumpFor(1200);
  EXPECT_FALSE(program.ended());
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &answer), 0);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(20000), 0);
}

TEST_F(StartUpEndToEnd, UnknownSkinValueShowsTheDefaultSkin) {
  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  apptest::writeSkinSetting(program.dir(), "星空皮肤");
  ASSERT_TRUE(program.start());
  const e2e::FadedInMainWindow shown = e2e::waitForFadedInMainWindow(program);
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;
  const apptest::Picture skin = e2e::defaultSkinPicture();
  expectPicture(
      screenOfWindow(), [&](int x, int y) { return skin.at(x, y); }, "default skin");
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(20000), 0);
}

}  // namespace
