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
// Before the second stretch the bench makes sure that it measures what it
// says, and fails (a message on stderr, exit code 1, no figures) otherwise:
// - the task list holds ten rows.  Only about seven are in view, so the
//   list is read at both ends of its vertical scroll range: how far the
//   rows moved between the two pictures (the shift at which what each
//   shows of the rows, told from the skin behind them, matches) is the
//   list's scroll range, and the toolkit's layout of a list of the same
//   place, header, columns and font gives the row count of that range.
//   The list is scrolled back to its top afterwards;
// - the unit shows "小时" (the add sets it back to that): its place on the
//   screen matches the combo box with hours chosen, made on a bare main
//   window here, three times better than with minutes or seconds.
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
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "bench_window.h"
#include "support/bare_main_window.h"
#include "support/child_process.h"
#include "support/main_window_screen.h"
#include "support/pictures.h"
#include "support/program_driver.h"
#include "support/screen_capture.h"
#include "support/test_support.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/controls/list_layout.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/controls/scroll_bar_layout.h"
#include "toolkit_pictures.h"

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
// The task list's place.
constexpr RECT kTaskList{16, 46, 16 + 443, 46 + 184};
// A pixel farther than this from the skin behind it (the sum of its colour
// differences) shows something drawn over the skin.
constexpr int kDrawnOverSkin = 24;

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

// The part of a picture in `r` (coordinates of the picture).
apptest::Picture cropped(const apptest::Picture& picture, const RECT& r) {
  apptest::Picture part;
  if (r.left < 0 || r.top < 0 || r.right > picture.width || r.bottom > picture.height) return part;
  part.width = r.right - r.left;
  part.height = r.bottom - r.top;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) part.pixels.push_back(picture.at(x, y));
  return part;
}

// --- The task list's rows ------------------------------------------------------------------

// What decides the task list's layout, measured on a list of the program's
// place, header and columns made on a bare main window here: its font
// height is what the list measures with this system's fonts.  None when
// the list measured no font.
std::optional<toolkit::ListLayoutInput> taskListLayoutInput() {
  e2e::BareMainWindow bare;
  toolkit::UiListView list;
  toolkit::UiListViewOptions options;
  options.viewMode = toolkit::kListReport;
  options.headerHidden = 0;
  list.create(bare.parent(), kTaskList.left, kTaskList.top, kTaskList.right - kTaskList.left,
              kTaskList.bottom - kTaskList.top, options);
  for (size_t i = 0; i < std::size(app::kTaskColumnTitles); ++i)
    list.insertColumn(std::nullopt, app::kTaskColumnTitles[i], app::kTaskColumnWidths[i]);
  bare.picture();  // the list lays itself out as it paints
  const toolkit::ListLayoutInput input = list.layout().input();
  if (input.fontHeight <= 0) return std::nullopt;
  return input;
}

toolkit::UiListLayout withRows(toolkit::ListLayoutInput input, int rows) {
  input.rowCount = rows;
  return toolkit::UiListLayout(input);
}

// The row count whose vertical scroll range is `range`; 0 when none is.
int rowsOfRange(const toolkit::ListLayoutInput& input, int range) {
  for (int rows = 1; withRows(input, rows).vBarMaximum() <= range; ++rows)
    if (withRows(input, rows).vBarMaximum() == range) return rows;
  return 0;
}

// A rectangle of the list's layout (element coordinates) in window
// coordinates.
RECT inWindow(const toolkit::ListRect& r) {
  const int left = kTaskList.left + static_cast<int>(r.left);
  const int top = kTaskList.top + static_cast<int>(r.top);
  return RECT{left, top, left + static_cast<int>(r.width), top + static_cast<int>(r.height)};
}

// Which pixels of a picture of the rows area show something drawn over the
// skin (text, grid lines), row by row.
std::vector<bool> drawnOverSkin(const apptest::Picture& rows, const apptest::Picture& skin) {
  std::vector<bool> drawn(rows.pixels.size());
  if (skin.pixels.size() != rows.pixels.size()) return drawn;
  for (size_t i = 0; i < drawn.size(); ++i)
    drawn[i] = apptest::colourDistance(rows.pixels[i], skin.pixels[i]) > kDrawnOverSkin;
  return drawn;
}

// How far the rows moved up between two pictures of the rows area: the
// shift at which what `top` shows from it down matches what `moved` shows
// from its top, in the share of pixels where the two disagree on what is
// drawn over the skin, at least three times better than any other shift
// that leaves `leastOverlap` lines in common.  None when no shift does.
std::optional<int> shiftBetween(const std::vector<bool>& top, const std::vector<bool>& moved, int width,
                                int height, int leastOverlap) {
  std::vector<double> disagreeing;
  for (int shift = 0; shift <= height - leastOverlap; ++shift) {
    long long n = 0;
    for (int y = 0; y + shift < height; ++y)
      for (int x = 0; x < width; ++x)
        if (top[static_cast<size_t>(y + shift) * width + x] != moved[static_cast<size_t>(y) * width + x]) ++n;
    disagreeing.push_back(static_cast<double>(n) / (static_cast<double>(height - shift) * width));
  }
  const auto best = std::min_element(disagreeing.begin(), disagreeing.end());
  if (best == disagreeing.end()) return std::nullopt;
  for (auto other = disagreeing.begin(); other != disagreeing.end(); ++other)
    if (other != best && *best * 3 >= *other) return std::nullopt;
  return static_cast<int>(best - disagreeing.begin());
}

