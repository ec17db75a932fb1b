// The option boxes and the skin menu's routines on the real main window:
// what they write to "data.ini", the always-on-top flag, and the skin in the
// host's back buffer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "support/pictures.h"
#include "app/main_window.h"
#include "app/options.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "embedded.h"
#include "framework/files.h"
#include "support/main_window_fixture.h"
#include "support/window_search.h"

namespace {

using apptest::MainWindowTest;

struct OptionCase {
  app::OptionBox box;
  const char* section;
  const char* key;
};

const OptionCase kOptions[] = {
    {app::OptionBox::CloseWhenDone, "关闭程序设置", "任务全部完成后关闭程序"},
    {app::OptionBox::ShutDownWhenDone, "完成后关机设置", "任务全部完成后关机"},
    {app::OptionBox::AlwaysOnTop, "窗口设置", "总在最前"},
    {app::OptionBox::MinimiseToTray, "托盘设置", "最小化是否到托盘"},
};

class Options : public MainWindowTest {
 protected:
  // The back buffer shows the picture `colour` at the window's alpha 220 at
  // a spread of points away from the caption and the controls.
  int pointsOfColour(COLORREF colour) {
    int n = 0;
    for (int y = 45; y <= 205; y += 40)
      for (int x = 20; x <= 360; x += 34) {
        const std::uint32_t p = bufferPixel(x, y);
        using namespace apptest;
        if (std::abs(alphaOf(p) - 220) <= 2 && std::abs(redOf(p) - premultiplied(GetRValue(colour), 220)) <= 3 &&
            std::abs(greenOf(p) - premultiplied(GetGValue(colour), 220)) <= 3 &&
            std::abs(blueOf(p) - premultiplied(GetBValue(colour), 220)) <= 3)
          ++n;
      }
    return n;
  }
  static constexpr int kSamplePoints = 5 * 11;
};

TEST_F(Options, EachBoxWritesOnlyItsOwnKeyTrueThenFalse) {
  ASSERT_NE(start(), nullptr);
  EXPECT_FALSE(fw::fileExists(ini())) << "nothing is written before the first click";
  std::string written;
  for (const OptionCase& c : kOptions) {
    SCOPED_TRACE(c.key);
    toolkit::UiCheckBox& box = app::checkBoxOf(c.box);
    const std::string before = iniLines();
    click(box);
    ASSERT_EQ(box.checked(), 1);
    EXPECT_EQ(iniValue(c.section, c.key), "真");
    // The one new line is this box's.
    EXPECT_EQ(iniLines(), before + std::string(c.section) + "/" + c.key + "=真\n");
    EXPECT_EQ(app::mainWindow().alwaysOnTop(), c.box == app::OptionBox::AlwaysOnTop)
        << "only the always-on-top box moves the window to the top";
    click(box);
    ASSERT_EQ(box.checked(), 0);
    EXPECT_EQ(iniValue(c.section, c.key), "假");
    EXPECT_FALSE(app::mainWindow().alwaysOnTop());
    EXPECT_EQ(iniLines(), before + std::string(c.section) + "/" + c.key + "=假\n");
  }
  // Every section's key is there exactly once, and nothing else.
  EXPECT_EQ(iniLines(),
            "关闭程序设置/任务全部完成后关闭程序=假\n完成后关机设置/任务全部完成后关机=假\n"
            "窗口设置/总在最前=假\n托盘设置/最小化是否到托盘=假\n");
}

TEST_F(Options, AlwaysOnTopFollowsBoxThreeAtOnce) {
  ASSERT_NE(start(), nullptr);
  toolkit::UiCheckBox& box = app::program().alwaysOnTopBox();
  for (int round = 0; round < 2; ++round) {
    click(box);
    EXPECT_TRUE(app::mainWindow().alwaysOnTop());
    EXPECT_NE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    click(box);
    EXPECT_FALSE(app::mainWindow().alwaysOnTop());
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  }
  EXPECT_EQ(iniValue("窗口设置", "总在最前"), "假");
}

// A settings file that cannot be written (here a folder stands where the
// file would): no message, and the boxes still act for this run.
TEST_F(Options, AnUnwritableSettingsFileIsPassedOverSilently) {
  ASSERT_TRUE(CreateDirectoryA(ini().c_str(), nullptr));
  ASSERT_NE(start(), nullptr);
  const std::string before = iniValue("窗口设置", "总在最前");
  click(app::program().alwaysOnTopBox());
  EXPECT_EQ(app::program().alwaysOnTopBox().checked(), 1);
  EXPECT_TRUE(app::mainWindow().alwaysOnTop());
  click(app::program().closeWhenDoneBox());
  EXPECT_EQ(app::program().closeWhenDoneBox().checked(), 1);
  app::applySkin(app::Skin::Castle);
  testsupport::pumpFor(50);
  // No message box of this thread came up.
  EXPECT_TRUE(testsupport::threadWindows({.className = "#32770"}).empty());
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(Options, SkinsChangeTheBackgroundAtOnceAndAreWritten) {
  const COLORREF red = RGB(220, 20, 20);
  const COLORREF blue = RGB(20, 40, 200);
  apptest::writeSkinFile(dir, "城堡.jpg", apptest::plainJpeg(473, 432, red));
  apptest::writeSkinFile(dir, "雨打玻璃.jpg", apptest::plainJpeg(473, 432, blue));
  ASSERT_NE(start(), nullptr);
  ASSERT_EQ(pointsOfColour(red), 0);

  app::applySkin(app::Skin::Castle);
  EXPECT_EQ(pointsOfColour(red), kSamplePoints) << "the castle picture is the background at once";
  EXPECT_EQ(iniValue("皮肤设置", "皮肤"), "城堡皮肤");

  app::applySkin(app::Skin::RainGlass);
  EXPECT_EQ(pointsOfColour(blue), kSamplePoints);
  EXPECT_EQ(iniValue("皮肤设置", "皮肤"), "雨打玻璃皮肤");

  // The third picture is missing: no picture at all, the value is stored.
  app::applySkin(app::Skin::Kuiba);
  EXPECT_EQ(app::program().mainHost().frame().skinImage(), nullptr);
  EXPECT_EQ(pointsOfColour(blue), 0);
  EXPECT_EQ(iniValue("皮肤设置", "皮肤"), "魁拔皮肤");
  EXPECT_TRUE(IsWindow(window));

  app::applySkin(app::Skin::Default);
  EXPECT_NE(app::program().mainHost().frame().skinImage(), nullptr);
  EXPECT_EQ(iniValue("皮肤设置", "皮肤"), "默认皮肤");
  // The embedded picture, not the last file, is shown.
  const apptest::Picture skin =
      apptest::decodePicture(std::string(res::defaultSkin().data(), res::defaultSkin().size()));
  const std::uint32_t want = skin.at(200 - 5, 125 - 5);
  const std::uint32_t got = bufferPixel(200, 125);
  EXPECT_LE(std::abs(apptest::redOf(got) - apptest::premultiplied(apptest::redOf(want), 220)), 3);
  EXPECT_LE(std::abs(apptest::blueOf(got) - apptest::premultiplied(apptest::blueOf(want), 220)), 3);

  // Only the skin key was written.
  EXPECT_EQ(iniLines(), "皮肤设置/皮肤=默认皮肤\n");
}

TEST_F(Options, TheNextStartBringsTheSkinAndTheOptionsBack) {
  const COLORREF red = RGB(220, 20, 20);
  apptest::writeSkinFile(dir, "城堡.jpg", apptest::plainJpeg(473, 432, red));
  ASSERT_NE(start(), nullptr);
  app::applySkin(app::Skin::Castle);
  click(app::program().closeWhenDoneBox());
  click(app::program().alwaysOnTopBox());
  click(app::program().minimiseToTrayBox());
  click(app::program().minimiseToTrayBox());  // ticked, then clear again
  DestroyWindow(window);
  app::freeGlobals();
  app::initGlobals();

  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(pointsOfColour(red), kSamplePoints);
  EXPECT_TRUE(app::startOptions().closeWhenDone);
  EXPECT_FALSE(app::startOptions().shutDownWhenDone);
  EXPECT_TRUE(app::startOptions().alwaysOnTop);
  EXPECT_FALSE(app::startOptions().minimiseToTray);
  EXPECT_TRUE(app::mainWindow().alwaysOnTop());
}

TEST_F(Options, OnlyTheExactTrueTextSetsAnOption) {
  for (const char* value : {"1", "true", "是", "真的", ""}) {
    SCOPED_TRACE(value);
    for (const OptionCase& c : kOptions) WritePrivateProfileStringA(c.section, c.key, value, ini().c_str());
    ASSERT_NE(start(), nullptr);
    for (int box = 1; box <= 4; ++box) EXPECT_FALSE(app::startOptions().option(box)) << box;
    EXPECT_FALSE(app::mainWindow().alwaysOnTop());
    DestroyWindow(window);
    app::freeGlobals();
    app::initGlobals();
  }
}

}  // namespace
