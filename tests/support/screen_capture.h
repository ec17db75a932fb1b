#pragma once
// Reading the screen back.  Under Wine there is no compositor: a layered
// window shows on the screen as its premultiplied colour over black.
#include <windows.h>

#include "support/pictures.h"
#include "support/program_driver.h"

namespace e2e {

// The screen in `area` (screen coordinates), as 0x00RRGGBB; empty when
// the screen cannot be read.
apptest::Picture captureScreen(const RECT& area);

// Waits (dispatching this thread's messages) until the screen in `area`
// has not changed for `stillMs`: a started program's fade-in and its
// controls' own fades are over.  False when it was still changing after
// `timeoutMs`.  Load stretches the fades, so tests wait for the picture,
// not for a time.
bool waitForStillScreen(const RECT& area, DWORD stillMs, DWORD timeoutMs);

// The same for a window's rectangle on the screen.
bool waitForStillWindow(HWND window, DWORD stillMs = 600, DWORD timeoutMs = 20000);

}  // namespace e2e
