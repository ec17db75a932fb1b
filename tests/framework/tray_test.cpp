/*
 * Tests the tray icon support. The tip text is cut to 62 bytes without splitting a double-byte
 * character, and the shell's mouse callbacks map to tray event kinds. A window's icon is added,
 * modified in place, removed by empty icon bytes, and removed when its owner is destroyed, each
 * checked both through fw::hasTrayIcon and by asking the shell through a probe.
 */
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <string>

#include "embedded.h"
#include "framework/tray.h"
#include "framework/window.h"
#include "support/test_support.h"
#include "support/tray_probe.h"

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// With 61 ASCII bytes, a following "中" would make 63 bytes, so the whole character is dropped.
// After a leading "a", 30 two-byte characters fill 61 bytes, and a 31st would reach 63.
TEST(Tray, TipIsCutTo62BytesOnCharacterBoundaries) {
  const struct {
    std::string tip;
    std::string expected;
  } cases[] = {
      {"Tallowick", "Tallowick"},
      {"", ""},
      {repeat("a", 62), repeat("a", 62)},
      {repeat("a", 63), repeat("a", 62)},
      {repeat("a", 61) + "中", repeat("a", 61)},  // would split the character
      {repeat("a", 60) + "中", repeat("a", 60) + "中"},
      {repeat("中", 31), repeat("中", 31)},
      {repeat("中", 40), repeat("中", 31)},
      {"a" + repeat("中", 40), "a" + repeat("中", 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fw::trayTipText(c.tip), c.expected) << c.tip;
    EXPECT_LE(fw::trayTipText(c.tip).size(), 62u);
  }
}

// A left click gives 1, a left double click 2, and a right button release or context menu 3. Every
// other mouse message gives 0, meaning no event.
TEST(Tray, CallbackMessagesMapToEvents) {
  const struct {
    UINT mouse;
    int expected;
  } cases[] = {
      {WM_LBUTTONUP, 1},   {WM_LBUTTONDBLCLK, 2}, {WM_RBUTTONUP, 3}, {WM_CONTEXTMENU, 3},
      {WM_LBUTTONDOWN, 0}, {WM_RBUTTONDOWN, 0},   {WM_MOUSEMOVE, 0}, {WM_RBUTTONDBLCLK, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::trayEventOf(c.mouse), c.expected) << c.mouse;
}

bool shellHasIcon(HWND owner) { return testsupport::shellHasTrayIcon(owner, fw::kTrayIconId, "probe"); }

TEST(Tray, SetModifyRemoveAndEvents) {
  std::vector<int> events;
  fw::Window window;
  fw::WindowDefinition def;
  def.title = "tray owner";
  def.x = 10;
  def.y = 10;
  def.width = 200;
  def.height = 100;
  def.onTray = [&](int kind) { events.push_back(kind); };
  ASSERT_TRUE(window.load(def));
  HWND h = window.handle();

  // Bytes that are not an icon are refused, and no icon is left behind.
  EXPECT_FALSE(window.setTrayIcon("not an icon", "x"));
  EXPECT_FALSE(fw::hasTrayIcon(h));

  ASSERT_TRUE(window.setTrayIcon(res::icon(), "Tallowick"));
  EXPECT_TRUE(fw::hasTrayIcon(h));
  EXPECT_TRUE(shellHasIcon(h));
  ASSERT_TRUE(window.setTrayIcon(res::icon(), repeat("托盘", 40)));  // modify in place
  EXPECT_TRUE(fw::hasTrayIcon(h));

  // The shell's callbacks: WM_APP+0x64 with the icon id and the mouse message.
  for (UINT mouse : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_CONTEXTMENU})
    PostMessageA(h, fw::kTrayCallbackMessage, fw::kTrayIconId, mouse);
  // A callback for a different icon id raises no event.
  PostMessageA(h, fw::kTrayCallbackMessage, 7, WM_LBUTTONUP);  // another icon id
  testsupport::pumpFor(100);
  // Of the five callbacks, the left button press maps to 0 and is not reported, and the other id
  // is ignored, leaving four events.
  EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 3}));

  EXPECT_TRUE(window.setTrayIcon("", "ignored"));  // empty bytes remove it
  EXPECT_FALSE(fw::hasTrayIcon(h));
  EXPECT_FALSE(shellHasIcon(h));

  // Destroying the owner removes its icon too.
  ASSERT_TRUE(window.setTrayIcon(res::icon(), "Tallowick"));
  // The removal has already happened when DestroyWindow returns, with no pumping needed.
  DestroyWindow(h);
  EXPECT_FALSE(fw::hasTrayIcon(h));
  EXPECT_FALSE(shellHasIcon(h));
}

}  // namespace
