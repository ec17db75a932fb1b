/*
 * Builds the program's main window inside the test process for the countdown tests, with its task
 * list, information fields, time field, unit combo and option boxes, and lets tests fill task
 * rows, read them back and drive the countdown timer. TaskWindowTest::SetUp installs an
 * AllDoneRecorder before opening the window, so the end and power-off paths record strings instead
 * of acting, and TearDown closes the window before restoring them. runAtNextDispatch queues
 * routines on a hidden message-only window, and runPopup reads and closes a popup from a timer
 * while the popup's own loop runs.
 */
#include "app_countdown/task_window.h"

#include <deque>

#include "app/program.h"
#include "framework/runtime.h"
#include "framework/shutdown.h"
#include "framework/window.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/popup_window.h"
#include "toolkit/core/host.h"
#include "toolkit_pictures.h"

namespace tasktest {

using namespace toolkit;

namespace {

struct ColumnDefinition {
  const char* title;
  int width;
};
// Six columns in list order; open() compares the resulting count with app::kTaskColumnCount, so
// the two must stay equal.
const ColumnDefinition kColumns[] = {{"窗口句柄", 85}, {"线程ID", 85}, {"进程ID", 85},
                                     {"进程路径", 165}, {"进程名", 110}, {"状态", 175}};
// Indexed by box - 1 in buildWindow, in the same order as its `boxes` array.
const char* const kOptionCaptions[] = {"任务全部完成后关闭程序", "任务全部完成后关机", "窗口总在最前",
                                       "最小化到托盘"};

// Runs as the definition's onCreated, so the host attaches to the new window before any control is
// created on it.
void buildWindow() {
  HWND window = app::mainWindow().handle();
  UiAttachOptions attach;
  attach.backgroundColour = static_cast<int>(RGB(40, 120, 200));
  attach.captionStyle = kCaptionTitle | kCaptionClose;
  attach.animationsEnabled = 0;
  app::program().mainHost().attach(window, attach);
  const UiHandle parent = reinterpret_cast<UiHandle>(window);
  app::program().taskListView().create(parent, kListLeft, kListTop, kListWidth, kListHeight);
  for (const ColumnDefinition& c : kColumns)
    app::program().taskListView().insertColumn(std::nullopt, c.title, c.width);
  // The time field and its unit, where the program has them, and the five
  // information fields of the adds in a row below the option boxes.
  app::ProgramObjects& p = app::program();
  UiEditBox* const fields[] = {&p.windowHandleField(), &p.processIdField(), &p.imagePathField(),
                               &p.processNameField(), &p.threadIdField()};
  // x = 16 + 88 * i gives 16, 104, 192, 280 and 368; each field is 84 wide, leaving 4 px gaps.
  for (int i = 0; i < 5; ++i) fields[i]->create(parent, 16 + 88 * i, 362, 84, 24);
  app::program().timeField().create(parent, 230, 256, 80, 24);
  app::program().unitCombo().create(parent, 350, 256, 80, 24, {"小时", "分", "秒"});
  UiCheckBox* const boxes[] = {&p.closeWhenDoneBox(), &p.shutDownWhenDoneBox(), &p.alwaysOnTopBox(),
                               &p.minimiseToTrayBox()};
  // Two boxes per row: (box - 1) % 2 picks x 16 or 216, and (box - 1) / 2 picks y 300 or 330, so
  // box 3 lands at (16, 330).
  for (int box = 1; box <= 4; ++box) {
    boxes[box - 1]->create(parent, 16 + (box - 1) % 2 * 200, 300 + (box - 1) / 2 * 30, 180, 22,
                           kOptionCaptions[box - 1]);
  }
}

// --- Routines run from the next dispatch ------------------------------------------

constexpr UINT kRunRoutine = WM_APP + 0x31;

// A function-local static exists on first use; routines run first in, first out.
std::deque<std::function<void()>>& pendingRoutines() {
  static std::deque<std::function<void()>> routines;
  return routines;
}

// The routine is moved out and popped before it runs, so a routine that queues another leaves the
// deque consistent. A message that finds the deque empty, for example after close() has cleared
// it, falls through to DefWindowProcA.
LRESULT CALLBACK routineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunRoutine && !pendingRoutines().empty()) {
    std::function<void()> routine = std::move(pendingRoutines().front());
    pendingRoutines().pop_front();
    routine();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Created once, on the first call, as an HWND_MESSAGE window that is never shown.
HWND routineWindow() {
  static HWND window = [] {
    testsupport::registerWindowClass("TallowickTestRoutines", &routineWindowProc);
    return CreateWindowExA(0, "TallowickTestRoutines", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }();
  return window;
}

// --- Reading a popup from inside its loop -------------------------------------------

struct PopupWatch {
  // Matched against the window's kPopupKindProperty value; ticks counts 30 ms timer calls.
  int kind = 0;
  std::function<bool(const SeenPopup&)> whileOpen;
  std::optional<SeenPopup> seen;
  bool done = false;
  int ticks = 0;
  bool timedOut = false;
};
// One watch at a time: runPopup sets this for the length of open() and clears it afterwards.
PopupWatch* watch = nullptr;

// Returning FALSE stops the enumeration at the first visible window of the watched kind.
BOOL CALLBACK findPopup(HWND window, LPARAM found) {
  if (IsWindowVisible(window) &&
      reinterpret_cast<INT_PTR>(GetPropA(window, kPopupKindProperty)) == watch->kind) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The text keeps the last label's text. Buttons keep every caption, in element order.
SeenPopup readPopup(HWND window, const UiHost& host) {
  SeenPopup seen;
  seen.window = window;
  seen.owner = GetWindow(window, GW_OWNER);
  seen.caption = host.captionText();
  for (UiHandle h = nextElementOfType(window, 0, kTypeLabel, true); h;
       h = nextElementOfType(window, h, kTypeLabel, true)) {
    if (auto* label = dynamic_cast<UiLabel*>(UiElement::fromHandle(h))) seen.text = label->text();
  }
  for (UiHandle h = nextElementOfType(window, 0, kTypeButton, true); h;
       h = nextElementOfType(window, h, kTypeButton, true)) {
    if (auto* button = dynamic_cast<UiButton*>(UiElement::fromHandle(h))) seen.buttons.push_back(button->caption());
  }
  return seen;
}

void CALLBACK watchTick(HWND, UINT, UINT_PTR, DWORD) {
  PopupWatch* w = watch;
  if (!w) return;
  // 400 ticks at 30 ms is 12 s. After that, every tick posts WM_CLOSE again while the window still
  // exists.
  if (++w->ticks > 400) {  // 12 s: the popup never closed
    w->timedOut = true;
    if (w->seen && IsWindow(w->seen->window)) PostMessageA(w->seen->window, WM_CLOSE, 0, 0);
    return;
  }
  if (w->done) return;
  HWND window = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &findPopup, reinterpret_cast<LPARAM>(&window));
  if (!window) return;
  const UiHost* host = UiHost::ofWindow(window);
  if (!host || host->isAnimating()) return;
  // The popup is read only once, on the first tick that finds it settled, so whileOpen always sees
  // that first snapshot.
  if (!w->seen) w->seen = readPopup(window, *host);
  // A null whileOpen closes the popup at once. Once done is set, the popup is not closed again.
  if (!w->whileOpen || w->whileOpen(*w->seen)) {
    w->done = true;
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
}

}  // namespace

// --- TaskWindow --------------------------------------------------------------------------

void TaskWindow::startUpOnce() {
  // However many suites call this, the framework and toolkit start up only once per process.
  static bool done = false;
  if (done) return;
  done = true;
  fw::startUp();
  runToolkitStartup(res::toolkitPictureRecord());
  routineWindow();
}

// The 20 ms pump lets onCreated build the controls before the column count is checked.
bool TaskWindow::open() {
  app::initGlobals();
  fw::WindowDefinition def = app::mainWindowDefinition();
  def.onCreated = buildWindow;
  def.onMoved = nullptr;
  def.onTray = nullptr;
  if (!app::mainWindow().load(def)) return false;
  testsupport::pumpFor(20);
  return app::program().taskListView().columnCount() == app::kTaskColumnCount;
}

// Stopping the timer first keeps ticks off the window being destroyed. Clearing the queue keeps
// old routines away from the next test's window.
void TaskWindow::close() {
  setTickPeriod(0);
  HWND w = app::mainWindow().handle();
  if (w && IsWindow(w)) DestroyWindow(w);
  testsupport::pumpFor(20);
  app::freeGlobals();
  pendingRoutines().clear();
}

HWND TaskWindow::window() const { return app::mainWindow().handle(); }

void TaskWindow::setTickPeriod(int ms) { app::mainWindow().timer(app::kCountdownTimerName).setPeriod(ms); }

int TaskWindow::addTask(DWORD pid, int seconds, const std::string& name, const std::string& path, HWND window) {
  UiListView& list = app::program().taskListView();
  const int row = list.insertRow(std::nullopt, std::to_string(reinterpret_cast<INT_PTR>(window)));
  list.setCellText(row, 2, std::to_string(window ? GetWindowThreadProcessId(window, nullptr) : 0));
  list.setCellText(row, 3, std::to_string(pid));
  list.setCellText(row, 4, path.empty() ? "C:\\victims\\" + name : path);
  list.setCellText(row, 5, name);
  list.setCellText(row, 6, app::statusText(seconds));
  return row;
}

int TaskWindow::addTask(const testsupport::Victim& victim, int seconds, const std::string& name,
                        const std::string& path) {
  return addTask(victim.id(), seconds, name, path);
}

void TaskWindow::setOptions(bool closeWhenDone, bool powerOffWhenDone) {
  app::program().closeWhenDoneBox().checked(closeWhenDone ? 1 : 0);
  app::program().shutDownWhenDoneBox().checked(powerOffWhenDone ? 1 : 0);
}

int TaskWindow::rows() const { return app::program().taskListView().rowCount(); }

std::vector<DWORD> TaskWindow::processIds() const {
  std::vector<DWORD> ids;
  // Rows are 1-based, and column 3 holds the process id.
  for (int row = 1; row <= rows(); ++row)
    ids.push_back(app::processIdFromCell(app::program().taskListView().cellText(row, 3)));
  return ids;
}

std::vector<int> TaskWindow::seconds() const {
  std::vector<int> out;
  // Each value is parsed back by app::statusSeconds from the text that app::statusText wrote in
  // addTask.
  for (int row = 1; row <= rows(); ++row) out.push_back(app::statusSeconds(status(row)));
  return out;
}

std::string TaskWindow::status(int row) const { return app::program().taskListView().cellText(row, 6); }

// --- AllDoneRecorder ------------------------------------------------------------------------

AllDoneRecorder::AllDoneRecorder() {
  // The power-off keeps the program's own way up to the framework's seam.
  previous_ = app::setAllDoneHandlers(
      app::AllDoneHandlers{{}, [this](int code) { calls_.push_back("end " + std::to_string(code)); }});
  // Returning true reports the power-off as done, without the session ending.
  fw::setShutdownSeam([this] {
    calls_.push_back("power off");
    return true;
  });
}

// Undoes the constructor: the seam is cleared and the previous handlers are put back.
AllDoneRecorder::~AllDoneRecorder() {
  fw::setShutdownSeam({});
  app::setAllDoneHandlers(std::move(previous_));
}

// --- Free helpers -------------------------------------------------------------------------------

void runAtNextDispatch(std::function<void()> routine) {
  // One message is posted per routine, so each dispatch runs exactly one.
  pendingRoutines().push_back(std::move(routine));
  PostMessageA(routineWindow(), kRunRoutine, 0, 0);
}

std::optional<SeenPopup> runPopup(int kind, const std::function<void()>& open,
                                  const std::function<bool(const SeenPopup&)>& whileOpen) {
  PopupWatch w;
  w.kind = kind;
  w.whileOpen = whileOpen;
  watch = &w;
  // The timer has no window, so it fires only while open() pumps messages, as a popup's own loop
  // does.
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &watchTick);
  open();
  KillTimer(nullptr, timer);
  watch = nullptr;
  // w.seen is still returned after a timeout, so callers can inspect what was shown.
  EXPECT_FALSE(w.timedOut) << "the popup did not close";
  return w.seen;
}

// --- TaskWindowTest ----------------------------------------------------------------------------------

void TaskWindowTest::SetUp() {
  VictimTest::SetUp();
  // The recorder is in place before the window opens, so any all-done path during the test gets
  // recorded.
  allDone.emplace();
  ASSERT_TRUE(tasks.open());
}

void TaskWindowTest::TearDown() {
  tasks.close();
  allDone.reset();
  VictimTest::TearDown();
}

testsupport::Victim& TaskWindowTest::namedVictim(std::string* name, std::string* path, bool withWindow) {
  // *path receives the copy's executable name, the same value the victim is started from.
  const std::string exe = uniqueCopy(withWindow ? "victim_window.exe" : "victim_quiet.exe", name);
  if (path) *path = exe;
  return withWindow ? windowVictim({}, exe) : quietVictim(exe);
}

}  // namespace tasktest
