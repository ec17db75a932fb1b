// What the countdown costs the task list each second: for a list of 100
// rows with the program's six columns, every row gets a new status text
// through the program's task table, as the countdown pass writes it: the
// messages dispatched as the pass dispatches them (before the first row,
// then every few milliseconds), the cell written without a redraw,
// the list's repaint requested once the pass's batch of writes ends.
// Measured against one full push of the window (the 472 x 402 layered
// frame handed to UpdateLayeredWindow), in the same run.  Each round times
// a pass with the status column out of view (the list as laid out) and one
// with it in view (the list scrolled to its right end).
//
//   list_status_bench [passes]
//
// Prints list_status_pass_ms=value, full_push_ms=value and
// list_status_pass_ratio=value (pass / push), with the status column out of
// view, and list_status_pass_ratio_status_in_view=value.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/countdown.h"
#include "app/task_list_table.h"
#include "app/task_text.h"
#include "bench_window.h"
#include "framework/events.h"
#include "framework/paced_dispatch.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/host.h"
#include "toolkit/core/support.h"

using namespace toolkit;

namespace {

constexpr int kWidth = bench::kWindowWidth;
constexpr int kHeight = bench::kWindowHeight;
constexpr int kRows = 100;

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  if (!bench::startGdiplusAndFont()) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 1;
  }
  osMajorVersion = readOsMajorVersion();

  UiHost host;
  HWND window = bench::openHostedWindow("ListStatusBench", host);
  if (!window) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);

  // The task list as the program lays it out.
  UiListView list;
  UiListViewOptions listOptions;
  listOptions.backColour = colourToArgb(RGB(255, 255, 255), 0);
  list.create(reinterpret_cast<UiHandle>(window), 16, 46, 443, 184, listOptions);
  const char* titles[] = {"窗口句柄", "线程ID", "进程ID", "进程路径", "进程名", "状态"};
  const int widths[] = {85, 85, 85, 165, 110, 175};
  for (int c = 0; c < 6; ++c) list.insertColumn(std::nullopt, titles[c], widths[c]);
  for (int r = 1; r <= kRows; ++r) {
    list.insertRow(std::nullopt, std::to_string(100000 + r), std::nullopt, 0, 0, false);
    list.setCellText(r, 2, std::to_string(2000 + r), false);
    list.setCellText(r, 3, std::to_string(3000 + r), false);
    list.setCellText(r, 4, "C:\\Program Files\\Victim\\victim" + std::to_string(r) + ".exe", false);
    list.setCellText(r, 5, "victim" + std::to_string(r) + ".exe", false);
    list.setCellText(r, 6, app::statusText(100000), false);
  }
  list.repaint();
  fw::processEvents();
  host.renderFrame(std::nullopt, std::nullopt, 0);

  // One full push: the finished frame handed to the window.
  const UiSize size{kWidth, kHeight};
  for (int i = 0; i < 5; ++i) pushLayered(window, host.backBuffer().dc(), size);
  std::vector<double> pushes;
  for (int i = 0; i < 40; ++i) {
    const double start = bench::nowMs();
    pushLayered(window, host.backBuffer().dc(), size);
    pushes.push_back(bench::nowMs() - start);
  }
  const double push = bench::median(pushes);

  // The countdown's pass over the list, as many times as asked, in both
  // views; the first round warms up.
  struct View {
    const char* name;
    int position;  // of the horizontal bar
    std::vector<double> times;
    std::size_t pushes = 0;
  };
  View views[] = {{"status column out of view", 0, {}},
                  {"status column in view", list.hScrollBar().maximum(), {}}};
  app::TaskListTable table(list);
  fw::PacedDispatch dispatch(app::kCountdownDispatchIntervalMs);
  int seconds = 99999;
  for (int p = 0; p <= passes; ++p) {
    for (View& view : views) {
      list.onHorizontalScroll(view.position);
      list.hScrollBar().position(view.position);
      fw::processEvents();
      const std::size_t pushesBefore = layeredPushCount();
      const double start = bench::nowMs();
      {
        const app::TaskTable::Batch batch(table);
        dispatch.restart();
        for (int r = 1; r <= kRows; ++r) {
          dispatch();
          table.setStatusText(r, app::statusText(seconds));
        }
      }
      fw::processEvents();
      const double took = bench::nowMs() - start;
      --seconds;
      if (p == 0) continue;
      view.times.push_back(took);
      view.pushes += layeredPushCount() - pushesBefore;
    }
  }
  const double pass = bench::median(views[0].times);
  const double passInView = bench::median(views[1].times);

  std::printf("task list %d rows, %d passes; window %d x %d layered\n", kRows, passes, kWidth, kHeight);
  for (const View& view : views) {
    std::printf("%s: %.3f ms, %.1f pushes a pass\n", view.name, bench::median(view.times),
                static_cast<double>(view.pushes) / passes);
  }
  std::printf("list_status_pass_ms=%.3f\n", pass);
  std::printf("full_push_ms=%.3f\n", push);
  std::printf("list_status_pass_ratio=%.2f\n", push > 0 ? pass / push : 0.0);
  std::printf("list_status_pass_ratio_status_in_view=%.2f\n", push > 0 ? passInView / push : 0.0);
  list.destroy();
  host.detach(window);
  DestroyWindow(window);
  return 0;
}
