// The countdown pass over a task table and processes of the test's own:
// counting down, dropping gone tasks, ending due ones, the all-done rule,
// and commands that change the list while the pass dispatches messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/countdown_pass.h"
#include "app/process_control.h"
#include "app/process_source.h"
#include "framework/timer.h"
#include "support/memory_task_table.h"
#include "support/test_support.h"

namespace {

using app::AllDoneAction;
using app::AllDoneOptions;
using app::CountdownPass;
using app::CountdownPassResult;
using testsupport::MemoryTaskTable;

// Processes as the test declares them.  Ending one removes it.
class FakeProcesses : public app::ProcessSource {
 public:
  std::map<DWORD, std::string> running;  // id → executable name
  std::set<DWORD> unkillable;            // ending these fails
  std::map<DWORD, ULONGLONG> started;    // start times other than the id itself
  std::set<DWORD> startUnknown;          // their start times cannot be read
  bool lingering = false;                // an ended process still runs for a while
  bool failQuery = false;
  std::vector<std::string> calls;
  std::vector<DWORD> ended;
  std::function<void(DWORD)> onEnd;  // runs as a process is ended

  std::optional<app::ProcessIdSnapshot> snapshot() override {
    calls.push_back("snapshot");
    if (failQuery) return std::nullopt;
    std::vector<DWORD> ids;
    for (const auto& [pid, name] : running) ids.push_back(pid);
    return app::ProcessIdSnapshot(ids);
  }
  bool stillRunsAs(DWORD pid, const std::string& name) override {
    calls.push_back("check " + std::to_string(pid));
    const auto it = running.find(pid);
    return pid != 0 && it != running.end() && (name.empty() || app::sameExeName(it->second, name));
  }
  bool terminateById(DWORD pid) override {
    calls.push_back("id " + std::to_string(pid));
    return end(pid);
  }
  std::optional<ULONGLONG> startTime(DWORD pid) override {
    if (!running.count(pid) || startUnknown.count(pid)) return std::nullopt;
    return started.count(pid) ? started[pid] : ULONGLONG{pid};
  }

 private:
  bool end(DWORD pid) {
    if (!running.count(pid) || unkillable.count(pid)) return false;
    if (!lingering) running.erase(pid);
    ended.push_back(pid);
    if (onEnd) onEnd(pid);
    return true;
  }
};

struct Task {
  DWORD pid;
  int seconds;
  std::string name = "victim.exe";
};

// One table, one set of processes and one pass object, as the program has.
struct Countdown {
  MemoryTaskTable table;
  FakeProcesses processes;
  AllDoneOptions options;
  std::function<void(int dispatch)> onDispatch;  // a command run while messages are dispatched
  int dispatches = 0;
  int afterPasses = 0;
  CountdownPass pass{table, processes,
                     CountdownPass::Hooks{[this] {
                                            ++dispatches;
                                            if (onDispatch) onDispatch(dispatches);
                                          },
                                          [this] { return options; }, [this] { ++afterPasses; }}};

