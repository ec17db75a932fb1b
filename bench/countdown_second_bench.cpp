// The countdown's whole second as the program spends it: the countdown
// timer's own pass (over the system's processes) on the real task list of
// the program's main window, brought up in this process by the program's
// own start-up and layout (skin, layered host, every control), with 100 tasks
// among about 130 processes and none of them due.  Each pass is timed from
// the tick to the moment the window shows its result: the pass, then the
// messages it left (repaints, composites, pushes), until none is left.
//
//   countdown_second_bench [processes] [passes]
//
// The tasks' processes are quiet victim programs of our own, started until
// the system lists `processes` (default 130) and ended when it is done.  The
// countdown timer of the window is stopped: the bench ticks by hand.
//
// Each round times a pass in two views, one after the other: with the
// status column in view (the list scrolled to its right end, as a user who
// watches the countdown has it) and with the list as the program lays it
// out (the status column beyond the right edge).
//
// Prints countdown_second_fraction= (status column in view: the pass with
// its list rendering and pushes, as a fraction of the 1000-ms tick; goal
// 0.03 at most), pushes_per_countdown_pass= (status column in view; goal
// 1), and the same two for the list as laid out
// (countdown_second_fraction_status_out_of_view=,
// pushes_per_countdown_pass_status_out_of_view=).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/countdown.h"
#include "app/program_objects.h"
#include "app/program.h"
#include "app/process_snapshot.h"
#include "app/single_instance.h"
#include "app/task_text.h"
#include "bench_window.h"
#include "framework/events.h"
#include "framework/runtime.h"
#include "support/test_support.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/core/compositing.h"
#include "toolkit_pictures.h"
#include "victim_crowd.h"

namespace {

constexpr int kTasks = 100;
constexpr int kTaskSeconds = 1000000;  // never due during the bench
constexpr double kTickMs = 1000.0;

// One way the list is scrolled, and what its passes took.
struct View {
  const char* name;
  int position = 0;  // of the horizontal bar
  std::vector<double> times;
  std::size_t pushes = 0;
};

// Dispatches until the window's fades are over.
void settle() {
  testsupport::pumpUntil([] { return app::program().mainHost().animationClock().empty(); }, 10000);
  testsupport::pumpFor(100);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t target =
      argc > 1 ? static_cast<std::size_t>(std::max(kTasks + 1, std::atoi(argv[1]))) : 130;
  const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

  bench::VictimCrowd victims;
  if (!victims.gather(target, kTasks)) {
    std::fprintf(stderr, "could not start the victims\n");
    return 1;
  }
  const std::size_t processes = bench::runningProcessCount();

  // The program's start, in a folder of its own, without its instance
  // guard (another Tallowick of this prefix may run) and with the
  // countdown timer stopped once the window is up.
  fw::startUp();
  app::initGlobals();
  toolkit::runToolkitStartup(res::toolkitPictureRecord());
  app::setProgramInstanceGuard([] {});
  const std::string folder = testsupport::makeTempDir("tallowick_bench");
  fw::WindowDefinition definition = app::mainWindowDefinition();
  definition.onCreated = [folder] { app::setUpMainWindow(folder); };
  if (!app::mainWindow().load(definition) || !app::hasProgramObjects()) {
    std::fprintf(stderr, "the main window did not come up\n");
    return 1;
  }
  app::mainWindow().timer(app::kCountdownTimerName).setPeriod(0);

  // The tasks, each written as an add writes it: a row, its cells without
  // a redraw, one repaint.
  toolkit::UiListView& list = app::program().taskListView();
  for (int i = 0; i < kTasks; ++i) {
    const int row = list.insertRow();
    const std::string cells[] = {"0",
                                 "0",
                                 std::to_string(victims[static_cast<std::size_t>(i)].id()),
                                 "C:\\victims\\victim_quiet.exe",
                                 "victim_quiet.exe",
                                 app::statusText(kTaskSeconds)};
    for (int c = 1; c <= app::kTaskColumnCount; ++c) list.setCellText(row, c, cells[c - 1], false);
    list.repaint();
    fw::processEvents();
  }
  settle();

  // What of the second the process snapshot alone takes.
  std::vector<double> snapshots;
  for (int i = 0; i < 5; ++i) {
    const double start = bench::nowMs();
    if (!app::ProcessIdSnapshot::take()) return 1;
    snapshots.push_back(bench::nowMs() - start);
  }
  const double snapshot = bench::median(snapshots);

  // Each round times a pass in either view, from the tick to the last
  // message it left served; the first round warms up.
  View views[] = {{"status column out of view", 0, {}},
                  {"status column in view", list.hScrollBar().maximum(), {}}};
  for (int p = 0; p <= passes; ++p) {
    for (View& view : views) {
      // As the horizontal bar scrolls the list.
      list.onHorizontalScroll(view.position);
      list.hScrollBar().position(view.position);
      fw::processEvents();
      const std::size_t pushesBefore = toolkit::layeredPushCount();
      const double start = bench::nowMs();
      app::onCountdownTimer();
      const app::CountdownPassResult result = app::lastCountdownResult();
      fw::processEvents();  // what the pass left for the message loop
      const double took = bench::nowMs() - start;
      if (result.visited != kTasks || result.removed != 0) {
        std::fprintf(stderr, "a pass visited %d tasks and removed %d\n", result.visited, result.removed);
        return 1;
      }
      if (p == 0) continue;
      view.times.push_back(took);
      view.pushes += toolkit::layeredPushCount() - pushesBefore;
    }
  }
  const View& outOfView = views[0];
  const View& inView = views[1];
  auto ms = [](const View& view) { return bench::median(view.times); };
  auto pushes = [passes](const View& view) { return static_cast<double>(view.pushes) / passes; };

  std::printf("%d tasks, %zu processes listed, median of %d passes; one process snapshot %.3f ms\n", kTasks,
              processes, passes, snapshot);
  for (const View& view : views)
    std::printf("%s: %.3f ms, %.2f pushes a pass\n", view.name, ms(view), pushes(view));
  std::printf("countdown_second_fraction=%.4f\n", ms(inView) / kTickMs);
  std::printf("pushes_per_countdown_pass=%.2f\n", pushes(inView));
  std::printf("countdown_second_fraction_status_out_of_view=%.4f\n", ms(outOfView) / kTickMs);
  std::printf("pushes_per_countdown_pass_status_out_of_view=%.2f\n", pushes(outOfView));

  DestroyWindow(app::mainWindow().handle());
  testsupport::pumpFor(50);
  app::freeGlobals();
  testsupport::removeTree(folder);
  return 0;
}
