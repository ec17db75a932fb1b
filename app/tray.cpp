#include "app/tray.h"

namespace app {

void onMainWindowMoved() {}

void onTrayEvent(int) {}

void restoreFromTray() {}

void exitProgram() {}

void toggleMainWindowVisibility() {}

void toggleWindowLock() {}

}  // namespace app
