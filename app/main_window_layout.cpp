#include "app/main_window_layout.h"

namespace app {

void buildMainWindowControls() {}

void buildPopupMenus() {}

}  // namespace app
