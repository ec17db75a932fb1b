#include "app/process_source.h"

#include <iterator>
#include <unordered_map>

#include "app/process_control.h"

namespace app {

namespace {

// The processes endTaskProcess ended, by id, with their start times (none
// when it could not be read before the end).
std::unordered_map<DWORD, std::optional<ULONGLONG>>& endedProcesses() {
  static std::unordered_map<DWORD, std::optional<ULONGLONG>> ended;
  return ended;
}

}  // namespace

TaskEnd endTaskProcess(ProcessSource& processes, DWORD pid, const std::string& name) {
  if (pid == 0 || !processes.stillRunsAs(pid, name)) return TaskEnd::NotEnded;
  if (pid == currentProcessId()) return TaskEnd::ThisProgram;
  // Read while the process still runs: after its end nothing tells it apart.
  const std::optional<ULONGLONG> started = processes.startTime(pid);
  if (!processes.terminateById(pid)) return TaskEnd::NotEnded;
  endedProcesses()[pid] = started;
  return TaskEnd::Ended;
}

bool runsAsUnended(ProcessSource& processes, DWORD pid, const std::string& name) {
  if (!processes.stillRunsAs(pid, name)) return false;
  const auto ended = endedProcesses().find(pid);
  return ended == endedProcesses().end() || !ended->second || processes.startTime(pid) != ended->second;
}

void forgetEndedProcessesNotIn(const ProcessIdSnapshot& running) {
  auto& ended = endedProcesses();
  for (auto it = ended.begin(); it != ended.end();)
    it = running.contains(it->first) ? std::next(it) : ended.erase(it);
}

}  // namespace app
