// The option boxes and the tray of the real Tallowick.exe,
// run in a fresh folder and driven from outside: clicks posted to its
// window, "data.ini" read back, the tray icon asked of the shell.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "framework/tray.h"
#include "support/program_driver.h"
#include "support/main_window_screen.h"
#include "support/screen_capture.h"
#include "support/test_support.h"
#include "support/tray_probe.h"

namespace {

// Places of the option boxes in the window (client = window coordinates,
// the host draws its own frame): the box square of each, which no later
// element covers.
struct Box {
  int x, y;
};
constexpr Box kBoxes[5] = {
    {0, 0}, {232 + 8, 325 + 11}, {232 + 8, 345 + 11}, {232 + 8, 365 + 11}, {310 + 8, 365 + 11}};

void click(HWND window, int box) {
  const LPARAM at = MAKELPARAM(kBoxes[box].x, kBoxes[box].y);
  PostMessageA(window, WM_MOUSEMOVE, 0, at);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
}

std::string iniValue(const std::string& dir, const char* section, const char* key) {
  char value[64] = {};
  GetPrivateProfileStringA(section, key, "", value, sizeof value, (dir + "\\data.ini").c_str());
  return value;
}

bool fileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool shellHasTrayIcon(HWND owner) {
  return testsupport::shellHasTrayIcon(owner, fw::kTrayIconId, "Tallowick");
}

bool topmost(HWND w) { return (GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST(OptionsEndToEnd, BoxesWriteTheirKeysAndTheTrayOptionHidesTheWindowInTheTray) {
  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  ASSERT_TRUE(program.start());
  // Start-up done: the fade-in is over (the window takes clicks) and the
  // controls are there.
  const e2e::FadedInMainWindow shown = e2e::waitForFadedInMainWindow(program);
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;
  const std::string ini = program.dir() + "\\data.ini";
  EXPECT_FALSE(fileExists(ini)) << "nothing is written at start-up";

  struct Case {
    int box;
    const char* section;
    const char* key;
  };
  const Case cases[] = {
      {1, "关闭程序设置", "任务全部完成后关闭程序"},
      {2, "完成后关机设置", "任务全部完成后关机"},
      {3, "窗口设置", "总在最前"},
      {4, "托盘设置", "最小化是否到托盘"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    click(main, c.box);
    EXPECT_TRUE(
        testsupport::pumpUntil([&] { return iniValue(program.dir(), c.section, c.key) == "真"; }, 5000));
    EXPECT_EQ(topmost(main), c.box == 3);
    if (c.box == 4) break;  // the tray option stays ticked for what follows
    click(main, c.box);
    EXPECT_TRUE(
        testsupport::pumpUntil([&] { return iniValue(program.dir(), c.section, c.key) == "假"; }, 5000));
    EXPECT_FALSE(topmost(main));
  }

  // Minimised with the tray option: the window hides and the icon shows.
  EXPECT_FALSE(shellHasTrayIcon(main));
  PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return !IsWindowVisible(main); }, 5000)) << "hidden";
  EXPECT_TRUE(testsupport::pumpUntil([&] { return shellHasTrayIcon(main); }, 5000)) << "in the tray";

  // A single click does nothing; a double click brings it back and takes
  // the icon away.
  PostMessageA(main, fw::kTrayCallbackMessage, fw::kTrayIconId, WM_LBUTTONUP);
  testsupport::pumpFor(400);
  EXPECT_FALSE(IsWindowVisible(main));
  PostMessageA(main, fw::kTrayCallbackMessage, fw::kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsWindowVisible(main) != FALSE; }, 5000)) << "restored";
  EXPECT_TRUE(testsupport::pumpUntil([&] { return !shellHasTrayIcon(main); }, 5000)) << "icon gone";

  // Into the tray again, then the program ends: the icon goes with it.
  PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return shellHasTrayIcon(main); }, 5000));
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(20000), 0);
  EXPECT_FALSE(shellHasTrayIcon(main));

  // The next start brings the ticks back: box 4 stays in "data.ini".
  EXPECT_EQ(iniValue(program.dir(), "托盘设置", "最小化是否到托盘"), "真");
  EXPECT_EQ(iniValue(program.dir(), "窗口设置", "总在最前"), "假");
}

}  // namespace
