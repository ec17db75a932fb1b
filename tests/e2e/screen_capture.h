#pragma once
// Reading the screen back.  Under Wine there is no compositor: a layered
// window shows on the screen as its premultiplied colour over black.
#include <windows.h>

#include "../app/pictures.h"

namespace e2e {

// The screen in `area` (screen coordinates), as 0x00RRGGBB; empty when
// the screen cannot be read.
apptest::Picture captureScreen(const RECT& area);

}  // namespace e2e
