#pragma once
// The system's processes, except that a process it ends goes on running
// for a while, as a process may on Windows, where TerminateProcess returns
// before the process has ended: until the test calls endForReal, the
// system still lists it, it can still be opened and it still shows its
// windows.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/system_process_source.h"
#include "framework/handle_owners.h"

namespace testsupport {

class LingeringProcessSource : public app::ProcessSource {
 public:
  std::optional<app::ProcessIdSnapshot> snapshot() override { return system_.snapshot(); }
  bool stillRunsAs(DWORD pid, const std::string& name) override { return system_.stillRunsAs(pid, name); }
  // Reported ended; the process is only noted, and held so that its id
  // stays its own.
  bool terminateById(DWORD pid) override {
    fw::KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    if (!process) return false;
    ended_.push_back(pid);
    lingering_.push_back(std::move(process));
    return true;
  }
  std::optional<ULONGLONG> startTime(DWORD pid) override { return system_.startTime(pid); }

  // The processes reported ended, in order.
  const std::vector<DWORD>& ended() const { return ended_; }

  // Ends every process reported ended, with exit code 0, and waits for it.
  void endForReal() {
    for (fw::KernelHandle& process : lingering_) {
      TerminateProcess(process.get(), 0);
      WaitForSingleObject(process.get(), 10000);
    }
    lingering_.clear();
  }

 private:
  app::SystemProcessSource system_;
  std::vector<DWORD> ended_;
  std::vector<fw::KernelHandle> lingering_;
};

}  // namespace testsupport
