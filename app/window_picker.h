#pragma once
// The window picker: press the picture, move over a window, release; the
// information fields describe the window under the cursor.
//
// While the button is held, timer "时钟2" ticks every 333 ms: each tick
// frames the window under the cursor with an inverted border drawn straight
// onto the screen and fills the fields.  Over one window the frame blinks
// (drawing it again erases it); highlightDrawn and highlightedWindow, this
// module's own, are the whole record of what is on the screen.
#include <windows.h>

namespace app {

// The picker timer's period while the picture is held.
inline constexpr int kPickPeriod = 333;
// Width of each strip of the inverted frame.
inline constexpr int kPickFrameWidth = 3;

void onPickerPressed();   // WM_LBUTTONDOWN on the picker image
void onPickerReleased();  // WM_LBUTTONUP on the picker image
void onPickTimer();       // periodic event of "时钟2"

// Draws the frame around `window`, or, over the window framed last,
// toggles it; with `erase` only takes a frame that is on the screen away.
void highlightWindow(HWND window, bool erase = false);

// The picker's record: the window found at the last tick, the window the
// frame was last drawn around, and whether that frame is on the screen now.
HWND windowUnderCursor();
HWND highlightedWindow();
bool highlightDrawn();

// Forgets the record (the program's objects are made afresh or released);
// a frame still on the screen stays there.
void resetPicker();

// Inverts a 3-pixel frame just inside `r` (screen coordinates, the window
// rectangle) on `dc`; nothing for an empty rectangle.  The four strips do
// not overlap, so a second call restores the pixels exactly.
void drawInvertedFrame(HDC dc, const RECT& r);

}  // namespace app
