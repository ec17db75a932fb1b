// What the real program costs while it counts down: Tallowick.exe of this
// build, started in a fresh folder and driven from outside as the
// end-to-end tests drive it, measured by the CPU time of its process.
//
//   running_cpu_bench [seconds]
//
// Three stretches of `seconds` (default 20, at least 20) each:
// 1. at rest, with no task;
// 2. with 10 tasks: ten window victims of our own (a copy of
//    victim_window.exe under a name of its own), added with "批量添加"
//    under that name and a time of 1 小时, so that nothing falls due;
// 3. the same tasks with the task list scrolled to its status column (the
//    horizontal bar's thumb dragged to the right end), as a user who
//    watches the countdown has it.
// Each figure is the program's CPU time (user and kernel, as the system
// reports it for the process) over the stretch, divided by its wall time.
// The program is closed and the victims ended afterwards.
//
// Prints running_idle_cpu_fraction= (keep 0.003 at most),
// running_10_tasks_cpu_fraction= (goal 0.01 at most) and
// running_10_tasks_status_shown_cpu_fraction=.
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_window.h"
#include "support/program_driver.h"
#include "support/screen_capture.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

constexpr int kVictims = 10;
constexpr char kVictimName[] = "tallowick_bench_victim.exe";

// Places in the main window (window coordinates: the host draws its own
// frame): the middle of the process-name field, of the time field and of
// "批量添加"; the inside of the process-name field; the horizontal bar of the
// task list (its bottom 10 pixels, whatever the header's height), where its
// thumb begins and how far a drag takes it.
constexpr POINT kNameField{120 + 56, 330 + 12};
constexpr RECT kNameFieldInside{123, 333, 229, 352};
constexpr POINT kTimeField{269 + 40, 256 + 12};
constexpr POINT kBatchButton{361 + 38, 287 + 14};
constexpr RECT kHorizontalBar{18, 218, 447, 228};
constexpr POINT kThumb{18 + 10 + 20, 218 + 5};
constexpr int kDragRight = 400;
// Below the task list: the fields, buttons and option boxes.
constexpr RECT kBelowList{0, 236, 472, 402};

RECT onScreen(HWND window, const RECT& r) {
  RECT w{};
  GetWindowRect(window, &w);
  return RECT{w.left + r.left, w.top + r.top, w.left + r.right, w.top + r.bottom};
}

int differingPixels(const apptest::Picture& a, const apptest::Picture& b) {
  if (a.pixels.size() != b.pixels.size()) return 1 << 30;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] != b.pixels[i]) ++n;
  return n;
}

// A drag of a scroll bar's thumb from `from` to `to` (window coordinates),
// posted as the mouse would give it.
void dragThumb(HWND main, POINT from, POINT to) {
  e2e::postMouse(main, WM_MOUSEMOVE, 0, from);
  e2e::postMouse(main, WM_LBUTTONDOWN, MK_LBUTTON, from);
  e2e::postMouse(main, WM_MOUSEMOVE, MK_LBUTTON, to);
  e2e::postMouse(main, WM_LBUTTONUP, 0, to);
}

// Waits until the screen in `area` (screen coordinates) no longer shows
// `before` and has then come to rest; false when it did not in time.
bool waitForChangeToSettle(const RECT& area, const apptest::Picture& before) {
  return testsupport::pumpUntil([&] { return differingPixels(e2e::captureScreen(area), before) > 20; },
                                10000) &&
         e2e::waitForStillScreen(area, 600, 20000);
}

// The user and kernel time of a process in milliseconds, as the system's
// list of processes reports it (GetProcessTimes of another process gives
// the caller's own times under Wine); negative when it is not listed.
double cpuMs(DWORD processId) {
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  static const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  constexpr ULONG kSystemProcessInformation = 5;
  constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
  std::vector<unsigned char> buffer(1 << 16);
  LONG status = 0;
  for (;;) {
    ULONG needed = 0;
    status = query(kSystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status != kLengthMismatch) break;
    buffer.resize(std::max<size_t>(buffer.size() * 2, needed));
  }
  if (status < 0) return -1;
  for (size_t at = 0;;) {
    const auto* entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
    if (static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(entry->UniqueProcessId)) == processId)
      return static_cast<double>(entry->UserTime.QuadPart + entry->KernelTime.QuadPart) / 10000.0;
    if (entry->NextEntryOffset == 0) return -1;
    at += entry->NextEntryOffset;
  }
}

