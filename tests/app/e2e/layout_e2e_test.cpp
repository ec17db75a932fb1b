// The real Tallowick.exe, started in folders of its own: its main window read
// back from the screen, control by control, with and without option values
// in "data.ini"; the skin caption button's menu.
//
// Where the screen shows the bare window (support/bare_main_window.h),
// nothing is drawn over the skin.  The places of the controls are checked
// that way.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "embedded.h"
#include "support/bare_main_window.h"
#include "support/pictures.h"
#include "support/program_driver.h"
#include "support/main_window_screen.h"
#include "support/screen_capture.h"
#include "support/test_support.h"
#include "support/window_search.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/popup_window.h"
#include "toolkit/core/host.h"
#include "toolkit_pictures.h"

using namespace toolkit;

namespace {

constexpr int kLeft = 50;
constexpr int kTop = 50;
constexpr int kWidth = e2e::kMainWidth;
constexpr int kHeight = e2e::kMainHeight;

apptest::Picture windowShot() { return e2e::captureScreen({kLeft, kTop, kLeft + kWidth, kTop + kHeight}); }

// The check-box sprite: four 17 x 17 frames (unchecked, unchecked hot,
// checked, checked hot); stored without its PNG signature.
apptest::Picture checkBoxSprite() {
  return apptest::decodePicture(std::string("\x89PNG\r\n\x1a\n", 8) +
                                std::string(res::checkBoxSprite().data(), res::checkBoxSprite().size()));
}

using apptest::colourDistance;

// A rectangle of the window's client area: left, top, right, bottom.
struct Box {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Pixels in the box that do not show the bare window.
int offSkin(const apptest::Picture& shot, const apptest::Picture& bare, const Box& b, int threshold = 24) {
  int n = 0;
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x)
      if (colourDistance(shot.at(x, y), bare.at(x, y)) > threshold) ++n;
  return n;
}

// Pixels of the one-pixel ring just inside the box's edges that do not show
// the skin (a frame drawn there).
int offSkinOnRing(const apptest::Picture& shot, const apptest::Picture& bare, const Box& b) {
  return offSkin(shot, bare, {b.left, b.top, b.right, b.top + 2}) +
         offSkin(shot, bare, {b.left, b.bottom - 2, b.right, b.bottom}) +
         offSkin(shot, bare, {b.left, b.top + 2, b.left + 2, b.bottom - 2}) +
         offSkin(shot, bare, {b.right - 2, b.top + 2, b.right, b.bottom - 2});
}

// Whether the check box at (left, top) shows the checked frame of the sprite:
// the box's inside is compared with both frames laid over the skin, and
// the closer one wins.  The frame stands at (6, 2) in the element (centred
// in the box area {4, 3, 20, height - 8}).
struct BoxLook {
  long long toUnchecked = 0;
  long long toChecked = 0;
};
BoxLook checkBoxLook(const apptest::Picture& shot, const apptest::Picture& bare,
                     const apptest::Picture& sprite, int left, int top) {
  using namespace apptest;
  BoxLook look;
  for (int fy = 4; fy < 13; ++fy) {
    for (int fx = 4; fx < 13; ++fx) {
      const int x = left + 6 + fx;
      const int y = top + 2 + fy;
      const std::uint32_t under = bare.at(x, y);
      for (int frame : {0, 34}) {
        const std::uint32_t s = sprite.at(frame + fx, fy);
        const int a = alphaOf(s);
        const auto mix = [&](int sc, int uc) { return sc * a / 255 + uc * (255 - a) / 255; };
        const std::uint32_t want = (mix(redOf(s), redOf(under)) << 16) |
                                   (mix(greenOf(s), greenOf(under)) << 8) | mix(blueOf(s), blueOf(under));
        (frame == 0 ? look.toUnchecked : look.toChecked) += colourDistance(shot.at(x, y), want);
      }
    }
  }
  return look;
}

class LayoutEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    apptest::ensureGdiplus();
    runToolkitStartup(res::toolkitPictureRecord());
  }
  void SetUp() override {
    // The pointer away from the window: no control shows its hover look.
    SetCursorPos(5, 5);
  }
};

