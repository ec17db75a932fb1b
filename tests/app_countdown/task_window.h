#pragma once
// The program's main window as the countdown and the task commands see it:
// the real start window (with its countdown timer "时钟1"), its host, the
// task list with the program's six columns, the four option boxes and the
// fields of the adds, all of them the program's global objects.  Tasks are rows for victim programs
// of the test's own.  The end of the program is recorded instead of carried
// out, and the power-off seam only counts.
//
// Also: a watcher that reads a toolkit popup (message box or menu) from
// inside its modal loop, and a way to run a routine from inside the next
// dispatch of messages (as a click or a menu command would run).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/countdown.h"
#include "app/program_objects.h"
#include "app/task_text.h"
#include "app_process/victim_fixture.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace tasktest {

// The task list's place and columns in the main window.
inline constexpr int kListLeft = 16;
inline constexpr int kListTop = 46;
inline constexpr int kListWidth = 443;
inline constexpr int kListHeight = 184;

// The main window, opened and closed by the fixture; every global object
// is allocated afresh for it.
class TaskWindow {
 public:
  // fw's and the toolkit's start-up, once per process.
  static void startUpOnce();

  // Opens the start window with the list and the option boxes.  The
  // countdown timer is loaded stopped: tests tick by hand or start it.
  bool open();
  // Closes the window and frees the global objects.
  void close();

  HWND window() const;
  // Starts the countdown timer with `ms` between ticks (0 stops it).
  void setTickPeriod(int ms);

  // Appends a task row for `pid` with `seconds` left; returns the row.
  int addTask(DWORD pid, int seconds, const std::string& name, const std::string& path = "",
              HWND window = nullptr);
  int addTask(const testsupport::Victim& victim, int seconds, const std::string& name,
              const std::string& path = "");

  // The options "任务全部完成后关闭程序" and "任务全部完成后关机".
  void setOptions(bool closeWhenDone, bool powerOffWhenDone);

  // Row state read back from the list.
  int rows() const;
  std::vector<DWORD> processIds() const;
  std::vector<int> seconds() const;
  std::string status(int row) const;
};

// The all-done calls the countdown made, in order: "power off" (through
// the framework's shut-down seam) and "end <code>".
class AllDoneRecorder {
 public:
  AllDoneRecorder();   // puts the recorders in place
  ~AllDoneRecorder();  // puts the program's own back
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

// What a toolkit popup showed.
struct SeenPopup {
  HWND window = nullptr;
  HWND owner = nullptr;
  std::string caption;                   // the host's caption text
  std::string text;                      // a message box's text label
  std::vector<std::string> buttons;      // a message box's buttons, rightmost first
};

// Runs `open` (which shows a toolkit popup of `kind` and returns when it is
// gone).  From inside the popup's loop, `whileOpen` is called every 30 ms
// once the popup is up, until it answers true; the popup is then closed.
// Returns what the popup showed, or none when no popup came (or it never
// closed: the test then fails).
std::optional<SeenPopup> runPopup(int kind, const std::function<void()>& open,
                                  const std::function<bool(const SeenPopup&)>& whileOpen = {});

// A test of the main window with victims of its own.
class TaskWindowTest : public VictimTest {
 protected:
  static void SetUpTestSuite() { TaskWindow::startUpOnce(); }
  void SetUp() override;
  void TearDown() override;

  // A started quiet victim under a name of its own (`name`, `path`).
  testsupport::Victim& namedVictim(std::string* name, std::string* path = nullptr, bool withWindow = false);

  TaskWindow tasks;
  std::optional<AllDoneRecorder> allDone;
};

}  // namespace tasktest
