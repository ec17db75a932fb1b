#pragma once
// The main window towards the desktop: hiding to the tray when minimised,
// the tray icon's events and menu commands, and the end of the program.
// The hot keys and the window lock are in hot_keys.h.
#include "app/hot_keys.h"

namespace app {

// The tray icon's tip.
inline constexpr char kTrayTip[] = "Tallowick";

void onMainWindowMoved();     // position-changed event of the start window
void onTrayEvent(int event);  // tray event of the start window (fw::kTrayLeftUp ...)
void restoreFromTray();       // tray menu "打开主界面", and a double click on the icon
void exitProgram();           // tray menu "退出": ends the program with exit code 0

}  // namespace app
