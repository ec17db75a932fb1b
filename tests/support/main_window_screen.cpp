/*
 * Tells from screen captures when the real program's main window has finished fading in. Sample
 * points inside the task list must match the default skin at the window's alpha, and most of the
 * column header band must differ from it. waitForFadedInMainWindow chains three waits of 20 s
 * each: the window, the faded-in picture, then stillness. The first wait that runs out ends it
 * with a message.
 */
#include "support/main_window_screen.h"

#include <cstdlib>
#include <string>

#include "embedded.h"
#include "support/bare_main_window.h"
#include "support/screen_capture.h"
#include "support/test_support.h"

namespace e2e {

namespace {

constexpr int kMainAlpha = 220;
// The task list's column header band (window coordinates).
constexpr RECT kHeaderBand{20, 48, 450, 66};

// The summed channel distance of a screen pixel from a picture value shown
// at the main window's alpha.
int distanceAtAlpha(std::uint32_t screen, std::uint32_t picture) {
  using namespace apptest;
  // Alpha is not compared; only the three colour channels are, with their differences summed.
  return std::abs(redOf(screen) - premultiplied(redOf(picture), kMainAlpha)) +
         std::abs(greenOf(screen) - premultiplied(greenOf(picture), kMainAlpha)) +
         std::abs(blueOf(screen) - premultiplied(blueOf(picture), kMainAlpha));
}

}  // namespace

apptest::Picture defaultSkinPicture() {
  apptest::ensureGdiplus();
  return apptest::decodePicture(std::string(res::defaultSkin().data(), res::defaultSkin().size()));
}

std::vector<POINT> taskListSkinPoints() {
  std::vector<POINT> points;
  // Four rows (y 85, 125, 165, 205) of eleven points (x 20 to 360 in steps of 34), 44 points in
  // all.
  for (int y = 85; y <= 205; y += 40)
    for (int x = 20; x <= 360; x += 34) points.push_back({x, y});
  return points;
}

bool mainWindowFadedIn(const apptest::Picture& shot, const std::function<std::uint32_t(int, int)>& background) {
  if (shot.width != kMainWidth) return false;
  for (const POINT& p : taskListSkinPoints())
    if (distanceAtAlpha(shot.at(p.x, p.y), background(p.x, p.y)) > 9) return false;
  int covered = 0;
  for (LONG y = kHeaderBand.top; y < kHeaderBand.bottom; ++y)
    for (LONG x = kHeaderBand.left; x < kHeaderBand.right; ++x)
      if (distanceAtAlpha(shot.at(x, y), background(x, y)) > 40) ++covered;
  // The band is 430 by 18, 7740 pixels, so more than 3870 of them must be over 40 away from the
  // skin.
  return 2 * covered > (kHeaderBand.right - kHeaderBand.left) * (kHeaderBand.bottom - kHeaderBand.top);
}

FadedInMainWindow waitForFadedInMainWindow(RunningProgram& program,
                                           const std::function<bool(const apptest::Picture&)>& fadedIn) {
  FadedInMainWindow result;
  HWND window = program.waitForMainWindow(20000);
  if (!window) {
    result.failure = std::string("no visible window titled ") + kMainTitle + " within 20 s";
    return result;
  }
  RECT r{};
  if (!GetWindowRect(window, &r)) {
    result.failure = "the main window went away before its fade-in was seen";
    return result;
  }
  // The skin is decoded only when the caller gives no test of its own.
  const apptest::Picture skin = fadedIn ? apptest::Picture{} : defaultSkinPicture();
  if (!fadedIn && skin.width == 0) {
    result.failure = "the embedded default skin does not decode: no fade-in to compare with";
    return result;
  }
  const auto isFadedIn = [&](const apptest::Picture& shot) {
    if (fadedIn) return fadedIn(shot);
    // Window point (x, y) shows skin pixel (x - 5, y - 5).
    return mainWindowFadedIn(shot, [&](int x, int y) { return skin.at(x - 5, y - 5); });
  };
  // The screen area is the window rect read once above, captured again on every pass.
  if (!testsupport::pumpUntil([&] { return isFadedIn(captureScreen(r)); }, 20000)) {
    result.failure = "the screen did not show the main window faded in within 20 s";
    return result;
  }
  if (!waitForStillWindow(window)) {
    result.failure = "the main window was still changing 20 s after its fade-in";
    return result;
  }
  result.window = window;
  return result;
}

}  // namespace e2e
