#pragma once
// The tray icon, the global hot keys and the window lock.

namespace app {

void onMainWindowMoved();           // position-changed event of the start window
void onTrayEvent(int event);        // tray event of the start window
void restoreFromTray();             // tray menu "打开主界面"
void exitProgram();                 // tray menu "退出"
void toggleMainWindowVisibility();  // Ctrl+K
void toggleWindowLock();            // Ctrl+L

}  // namespace app