// The program's CPU time over `seconds` of wall time, as a fraction of it.
double cpuFraction(DWORD processId, int seconds, const char* what) {
  const double cpuStart = cpuMs(processId);
  const double wallStart = bench::nowMs();
  testsupport::pumpFor(static_cast<DWORD>(seconds) * 1000);
  const double cpu = cpuMs(processId) - cpuStart;
  const double wall = bench::nowMs() - wallStart;
  std::printf("%s: %.0f ms of CPU time in %.0f ms\n", what, cpu, wall);
  return wall > 0 ? cpu / wall : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(20, std::atoi(argv[1])) : 20;

  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  if (!program.start()) {
    std::fprintf(stderr, "running_cpu_bench: the program did not start\n");
    return 1;
  }
  HWND main = program.waitForMainWindow(30000);
  if (!main || !e2e::waitForStillWindow(main)) {
    std::fprintf(stderr, "running_cpu_bench: no main window, or it never came to rest\n");
    return 1;
  }
  DWORD processId = 0;
  GetWindowThreadProcessId(main, &processId);
  if (cpuMs(processId) < 0) {
    std::fprintf(stderr, "running_cpu_bench: the system does not list the program's times\n");
    return 1;
  }

  const double idle = cpuFraction(processId, seconds, "no task");

  // The victims, beside the program's window, under a name no other
  // process has.
  const std::string folder = testsupport::makeTempDir("tallowick_bench_victims");
  const std::string victimExe = testsupport::copyVictim("victim_window.exe", folder, kVictimName);
  std::vector<std::unique_ptr<testsupport::Victim>> victims;
  for (int i = 0; i < kVictims; ++i) {
    testsupport::Victim::Window look;
    const int left = 560 + (i % 5) * 140;
    const int top = 80 + (i / 5) * 200;
    look.rect = RECT{left, top, left + 130, top + 150};
    victims.push_back(std::make_unique<testsupport::Victim>());
    if (!victims.back()->startWindow(look, 600000, victimExe) || !victims.back()->waitForWindow()) {
      std::fprintf(stderr, "running_cpu_bench: victim %d has no window\n", i + 1);
      return 1;
    }
  }

  // "批量添加": the name, a time of 1 (小时 is the unit after start-up),
  // the button.  The batch resets the fields when it is done.
  const RECT nameField = onScreen(main, kNameFieldInside);
  const apptest::Picture emptyName = e2e::captureScreen(nameField);
  e2e::click(main, kNameField);
  e2e::type(main, kVictimName);
  const bool typed = testsupport::pumpUntil(
      [&] { return differingPixels(e2e::captureScreen(nameField), emptyName) > 20; }, 10000);
  e2e::click(main, kTimeField);
  e2e::type(main, "1");
  e2e::click(main, kBatchButton);
  const bool added =
      typed && testsupport::pumpUntil(
                   [&] { return differingPixels(e2e::captureScreen(nameField), emptyName) <= 2; }, 60000);
  if (!added || !e2e::waitForStillScreen(onScreen(main, kBelowList), 600, 20000)) {
    std::fprintf(stderr, "running_cpu_bench: the batch add did not finish\n");
    return 1;
  }
  const double tasks = cpuFraction(processId, seconds, "10 tasks");

  // The thumb dragged to the right end of the bar.
  const apptest::Picture barBefore = e2e::captureScreen(onScreen(main, kHorizontalBar));
  dragThumb(main, kThumb, POINT{kThumb.x + kDragRight, kThumb.y});
  if (!waitForChangeToSettle(onScreen(main, kHorizontalBar), barBefore)) {
    std::fprintf(stderr, "running_cpu_bench: the task list did not scroll\n");
    return 1;
  }
  const double shown = cpuFraction(processId, seconds, "10 tasks, status column in view");

  PostMessageA(main, WM_CLOSE, 0, 0);
  const long long exitCode = program.waitForExit(20000);
  victims.clear();  // ends them: each was started here
  testsupport::removeTree(folder);

  std::printf("%d s a stretch; the program ended with %lld\n", seconds, exitCode);
  std::printf("running_idle_cpu_fraction=%.4f\n", idle);
  std::printf("running_10_tasks_cpu_fraction=%.4f\n", tasks);
  std::printf("running_10_tasks_status_shown_cpu_fraction=%.4f\n", shown);
  return 0;
}
