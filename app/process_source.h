#pragma once
// What the program asks of the system's processes: the countdown, the adds
// and the task commands.  The program uses SystemProcessSource; tests give
// it processes of their own (setProgramProcesses).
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

  // Whether `pid` runs, and runs the program a task is made for (its
  // executable name equals `name`, ignoring case; an empty name is not
  // compared): asked just before a task's process is ended, and by the
  // adds before they list one.  Process ids are reused: a false answer
  // means the task's process is gone.
  virtual bool stillRunsAs(DWORD pid, const std::string& name) = 0;

  // Ends the process `pid` with exit code 0; false when it could not.
  virtual bool terminateById(DWORD pid) = 0;

  // When the process `pid` started (FILETIME units): with its id, this
  // tells a process from a later one that was given the same id.  None when
  // it does not run or cannot be asked.
  virtual std::optional<ULONGLONG> startTime(DWORD pid) = 0;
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
// own process answers ThisProgram.  A process ended here is remembered
// (runsAsUnended).
TaskEnd endTaskProcess(ProcessSource& processes, DWORD pid, const std::string& name);

// Whether `pid` runs as `name` (stillRunsAs) and is not a process that
// endTaskProcess ended.  The system ends a process after TerminateProcess
// returns: for a moment the ended process still looks as if it ran, and
// must not become a task again.  An ended process whose start time could
// not be read is told from no later process: it never makes one look
// ended.
bool runsAsUnended(ProcessSource& processes, DWORD pid, const std::string& name);

// The ended processes that `running` no longer lists have gone for good:
// they are forgotten (a later process given the same id has a start time of
// its own).
void forgetEndedProcessesNotIn(const ProcessIdSnapshot& running);

}  // namespace app
