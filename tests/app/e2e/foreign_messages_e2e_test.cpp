// The real Tallowick.exe gets the toolkit's element messages (0x2800 to
// 0x2816) from another program, with parameters that mean nothing to it:
// it keeps running, keeps drawing and still ends normally.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/pictures.h"
#include "support/program_driver.h"
#include "support/main_window_screen.h"
#include "support/screen_capture.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

// The caption's close button in window coordinates: 39 x 19 pixels, 7
// below the top edge, its right edge 6 pixels in from the window's.
RECT closeButtonOf(HWND window) {
  RECT w{};
  GetWindowRect(window, &w);
  return RECT{w.right - 45, w.top + 7, w.right - 6, w.top + 26};
}

// How many pixels of two pictures of one place differ noticeably.
int differingPixels(const apptest::Picture& a, const apptest::Picture& b) {
  using namespace apptest;
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint32_t p = a.at(x, y), q = b.at(x, y);
      const int distance =
          std::abs(redOf(p) - redOf(q)) + std::abs(greenOf(p) - greenOf(q)) + std::abs(blueOf(p) - blueOf(q));
      if (distance > 24) ++n;
    }
  }
  return n;
}

class ForeignMessagesEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { apptest::ensureGdiplus(); }
};

TEST_F(ForeignMessagesEndToEnd, JunkElementMessagesFromAnotherProgramLeaveTheProgramWorking) {
  // The pointer rests away from the window: the close button starts plain.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  ASSERT_TRUE(program.start());
  // The fade-in is over (the window takes clicks) and the window at rest.
  const e2e::FadedInMainWindow shown = e2e::waitForFadedInMainWindow(program);
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;
  const RECT close = closeButtonOf(main);
  const apptest::Picture plain = e2e::captureScreen(close);
  ASSERT_GT(plain.width, 0) << "no screen read-back";

  testsupport::ChildProcess stranger;
  const std::string poster = folderOf(testsupport::selfPath()) + "\\post_element_messages.exe";
  ASSERT_TRUE(stranger.start(poster, "--window=" + std::to_string(reinterpret_cast<INT_PTR>(main))))
      << poster;
  EXPECT_EQ(stranger.waitForExit(120000), std::optional<DWORD>(0))
      << "every message posted and every sent one answered";
  ASSERT_FALSE(program.ended()) << "the program died of another program's messages";

  // Still drawing: the pointer over the close button lights it up.  The
  // mouse comes after the posted messages, so they have all been handled
  // by the time the button shows it.
  const POINT middle{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
  SetCursorPos(middle.x, middle.y);
  EXPECT_TRUE(testsupport::pumpUntil(
      [&] { return program.ended() || differingPixels(plain, e2e::captureScreen(close)) > 20; }, 15000))
      << "the close button does not light up under the pointer";
  ASSERT_FALSE(program.ended());

  e2e::clickAt(middle);
  EXPECT_EQ(program.waitForExit(20000), 0);
}

}  // namespace