// How many rows the task list holds, read from the screen: the rows area
// at the top of the vertical scroll range and at its end (the thumb
// dragged past the bar's end), the shift between the two, and the row
// count whose scroll range that shift is.  The list is scrolled back to its
// top.  Zero, with a message, when the list cannot be read so.
int rowsOnScreen(HWND main, const toolkit::ListLayoutInput& input, int expected,
                 const apptest::Picture& bare) {
  // The geometry of the expected rows: their area (less the room of the
  // bars) and the vertical bar with its thumb at the top.
  const toolkit::UiListLayout layout = withRows(input, expected);
  if (!layout.showsVBar()) {
    std::fprintf(stderr, "running_cpu_bench: %d rows would all be in view: nothing to scroll\n", expected);
    return 0;
  }
  const RECT rowsArea = inWindow(layout.rowsRect());
  const int width = rowsArea.right - rowsArea.left;
  const int height = rowsArea.bottom - rowsArea.top;
  const RECT bar = inWindow(layout.vBarRect());
  const toolkit::UiScrollBarLayout barLayout(bar.right - bar.left, bar.bottom - bar.top, false);
  const int thumb = barLayout.thumbLengthFor(layout.vBarMaximum());
  const POINT thumbAtTop{(bar.left + bar.right) / 2, bar.top + barLayout.trackStart() + thumb / 2};
  const toolkit::UiScrollRange range{0, layout.vBarMaximum(), 0};
  const POINT thumbAtEnd{thumbAtTop.x,
                         bar.top + barLayout.pixelFromValue(range, range.maximum, thumb) + thumb / 2};

  const RECT rowsOnScreen = onScreen(main, rowsArea);
  const apptest::Picture skin = cropped(bare, rowsArea);
  if (!e2e::waitForStillScreen(rowsOnScreen, 600, 20000)) {
    std::fprintf(stderr, "running_cpu_bench: the task list never came to rest\n");
    return 0;
  }
  const apptest::Picture atTop = e2e::captureScreen(rowsOnScreen);
  dragThumb(main, thumbAtTop, POINT{thumbAtTop.x, thumbAtTop.y + (bar.bottom - bar.top)});
  if (!waitForChangeToSettle(rowsOnScreen, atTop)) {
    std::fprintf(stderr, "running_cpu_bench: the task list did not scroll down\n");
    return 0;
  }
  const apptest::Picture atEnd = e2e::captureScreen(rowsOnScreen);
  dragThumb(main, thumbAtEnd, POINT{thumbAtEnd.x, thumbAtEnd.y - (bar.bottom - bar.top)});
  if (!testsupport::pumpUntil([&] { return e2e::captureScreen(rowsOnScreen).pixels == atTop.pixels; },
                              20000)) {
    std::fprintf(stderr, "running_cpu_bench: the task list did not scroll back to its top\n");
    return 0;
  }

  const std::optional<int> shift =
      shiftBetween(drawnOverSkin(atTop, skin), drawnOverSkin(atEnd, skin), width, height, layout.rowHeight());
  if (!shift) {
    std::fprintf(stderr,
                 "running_cpu_bench: the rows at the end of the task list match those at its top "
                 "at no single shift\n");
    return 0;
  }
  const int rows = rowsOfRange(input, *shift);
  std::printf(
      "task list: the rows move %d px from the top of the scroll range to its end: %d rows of %d px\n",
      *shift, rows, layout.rowHeight());
  return rows;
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

  // What the program's window is compared with: the bare main window, the
  // unit as each choice shows it, the task list's layout.
  apptest::ensureGdiplus();
  toolkit::runToolkitStartup(res::toolkitPictureRecord());
  const apptest::Picture bare = e2e::BareMainWindow().picture();
  const e2e::UnitLooks units = e2e::unitLooks();
  const std::optional<toolkit::ListLayoutInput> taskListLayout = taskListLayoutInput();
  if (bare.width != e2e::kMainWidth || !taskListLayout) {
    std::fprintf(stderr, "running_cpu_bench: no bare main window or task list to compare with\n");
    return 1;
  }
  // The pointer away from where the window comes: no control shows its
  // hover look.
  SetCursorPos(5, 5);

  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  if (!program.start()) {
    std::fprintf(stderr, "running_cpu_bench: the program did not start\n");
    return 1;
  }
  // CPU time taken during the fade-in would count its frames: no figures
  // before its end.
  const e2e::FadedInMainWindow fadedIn = e2e::waitForFadedInMainWindow(program);
  if (!fadedIn.window) {
    std::fprintf(stderr, "running_cpu_bench: %s\n", fadedIn.failure.c_str());
    return 1;
  }
  HWND main = fadedIn.window;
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
  // What is measured is ten tasks of hours.
  const int rows = rowsOnScreen(main, *taskListLayout, kVictims, bare);
  if (rows != kVictims) {
    std::fprintf(stderr, "running_cpu_bench: the task list shows %d rows, not %d\n", rows, kVictims);
    return 1;
  }
  // (The console shows no GBK: the unit is named by its item.)
  const int unit =
      e2e::shownUnit(e2e::captureScreen(onScreen(main, {0, 0, e2e::kMainWidth, e2e::kMainHeight})), units);
  if (unit != 1) {
    std::fprintf(stderr, "running_cpu_bench: the unit shows item %d (0: none of them), not item 1 (hours)\n",
                 unit);
    return 1;
  }
  std::printf("unit: item 1 (hours)\n");
  // The pointer back over "批量添加", where the add left it, and the list's
  // bars faded out.
  e2e::postMouse(main, WM_MOUSEMOVE, 0, kBatchButton);
  if (!e2e::waitForStillScreen(onScreen(main, kTaskList), 600, 20000)) {
    std::fprintf(stderr, "running_cpu_bench: the task list never came to rest\n");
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
