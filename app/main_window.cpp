#include "app/main_window.h"

#include "app/globals.h"
#include "app/hot_keys.h"
#include "app/single_instance.h"
#include "app/program.h"
#include "framework/files.h"

namespace app {

using namespace toolkit;

namespace {

OptionSettings& optionsRead() {
  static OptionSettings options;
  return options;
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
  if (mainHost) mainHost->attach(window.handle(), attach);

  // Fade in: the window is on the screen before any control exists.
  if (mainHost) {
    mainHost->show(kMainOpenAnimation);
    mainHost->setCloseAnimation(kMainCloseAnimation);
  }

  // Still to come here, in this order: the controls and the popup menus.

  // The single-instance guard: a second instance ends here, after its
  // window has faded in.
  guardProgramInstance();

  // The countdown runs from now on.
  window.timer(kCountdownTimerName).setPeriod(kCountdownPeriod);

  // Still to come here: the picker's hand cursor.

  // The options; each ticks its option box once the boxes exist.
  optionsRead() = readOptionSettings(runDir);
  if (optionsRead().alwaysOnTop) window.setAlwaysOnTop(true);

  // The global hot keys Ctrl+K and Ctrl+L.
  registerMainWindowHotKeys(window.handle());
}

const OptionSettings& startOptions() { return optionsRead(); }

}  // namespace app
