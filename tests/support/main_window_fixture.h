#pragma once
// The program's main window for the application's tests, brought up in
// this process as the program brings it up: the program's objects, then the
// start window loaded with its whole start-up (skin, controls, menus,
// countdown, options, hot keys) on a settings folder of the test's own.
// The single-instance guard is off: the window comes up many times in one
// process, and tests start the real program beside it.
//
// Also what the tests of the adds, the picker, the countdown and the task
// commands share: tasks listed straight into the task list, the
// information fields in their order, the all-done calls recorded instead of
// carried out, and routines run from inside the next dispatch of messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/countdown_pass.h"
#include "support/child_process.h"
#include "support/popup_watch.h"
#include "support/victim_fixture.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/core/element.h"

namespace apptest {

// The framework's and the toolkit's start-up, once per process, with the
// single-instance guard replaced by nothing.
void startUpOnce();

// Loads the start window with its start-up on the settings of `folder`;
// the program's objects must exist (app::initGlobals).  Nothing is
// dispatched after the start-up.  Returns the window, nullptr when it did
// not load.
HWND startMainWindow(const std::string& folder);

// The end of the run: the window destroyed, pending messages served, the
// program's objects freed, routines still waiting for a dispatch dropped.
void closeMainWindow();

// The countdown timer "时钟1" with `ms` between ticks; 0 stops it (tests
// then tick by hand with app::onCountdownTimer).
void setCountdownPeriod(int ms);

// Dispatches until the main window has no change in progress: no window
// animation, no element fading (the controls fade in at start-up, and
// hovers and presses fade too) and no posted invalidation left unread.
// False when it was still changing after `timeoutMs`.  Load stretches the
// fades, so tests wait for their end, not for a time.
bool waitForStillMainWindow(DWORD timeoutMs = 20000);

// --- The task list --------------------------------------------------------------------

// Appends a task row for `pid` with `seconds` left, its path made up from
// `name` when none is given; returns the row.
int addTask(DWORD pid, int seconds, const std::string& name, const std::string& path = "",
            HWND window = nullptr);
int addTask(const testsupport::Victim& victim, int seconds, const std::string& name,
            const std::string& path = "");

// The rows read back.
int taskCount();
std::vector<DWORD> taskProcessIds();
std::vector<int> taskSeconds();
std::string taskStatus(int row);
std::string taskCell(int row, int column);
std::vector<std::string> taskCells(int row);

// The option boxes "任务全部完成后关闭程序" and "任务全部完成后关机".
void setAllDoneOptions(bool closeWhenDone, bool shutDownWhenDone);

// --- The fields -----------------------------------------------------------------------

// The information fields and the time field, in the order window handle,
// process id, image path, process name, thread id, time.
std::vector<toolkit::UiEditBox*> fieldsInOrder();
// Their texts; setFields writes the first texts.size() of them.
void setFields(const std::vector<std::string>& texts);
std::vector<std::string> fields();
// The five information fields filled for `window` as the picker fills
// them, and the time.
void fillFieldsFor(HWND window, const std::string& time);

// --- Around the window ----------------------------------------------------------------

// The all-done calls the countdown made, in order: "power off" (through
// the framework's shut-down seam) and "end <code>".
class AllDoneRecorder {
 public:
  AllDoneRecorder();   // puts the recorders in place
  ~AllDoneRecorder();  // puts the program's own back
  AllDoneRecorder(const AllDoneRecorder&) = delete;
  AllDoneRecorder& operator=(const AllDoneRecorder&) = delete;
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
  app::AllDoneHandlers previous_;
};

// Runs `routine` from the next dispatch of this thread's messages (a
// posted message to a window of the test), as a click or a menu command
// runs from inside whatever loop dispatches it.
void runAtNextDispatch(std::function<void()> routine);

// True while the shell knows the tray icon of `owner`.
bool shellHasTrayIcon(HWND owner);

// --- The fixtures ---------------------------------------------------------------------

// A test of the main window: the program's objects exist, the window
// comes up with start(); the all-done calls are recorded; victims of the
// test's own are at hand.
class MainWindowTest : public VictimTest {
 protected:
  static void SetUpTestSuite() { startUpOnce(); }
  void SetUp() override;
  void TearDown() override;

  // Loads the start window with its start-up on `dir`, the countdown
  // running as in the program, and waits until it is still
  // (waitForStillMainWindow).  Returns the window.
  HWND start();

  // A click near the left end of an element, half-way down, as window
  // messages: on a check box that is its box, which no later element
  // covers (the fourth option box lies over the third one's right half).
  void click(const toolkit::UiElement& element);

  // The settings file of `dir`, a value of it, every "section/key=value"
  // line of it in file order, and a value written into it.
  std::string ini() const;
  std::string iniValue(const char* section, const char* key) const;
  std::string iniLines() const;
  void iniWrite(const char* section, const char* key, const char* value) const;

  // A pixel of the main host's back buffer, 0xAARRGGBB (premultiplied).
  static std::uint32_t bufferPixel(int x, int y);

  // A started quiet victim (or one with a window) under a name of its own
  // (`name`, `path`).
  testsupport::Victim& namedVictim(std::string* name, std::string* path = nullptr, bool withWindow = false);

  std::string dir;        // the settings folder
  HWND window = nullptr;  // the main window, once started
  std::optional<AllDoneRecorder> allDone;
};

// A test that begins with the main window up and its countdown stopped:
// tasks are listed straight into the list and ticked by hand.
class OpenMainWindowTest : public MainWindowTest {
 protected:
  void SetUp() override;
};

}  // namespace apptest
