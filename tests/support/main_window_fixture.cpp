/*
 * Brings the program's main window up inside the test process and reads and writes its task list,
 * information fields and settings file directly. Routines wait in one static queue and run from a
 * message posted to a message-only window, one routine per message. The fixtures need a fixed
 * order: startUpOnce once per suite, then a settings folder, the all-done recorder and
 * initGlobals, then start or startMainWindow. Teardown reverses this: it closes the window, drops
 * the recorder, then removes the folder.
 */
#include "support/main_window_fixture.h"

#include <deque>

#include "app/countdown.h"
#include "app/main_window.h"
#include "app/options.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/settings.h"
#include "app/single_instance.h"
#include "app/task_text.h"
#include "app/window_picker.h"
#include "framework/files.h"
#include "framework/runtime.h"
#include "framework/shutdown.h"
#include "framework/tray.h"
#include "support/test_support.h"
#include "support/tray_probe.h"
#include "toolkit_pictures.h"
#include "toolkit/controls/controls_startup.h"

namespace apptest {

using namespace toolkit;

namespace {

// --- Routines run from the next dispatch --------------------------------------------

constexpr UINT kRunRoutine = WM_APP + 0x31;

// A function-local static, so the queue exists on its first use.
std::deque<std::function<void()>>& pendingRoutines() {
  static std::deque<std::function<void()>> routines;
  return routines;
}

LRESULT CALLBACK routineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The empty check covers posted messages whose routines closeMainWindow has already dropped.
  if (message == kRunRoutine && !pendingRoutines().empty()) {
    // The routine leaves the queue before it runs, so it may queue another routine or pump
    // messages without meeting itself again.
    std::function<void()> routine = std::move(pendingRoutines().front());
    pendingRoutines().pop_front();
    routine();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND routineWindow() {
  // Made once per process, on the first call; HWND_MESSAGE makes it a message-only window that is
  // never shown.
  static HWND window = [] {
    testsupport::registerWindowClass("TallowickTestRoutines", &routineWindowProc);
    return CreateWindowExA(0, "TallowickTestRoutines", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }();
  return window;
}

}  // namespace

// --- The window ---------------------------------------------------------------------

void startUpOnce() {
  // SetUpTestSuite calls this for every suite; the flag makes each call after the first do
  // nothing.
  static bool done = false;
  if (done) return;
  done = true;
  fw::startUp();
  runToolkitStartup(res::toolkitPictureRecord());
  app::setProgramInstanceGuard([] {});
  routineWindow();
}

HWND startMainWindow(const std::string& folder) {
  fw::WindowDefinition def = app::mainWindowDefinition();
  // The folder is copied into the callback, which runs later, when the window has been created.
  def.onCreated = [folder] { app::setUpMainWindow(folder); };
  if (!app::mainWindow().load(def)) return nullptr;
  return app::mainWindow().handle();
}

void closeMainWindow() {
  if (GetCapture()) ReleaseCapture();  // a drag of the picker the test left held
  HWND w = app::mainWindow().handle();
  if (w && IsWindow(w)) DestroyWindow(w);  // its timers stop with it
  // Messages already posted are served while the program's objects still exist; only then are the
  // objects freed.
  testsupport::pumpFor(20);
  app::freeGlobals();
  pendingRoutines().clear();
}

void setCountdownPeriod(int ms) { app::mainWindow().timer(app::kCountdownTimerName).setPeriod(ms); }

bool waitForStillMainWindow(DWORD timeoutMs) {
  if (!app::hasProgramObjects()) return false;
  const UiHost& host = app::program().mainHost();
  return testsupport::pumpUntil(
      [&] { return !host.isAnimating() && host.animationClock().empty() && host.pendingInvalidations() == 0; },
      timeoutMs);
}

// --- The task list --------------------------------------------------------------------

int addTask(DWORD pid, int seconds, const std::string& name, const std::string& path, HWND window) {
  UiListView& list = app::program().taskListView();
  // Columns: 1 window handle in decimal, 2 the window's thread id (0 with no window), 3 pid, 4
  // path, 5 name, 6 status. For example, name "a.exe" with no path gives "C:\victims\a.exe".
  const int row = list.insertRow(std::nullopt, std::to_string(reinterpret_cast<INT_PTR>(window)));
  list.setCellText(row, 2, std::to_string(window ? GetWindowThreadProcessId(window, nullptr) : 0));
  list.setCellText(row, 3, std::to_string(pid));
  list.setCellText(row, 4, path.empty() ? "C:\\victims\\" + name : path);
  list.setCellText(row, 5, name);
  list.setCellText(row, 6, app::statusText(seconds));
  return row;
}

int addTask(const testsupport::Victim& victim, int seconds, const std::string& name,
            const std::string& path) {
  // This overload always lists the task without a window.
  return addTask(victim.id(), seconds, name, path);
}

int taskCount() { return app::program().taskListView().rowCount(); }

std::vector<DWORD> taskProcessIds() {
  std::vector<DWORD> ids;
  // Rows and columns are 1-based; column 3 holds the pid.
  for (int row = 1; row <= taskCount(); ++row) ids.push_back(app::processIdFromCell(taskCell(row, 3)));
  return ids;
}

std::vector<int> taskSeconds() {
  std::vector<int> seconds;
  for (int row = 1; row <= taskCount(); ++row) seconds.push_back(app::statusSeconds(taskStatus(row)));
  return seconds;
}

std::string taskStatus(int row) { return taskCell(row, 6); }

std::string taskCell(int row, int column) { return app::program().taskListView().cellText(row, column); }

std::vector<std::string> taskCells(int row) {
  std::vector<std::string> cells;
  for (int column = 1; column <= app::kTaskColumnCount; ++column) cells.push_back(taskCell(row, column));
  return cells;
}

void setAllDoneOptions(bool closeWhenDone, bool shutDownWhenDone) {
  app::program().closeWhenDoneBox().checked(closeWhenDone ? 1 : 0);
  app::program().shutDownWhenDoneBox().checked(shutDownWhenDone ? 1 : 0);
}

// --- The fields -----------------------------------------------------------------------

std::vector<UiEditBox*> fieldsInOrder() {
  app::ProgramObjects& p = app::program();
  return {&p.windowHandleField(), &p.processIdField(), &p.imagePathField(),
          &p.processNameField(),  &p.threadIdField(),  &p.timeField()};
}

void setFields(const std::vector<std::string>& texts) {
  const std::vector<UiEditBox*> all = fieldsInOrder();
  // Texts beyond the six fields are ignored, and fields past the last text keep their contents.
  for (size_t i = 0; i < texts.size() && i < all.size(); ++i) all[i]->text(texts[i]);
}

std::vector<std::string> fields() {
  std::vector<std::string> texts;
  for (UiEditBox* field : fieldsInOrder()) texts.push_back(field->text());
  return texts;
}

void fillFieldsFor(HWND window, const std::string& time) {
  DWORD pid = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &pid);
  setFields({std::to_string(reinterpret_cast<LONG_PTR>(window)), std::to_string(pid),
             app::processPathOfWindow(window), app::processNameById(pid), std::to_string(thread), time});
}

// --- Around the window ----------------------------------------------------------------

AllDoneRecorder::AllDoneRecorder() {
  // The power-off keeps the program's own way up to the framework's seam.
  previous_ = app::setAllDoneHandlers(
      app::AllDoneHandlers{{}, [this](int code) { calls_.push_back("end " + std::to_string(code)); }});
  // Records the power-off and returns true without powering anything off.
  fw::setShutdownSeam([this] {
    calls_.push_back("power off");
    return true;
  });
}

AllDoneRecorder::~AllDoneRecorder() {
  fw::setShutdownSeam({});
  // The seam is cleared before the program's own handlers come back.
  app::setAllDoneHandlers(std::move(previous_));
}

void runAtNextDispatch(std::function<void()> routine) {
  pendingRoutines().push_back(std::move(routine));
  // Posted, not sent: the routine runs only when some loop next dispatches this thread's messages.
  PostMessageA(routineWindow(), kRunRoutine, 0, 0);
}

bool shellHasTrayIcon(HWND owner) {
  return testsupport::shellHasTrayIcon(owner, fw::kTrayIconId, "Tallowick");
}

// --- The fixtures ---------------------------------------------------------------------

void MainWindowTest::SetUp() {
  VictimTest::SetUp();
  dir = testsupport::makeTempDir("tallowick_main");
  // On failure the assertion returns from SetUp; TearDown still runs, with the settings folder
  // never set.
  ASSERT_FALSE(dir.empty());
  app::setSettingsFolder(dir);
  // The recorder is in place before the program's objects exist.
  allDone.emplace();
  app::initGlobals();
}

void MainWindowTest::TearDown() {
  closeMainWindow();
  allDone.reset();
  app::setSettingsFolder("");
  testsupport::removeTree(dir);
  VictimTest::TearDown();
}

HWND MainWindowTest::start() {
  window = startMainWindow(dir);
  // Only an expectation: the window is returned even when it never came to rest.
  if (window) EXPECT_TRUE(waitForStillMainWindow()) << "the controls' fades never ended";
  return window;
}

void MainWindowTest::click(const UiElement& element) {
  const UiRect& r = element.rect();
  // For example, a rect with left 100, top 40 and height 20 is clicked at (108, 50).
  const LPARAM at = MAKELPARAM(static_cast<int>(r.left + 8), static_cast<int>(r.top + r.height / 2));
  // The move comes first, as a real mouse's would, before the press and release.
  SendMessageA(window, WM_MOUSEMOVE, 0, at);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(window, WM_LBUTTONUP, 0, at);
}

std::string MainWindowTest::ini() const { return app::settingsPath(dir); }

std::string MainWindowTest::iniValue(const char* section, const char* key) const {
  return fw::iniRead(ini(), section, key);
}

std::string MainWindowTest::iniLines() const {
  std::string all;
  char sections[4096] = {};
  const DWORD n = GetPrivateProfileSectionNamesA(sections, sizeof sections, ini().c_str());
  // Section names come back as NUL-separated strings ending in an empty one; the loop stops there
  // or at the n bytes returned, whichever is first.
  for (const char* s = sections; s < sections + n && *s; s += lstrlenA(s) + 1) {
    char keys[4096] = {};
    const DWORD k = GetPrivateProfileSectionA(s, keys, sizeof keys, ini().c_str());
    // Each entry is "key=value", so it reads back as "section/key=value".
    for (const char* line = keys; line < keys + k && *line; line += lstrlenA(line) + 1)
      all += std::string(s) + "/" + line + "\n";
  }
  return all;
}

void MainWindowTest::iniWrite(const char* section, const char* key, const char* value) const {
  WritePrivateProfileStringA(section, key, value, ini().c_str());
}

std::uint32_t MainWindowTest::bufferPixel(int x, int y) {
  // Flushes pending GDI drawing into the section's bits before they are read.
  GdiFlush();
  DIBSECTION dib{};
  HBITMAP bitmap = app::program().mainHost().backBuffer().bitmap();
  // Returns 0 when the buffer has no DIB bits, a value a transparent pixel can also have.
  if (!bitmap || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits) return 0;
  // A positive biHeight means rows are stored bottom-up; for a height of 150, y 0 reads stored row
  // 149.
  const int row = dib.dsBmih.biHeight > 0 ? dib.dsBm.bmHeight - 1 - y : y;
  return static_cast<const std::uint32_t*>(dib.dsBm.bmBits)[static_cast<size_t>(row) * dib.dsBm.bmWidth + x];
}

testsupport::Victim& MainWindowTest::namedVictim(std::string* name, std::string* path, bool withWindow) {
  const std::string exe = uniqueCopy(withWindow ? "victim_window.exe" : "victim_quiet.exe", name);
  // path receives the copy's executable path as uniqueCopy returned it.
  if (path) *path = exe;
  return withWindow ? windowVictim({}, exe) : quietVictim(exe);
}

void OpenMainWindowTest::SetUp() {
  MainWindowTest::SetUp();
  // A fatal assertion in the base SetUp stops this one before the window comes up.
  if (HasFatalFailure()) return;
  window = startMainWindow(dir);
  ASSERT_NE(window, nullptr);
  // Stopped before anything is dispatched: no tick comes before the test's.
  setCountdownPeriod(0);
  ASSERT_TRUE(testsupport::pumpUntil([this] { return IsWindowVisible(window) != FALSE; }));
  ASSERT_TRUE(waitForStillMainWindow()) << "the controls' fades never ended";
}

}  // namespace apptest
