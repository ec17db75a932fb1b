#pragma once
// Small services that every toolkit part uses.  Including this header gives
// the whole support layer.
#include "framework/gdiplus_flat.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/images.h"
#include "toolkit/core/toolkit_globals.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Window property that names the host of a window.
inline constexpr char kHostProperty[] = "Vu_Wnd_Control";

// The handle of the host that took over `window` (its "Vu_Wnd_Control"
// property), 0 when none.
UiHandle hostOfWindow(HWND window);

// WM_GETICON of the window (ICON_SMALL for big = false, ICON_BIG for true),
// or the class icon when that gives none.
HICON windowIcon(HWND window, bool big);

}  // namespace toolkit
