#pragma once
// The system's processes, and the processes the program uses.
#include "app/process_source.h"
#include "framework/handle_owners.h"

namespace app {

class SystemProcessSource final : public ProcessSource {
 public:
  std::optional<ProcessIdSnapshot> snapshot() override;

  // Opens the process and keeps it open until terminateById (or the next
  // question): while we hold it, its id cannot pass to another process,
  // so the process that was checked is the process that is ended.
  bool stillRunsAs(DWORD pid, const std::string& name) override;

  // Ends the process held since stillRunsAs when it is `pid`; otherwise
  // opens `pid` afresh with terminate access.
  bool terminateById(DWORD pid) override;

  // GetProcessTimes' creation time; the process held since stillRunsAs
  // stays held.
  std::optional<ULONGLONG> startTime(DWORD pid) override;

 private:
  void release();

  DWORD heldId_ = 0;
  fw::KernelHandle held_;
  bool heldCanTerminate_ = false;
};

// The processes the program looks at and ends (the countdown, the adds and
// the task commands): the system's, unless a test has put processes of its
// own in place (nullptr puts the system's back).  setProgramProcesses
// returns the ones in place before.
ProcessSource& programProcesses();
ProcessSource* setProgramProcesses(ProcessSource* processes);

}  // namespace app
