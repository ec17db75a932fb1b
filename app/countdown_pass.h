#pragma once
// The countdown pass: once a second every task present when the tick
// begins is counted down by one second, in list order; a task whose process
// has gone is dropped, and a task whose time is up has its process ended
// and is removed.  When a pass removes a due task and leaves the list
// empty, the all-done rule decides whether the program ends (and whether
// the computer is powered off first).
//
// The dispatchEvents hook runs before each task; the program's hook looks at
// the message queue before the first task and then at most every few
// milliseconds.  A command served there may remove, move or clear rows in
// the middle of a pass, and may last (a box the user leaves open): the next
// ticks run passes of their own inside it.  Such a pass first counts, for
// the passes it interrupted, the seconds they owe the rows they have not
// come to yet, so that a task is ended on its tick however long the command
// lasts, and each row is counted once per tick.  Each task of a pass is
// known by its row's identity (TaskTable::rowKey), found again after every
// dispatch and skipped when its row has gone; a row listed meanwhile is not
// one of its tasks, even for the same process.  The status cells a pass
// rewrites are repainted together, once, when it ends (a TaskTable::Batch).
//
// Passes nest only kMaxNestedPasses deep, so that a program that gets less
// time each second than a pass needs does not wear its stack down one level
// a second.  A tick beyond that runs no pass: it owes its second to the rows
// listed when it came, and the next pass to run counts it with the rest, in
// tick order.  The pass it came in is followed at once by such a pass.
//
// A tick counts a second for each period of the countdown timer that it
// stands for (the system delivers as one the expiries of a program too
// busy to look at its queue).  A row is charged only for the periods that
// ended after it was listed (rowListed), and at least one second, as by
// any tick that finds it listed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/process_source.h"
#include "app/task_table.h"

namespace app {

// The two option boxes the all-done rule reads.
struct AllDoneOptions {
  bool closeWhenDone = false;     // "任务全部完成后关闭程序"
  bool shutDownWhenDone = false;  // "任务全部完成后关机"
};

enum class AllDoneAction {
  RunOn,           // neither option: the program keeps running
  EndProgram,      // end the program with exit code 0
  PowerOffAndEnd,  // request a power-off (not forced), then end with 0
};

// The action for the options once the last due task is gone.
AllDoneAction allDoneAction(const AllDoneOptions& options);

// What carrying out an action does; by default the framework's shut-down
// seam and end of the program.
struct AllDoneHandlers {
  std::function<bool()> shutDown;
  std::function<void(int code)> endProgram;
};
AllDoneHandlers systemAllDoneHandlers();

// RunOn: nothing.  EndProgram: endProgram(0).  PowerOffAndEnd: shutDown
// once, then endProgram(0) whatever the request gave.
void carryOutAllDone(AllDoneAction action, const AllDoneHandlers& handlers);

struct CountdownPassResult {
  bool queryFailed = false;       // the process list could not be read: every row kept as it was
  int visited = 0;                // tasks counted down
  int removed = 0;                // rows removed by the pass
  int terminated = 0;             // processes ended
  bool thisProgramDue = false;    // a due task was this program's own process: the program is to end
  bool emptiedByDueTask = false;  // a due task's removal left the list empty, whatever the options
  AllDoneAction allDone = AllDoneAction::RunOn;  // not RunOn: the pass stopped there
  bool deferred = false;  // a tick beyond the nesting limit: no pass ran, the next one counts its second
};

// One tick of the countdown.
struct CountdownTick {
  int seconds = 1;  // the periods of the countdown timer it stands for
  // The number of the last of them (fw::Timer::EventPeriods); none for a
  // tick that charges every row all its seconds (called by hand).
  std::optional<long long> lastPeriod;
};

// What the caller carries out once a pass is over: its all-done action, or,
// when that is RunOn and a due task was this program's own, the end of the
// program (as its close ends it).
AllDoneAction actionAfterPass(const CountdownPassResult& result);

class CountdownPass {
 public:
  struct Hooks {
    // Runs before each task; the program's hook dispatches the pending
    // window messages on its first call and then at most every few
    // milliseconds (fw::PacedDispatch).
    std::function<void()> dispatchEvents;
    // The option boxes, read when a due task's removal empties the list.
    std::function<AllDoneOptions()> options;
    // Runs after the last visited task (the program empties its
    // memory-block registry here); not when the list was empty, the
    // process list could not be read or the program is to end.
    std::function<void()> afterPass;
  };

  // How many passes may run one inside another: the tick's own pass, one
  // run under a box or menu that it dispatched, and two more for ticks that
  // come while a pass takes longer than a second (a slow or busy machine).
  // Each level holds a dispatch, the timer's event and a pass on the
  // thread's stack.
  static constexpr int kMaxNestedPasses = 4;

  CountdownPass(TaskTable& table, ProcessSource& processes, Hooks hooks);

  // One tick: each row listed now owes it the seconds of its periods that
  // ended after the row was listed (rowListed), and at least one.  A call
  // made while a pass is running (a tick dispatched in the middle of it) is
  // a pass of its own over the rows listed then, which also counts the
  // seconds the running passes owe those rows; the running one goes on with
  // what is left of its own tasks once the dispatch returns.  With
  // kMaxNestedPasses running, the call runs no pass (deferred): the rows
  // listed now are owed its seconds, which the next pass counts.  Should
  // ticks have been deferred while the pass ran, more passes follow it at
  // once, until none is owed.  A due task on this program's own process is
  // removed like any other, and the pass goes on with the rest; the program
  // is never terminated.  The result (of the passes together) has an
  // actionAfterPass for the caller to carry out (carryOutAllDone), at once
  // unless an add holds it (CountdownHold).
  CountdownPassResult run(const CountdownTick& tick = {});

  // The row `row` (TaskTable::rowKey) was listed when `periodsEnded` periods
  // of the countdown timer had ended (fw::Timer::periodsEnded): a tick does
  // not charge it for those.
  void rowListed(std::uint32_t row, long long periodsEnded);

  // True while a pass runs (one inside another, too).
  bool running() const { return !running_.empty(); }

 private:
  // A task of a running pass: its row, and the seconds the pass is still to
  // count off it (0 once counted).
  struct Task {
    std::uint32_t row;
    int seconds;
  };

  // One pass over the rows listed now, each owed its seconds of `tick` (a
  // tick of none for a pass that only counts what other ticks owe).
  CountdownPassResult runPass(const CountdownTick& tick);
  // A tick beyond the limit: every row listed now is owed its seconds.
  void deferTick(const CountdownTick& tick);
  // The seconds of `tick` that `row` owes: those of the periods that ended
  // after it was listed, and at least one (none of a tick of none).  The
  // rows the tick charges are listed now; once it is counted, what is known
  // of their listing no longer matters and is forgotten.
  int secondsOwed(std::uint32_t row, const CountdownTick& tick) const;
  void forgetListingsBefore(const CountdownTick& tick);
  // A pass that begins counts, with its own seconds, the seconds the passes
  // it interrupted owe the rows they have not come to yet, and then those
  // of the deferred ticks, in the order the ticks came; the interrupted
  // passes skip those rows when they go on.
  void takeOverOwedSeconds(std::vector<Task>& tasks);

  TaskTable& table_;
  ProcessSource& processes_;
  Hooks hooks_;
  std::vector<std::vector<Task>*> running_;          // the tasks of the passes running, outermost first
  std::unordered_map<std::uint32_t, int> deferred_;  // row → seconds owed by deferred ticks
  std::unordered_map<std::uint32_t, long long> listedAfter_;  // row → periods ended when it was listed
};

}  // namespace app
