#pragma once
// What the countdown asks of the system's processes.  The program uses
// SystemProcessSource; tests give the countdown processes of their own.
#include <windows.h>

#include <optional>
#include <string>

#include "app/process_snapshot.h"

namespace app {

class ProcessSource {
 public:
  virtual ~ProcessSource() = default;

  // The processes running now; none when the system could not be asked.
  virtual std::optional<ProcessIdSnapshot> snapshot() = 0;

  // Asked just before a due task's process is ended: whether `pid` still
  // runs, and still runs the program the task was made for (its
  // executable name equals `name`, ignoring case; an empty name is not
  // compared).  Process ids are reused: a false answer means the task's
  // process is gone.
  virtual bool stillRunsAs(DWORD pid, const std::string& name) = 0;

  // Ends the process `pid` with exit code 0; false when it could not.
  virtual bool terminateById(DWORD pid) = 0;

  // Ends the first process whose executable name is `name`, byte for
  // byte, with exit code 0; false when none could be ended.
  virtual bool terminateByName(const std::string& name) = 0;
};

// Ends a task's process: `pid` when it still runs as `name`, else (ending
// it by id failed) the first process of that name.  A process that has
// ended, or whose id now belongs to another program, is not ended, and
// neither is another process of the task's name.  Process id 0 (no task)
// ends nothing.  True when a process was ended.
inline bool endTaskProcess(ProcessSource& processes, DWORD pid, const std::string& name) {
  if (pid == 0 || !processes.stillRunsAs(pid, name)) return false;
  return processes.terminateById(pid) || processes.terminateByName(name);
}

}  // namespace app
