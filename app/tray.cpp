#include "app/tray.h"

#include "app/program.h"
#include "app/program_objects.h"
#include "embedded.h"
#include "framework/runtime.h"
#include "framework/tray.h"

namespace app {

void onMainWindowMoved() {
  // Raised on every move, also the one that minimises the window.
  fw::Window& window = mainWindow();
  if (!hasProgramObjects() || program().minimiseToTrayBox().checked() == 0) return;
  if (window.windowState() != fw::kWindowMinimised) return;
  // Hidden only with an icon to come back by: when the shell refuses it,
  // the window stays on the taskbar.
  if (!window.setTrayIcon(res::icon(), kTrayTip)) return;
  window.setVisible(false);
}

void onTrayEvent(int event) {
  switch (event) {
    case fw::kTrayLeftDoubleClick:
      restoreFromTray();
      return;
    case fw::kTrayRightUp:
      if (hasProgramObjects()) program().trayMenu().popup(mainWindow().handle());
      return;
    default:
      return;  // a single click does nothing
  }
}

void restoreFromTray() {
  fw::Window& window = mainWindow();
  window.setTrayIcon({}, {});
  window.setVisible(true);
  window.setWindowState(fw::kWindowNormal);
}

void exitProgram() {
  // The end of the run takes the tray icon away with the windows.
  fw::endProgram(0);
}

}  // namespace app
