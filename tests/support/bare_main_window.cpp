/*
 * Builds the main window's look before any control exists, in this process, and uses it to tell
 * which time unit a picture of the real window shows. A BareMainWindow makes a popup STATIC window
 * of the main window's size and attaches a UiHost to it with the program's skin, caption style and
 * background alpha. picture() waits until the host has nothing left to draw and then copies its
 * back buffer's colour channels. unitLooks() records one bare picture per unit item, and
 * shownUnit() compares a window picture against each of them inside kUnitPlace.
 */
#include "support/bare_main_window.h"

#include <string>

#include "app/main_window.h"
#include "embedded.h"
#include "support/program_driver.h"
#include "support/test_support.h"
#include "toolkit/controls/combo_box.h"

namespace e2e {

BareMainWindow::BareMainWindow() {
  window_ = CreateWindowExA(0, "STATIC", kMainTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                            0, kMainWidth, kMainHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // When the window cannot be made, the host is never attached, so attached() is false and
  // picture() returns an empty picture.
  if (!window_) return;
  toolkit::UiAttachOptions options;
  options.backgroundImage = res::defaultSkin();
  options.captionStyle = app::kMainCaptionStyle;
  options.backgroundAlpha = app::kMainBackgroundAlpha;
  options.margins = std::array<int, 4>{0, 0, 0, 0};
  host_.attach(window_, options);
}

BareMainWindow::~BareMainWindow() {
  // The host gives the window back as it gets WM_DESTROY.
  if (window_) DestroyWindow(window_);
}

apptest::Picture BareMainWindow::picture() {
  apptest::Picture picture;
  if (!attached()) return picture;
  // The host composites what its elements post as it gets to the messages,
  // and what fades as its clock ticks.
  testsupport::pumpUntil([&] { return host_.pendingInvalidations() == 0 && host_.animationClock().empty(); },
                         10000);
  const toolkit::UiSurface& buffer = host_.backBuffer();
  buffer.flush();
  // A back buffer of any other size would be read with the wrong row stride, so an empty picture
  // comes back instead.
  if (buffer.width() != kMainWidth || buffer.height() != kMainHeight) return picture;
  picture.width = kMainWidth;
  picture.height = kMainHeight;
  picture.pixels.resize(static_cast<size_t>(kMainWidth) * kMainHeight);
  // The alpha byte is masked off to give 0x00RRGGBB, so that pictures are compared by colour
  // alone.
  for (int y = 0; y < kMainHeight; ++y)
    for (int x = 0; x < kMainWidth; ++x)
      picture.pixels[static_cast<size_t>(y) * kMainWidth + x] = buffer.pixel(x, y) & 0xFFFFFF;
  return picture;
}

UnitLooks unitLooks() {
  UnitLooks looks;
  for (int selection = 1; selection <= 3; ++selection) {
    // Each selection gets its own fresh window and combo box, so every look starts from the bare
    // window.
    BareMainWindow bare;
    toolkit::UiComboBox unit;
    toolkit::UiComboBoxOptions options;
    options.selectedIndex = selection;
    unit.create(bare.parent(), kUnitPlace.left, kUnitPlace.top, kUnitPlace.right - kUnitPlace.left,
                kUnitPlace.bottom - kUnitPlace.top, {"小时", "分", "秒"}, options);
    looks[selection - 1] = bare.picture();
  }
  return looks;
}

int shownUnit(const apptest::Picture& window, const UnitLooks& looks) {
  if (window.width != kMainWidth || window.height != kMainHeight) return 0;
  // Each entry sums the distances over the 80 x 24 = 1920 pixels of the unit's place; long long
  // keeps that sum from overflowing.
  std::array<long long, 3> toLook{};
  for (size_t i = 0; i < looks.size(); ++i) {
    // If any look has the wrong size, no unit is reported.
    if (looks[i].width != kMainWidth || looks[i].height != kMainHeight) return 0;
    for (int y = kUnitPlace.top; y < kUnitPlace.bottom; ++y)
      for (int x = kUnitPlace.left; x < kUnitPlace.right; ++x)
        toLook[i] += apptest::colourDistance(window.at(x, y), looks[i].at(x, y));
  }
  for (size_t i = 0; i < toLook.size(); ++i) {
    bool closest = true;
    for (size_t j = 0; j < toLook.size(); ++j)
      if (j != i && toLook[i] * 3 >= toLook[j]) closest = false;
    if (closest) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace e2e
