#include "app/countdown.h"

#include <memory>

#include "app/program.h"
#include "app/program_objects.h"
#include "app/system_process_source.h"
#include "app/task_list_table.h"
#include "framework/paced_dispatch.h"
#include "framework/timer.h"

namespace app {

namespace {

AllDoneOptions optionBoxes() {
  AllDoneOptions options;
  options.closeWhenDone = program().closeWhenDoneBox().checked() != 0;
  options.shutDownWhenDone = program().shutDownWhenDoneBox().checked() != 0;
  return options;
}

// The program's processes as they are at each question: a test may put
// processes of its own in place, and take them away, between two ticks.
class ProgramProcesses final : public ProcessSource {
 public:
  std::optional<ProcessIdSnapshot> snapshot() override { return programProcesses().snapshot(); }
  bool stillRunsAs(DWORD pid, const std::string& name) override {
    return programProcesses().stillRunsAs(pid, name);
  }
  bool terminateById(DWORD pid) override { return programProcesses().terminateById(pid); }
  std::optional<ULONGLONG> startTime(DWORD pid) override { return programProcesses().startTime(pid); }
};

// One pass object for the program's whole run.  It is made afresh only when
// the task list object itself was replaced (tests allocate the global
// objects again) and no pass is running.
struct Countdown {
  explicit Countdown(toolkit::UiListView& list) : list(&list), table(list), pass(table, processes, hooks()) {}

  CountdownPass::Hooks hooks() {
    CountdownPass::Hooks h;
    // The window stays responsive during a pass over many tasks: clicks,
    // menu commands and painting are served before the first task and
    // then every few milliseconds.
    h.dispatchEvents = [this] { dispatch(); };
    h.options = optionBoxes;
    h.afterPass = [] {
      if (hasProgramObjects()) program().memoryBlocks().freeAll();
    };
    return h;
  }

  toolkit::UiListView* list;
  ProgramProcesses processes;
  TaskListTable table;
  fw::PacedDispatch dispatch{kCountdownDispatchIntervalMs};
  CountdownPass pass;
};

std::unique_ptr<Countdown>& countdown() {
  static std::unique_ptr<Countdown> instance;
  return instance;
}

// The countdown of the program's task list; none while the list is being
// replaced under a running pass.
Countdown* currentCountdown() {
  std::unique_ptr<Countdown>& current = countdown();
  toolkit::UiListView& list = program().taskListView();
  if (!current || current->list != &list) {
    if (current && current->pass.running()) return nullptr;
    current = std::make_unique<Countdown>(list);
  }
  return current.get();
}

fw::Timer& countdownTimer() { return mainWindow().timer(kCountdownTimerName); }

AllDoneHandlers& handlersSlot() {
  static AllDoneHandlers handlers;
  return handlers;
}

CountdownPassResult& lastResult() {
  static CountdownPassResult result;
  return result;
}

// The holds of the adds under way, and what the passes run meanwhile left
// for the end of the last one.
struct Holds {
  int count = 0;
  bool emptiedByDueTask = false;  // a pass's due removal left the list empty
  bool thisProgramDue = false;    // a pass removed this program's own task
};

Holds& holds() {
  static Holds instance;
  return instance;
}

// The handlers in place, each member falling back to the system's.
AllDoneHandlers currentHandlers() {
  AllDoneHandlers handlers = handlersSlot();
  const AllDoneHandlers system = systemAllDoneHandlers();
  if (!handlers.shutDown) handlers.shutDown = system.shutDown;
  if (!handlers.endProgram) handlers.endProgram = system.endProgram;
  return handlers;
}

}  // namespace

CountdownHold::CountdownHold() { ++holds().count; }

CountdownHold::~CountdownHold() {
  Holds& h = holds();
  if (--h.count > 0) return;
  // The rule again, on the list and the option boxes as they are now.
  CountdownPassResult held;
  held.thisProgramDue = h.thisProgramDue;
  if (h.emptiedByDueTask && hasProgramObjects() && program().taskListView().rowCount() == 0)
    held.allDone = allDoneAction(optionBoxes());
  h = Holds{};
  carryOutAllDone(actionAfterPass(held), currentHandlers());
}

void onCountdownTimer() {
  if (!hasProgramObjects()) return;
  // What a running pass counts is being replaced: nothing to count.
  Countdown* current = currentCountdown();
  if (!current) return;

  current->dispatch.restart();
  // A tick the system delivered late, with the ones it merged into it,
  // counts a second for each; called by hand, one.
  CountdownTick tick;
  if (const std::optional<fw::Timer::EventPeriods> periods = countdownTimer().runningEventPeriods())
    tick = CountdownTick{periods->count, periods->last};
  const CountdownPassResult result = current->pass.run(tick);
  lastResult() = result;
  Holds& h = holds();
  if (h.count > 0) {
    // An add is under way: what the pass asks for waits for its end.
    h.emptiedByDueTask = h.emptiedByDueTask || result.emptiedByDueTask;
    h.thisProgramDue = h.thisProgramDue || result.thisProgramDue;
    return;
  }
  carryOutAllDone(actionAfterPass(result), currentHandlers());
}

void noteTaskListed(int row) {
  if (!hasProgramObjects()) return;
  if (Countdown* current = currentCountdown())
    current->pass.rowListed(current->table.rowKey(row), countdownTimer().periodsEnded());
}

AllDoneHandlers setAllDoneHandlers(AllDoneHandlers handlers) {
  AllDoneHandlers previous = std::move(handlersSlot());
  handlersSlot() = std::move(handlers);
  return previous;
}

const CountdownPassResult& lastCountdownResult() { return lastResult(); }

}  // namespace app
