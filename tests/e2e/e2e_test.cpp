// Starts the real Tallowick.exe and drives it from outside, as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "program_driver.h"

namespace {

using e2e::kMainTitle;

TEST(EndToEnd, StartWindowShowsAndClosingEndsWithZero) {
  e2e::RunningProgram program;
  ASSERT_TRUE(program.start()) << e2e::builtProgram();
  HWND main = program.waitForMainWindow(20000);
  ASSERT_NE(main, nullptr) << "no window titled " << kMainTitle;

  // GetWindowRect gives the outer frame in screen coordinates, so the expected 472 by 402 includes
  // borders and caption.
  RECT r{};
  ASSERT_TRUE(GetWindowRect(main, &r));
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 472);
  EXPECT_EQ(r.bottom - r.top, 402);
  EXPECT_NE(GetClassLongPtrA(main, GCL_STYLE) & CS_DBLCLKS, 0u);

  // Posting WM_CLOSE, as the caption's close button would, must end the process with code 0 and
  // destroy the window.
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(20000), 0);
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