// --- The window as it starts -------------------------------------------------------------

struct OptionValues {
  const char* name;
  bool writeIni;
  const char* close;     // "关闭程序设置" / "任务全部完成后关闭程序"
  const char* shutDown;  // "完成后关机设置" / "任务全部完成后关机"
  const char* onTop;     // "窗口设置" / "总在最前"
  const char* tray;      // "托盘设置" / "最小化是否到托盘"
  bool ticked[4];        // option boxes 1 to 4
};

void writeOptions(const std::string& dir, const OptionValues& v) {
  const std::string ini = app::settingsPath(dir);
  WritePrivateProfileStringA(app::kCloseSection, app::kCloseKey, v.close, ini.c_str());
  WritePrivateProfileStringA(app::kShutDownSection, app::kShutDownKey, v.shutDown, ini.c_str());
  WritePrivateProfileStringA(app::kWindowSection, app::kOnTopKey, v.onTop, ini.c_str());
  WritePrivateProfileStringA(app::kTraySection, app::kTrayKey, v.tray, ini.c_str());
}

// The option boxes' places (window client coordinates).
constexpr POINT kOptionBoxes[] = {{232, 325}, {232, 345}, {232, 365}, {310, 365}};

// Where something is drawn: each control's own part of its place (parts that
// no later control covers), and the least number of pixels there that do
// not show the skin.
struct Drawn {
  const char* what;
  Box box;
  int atLeast;
};

void expectEveryControlAtItsPlace(const apptest::Picture& shot, const apptest::Picture& bare) {
  const Drawn drawn[] = {
      {"task group box caption", {16, 30, 130, 46}, 40},
      {"picker", {10, 246, 42, 278}, 150},
      {"label 窗口句柄：", {50, 246, 115, 266}, 25},
      {"label 进程ID：", {50, 276, 115, 296}, 25},
      {"label 进程路径：", {50, 306, 115, 326}, 25},
      {"label 进程名：", {50, 336, 115, 356}, 25},
      {"label 线程ID：", {50, 366, 115, 386}, 25},
      {"time group box caption", {240, 240, 300, 256}, 25},
      {"label 时间", {239, 259, 268, 279}, 15},
      {"unit", {350, 256, 430, 280}, 80 * 24 / 2},
      {"button 添加并启动", {241, 287, 317, 315}, 76 * 28 / 2},
      {"button 批量添加", {361, 287, 437, 315}, 76 * 28 / 2},
      {"option 1 caption", {256, 325, 380, 347}, 30},
      {"option 2 caption", {256, 345, 380, 367}, 30},
      {"option 3 caption", {256, 365, 308, 387}, 20},
      {"option 4 caption", {334, 365, 464, 387}, 30},
      {"contact link", {380, 345, 464, 367}, 25},
  };
  for (const Drawn& d : drawn) EXPECT_GE(offSkin(shot, bare, d.box), d.atLeast) << d.what;

  // The dashed frames: the task group box's left edge (left of the list),
  // the six fields.
  EXPECT_GE(offSkin(shot, bare, {10, 60, 16, 230}), 40) << "task group box frame";
  const Box fields[] = {{120, 240, 232, 265}, {120, 270, 232, 295}, {120, 300, 232, 325},
                        {120, 330, 232, 355}, {120, 360, 232, 385}, {269, 256, 349, 280}};
  for (const Box& f : fields) {
    SCOPED_TRACE(f.top);
    EXPECT_GE(offSkinOnRing(shot, bare, f), 60) << "the field's frame";
    // Empty: no text inside the frame (the time field too).
    EXPECT_LE(offSkin(shot, bare, {f.left + 3, f.top + 3, f.right - 3, f.bottom - 3}), 3) << "an empty field";
  }

  // The list: a header band across its width, its column edges at 85, 170,
  // 255 and 420 from the list's left, and nothing below the header.
  int headerBottom = 47;
  while (headerBottom < 230 && offSkin(shot, bare, {18, headerBottom, 457, headerBottom + 1}) > 439 / 2)
    ++headerBottom;
  EXPECT_GE(headerBottom - 47, 12) << "the header band";
  EXPECT_LE(headerBottom - 47, 40) << "the header band";
  const int titleRow = (47 + headerBottom) / 2;
  std::vector<int> darkest;
  for (int edge : {85, 170, 255, 420}) {
    // The column's edge line: the darkest column of pixels near it.
    int best = 0, bestSum = 1 << 30;
    for (int x = 16 + edge - 4; x <= 16 + edge + 2; ++x) {
      const std::uint32_t p = shot.at(x, titleRow);
      const int sum = apptest::redOf(p) + apptest::greenOf(p) + apptest::blueOf(p);
      if (sum < bestSum) bestSum = sum, best = x;
    }
    darkest.push_back(best - 16);
    const std::uint32_t beside = shot.at(best - 4, titleRow);
    EXPECT_GT(apptest::redOf(beside) + apptest::greenOf(beside) + apptest::blueOf(beside), bestSum + 30)
        << "no column edge near " << edge;
  }
  for (size_t i = 0; i < darkest.size(); ++i) {
    const int edges[] = {85, 170, 255, 420};
    EXPECT_NEAR(darkest[i], edges[i], 2) << "column edge " << i + 1;
  }
  // (The columns are wider than the list: its horizontal scroll bar takes
  // the bottom 10 pixels inside its frame.)
  EXPECT_LE(offSkin(shot, bare, {18, headerBottom + 2, 457, 229 - 12}), 10) << "rows in the list";

  // Nothing is drawn where no control stands: below the caption, inside the
  // window's edges, outside every control's place.
  const Box places[] = {
      {10, 30, 463, 238},   {10, 246, 42, 278},   {50, 246, 115, 386},  {120, 240, 232, 385},
      {232, 240, 464, 327}, {232, 325, 464, 387}, {380, 345, 464, 367},
  };
  int stray = 0, outside = 0;
  for (int y = 30; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (std::any_of(std::begin(places), std::end(places), [&](const Box& b) { return b.contains(x, y); }))
        continue;
      ++outside;
      if (colourDistance(shot.at(x, y), bare.at(x, y)) > 24) ++stray;
    }
  }
  EXPECT_LE(stray, outside / 200) << "pixels drawn outside the controls' places";
}

