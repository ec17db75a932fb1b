#include "app/options.h"

namespace app {

void onOptionClicked(int) {}

void applySkin(Skin) {}

}  // namespace app
