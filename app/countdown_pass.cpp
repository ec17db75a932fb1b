#include "app/countdown_pass.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/runtime.h"
#include "framework/shutdown.h"
#include "framework/text.h"

namespace app {

AllDoneAction allDoneAction(const AllDoneOptions& options) {
  if (options.shutDownWhenDone) return AllDoneAction::PowerOffAndEnd;
  if (options.closeWhenDone) return AllDoneAction::EndProgram;
  return AllDoneAction::RunOn;
}

AllDoneHandlers systemAllDoneHandlers() {
  return AllDoneHandlers{fw::shutDownSystem, [](int code) { fw::endProgram(code); }};
}

void carryOutAllDone(AllDoneAction action, const AllDoneHandlers& handlers) {
  switch (action) {
    case AllDoneAction::RunOn:
      return;
    case AllDoneAction::PowerOffAndEnd:
      handlers.shutDown();  // the program ends whatever the request gave
      [[fallthrough]];
    case AllDoneAction::EndProgram:
      handlers.endProgram(0);
      return;
  }
}

AllDoneAction actionAfterPass(const CountdownPassResult& result) {
  if (result.allDone == AllDoneAction::RunOn && result.thisProgramDue) return AllDoneAction::EndProgram;
  return result.allDone;
}

CountdownPass::CountdownPass(TaskTable& table, ProcessSource& processes, Hooks hooks)
    : table_(table), processes_(processes), hooks_(std::move(hooks)) {}

CountdownPassResult CountdownPass::run(const CountdownTick& tick) {
  if (static_cast<int>(running_.size()) >= kMaxNestedPasses) {
    deferTick(tick);
    CountdownPassResult deferred;
    deferred.deferred = true;
    return deferred;
  }
  CountdownPassResult result = runPass(tick);
  // Ticks held back while it ran are counted now, before the caller goes
  // on; not when the program is to end or the processes cannot be looked
  // at (the next tick's pass counts them then).
  while (!deferred_.empty() && actionAfterPass(result) == AllDoneAction::RunOn && !result.queryFailed) {
    const CountdownPassResult more = runPass(CountdownTick{0, std::nullopt});
    result.queryFailed = more.queryFailed;
    result.visited += more.visited;
    result.removed += more.removed;
    result.terminated += more.terminated;
    result.thisProgramDue = result.thisProgramDue || more.thisProgramDue;
    result.emptiedByDueTask = result.emptiedByDueTask || more.emptiedByDueTask;
    result.allDone = more.allDone;
  }
  return result;
}

void CountdownPass::rowListed(std::uint32_t row, long long periodsEnded) { listedAfter_[row] = periodsEnded; }

CountdownPassResult CountdownPass::runPass(const CountdownTick& tick) {
  CountdownPassResult result;
  const int rowsAtStart = table_.rowCount();
  if (rowsAtStart == 0) {
    // The rows they were owed by, or listed as, are gone.
    deferred_.clear();
    listedAfter_.clear();
    return result;
  }

  // The tasks of this pass: the rows listed now, known by identity from
  // here on, each owing this tick's seconds.  The passes running meanwhile
  // may take over what is still owed.
  std::vector<Task> tasks;
  tasks.reserve(static_cast<size_t>(rowsAtStart));
  for (int row = 1; row <= rowsAtStart; ++row) {
    const std::uint32_t key = table_.rowKey(row);
    tasks.push_back(Task{key, secondsOwed(key, tick)});
  }
  forgetListingsBefore(tick);
  struct Running {
    std::vector<std::vector<Task>*>& passes;
    Running(std::vector<std::vector<Task>*>& p, std::vector<Task>& tasks) : passes(p) {
      passes.push_back(&tasks);
    }
    ~Running() { passes.pop_back(); }
  } running(running_, tasks);
  // The status cells the pass rewrites are repainted together when it ends.
  const TaskTable::Batch batch(table_);

  // One look at the running processes answers every task of the pass.
  // Without it no task can be judged: all stay as they are this tick, and
  // the passes this one interrupted, and the deferred ticks, keep what
  // they owe.
  const std::optional<ProcessIdSnapshot> processes = processes_.snapshot();
  if (!processes) {
    result.queryFailed = true;
    return result;
  }
  forgetEndedProcessesNotIn(*processes);
  takeOverOwedSeconds(tasks);

  int expectedRow = 1;  // where the next task stands unless rows moved
  // The vector keeps its size while the pass runs: a pass run inside this
  // one changes only what its tasks owe.
  for (Task& task : tasks) {
    if (task.seconds == 0) continue;  // owed nothing, or counted by a pass run inside this one
    if (hooks_.dispatchEvents) hooks_.dispatchEvents();
    const int owed = std::exchange(task.seconds, 0);
    if (owed == 0) continue;  // counted by a pass run in that dispatch
    const int row = table_.rowOfKey(task.row, expectedRow);
    if (row == 0) continue;  // removed while messages were dispatched
    ++result.visited;
    const DWORD pid = table_.processIdAt(row);

    const int seconds = fw::realToInt(statusNumber(table_.cellText(row, TaskColumn::Status)) - owed);
    table_.setStatusText(row, statusText(seconds));
    const bool due = seconds <= 0;

    const bool gone = !processes->contains(pid);
    if (!gone && !due) {
      expectedRow = row + 1;
      continue;
    }
    if (!gone) {
      // Ending the task's process may fail; nothing else is ended in its
      // place, and the row goes all the same.
      switch (endTaskProcess(processes_, pid, table_.cellText(row, TaskColumn::ProcessName))) {
        case TaskEnd::Ended:
          ++result.terminated;
          break;
        case TaskEnd::ThisProgram:
          result.thisProgramDue = true;  // ended by the caller, once this pass is done
          break;
        case TaskEnd::NotEnded:
          break;
      }
    }
    table_.removeRow(row);
    ++result.removed;
    expectedRow = row;  // the next task has moved up into this row
    // Only the removal of a due task can leave the list all done.
    if (due && table_.rowCount() == 0) {
      result.emptiedByDueTask = true;
      if (hooks_.options) result.allDone = allDoneAction(hooks_.options());
      if (result.allDone != AllDoneAction::RunOn) return result;
    }
  }
  if (hooks_.afterPass && !result.thisProgramDue) hooks_.afterPass();
  return result;
}

void CountdownPass::deferTick(const CountdownTick& tick) {
  const int rows = table_.rowCount();
  for (int row = 1; row <= rows; ++row) {
    const std::uint32_t key = table_.rowKey(row);
    deferred_[key] += secondsOwed(key, tick);
  }
  forgetListingsBefore(tick);
}

int CountdownPass::secondsOwed(std::uint32_t row, const CountdownTick& tick) const {
  const auto listed = listedAfter_.find(row);
  if (tick.seconds <= 0 || !tick.lastPeriod || listed == listedAfter_.end()) return tick.seconds;
  return static_cast<int>(std::clamp<long long>(*tick.lastPeriod - listed->second, 1, tick.seconds));
}

void CountdownPass::forgetListingsBefore(const CountdownTick& tick) {
  // Later ticks stand for later periods, all of them ended after such a
  // row was listed.
  if (!tick.lastPeriod) return;
  std::erase_if(listedAfter_, [&](const auto& listed) { return listed.second <= *tick.lastPeriod; });
}

void CountdownPass::takeOverOwedSeconds(std::vector<Task>& tasks) {
  if (running_.size() < 2 && deferred_.empty()) return;
  std::unordered_map<std::uint32_t, Task*> byRow;
  for (Task& task : tasks) byRow.emplace(task.row, &task);
  // The interrupted passes' ticks came before the deferred ones (a tick is
  // deferred only while they run), and the deferred ones before this one.
  for (size_t i = 0; i + 1 < running_.size(); ++i) {
    for (Task& owing : *running_[i]) {
      const auto mine = byRow.find(owing.row);
      if (owing.seconds == 0 || mine == byRow.end()) continue;
      mine->second->seconds += std::exchange(owing.seconds, 0);
    }
  }
  // A deferred tick's row that is not listed now has gone.
  for (const auto& [row, seconds] : deferred_) {
    const auto mine = byRow.find(row);
    if (mine != byRow.end()) mine->second->seconds += seconds;
  }
  deferred_.clear();
}

}  // namespace app
