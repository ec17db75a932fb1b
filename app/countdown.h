#pragma once
// The countdown: once a second every task counts down, and a task whose time
// is up has its process ended.

namespace app {

void onCountdownTimer();  // periodic event of "时钟1"

}  // namespace app
