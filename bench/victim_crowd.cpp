/*
 * Raises the system's process count to a target by starting quiet victims, then checks the count
 * every 100 ms until the new processes appear or two minutes pass.
 */
#include "victim_crowd.h"

#include <algorithm>

#include "app/process_snapshot.h"

namespace bench {

std::size_t runningProcessCount() {
  const std::optional<std::vector<DWORD>> ids = app::runningProcessIds();
  return ids ? ids->size() : 0;
}

bool VictimCrowd::gather(std::size_t processes, std::size_t atLeast, DWORD lifetimeMs) {
  const std::size_t before = runningProcessCount();
  // For example, with a target of 150, 90 processes listed and atLeast 10, this gives max(10, 60),
  // so 60 start. The guard keeps the unsigned subtraction from wrapping when more processes are
  // already listed than the target.
  const std::size_t wanted = std::max(atLeast, processes > before ? processes - before : 0);
  for (std::size_t i = 0; i < wanted; ++i) {
    victims_.push_back(std::make_unique<testsupport::Victim>());
    if (!victims_.back()->startQuiet(lifetimeMs)) return false;
  }
  const DWORD waitStart = GetTickCount();
  while (runningProcessCount() < before + wanted) {
    if (GetTickCount() - waitStart > 120000) return false;
    Sleep(100);
  }
  return true;
}

}  // namespace bench
