#pragma once
// The real program's main window as the screen shows it: its default skin
// and when its fade-in is over.  Under Wine there is no compositor: the
// layered window shows as its premultiplied colour over black, a skin
// pixel p at the window's alpha 220 as p * 220 / 255.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/pictures.h"
#include "support/program_driver.h"

namespace e2e {

// The embedded default skin, decoded; the window shows its pixel (x, y) at
// window point (x + 5, y + 5).
apptest::Picture defaultSkinPicture();

// Points of the main window (window coordinates) inside the task list,
// below its header, where the skin shows through the list's clear
// background.
std::vector<POINT> taskListSkinPoints();

// Whether a picture of the main window (window coordinates) shows the end of
// its fade-in over `background`, the picture value under each window point:
// at the task list's skin points the background shows at the window's alpha
// of 220, and the list's column header, made with the other controls only
// after the fade-in, covers it.
bool mainWindowFadedIn(const apptest::Picture& shot, const std::function<std::uint32_t(int, int)>& background);

// The program's main window as a test may use it, or what kept it from
// being so.
struct FadedInMainWindow {
  HWND window = nullptr;  // nullptr when a wait ran out
  std::string failure;    // which wait ran out, for the test's message
};

// The program's visible main window once `fadedIn` tells from a picture of
// it that its fade-in is over (by default mainWindowFadedIn over the
// default skin) and it has then stood still (waitForStillWindow: the
// controls' own fades are over too).  Stillness alone can be fooled: a stall
// under load holds the screen still half-way through the fade-in, and the
// window takes no clicks before the fade-in ends.  Each of the three waits
// (the window, the end of the fade-in, stillness) may take 20 s; when one
// runs out there is no window, only the failure: a window that never
// faded in or never came to rest is a fault, not a start to test on.
[[nodiscard]] FadedInMainWindow waitForFadedInMainWindow(
    RunningProgram& program, const std::function<bool(const apptest::Picture&)>& fadedIn = {});

}  // namespace e2e
