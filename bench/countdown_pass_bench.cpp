// One countdown pass over 100 tasks while about 130 processes run, as a
// fraction of the one-second countdown tick.
//
//   countdown_pass_bench [processes] [passes]
//
// The processes are real: windowless victim programs of our own are started
// until the system lists `processes` (default 130) of them in all, and 100
// of them are the tasks of a task table held in memory.  Every task has a
// long time left, so a pass counts each one down and ends nothing: this is
// the cost the program pays every second (messages are dispatched as the
// program's countdown dispatches them).  For comparison the bench also
// times the same tasks answered by one process query per task (the way of
// asking that the pass replaced).  The victims are ended when it is done.
//
// Prints countdown_pass_fraction=value (goal: below 0.05) and
// per_task_query_fraction=value.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/countdown.h"
#include "app/countdown_pass.h"
#include "app/process_control.h"
#include "app/process_snapshot.h"
#include "app/system_process_source.h"
#include "bench_window.h"
#include "framework/events.h"
#include "framework/paced_dispatch.h"
#include "support/memory_task_table.h"
#include "victim_crowd.h"

namespace {

constexpr int kTasks = 100;
constexpr int kTaskSeconds = 1000000;  // never due during the bench

}  // namespace

int main(int argc, char** argv) {
  const size_t target = argc > 1 ? static_cast<size_t>(std::max(kTasks + 1, std::atoi(argv[1]))) : 130;
  const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;

  // Victims until the system lists `target` processes (at least one per task).
  bench::VictimCrowd victims;
  if (!victims.gather(target, kTasks)) {
    std::fprintf(stderr, "could not start the victims\n");
    return 1;
  }
  const size_t processes = bench::runningProcessCount();

  testsupport::MemoryTaskTable table;
  for (int i = 0; i < kTasks; ++i) {
    table.append(testsupport::MemoryTaskTable::task(victims[static_cast<size_t>(i)].id(), kTaskSeconds,
                                                    "victim_quiet.exe"));
  }
  app::SystemProcessSource source;
  // Messages dispatched as the program's countdown dispatches them.
  fw::PacedDispatch dispatch(app::kCountdownDispatchIntervalMs);
  app::CountdownPass pass(
      table, source,
      app::CountdownPass::Hooks{[&dispatch] { dispatch(); }, [] { return app::AllDoneOptions{}; }, {}});

  pass.run();  // warm-up
  std::vector<double> passMs;
  for (int i = 0; i < passes; ++i) {
    const double start = bench::nowMs();
    dispatch.restart();
    const app::CountdownPassResult result = pass.run();
    passMs.push_back(bench::nowMs() - start);
    if (result.visited != kTasks || result.removed != 0) {
      std::fprintf(stderr, "a pass visited %d tasks and removed %d\n", result.visited, result.removed);
      return 1;
    }
  }

  // The same tasks, each answered by a process query of its own.
  std::vector<double> perTaskMs;
  for (int i = 0; i < std::min(passes, 5); ++i) {
    const double start = bench::nowMs();
    for (int row = 1; row <= table.rowCount(); ++row) {
      fw::processEvents();
      if (app::isProcessRunning(table.processIdAt(row)) != true) return 1;
    }
    perTaskMs.push_back(bench::nowMs() - start);
  }

  const double pass1 = bench::median(passMs);
  const double perTask = bench::median(perTaskMs);
  std::printf("%d tasks, %zu processes listed, median of %d passes\n", kTasks, processes, passes);
  std::printf("one pass: %.3f ms; one query per task: %.3f ms\n", pass1, perTask);
  std::printf("countdown_pass_fraction=%.4f\n", pass1 / 1000.0);
  std::printf("per_task_query_fraction=%.4f\n", perTask / 1000.0);
  return 0;
}
