#pragma once
// What the countdown asks of the system's processes.  The program uses
// SystemProcessSource; tests give the countdown processes of their own.
#include <windows.h>

#include <optional>
#include <string>

#include "app/process_control.h"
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
};

// How ending a task's process went.
enum class TaskEnd {
  NotEnded,     // nothing was ended: the process has gone, its id now runs
                // another program, or it could not be ended
  Ended,        // the task's process was ended
  ThisProgram,  // the task's process is this program: nothing was ended, the
                // caller ends the program the way its close does
};

// Ends a task's process: `pid` when it still runs as `name`, and nothing
// else in its place, ever: not a process that took over a reused id, and
// not another process of the task's name when ending this one fails (that
// one is, by construction, a process the user never chose).  Process id 0
// (no task) ends nothing.  This program is never terminated: a task on its
// own process answers ThisProgram.
inline TaskEnd endTaskProcess(ProcessSource& processes, DWORD pid, const std::string& name) {
  if (pid == 0 || !processes.stillRunsAs(pid, name)) return TaskEnd::NotEnded;
  if (pid == currentProcessId()) return TaskEnd::ThisProgram;
  return processes.terminateById(pid) ? TaskEnd::Ended : TaskEnd::NotEnded;
}

}  // namespace app
