// Every way out of the program is the program's own: the tray icon goes,
// and the end-of-run routine (the global finaliser) runs once on a normal
// end and never after a fatal error.  Each way runs the whole program in a
// child process that hides its window to the tray first and reports what
// the shell knows of the icon at the very end of the run (the end-of-run
// routine, or the fatal-error report).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <new>
#include <string>

#include "app/countdown_pass.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/task_commands.h"
#include "app/task_text.h"
#include "app/tray.h"
#include "app/window_records.h"
#include "framework/runtime.h"
#include "framework/shutdown.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "support/child_process.h"
#include "support/main_window_fixture.h"
#include "support/test_support.h"

namespace {

HWND trayOwner = nullptr;
testsupport::Victim* victim = nullptr;  // a task's process besides our own, in the roles that list one
bool victimToEnd = false;               // the role ends the victim's task before the program

void report(const std::string& what) {
  std::printf("<%s>\n", what.c_str());
  std::fflush(stdout);
}

void reportIconAtEnd() { report(apptest::shellHasTrayIcon(trayOwner) ? "icon at end" : "no icon at end"); }

void reportAtTheEndOfTheRun() {
  report("finaliser");
  reportIconAtEnd();
  if (!victim) return;
  // An ending process takes a moment to be gone; one that was not ended
  // is not waited for.
  const DWORD wait = victimToEnd ? 10000 : 0;
  report(WaitForSingleObject(victim->handle(), wait) == WAIT_OBJECT_0 ? "victim ended" : "victim running");
  victim->end();  // ours: it does not outlive the test
}

// Lists a task as the picker fills its fields in, for a window (the
// program's own) or a windowless process; nothing is dispatched meanwhile,
// so no countdown tick comes between two tasks.
void listTask(DWORD pid, HWND window, int seconds) {
  const std::string cells[] = {window ? app::windowHandleText(window) : "0",
                               fw::intToText(window ? app::windowThreadId(window) : 0),
                               fw::intToText(pid),
                               app::processImagePath(pid).value_or("?"),
                               app::processNameById(pid),
                               app::statusText(seconds)};
  const int row = app::program().taskListView().insertRow();
  for (int column = 1; column <= app::kTaskColumnCount; ++column)
    app::program().taskListView().setCellText(row, column, cells[column - 1], false);
}

// The program's own task first, then a victim's, both with `seconds` left.
void listOwnTaskThenVictims(int seconds) {
  static testsupport::Victim started;
  if (!started.startQuiet(30000)) report("no victim");
  victim = &started;
  listTask(app::currentProcessId(), trayOwner, seconds);
  listTask(started.id(), nullptr, seconds);
}

// A fault of the program in the middle of its run: in a timer's event, as
// in the countdown.
void faultInATimer(void (*fault)()) {
  fw::setFatalErrorReporter([](int code, const std::string& text) {
    report("fatal " + std::to_string(code) + " " + text);
    reportIconAtEnd();
  });
  static fw::Timer timer("fault", fault);
  timer.setPeriod(20);
}

void accessViolation() {
  static volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

void throwBadAlloc() { throw std::bad_alloc(); }

VOID CALLBACK leaveTheRun(HWND, UINT, UINT_PTR id, DWORD) {
  // Wait for the start-up to be over: the hot keys are its last step.
  if (app::hotKeyRecords().size() < 2) return;
  KillTimer(nullptr, id);
  trayOwner = app::mainWindow().handle();
  const std::string role = testsupport::childRole();
  // Tasks on the program's own process: due on the next countdown tick, or
  // ended from the task menu long before.
  if (role == "own-task-due") listOwnTaskThenVictims(1);
  if (role == "end-own-task" || role == "end-all-tasks") listOwnTaskThenVictims(60);
  victimToEnd = role == "own-task-due" || role == "end-all-tasks";

  app::program().minimiseToTrayBox().checked(1);
  ShowWindow(trayOwner, SW_MINIMIZE);
  if (IsWindowVisible(trayOwner) || !apptest::shellHasTrayIcon(trayOwner)) report("not in the tray");

  if (role == "exit") {
    app::exitProgram();
  } else if (role == "close") {
    PostMessageA(trayOwner, WM_CLOSE, 0, 0);
  } else if (role == "all-done") {
    app::carryOutAllDone(app::AllDoneAction::EndProgram, app::systemAllDoneHandlers());
  } else if (role == "power-off") {
    fw::setShutdownSeam([] {
      report("power-off requested");
      return true;
    });
    app::carryOutAllDone(app::AllDoneAction::PowerOffAndEnd, app::systemAllDoneHandlers());
  } else if (role == "fatal") {
    fw::setFatalErrorReporter([](int, const std::string&) { reportIconAtEnd(); });
    fw::indexOutOfRange(9, 1);
  } else if (role == "own-task-due") {
    // The countdown's next tick finds both tasks due.
  } else if (role == "end-own-task") {
    app::program().taskListView().currentRow(1);
    app::endSelectedTask();
  } else if (role == "end-all-tasks") {
    app::endAllTasks();
  } else if (role == "access-violation") {
    faultInATimer(accessViolation);
  } else if (role == "throw") {
    faultInATimer(throwBadAlloc);
  }
}

TEST(TrayAtTheEnd, Child) {
  if (testsupport::childRole().empty()) GTEST_SKIP() << "runs only as a child";
  app::setGlobalsFreedObserver(reportAtTheEndOfTheRun);
  SetTimer(nullptr, 0, 100, leaveTheRun);
  fw::runProgram(app::programEntry);
}

int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The text of the system exception a child reported ("<fatal 3 text>");
// empty when it reported none.
std::string reportedSystemException(const std::string& output) {
  const std::string mark = "<fatal 3 ";
  const size_t at = output.find(mark);
  const size_t end = at == std::string::npos ? at : output.find('>', at);
  return end == std::string::npos ? std::string() : output.substr(at + mark.size(), end - at - mark.size());
}

TEST(TrayAtTheEnd, EveryWayOutRemovesTheIcon) {
  const struct {
    const char* role;
    int exitCode;
    const char* alsoSeen;  // a further line of the child's report
  } cases[] = {
      {"exit", 0, ""},
      {"close", 0, ""},
      {"all-done", 0, ""},
      {"power-off", 0, "<power-off requested>"},
      {"fatal", -1, ""},
      // A task on the program's own process ends the program as its close
      // does, once the rest of the work is done: the countdown's other due
      // task, the other tasks of "结束所有的任务".
      {"own-task-due", 0, "<victim ended>"},
      {"end-own-task", 0, "<victim running>"},
      {"end-all-tasks", 0, "<victim ended>"},
      // Faults the program did not foresee are reported like the ones it
      // checks for (the null write's text is checked below).
      {"access-violation", -1, ""},
      {"throw", -1, "<fatal 4 未捕获的异常：std::bad_alloc>"},
  };
  // An exception the child does not catch must reach the program's own
  // report, not the test framework's.
  SetEnvironmentVariableA("GTEST_CATCH_EXCEPTIONS", "0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    std::string output;
    EXPECT_EQ(testsupport::runChild("TrayAtTheEnd.Child", c.role, 30000, &output), c.exitCode) << output;
    EXPECT_EQ(output.find("<not in the tray>"), std::string::npos) << output;
    EXPECT_EQ(countOf(output, "<no icon at end>"), 1) << output;
    EXPECT_EQ(output.find("<icon at end>"), std::string::npos) << output;
    EXPECT_EQ(countOf(output, "<finaliser>"), c.exitCode == 0 ? 1 : 0)
        << "the finaliser runs once on a normal end, never after a fatal error\n"
        << output;
    EXPECT_EQ(output.find("<power-off requested>") != std::string::npos, std::string(c.role) == "power-off");
    if (*c.alsoSeen) {
      EXPECT_NE(output.find(c.alsoSeen), std::string::npos) << output;
    }
    if (std::string(c.role) == "access-violation") {
      EXPECT_TRUE(testsupport::isNullWriteFaultText(reportedSystemException(output))) << output;
    }
    EXPECT_EQ(output.find("<no victim>"), std::string::npos) << output;
  }
  SetEnvironmentVariableA("GTEST_CATCH_EXCEPTIONS", nullptr);
}

}  // namespace
