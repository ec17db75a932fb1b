#pragma once
// Everything the main window shows: its controls with their places, texts,
// colours and routines, and its three popup menus.
#include "toolkit/core/ui_types.h"

namespace app {

// Creates the controls of the main window, in drawing order.
void buildMainWindowControls();
// Fills the task menu, the tray menu and the skin menu.
void buildPopupMenus();

}  // namespace app
