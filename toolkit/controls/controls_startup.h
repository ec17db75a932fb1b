#pragma once
// The toolkit's whole start-up, run once by the program before any window
// of the toolkit exists: the core's start-up (GDI+, globals, pictures, the
// window class), then what the controls register with the core.
#include "toolkit/core/pictures.h"

namespace toolkit {

// toolkitStartup(pictures), then the hosts' caption elements and the edit
// boxes' context menu (editContextMenu).  Returns 0.
int runToolkitStartup(const UiPictures& pictures);

}  // namespace toolkit