  explicit Countdown(const std::vector<Task>& tasks, bool runAll = true) {
    for (const Task& t : tasks) {
      table.append(MemoryTaskTable::task(t.pid, t.seconds, t.name));
      if (runAll) processes.running[t.pid] = t.name;
    }
  }
  CountdownPassResult run() {
    dispatches = 0;
    return pass.run();
  }
};

TEST(CountdownPass, ATaskOfThreeSecondsEndsOnTheThirdTick) {
  Countdown c({{8, 3}});
  EXPECT_EQ(c.run().allDone, AllDoneAction::RunOn);
  EXPECT_EQ(c.table.seconds(), std::vector<int>{2});
  EXPECT_EQ(c.table.cellText(1, app::TaskColumn::Status), "剩余时间：2秒后结束进程");
  c.run();
  EXPECT_EQ(c.table.seconds(), std::vector<int>{1});
  EXPECT_TRUE(c.processes.ended.empty());

  c.processes.calls.clear();
  const CountdownPassResult third = c.run();
  EXPECT_EQ(c.table.rowCount(), 0);
  EXPECT_EQ(c.processes.ended, std::vector<DWORD>{8});
  EXPECT_EQ(third.terminated, 1);
  EXPECT_EQ(third.removed, 1);
  // One look at the processes per pass; the identity is checked right
  // before the process is ended.
  EXPECT_EQ(c.processes.calls, (std::vector<std::string>{"snapshot", "check 8", "id 8"}));
}

TEST(CountdownPass, OnePass) {
  struct Case {
    const char* what;
    std::vector<Task> tasks;
    std::map<DWORD, std::string> running;
    std::set<DWORD> unkillable;
    std::vector<DWORD> rowsAfter;
    std::vector<int> secondsAfter;
    std::vector<DWORD> ended;
    int removed;
  } cases[] = {
      {"both processes have ended: both rows go, nothing is ended",
       {{8, 5}, {12, 5}},
       {{99, "victim.exe"}},
       {},
       {},
       {},
       {},
       2},
      {"a task whose process has gone and whose time is up: removed, nothing ended by name either",
       {{8, 1}},
       {{16, "victim.exe"}},
       {},
       {},
       {},
       {},
       1},
      {"rows after a removed row are still counted down",
       {{8, 1}, {12, 5}, {16, 3}},
       {{8, "victim.exe"}, {12, "victim.exe"}, {16, "victim.exe"}},
       {},
       {12, 16},
       {4, 2},
       {8},
       1},
      {"two tasks of the same time end in the same pass",
       {{8, 1}, {12, 1}},
       {{8, "victim.exe"}, {12, "victim.exe"}},
       {},
       {},
       {},
       {8, 12},
       2},
      {"ending by id fails: no other process of the name is ended in its place, the row goes",
       {{30, 1, "a.exe"}},
       {{20, "A.exe"}, {24, "a.exe"}, {30, "a.exe"}},
       {30},
       {},
       {},
       {},
       1},
      {"ending by id fails with the name's only process: the row goes all the same",
       {{8, 1, "a.exe"}},
       {{8, "a.exe"}},
       {8},
       {},
       {},
       {},
       1},
      {"the id now runs another program: it is gone, not ended",
       {{8, 1, "a.exe"}},
       {{8, "b.exe"}, {20, "a.exe"}},
       {},
       {},
       {},
       {},
       1},
      {"the executable name is compared ignoring case",
       {{8, 1, "Victim.EXE"}},
       {{8, "victim.exe"}},
       {},
       {},
       {},
       {8},
       1},
      {"a task of 0 seconds is due at once, one of -5 too",
       {{8, 0}, {12, -5}, {16, 2}},
       {{8, "victim.exe"}, {12, "victim.exe"}, {16, "victim.exe"}},
       {},
       {16},
       {1},
       {8, 12},
       2},
      {"a process id of 0 never runs", {{0, 5}}, {{0, "victim.exe"}}, {}, {}, {}, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Countdown c(k.tasks, false);
    c.processes.running = k.running;
    c.processes.unkillable = k.unkillable;
    const CountdownPassResult result = c.run();
    EXPECT_EQ(c.table.processIds(), k.rowsAfter);
    EXPECT_EQ(c.table.seconds(), k.secondsAfter);
    EXPECT_EQ(c.processes.ended, k.ended);
    EXPECT_EQ(result.removed, k.removed);
    EXPECT_EQ(result.terminated, static_cast<int>(k.ended.size()));
    EXPECT_EQ(result.visited, static_cast<int>(k.tasks.size()));
    EXPECT_EQ(c.dispatches, static_cast<int>(k.tasks.size())) << "messages are dispatched before each task";
    for (const std::string& call : c.processes.calls) {
      if (call.rfind("id ", 0) != 0) continue;
      const DWORD pid = static_cast<DWORD>(std::stoul(call.substr(3)));
      EXPECT_TRUE(std::any_of(k.tasks.begin(), k.tasks.end(), [&](const Task& t) { return t.pid == pid; }))
          << "only a task's own process is ever ended: " << call;
    }
  }
}

// On Windows a process goes on for a moment after it was ended: an add
// must not take it for a running one.  A later process that is given the
// same id is another process.  (The ids are this test's own: what the
// program ended is remembered across the tests of this program.)
TEST(CountdownPass, AProcessThePassEndedDoesNotRunForAnAddWhileItLingers) {
  Countdown c({{408, 1}, {412, 5}});
  c.processes.lingering = true;
  c.processes.running[416] = "victim.exe";
  EXPECT_TRUE(app::runsAsUnended(c.processes, 408, "victim.exe"));
  c.run();
  ASSERT_EQ(c.processes.ended, std::vector<DWORD>{408});
  ASSERT_TRUE(c.processes.stillRunsAs(408, "victim.exe")) << "the ended process still shows";
  EXPECT_FALSE(app::runsAsUnended(c.processes, 408, "victim.exe"));
  EXPECT_TRUE(app::runsAsUnended(c.processes, 412, "victim.exe")) << "a task's process that was not ended";
  EXPECT_TRUE(app::runsAsUnended(c.processes, 416, "victim.exe"));
  c.run();
  EXPECT_FALSE(app::runsAsUnended(c.processes, 408, "victim.exe")) << "still listed: still known";

  // The id given to a new process.
  c.processes.started[408] = 1234;
  EXPECT_TRUE(app::runsAsUnended(c.processes, 408, "victim.exe"));

  // Once a pass no longer finds the ended process listed, it is forgotten:
  // even a process the fake gives its very start time then runs.
  c.processes.started.erase(408);
  c.processes.running.erase(408);
  c.run();
  c.processes.running[408] = "victim.exe";
  EXPECT_TRUE(app::runsAsUnended(c.processes, 408, "victim.exe"));
}

// An ended process whose start time could not be read cannot be told from
// a later process given its id: such a record keeps no process from an
// add, whether the later one's start time can be read or not.
TEST(CountdownPass, AnEndedProcessWithoutAStartTimeKeepsNoLaterProcessFromAnAdd) {
  for (const bool laterStartKnown : {false, true}) {
    SCOPED_TRACE(laterStartKnown ? "the later process's start time is known" : "neither start time is known");
    Countdown c({{408, 1}});
    c.processes.startUnknown.insert(408);
    c.processes.onEnd = [&](DWORD pid) {
      // At once a new process is given the id, before a pass could see it gone.
      c.processes.running[pid] = "victim.exe";
      if (laterStartKnown) c.processes.startUnknown.erase(pid);
      c.processes.started[pid] = 99999;
    };
    c.run();
    ASSERT_EQ(c.processes.ended, std::vector<DWORD>{408});
    EXPECT_TRUE(app::runsAsUnended(c.processes, 408, "victim.exe"));
  }
}

// A task on this program's own process (the picker can pick our window):
// the program is never terminated; the pass does the rest of its work and
// leaves the end of the program to its caller.
TEST(CountdownPass, ATaskOnThisProgramEndsTheProgramOnceThePassIsDone) {
  const DWORD self = GetCurrentProcessId();
  struct Case {
    const char* what;
    std::vector<Task> tasks;
    AllDoneOptions options;
    std::vector<DWORD> rowsAfter;
    std::vector<DWORD> ended;
    bool thisProgramDue;
    AllDoneAction action;  // actionAfterPass
  } cases[] = {
      {"due first, then a due task and one with time left: those are handled, then the program ends",
       {{self, 1, "self.exe"}, {8, 1}, {12, 5}},
       {false, false},
       {12},
       {8},
       true,
       AllDoneAction::EndProgram},
      {"due and the last task: the all-done rule still has its say",
       {{self, 1, "SELF.exe"}},
       {false, true},
       {},
       {},
       true,
       AllDoneAction::PowerOffAndEnd},
      {"time left: counted down like any other",
       {{self, 3, "self.exe"}},
       {true, false},
       {self},
       {},
       false,
       AllDoneAction::RunOn},
      {"our id under another program's name: that task's process is gone",
       {{self, 1, "other.exe"}},
       {false, false},
       {},
       {},
       false,
       AllDoneAction::RunOn},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Countdown c(k.tasks, false);
    c.processes.running = {{self, "self.exe"}, {8, "victim.exe"}, {12, "victim.exe"}};
    c.options = k.options;
    const CountdownPassResult result = c.run();
    EXPECT_EQ(c.table.processIds(), k.rowsAfter);
    EXPECT_EQ(c.processes.ended, k.ended);
    EXPECT_EQ(result.thisProgramDue, k.thisProgramDue);
    EXPECT_EQ(app::actionAfterPass(result), k.action);
    EXPECT_EQ(std::count(c.processes.calls.begin(), c.processes.calls.end(), "id " + std::to_string(self)), 0)
        << "this program is never terminated";
    EXPECT_EQ(c.afterPasses, k.action == AllDoneAction::RunOn ? 1 : 0);
  }
  // Without our own task, the action is the all-done rule's alone.
  CountdownPassResult plain;
  for (AllDoneAction a : {AllDoneAction::RunOn, AllDoneAction::EndProgram, AllDoneAction::PowerOffAndEnd}) {
    plain.allDone = a;
    EXPECT_EQ(app::actionAfterPass(plain), a);
  }
}

TEST(CountdownPass, ADamagedStatusReadsAsZeroAndIsDue) {
  for (const char* status : {"剩余时间：秒后结束进程", "", "状态", "剩余时间：abc秒后结束进程"}) {
    SCOPED_TRACE(status);
    Countdown c({{8, 5}});
    MemoryTaskTable::Row row = MemoryTaskTable::task(8, 0);
    row.back() = status;
    c.table.clear();
    c.table.append(row);
    c.run();
    EXPECT_EQ(c.processes.ended, std::vector<DWORD>{8});
    EXPECT_EQ(c.table.rowCount(), 0);
  }
  // Full-width digits count as digits.
  Countdown wide({{8, 5}});
  MemoryTaskTable::Row row = MemoryTaskTable::task(8, 0);
  row.back() = "剩余时间：１２秒后结束进程";
  wide.table.clear();
  wide.table.append(row);
  wide.run();
  EXPECT_EQ(wide.table.seconds(), std::vector<int>{11});
}

TEST(CountdownPass, AllDoneRule) {
  struct Case {
    const char* what;
    AllDoneOptions options;
    std::vector<Task> tasks;
    std::vector<DWORD> gone;  // processes that ended by themselves
    AllDoneAction expected;
    bool emptied;  // a due task's removal left the list empty (whatever the options)
    std::set<DWORD> unkillable = {};
  } cases[] = {
      {"close set, the last due task removed", {true, false}, {{8, 1}}, {}, AllDoneAction::EndProgram, true},
      {"close set, the last due task's process could not be ended: done all the same",
       {true, false},
       {{8, 1}},
       {},
       AllDoneAction::EndProgram,
       true,
       {8}},
      {"close set, a task left", {true, false}, {{8, 1}, {12, 9}}, {}, AllDoneAction::RunOn, false},
      {"neither set: the program runs on, the emptied list is noted all the same",
       {false, false},
       {{8, 1}},
       {},
       AllDoneAction::RunOn,
       true},
      {"power-off set", {false, true}, {{8, 1}}, {}, AllDoneAction::PowerOffAndEnd, true},
      {"both set", {true, true}, {{8, 1}}, {}, AllDoneAction::PowerOffAndEnd, true},
      {"close set, the last task's process gone with its time up",
       {true, false},
       {{8, 1}},
       {8},
       AllDoneAction::EndProgram,
       true},
      {"close set, the last task's process gone with time left",
       {true, false},
       {{8, 9}},
       {8},
       AllDoneAction::RunOn,
       false},
      {"close set, no task due", {true, true}, {{8, 9}, {12, 3}}, {}, AllDoneAction::RunOn, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Countdown c(k.tasks);
    c.options = k.options;
    c.processes.unkillable = k.unkillable;
    for (DWORD pid : k.gone) c.processes.running.erase(pid);
    const CountdownPassResult result = c.run();
    EXPECT_EQ(result.allDone, k.expected);
    EXPECT_EQ(result.emptiedByDueTask, k.emptied);
    EXPECT_EQ(c.afterPasses, k.expected == AllDoneAction::RunOn ? 1 : 0)
        << "a pass that ends the program leaves the rest to the end of the program";
  }
  EXPECT_EQ(app::allDoneAction({false, false}), AllDoneAction::RunOn);
  EXPECT_EQ(app::allDoneAction({true, false}), AllDoneAction::EndProgram);
  EXPECT_EQ(app::allDoneAction({false, true}), AllDoneAction::PowerOffAndEnd);
  EXPECT_EQ(app::allDoneAction({true, true}), AllDoneAction::PowerOffAndEnd);
}

TEST(CountdownPass, CarryingOutTheAllDoneAction) {
  struct Case {
    AllDoneAction action;
    bool shutDownAccepted;
    std::vector<std::string> expected;
  } cases[] = {
      {AllDoneAction::RunOn, true, {}},
      {AllDoneAction::EndProgram, true, {"end 0"}},
      {AllDoneAction::PowerOffAndEnd, true, {"power off", "end 0"}},
      {AllDoneAction::PowerOffAndEnd, false, {"power off", "end 0"}},  // ends whatever the request gave
  };
  for (const Case& k : cases) {
    std::vector<std::string> calls;
    app::carryOutAllDone(
        k.action, app::AllDoneHandlers{[&] {
                                         calls.push_back("power off");
                                         return k.shutDownAccepted;
                                       },
                                       [&](int code) { calls.push_back("end " + std::to_string(code)); }});
    EXPECT_EQ(calls, k.expected);
  }
}

TEST(CountdownPass, CommandsWhileThePassDispatchesMessages) {
  struct Case {
    const char* what;
    std::vector<Task> tasks;
    int atDispatch;
    std::function<void(MemoryTaskTable&)> command;
    std::vector<DWORD> rowsAfter;
    std::vector<int> secondsAfter;
    std::vector<DWORD> ended;
    AllDoneAction allDone;
  } cases[] = {
      {"清空所有任务 before the first task: nothing ended, no all-done",
       {{8, 1}, {12, 1}},
       1,
       [](MemoryTaskTable& t) { t.clear(); },
       {},
       {},
       {},
       AllDoneAction::RunOn},
      {"清空所有任务 after a due task, before the next: no all-done",
       {{8, 1}, {12, 5}},
       2,
       [](MemoryTaskTable& t) { t.clear(); },
       {},
       {},
       {8},
       AllDoneAction::RunOn},
      {"删除该任务 of the task about to be counted: the next task is neither ended nor counted twice",
       {{8, 1}, {12, 5}},
       1,
       [](MemoryTaskTable& t) { t.removeRow(1); },
       {12},
       {4},
       {},
       AllDoneAction::RunOn},
      {"删除该任务 of the last due task: no all-done",
       {{8, 5}, {12, 1}},
       2,
       [](MemoryTaskTable& t) { t.removeRow(2); },
       {8},
       {4},
       {},
       AllDoneAction::RunOn},
      {"删除该任务 of the next task: it is skipped",
       {{8, 5}, {12, 1}, {16, 5}},
       2,
       [](MemoryTaskTable& t) { t.removeRow(2); },
       {8, 16},
       {4, 4},
       {},
       AllDoneAction::RunOn},
      {"a task before the current one deleted: the rows moved, the due task is found, ended and was the last",
       {{8, 5}, {12, 1}},
       2,
       [](MemoryTaskTable& t) { t.removeRow(1); },
       {},
       {},
       {12},
       AllDoneAction::PowerOffAndEnd},
      {"a task added during the pass waits for the next pass",
       {{8, 5}},
       1,
       [](MemoryTaskTable& t) { t.append(MemoryTaskTable::task(20, 1)); },
       {8, 20},
       {4, 1},
       {},
       AllDoneAction::RunOn},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Countdown c(k.tasks);
    c.processes.running[20] = "victim.exe";
    c.options = {true, true};  // an all-done here would power off: it must not come
    c.onDispatch = [&](int dispatch) {
      if (dispatch == k.atDispatch) k.command(c.table);
    };
    const CountdownPassResult result = c.run();
    EXPECT_EQ(c.table.processIds(), k.rowsAfter);
    EXPECT_EQ(c.table.seconds(), k.secondsAfter);
    EXPECT_EQ(c.processes.ended, k.ended);
    EXPECT_EQ(result.allDone, k.allDone);
  }
}

TEST(CountdownPass, AFailedProcessQueryKeepsEveryRowForThisTick) {
  Countdown c({{8, 1}, {12, 5}});
  c.options = {true, false};
  c.processes.failQuery = true;
  const CountdownPassResult failed = c.run();
  EXPECT_TRUE(failed.queryFailed);
  EXPECT_EQ(c.table.processIds(), (std::vector<DWORD>{8, 12}));
  EXPECT_EQ(c.table.seconds(), (std::vector<int>{1, 5}));
  EXPECT_TRUE(c.processes.ended.empty());
  EXPECT_EQ(failed.allDone, AllDoneAction::RunOn);

  c.processes.failQuery = false;
  c.run();
  EXPECT_EQ(c.processes.ended, std::vector<DWORD>{8});
  EXPECT_EQ(c.table.seconds(), std::vector<int>{4});
}

// A command served while a pass dispatches messages may last (a box left
// open, a batch add): the ticks that come meanwhile run passes of their own
// over the rows listed then.  The first of them also counts the second the
// interrupted pass owes the rows it has not come to yet, so a task is ended
// on its tick while the command lasts.  The interrupted pass goes on with
// what is left: each of its rows counted once, none it no longer finds, none
// listed since it began.
TEST(CountdownPass, ATickDuringAPassRunsAPassOfItsOwn) {
  struct Case {
    const char* what;
    std::vector<Task> tasks;
    int atDispatch;                           // the outer pass's dispatch that serves the command
    std::function<void(Countdown&)> command;  // what the command does before the ticks
    int ticks;                                // ticks served inside the command
    std::vector<DWORD> rowsAfter;
    std::vector<int> secondsAfter;
    std::vector<DWORD> endedInside;  // processes ended before the command returned
    std::vector<DWORD> ended;
    int outerVisited;
  } cases[] = {
      {"two ticks inside the first dispatch: every row counted by all three, the outer tick's second by the "
       "first",
       {{8, 5}, {12, 5}},
       1,
       nullptr,
       2,
       {8, 12},
       {2, 2},
       {},
       {},
       0},
      {"a tick between two rows of the pass: the first row counted by the outer pass, every row by both",
       {{8, 5}, {12, 5}, {16, 5}},
       2,
       nullptr,
       1,
       {8, 12, 16},
       {3, 3, 3},
       {},
       {},
       1},
      {"a task due on the interrupted tick: the inner tick counts that second and ends it",
       {{8, 5}, {12, 1}},
       1,
       nullptr,
       1,
       {8},
       {3},
       {12},
       {12},
       0},
      {"a task due on the first inner tick: ended there, not when the command returns",
       {{8, 5}, {12, 2}},
       1,
       nullptr,
       1,
       {8},
       {3},
       {12},
       {12},
       0},
      {"a row listed by the command: counted by the inner tick only",
       {{8, 5}},
       1,
       [](Countdown& c) { c.table.append(MemoryTaskTable::task(20, 5)); },
       1,
       {8, 20},
       {3, 4},
       {},
       {},
       0},
      {"a row removed by the command: touched by neither",
       {{8, 5}, {12, 5}},
       1,
       [](Countdown& c) { c.table.removeRow(2); },
       1,
       {8},
       {3},
       {},
       {},
       0},
      {"a task removed and listed again for the same process: a new row, counted by the inner tick only",
       {{8, 5}, {12, 5}},
       2,
       [](Countdown& c) {
         c.table.removeRow(2);
         c.table.append(MemoryTaskTable::task(12, 5));
       },
       1,
       {8, 12},
       {3, 4},
       {},
       {},
       1},
      {"an inner tick that cannot look at the processes: the interrupted pass keeps its rows and counts them",
       {{8, 5}, {12, 1}},
       1,
       [](Countdown& c) { c.processes.failQuery = true; },
       1,
       {8},
       {4},
       {},
       {12},
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Countdown c(k.tasks);
    c.processes.running[20] = "victim.exe";
    std::vector<CountdownPassResult> inner;
    int repaintsBefore = -1, repaintsAfter = -1;
    std::vector<DWORD> endedInside;
    bool served = false;
    c.onDispatch = [&](int dispatch) {
      if (served || dispatch != k.atDispatch) return;
      served = true;
      if (k.command) k.command(c);
      repaintsBefore = c.table.repaints();
      for (int i = 0; i < k.ticks; ++i) {
        EXPECT_TRUE(c.pass.running());
        inner.push_back(c.pass.run());
      }
      repaintsAfter = c.table.repaints();
      endedInside = c.processes.ended;
      c.processes.failQuery = false;
    };
    const CountdownPassResult outer = c.run();
    ASSERT_EQ(static_cast<int>(inner.size()), k.ticks);
    EXPECT_EQ(c.table.processIds(), k.rowsAfter);
    EXPECT_EQ(c.table.seconds(), k.secondsAfter);
    EXPECT_EQ(endedInside, k.endedInside);
    EXPECT_EQ(c.processes.ended, k.ended);
    EXPECT_EQ(outer.visited, k.outerVisited);
    const int innerWrites =
        std::count_if(inner.begin(), inner.end(), [](const CountdownPassResult& r) { return r.visited > 0; });
    EXPECT_EQ(repaintsAfter - repaintsBefore, innerWrites)
        << "each inner pass shows what it wrote when it ends";
    EXPECT_FALSE(c.pass.running());
  }
}

// The status cells of a pass are repainted together: never while the pass
// dispatches messages between its rows, once when it ends, and not at all
// when it wrote nothing.
TEST(CountdownPass, APassRepaintsItsTableOnceWhenItEnds) {
  Countdown c({{8, 5}, {12, 5}, {16, 1}, {20, 5}});
  std::vector<int> repaintsSeen;
  c.onDispatch = [&](int) { repaintsSeen.push_back(c.table.repaints()); };
  c.run();
  EXPECT_EQ(repaintsSeen, (std::vector<int>{0, 0, 0, 0})) << "no repaint between the rows";
  EXPECT_EQ(c.table.repaints(), 1) << "one when the pass ends, a removed row or not";
  EXPECT_EQ(c.table.seconds(), (std::vector<int>{4, 4, 4}));

  c.processes.failQuery = true;
  c.run();
  EXPECT_EQ(c.table.repaints(), 1) << "a pass that could not look at the processes wrote nothing";

  Countdown empty({});
  empty.run();
  EXPECT_EQ(empty.table.repaints(), 0);
}

// Writes in a batch are repainted once, when the batch ends (a batch inside
// another too: a pass run while another waits shows its writes at its own
// end); writes outside a batch each at once.
TEST(CountdownPass, StatusWritesInABatchRepaintOnce) {
  MemoryTaskTable table;
  table.append(MemoryTaskTable::task(8, 5));
  table.append(MemoryTaskTable::task(12, 5));
  table.setStatusText(1, app::statusText(4));
  EXPECT_EQ(table.repaints(), 1);
  {
    const app::TaskTable::Batch outer(table);
    table.setStatusText(1, app::statusText(3));
    {
      const app::TaskTable::Batch inner(table);
      table.setStatusText(1, app::statusText(2));
      table.setStatusText(2, app::statusText(3));
      EXPECT_EQ(table.repaints(), 1) << "nothing while the batches are open";
    }
    EXPECT_EQ(table.repaints(), 2) << "the inner batch's end shows every write so far";
    { const app::TaskTable::Batch nothingWrittenSince(table); }
    EXPECT_EQ(table.repaints(), 2);
    table.setStatusText(2, app::statusText(2));
  }
  EXPECT_EQ(table.repaints(), 3);
  { const app::TaskTable::Batch nothingWritten(table); }
  EXPECT_EQ(table.repaints(), 3);
  table.setStatusText(3, app::statusText(1));
  EXPECT_EQ(table.repaints(), 3) << "a row out of range is not written";
}

// --- Ticks beyond the nesting limit ------------------------------------------------------

// The countdown's timer as the program has it: a nesting framework timer
// whose event runs a pass.  It delivers `last` ticks, each when the system
// brings it, and notes for every process the ticks delivered while its row
// was listed.
struct Ticks {
  Countdown& c;
  const int last;
  int delivered = 0;
  int deferred = 0;                    // ticks that ran no pass
  int eventDepth = 0, deepestEvent = 0;  // timer events running, one inside the other
  std::map<DWORD, int> whileListed;
  fw::Timer timer{"countdown", nullptr, 0, fw::Timer::Reentry::Nest};

  Ticks(Countdown& countdown, int ticks) : c(countdown), last(ticks) {
    timer.setOnTimer([this] {
      ++delivered;
      ++eventDepth;
      deepestEvent = std::max(deepestEvent, eventDepth);
      for (DWORD pid : c.table.processIds()) ++whileListed[pid];
      if (delivered == last) timer.setPeriod(0);
      if (c.pass.run().deferred) ++deferred;
      --eventDepth;
    });
  }
  // Starts the timer and dispatches until every tick was delivered and the
  // passes are over.
  bool runAll() {
    timer.setPeriod(10);
    return testsupport::pumpUntil([&] { return delivered == last && eventDepth == 0; }, 120000);
  }
  // From a pass's dispatch: waits, dispatching, until the next tick has
  // been delivered (there, inside the pass); nothing once all were.
  void deliverNext() {
    if (timer.period() == 0) return;
    const int before = delivered;
    EXPECT_TRUE(testsupport::pumpUntil([&] { return delivered > before; }, 10000)) << "no tick came";
  }
};

// A program that gets less time each second than a pass needs: a tick
// comes inside every dispatch of every pass.  Passes nest no deeper than
// the limit, and when the ticks stop, every row has been counted once for
// each tick delivered while it was listed, also a row listed and a row
// removed half-way.
TEST(CountdownPassNesting, TicksInsideEveryDispatchNestNoDeeperThanTheLimitAndNoneIsLost) {
  constexpr int kTicks = 200;
  Countdown c({{8, 3600}, {12, 3600}, {16, 150}, {20, 3600}});
  c.processes.running[24] = "victim.exe";
  Ticks ticks(c, kTicks);
  int depth = 0, deepest = 0;  // passes in their dispatch, one inside the other
  bool listed = false, removed = false;
  c.onDispatch = [&](int) {
    ++depth;
    deepest = std::max(deepest, depth);
    if (!listed && ticks.delivered >= 60) {
      listed = true;
      c.table.append(MemoryTaskTable::task(24, 3600));
    }
    if (!removed && ticks.delivered >= 120) {
      removed = true;
      c.table.removeRow(2);  // 12
    }
    ticks.deliverNext();
    --depth;
  };
  ASSERT_TRUE(ticks.runAll());

  EXPECT_EQ(deepest, CountdownPass::kMaxNestedPasses) << "passes nest to the limit and no deeper";
  EXPECT_EQ(ticks.deepestEvent, CountdownPass::kMaxNestedPasses + 1) << "a tick beyond it returns at once";
  EXPECT_GT(ticks.deferred, 0);
  EXPECT_FALSE(c.pass.running());
  EXPECT_TRUE(listed && removed);
  EXPECT_EQ(c.table.processIds(), (std::vector<DWORD>{8, 20, 24}));
  EXPECT_EQ(c.table.seconds(), (std::vector<int>{3600 - ticks.whileListed[8], 3600 - ticks.whileListed[20],
                                                 3600 - ticks.whileListed[24]}));
  EXPECT_EQ(ticks.whileListed[8], kTicks);
  EXPECT_LT(ticks.whileListed[24], kTicks);
  EXPECT_EQ(c.processes.ended, std::vector<DWORD>{16}) << "the task of 150 s is ended, once";
}

// Ticks come inside the first dispatch of each pass until the fifth, which
// finds four passes running and is deferred.  The innermost pass counts the
// four ticks before it; the deferred one is counted by the pass that runs
// as soon as that one ends, for the rows listed when it came.
TEST(CountdownPassNesting, ATickBeyondTheLimitIsCountedByTheNextPass) {
  static_assert(CountdownPass::kMaxNestedPasses == 4, "the cases count on a limit of four");
  struct Case {
    const char* what;
    int secondsOfSecond;  // the second task's time; the first has 100 s
    bool listAfterDeferral;  // a command lists a task of 10 s once the fifth tick was deferred
    int firstAtEnd;       // the first task's seconds when the second one's process was ended (0: not ended)
    std::vector<DWORD> rowsAfter;
    std::vector<int> secondsAfter;
  } cases[] = {
      {"a task due on the deferred tick: ended, and its row removed, by the pass that counts that tick", 5,
       false, 95, {8}, {95}},
      {"a task due on the tick before: ended by the innermost pass, before the deferred tick is counted", 4,
       false, 96, {8}, {95}},
      {"a row listed after the deferred tick came is not counted for it", 50, true, 0, {8, 12, 20},
       {95, 45, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Countdown c({{8, 100}, {12, k.secondsOfSecond}});
    c.processes.running[20] = "victim.exe";
    Ticks ticks(c, 5);
    int firstAtEnd = 0, deliveredAtEnd = 0;
    c.processes.onEnd = [&](DWORD pid) {
      if (pid != 12) return;
      firstAtEnd = c.table.seconds().front();
      deliveredAtEnd = ticks.delivered;
    };
    bool commanded = false;
    c.onDispatch = [&](int) {
      if (k.listAfterDeferral && !commanded && ticks.deferred == 1) {
        commanded = true;
        c.table.append(MemoryTaskTable::task(20, 10));
      }
      ticks.deliverNext();
    };
    ASSERT_TRUE(ticks.runAll());
    EXPECT_EQ(ticks.deferred, 1);
    EXPECT_EQ(firstAtEnd, k.firstAtEnd);
    if (k.firstAtEnd != 0) {
      EXPECT_EQ(deliveredAtEnd, 5) << "ended after the fifth tick came";
    }
    EXPECT_EQ(c.table.processIds(), k.rowsAfter);
    EXPECT_EQ(c.table.seconds(), k.secondsAfter);
    EXPECT_FALSE(c.pass.running());
  }
}

TEST(CountdownPass, AnEmptyListDoesNothing) {
  Countdown c({});
  const CountdownPassResult result = c.run();
  EXPECT_EQ(result.visited, 0);
  EXPECT_EQ(c.afterPasses, 0) << "not even the registry release";
  EXPECT_TRUE(c.processes.calls.empty()) << "no process query";
  EXPECT_EQ(c.dispatches, 0);
}

}  // namespace
