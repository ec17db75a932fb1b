#pragma once
// The system's processes, except that ending the chosen ones fails, as it
// does for a process we may not end (an elevated one, say): for tests of
// what is ended in their place, which must be nothing.  Any other process
// is ended for real.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/system_process_source.h"

namespace testsupport {

class RefusingProcessSource : public app::ProcessSource {
 public:
  explicit RefusingProcessSource(std::vector<DWORD> refusing) : refusing_(std::move(refusing)) {}

  std::optional<app::ProcessIdSnapshot> snapshot() override { return system_.snapshot(); }
  bool stillRunsAs(DWORD pid, const std::string& name) override { return system_.stillRunsAs(pid, name); }
  bool terminateById(DWORD pid) override {
    if (std::find(refusing_.begin(), refusing_.end(), pid) == refusing_.end())
      return system_.terminateById(pid);
    refused_.push_back(pid);
    return false;
  }
  std::optional<ULONGLONG> startTime(DWORD pid) override { return system_.startTime(pid); }

  // The processes whose end was refused, in order.
  const std::vector<DWORD>& refused() const { return refused_; }

 private:
  app::SystemProcessSource system_;
  std::vector<DWORD> refusing_;
  std::vector<DWORD> refused_;
};

}  // namespace testsupport
