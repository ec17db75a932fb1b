#pragma once
// The ids of the processes running at one moment, sorted, so that a whole
// countdown pass answers its rows from one query of the system.
#include <windows.h>

#include <optional>
#include <vector>

namespace app {

class ProcessIdSnapshot {
 public:
  // The ids as given, in any order (duplicates are harmless).
  explicit ProcessIdSnapshot(std::vector<DWORD> ids);

  // The processes running now (runningProcessIds); none when the system
  // could not be asked.
  static std::optional<ProcessIdSnapshot> take();

  // Whether `pid` was running; never for 0, which names no process.
  bool contains(DWORD pid) const;
  size_t size() const { return ids_.size(); }
  // Sorted ascending.
  const std::vector<DWORD>& ids() const { return ids_; }

 private:
  std::vector<DWORD> ids_;
};

// Every running process id (EnumProcesses, with a buffer of room for
// `initialCapacity` ids that grows until it holds them all); none when the
// query failed.  Never empty on success: this process is among them.
std::optional<std::vector<DWORD>> runningProcessIds(size_t initialCapacity = 1024);

}  // namespace app
