#pragma once
// The program's main window, brought up in this process on a folder of its
// own: the global objects, the start window with its start-up, and the four
// option boxes and the lock notice on its host (made here when the layout
// has not made them, bound as the layout binds them).  Shared by the option
// and the tray tests.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/options.h"
#include "app/program.h"
#include "app/settings.h"
#include "app/single_instance.h"
#include "framework/files.h"
#include "framework/runtime.h"
#include "framework/tray.h"
#include "support/test_support.h"
#include "support/tray_probe.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit_pictures.h"

namespace apptest {

// True while the shell knows the tray icon of `owner`.
inline bool shellHasTrayIcon(HWND owner) {
  return testsupport::shellHasTrayIcon(owner, fw::kTrayIconId, "Tallowick");
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::startUp();
    toolkit::runToolkitStartup(res::toolkitPictureRecord());
    // The guard is the end-to-end tests' business: in here the main window
    // comes up many times.
    app::setProgramInstanceGuard([] {});
  }

  void SetUp() override {
    dir = testsupport::makeTempDir("tallowick_main");
    app::setSettingsFolder(dir);
    app::initGlobals();
  }

  void TearDown() override {
    HWND w = app::mainWindow().handle();
    if (w && IsWindow(w)) DestroyWindow(w);
    testsupport::pumpFor(20);
    app::freeGlobals();
    app::setSettingsFolder("");
    testsupport::removeTree(dir);
  }

  // Loads the start window with the start-up of `dir`; the option boxes and
  // the lock notice exist afterwards.  Returns the window.
  HWND start() {
    fw::WindowDefinition def = app::mainWindowDefinition();
    const std::string folder = dir;
    def.onCreated = [folder] { app::setUpMainWindow(folder); };
    if (!app::mainWindow().load(def)) return nullptr;
    window = app::mainWindow().handle();
    const auto parent = reinterpret_cast<toolkit::UiHandle>(window);
    for (int box = 1; box <= app::kOptionCount; ++box) {
      toolkit::UiCheckBox& check = app::optionCheck(box);
      if (check.handle() && toolkit::UiElement::isLive(check.handle())) continue;
      if (!check.create(parent, 20, 250 + 25 * (box - 1), 200, 22, "选项" + std::to_string(box)))
        return nullptr;
      check.bindEvent(toolkit::UIM_CLICK, [box](toolkit::UiHandle, toolkit::UiHandle, UINT, WPARAM, LPARAM) {
        app::onOptionClicked(box);
      });
      check.checked(app::startOptions().option(box) ? 1 : 0);
    }
    toolkit::UiLabel& notice = app::lockNotice();
    if (!notice.handle() || !toolkit::UiElement::isLive(notice.handle())) {
      toolkit::UiLabelOptions options;
      options.text = "窗口已锁定，请按快捷键解锁。";
      options.visible = 0;
      if (!notice.create(parent, 60, 100, 300, 30, options)) return nullptr;
    }
    testsupport::pumpFor(50);
    return window;
  }

  // A click near the left end of an element, half-way down, as window
  // messages: on a check box that is its box, which no later element
  // covers (the fourth option box lies over the third one's right half).
  void click(const toolkit::UiElement& element) {
    const toolkit::UiRect& r = element.rect();
    const LPARAM at = MAKELPARAM(static_cast<int>(r.left + 8), static_cast<int>(r.top + r.height / 2));
    SendMessageA(window, WM_MOUSEMOVE, 0, at);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
  }

  std::string ini() const { return app::settingsPath(dir); }
  std::string iniValue(const char* section, const char* key) const {
    return fw::iniRead(ini(), section, key);
  }
  // Every "section/key=value" line of the settings file, in file order.
  std::string iniLines() const {
    std::string all;
    char sections[4096] = {};
    const DWORD n = GetPrivateProfileSectionNamesA(sections, sizeof sections, ini().c_str());
    for (const char* s = sections; s < sections + n && *s; s += lstrlenA(s) + 1) {
      char keys[4096] = {};
      const DWORD k = GetPrivateProfileSectionA(s, keys, sizeof keys, ini().c_str());
      for (const char* line = keys; line < keys + k && *line; line += lstrlenA(line) + 1)
        all += std::string(s) + "/" + line + "\n";
    }
    return all;
  }

  std::string dir;
  HWND window = nullptr;
};

}  // namespace apptest
