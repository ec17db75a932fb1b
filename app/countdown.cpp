#include "app/countdown.h"

namespace app {

void onCountdownTimer() {}

}  // namespace app
