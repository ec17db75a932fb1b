#include "app/window_picker.h"

namespace app {

void onPickerPressed() {}

void onPickerReleased() {}

void onPickTimer() {}

}  // namespace app
