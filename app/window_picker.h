#pragma once
// The window picker: press the picture, move over a window, release; the
// information fields describe the window under the cursor.

namespace app {

void onPickerPressed();   // WM_LBUTTONDOWN on the picker image
void onPickerReleased();  // WM_LBUTTONUP on the picker image
void onPickTimer();       // periodic event of "时钟2"

}  // namespace app