TEST_F(LayoutEndToEnd, EveryControlAtItsPlaceAndTheBoxesFromDataIni) {
  const OptionValues cases[] = {
      {"no data.ini", false, nullptr, nullptr, nullptr, nullptr, {false, false, false, false}},
      {"all true", true, "真", "真", "真", "真", {true, true, true, true}},
      {"some true", true, "假", "真", "", "真", {false, true, false, true}},
  };
  const apptest::Picture bare = e2e::BareMainWindow().picture();
  const apptest::Picture sprite = checkBoxSprite();
  ASSERT_EQ(bare.width, kWidth);
  // The unit as it looks with each choice.
  const e2e::UnitLooks units = e2e::unitLooks();
  ASSERT_EQ(sprite.width, 68);
  for (const OptionValues& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
    if (c.writeIni) writeOptions(program.dir(), c);
    ASSERT_TRUE(program.start());
    const e2e::FadedInMainWindow shown = e2e::waitForFadedInMainWindow(program);
    ASSERT_NE(shown.window, nullptr) << shown.failure;
    HWND main = shown.window;
    const apptest::Picture shot = windowShot();
    ASSERT_EQ(shot.width, kWidth) << "no screen read-back";
    // The first start, as a user sees it, is kept beside the test.
    if (!c.writeIni) apptest::savePng(shot, "tallowick_main_window.png");

    expectEveryControlAtItsPlace(shot, bare);
    for (int box = 1; box <= 4; ++box) {
      SCOPED_TRACE(box);
      const BoxLook look = checkBoxLook(shot, bare, sprite, kOptionBoxes[box - 1].x, kOptionBoxes[box - 1].y);
      if (c.ticked[box - 1])
        EXPECT_LT(look.toChecked * 3, look.toUnchecked) << "the box should be ticked";
      else
        EXPECT_LT(look.toUnchecked * 3, look.toChecked) << "the box should be clear";
    }
    EXPECT_EQ((GetWindowLongPtrA(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.ticked[2]) << "always on top";

    // The unit shows "小时": its place matches the combo box with hours
    // chosen, and not those with minutes or seconds.
    EXPECT_EQ(e2e::shownUnit(shot, units), 1) << "the unit should be 小时";

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(20000), 0);
    // Reading the options wrote nothing.
    EXPECT_EQ(GetFileAttributesA(app::settingsPath(program.dir()).c_str()) != INVALID_FILE_ATTRIBUTES,
              c.writeIni);
  }
}

// --- The skin menu -------------------------------------------------------------------------

// A visible menu window of the process within the time; nullptr if none.
HWND waitForMenu(DWORD pid, DWORD timeoutMs) {
  HWND menu = nullptr;
  testsupport::pumpUntil(
      [&] { return (menu = testsupport::desktopWindow({.process = pid, .title = kMenuWindowTitle})) != nullptr; },
      timeoutMs);
  return menu;
}

POINT middleOnScreen(const UiRect& r) {
  return {kLeft + static_cast<int>(r.left + r.width / 2), kTop + static_cast<int>(r.top + r.height / 2)};
}

TEST_F(LayoutEndToEnd, OnlyTheSkinCaptionButtonOpensAMenuOfFourSkinsAtTheCursor) {
  std::vector<std::pair<int, UiRect>> places;
  {
    const e2e::BareMainWindow bare;
    for (const UiCaptionButtonSlot& slot : bare.captionButtons()) places.emplace_back(slot.kind, slot.rect);
  }
  const auto placeOf = [&](int kind) {
    for (const auto& [k, r] : places)
      if (k == kind) return std::optional<UiRect>(r);
    return std::optional<UiRect>();
  };
  ASSERT_TRUE(placeOf(kCaptionSkin) && placeOf(kCaptionMinimize) && placeOf(kCaptionClose));

  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  ASSERT_TRUE(program.start());
  const e2e::FadedInMainWindow shown = e2e::waitForFadedInMainWindow(program);
  ASSERT_NE(shown.window, nullptr) << shown.failure;
  HWND main = shown.window;
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);

  // The skin button: four items of 22 pixels, with 16 pixels of edges,
  // the top-left corner at the cursor.
  const POINT skinButton = middleOnScreen(*placeOf(kCaptionSkin));
  e2e::clickAt(skinButton);
  HWND menu = waitForMenu(pid, 5000);
  ASSERT_NE(menu, nullptr) << "no skin menu";
  RECT r{};
  GetWindowRect(menu, &r);
  EXPECT_EQ(r.left, skinButton.x);
  EXPECT_EQ(r.top, skinButton.y);
  EXPECT_EQ(r.bottom - r.top, 4 * 22 + 16);
  // Esc closes it.
  PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return !IsWindow(menu); }, 5000)) << "the menu stays open";

  // Minimise opens nothing and minimises.
  e2e::clickAt(middleOnScreen(*placeOf(kCaptionMinimize)));
  EXPECT_EQ(waitForMenu(pid, 800), nullptr) << "minimise opened a menu";
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsIconic(main) != FALSE; }, 5000));
  ShowWindow(main, SW_RESTORE);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return IsIconic(main) == FALSE; }, 10000))
      << "the window was not restored";
  ASSERT_TRUE(e2e::waitForStillWindow(main)) << "the restored window never came to rest";

  // Close opens nothing and ends the program.
  e2e::clickAt(middleOnScreen(*placeOf(kCaptionClose)));
  EXPECT_EQ(waitForMenu(pid, 800), nullptr) << "close opened a menu";
  EXPECT_EQ(program.waitForExit(20000), 0);
}

}  // namespace
