#pragma once
// Small window services shared by the host, its animations and the
// controls: style bits, mouse-leave tracking and DWM blur behind.
#include <windows.h>

#include "toolkit/core/ui_types.h"

namespace toolkit {

// Which style word a bit belongs to.
enum class StyleWord { Style, Extended };

// Adds the bits when none of them is set.
void addWindowStyle(HWND window, LONG bits, StyleWord word = StyleWord::Style);
// Clears the bits when any of them is set.
void removeWindowStyle(HWND window, LONG bits, StyleWord word = StyleWord::Style);
// True when any of the bits is set.
bool hasWindowStyle(HWND window, LONG bits, StyleWord word = StyleWord::Style);
// TrackMouseEvent for the window with the flags; whether it worked.
bool trackMouseLeave(HWND window, DWORD flags);

// DWM blur behind the round rect (left, top)-(right, bottom) in window
// coordinates; nothing before Windows 6 or on a window the skin picture
// shapes.  Returns whether composition is on.
bool enableBlur(HWND window, int left, int top, int right, int bottom, int ellipse, UiCorners corners);

}  // namespace toolkit
