// The user's main road through the real Tallowick.exe: the picker dragged
// onto a victim window of our own, a time typed, "添加并启动" clicked, and
// the victim ended on time while the program runs on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "framework/gdi_owners.h"
#include "support/program_driver.h"
#include "support/main_window_screen.h"
#include "support/screen_capture.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

// Places in the window (client = window coordinates: the host draws its
// own frame), the middle of each control.
constexpr POINT kPicker{10 + 16, 246 + 16};
constexpr POINT kTimeField{269 + 40, 256 + 12};
constexpr POINT kAddButton{239 + 40, 285 + 16};

COLORREF screenPixel(POINT at) {
  const fw::WindowDC screen(nullptr);
  return GetPixel(screen.get(), at.x, at.y);
}

TEST(TaskEndToEnd, APickedWindowsProcessEndsWhenItsTimeIsUp) {
  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  ASSERT_TRUE(program.start());
  // Start-up done: the fade-in is over (the window takes clicks) and the
  // controls are there.
  const e2e::FadedInMainWindow shown = e2e::waitForFadedInMainWindow(program);
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;

  // The victim beside the program's window (50, 50, 472 x 402).
  testsupport::Victim victim;
  testsupport::Victim::Window look;
  look.rect = RECT{600, 120, 840, 300};
  ASSERT_TRUE(victim.startWindow(look));
  ASSERT_NE(victim.waitForWindow(), nullptr);
  // Painted: the screen shows its colour just inside its top-left corner,
  // where the picker's frame goes.
  const POINT corner{look.rect.left + 1, look.rect.top + 1};
  ASSERT_TRUE(testsupport::pumpUntil([&] { return screenPixel(corner) == look.colour; }, 10000));

  // Press the picker and rest over the victim until a tick of the picker has
  // framed it (and so filled the fields), then release.
  SetCursorPos(720, 210);
  e2e::postMouse(main, WM_MOUSEMOVE, 0, kPicker);
  e2e::postMouse(main, WM_LBUTTONDOWN, MK_LBUTTON, kPicker);
  const COLORREF framed = ~look.colour & 0xFFFFFF;
  ASSERT_TRUE(testsupport::pumpUntil([&] { return screenPixel(corner) == framed; }, 10000))
      << "the picker never framed the victim";
  e2e::postMouse(main, WM_LBUTTONUP, 0, kPicker);
  testsupport::pumpFor(300);
  EXPECT_FALSE(victim.ended()) << "picking ends nothing";

  // 0.001 hours: 3 seconds.
  e2e::click(main, kTimeField);
  e2e::type(main, "0.001");
  testsupport::pumpFor(200);
  const DWORD added = GetTickCount();
  e2e::click(main, kAddButton);

  const std::optional<DWORD> code = victim.waitForExit(15000);
  ASSERT_TRUE(code.has_value()) << "the victim still runs";
  EXPECT_EQ(*code, 0u) << "ended with exit code 0";
  const DWORD took = GetTickCount() - added;
  std::printf("added to ended: %lu ms for a task of 3 s\n", static_cast<unsigned long>(took));
  EXPECT_GE(took, 1500u) << "not before its time";
  EXPECT_LE(took, 8000u);

  // Neither option is ticked: the program runs on.
  testsupport::pumpFor(1500);
  EXPECT_FALSE(program.ended());
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(20000), 0);
}

}  // namespace
