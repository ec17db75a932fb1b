#include "app/process_snapshot.h"

#include <psapi.h>

#include <algorithm>

namespace app {

ProcessIdSnapshot::ProcessIdSnapshot(std::vector<DWORD> ids) : ids_(std::move(ids)) {
  std::sort(ids_.begin(), ids_.end());
}

std::optional<ProcessIdSnapshot> ProcessIdSnapshot::take() {
  std::optional<std::vector<DWORD>> ids = runningProcessIds();
  if (!ids) return std::nullopt;
  return ProcessIdSnapshot(std::move(*ids));
}

bool ProcessIdSnapshot::contains(DWORD pid) const {
  return pid != 0 && std::binary_search(ids_.begin(), ids_.end(), pid);
}

std::optional<std::vector<DWORD>> runningProcessIds(size_t initialCapacity) {
  // EnumProcesses cannot say how many ids there are: a buffer that comes
  // back full may have been too small, so it grows until it does not.
  std::vector<DWORD> ids(std::max<size_t>(initialCapacity, 1));
  for (;;) {
    const DWORD offered = static_cast<DWORD>(ids.size() * sizeof(DWORD));
    DWORD returned = 0;
    if (!EnumProcesses(ids.data(), offered, &returned) || returned == 0) return std::nullopt;
    if (returned < offered) {
      ids.resize(returned / sizeof(DWORD));
      return ids;
    }
    if (ids.size() >= (1u << 24)) return std::nullopt;  // no system runs that many
    ids.resize(ids.size() * 2);
  }
}

}  // namespace app
