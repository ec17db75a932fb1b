#include "app/main_window.h"

#include "app/hot_keys.h"
#include "app/main_window_layout.h"
#include "app/options.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/single_instance.h"
#include "framework/files.h"

namespace app {

using namespace toolkit;

namespace {

OptionSettings& optionsRead() {
  static OptionSettings options;
  return options;
}

// Ticks the option boxes of the options that are set; always on top also
// takes effect at once.
void applyStartOptions(const OptionSettings& options) {
  const auto tick = [](OptionBox option) {
    if (hasProgramObjects()) checkBoxOf(option).checked(1);
  };
  if (options.minimiseToTray) tick(OptionBox::MinimiseToTray);
  if (options.closeWhenDone) tick(OptionBox::CloseWhenDone);
  if (options.shutDownWhenDone) tick(OptionBox::ShutDownWhenDone);
  if (options.alwaysOnTop) {
    tick(OptionBox::AlwaysOnTop);
    mainWindow().setAlwaysOnTop(true);
  }
}

}  // namespace

void onMainWindowCreated() { setUpMainWindow(fw::runDirectory()); }

void setUpMainWindow(const std::string& runDir) {
  fw::Window& window = mainWindow();
  optionsRead() = OptionSettings();

  // The skin: an unknown value in "data.ini" shows the embedded default
  // skin, so the host is always attached.
  const std::string skin = startSkinBytes(runDir);

  UiAttachOptions attach;
  attach.backgroundImage = std::string_view(skin);
  attach.captionStyle = kMainCaptionStyle;
  attach.backgroundAlpha = kMainBackgroundAlpha;
  attach.margins = std::array<int, 4>{0, 0, 0, 0};
  if (hasProgramObjects()) {
    UiHost& host = program().mainHost();
    host.attach(window.handle(), attach);
    // Fade in: the window is on the screen before any control exists.
    host.show(kMainOpenAnimation);
    host.setCloseAnimation(kMainCloseAnimation);
  }

  // Every control, then the menus: the window is already on the screen, so
  // the controls appear on it as they are created.
  buildMainWindowControls();
  buildPopupMenus();

  // The single-instance guard: a second instance ends here, after its
  // window has faded in.
  guardProgramInstance();

  // The countdown runs from now on.
  window.timer(kCountdownTimerName).setPeriod(kCountdownPeriod);

  // The picker shows the hand while the pointer is over it.
  if (hasProgramObjects()) program().pickerImage().cursor(kPickerCursor);

  // The options, in the order they are read: each ticks its box when set.
  optionsRead() = readOptionSettings(runDir);
  applyStartOptions(optionsRead());

  // The global hot keys Ctrl+K and Ctrl+L.
  registerMainWindowHotKeys(window.handle());
}

const OptionSettings& startOptions() { return optionsRead(); }

}  // namespace app
