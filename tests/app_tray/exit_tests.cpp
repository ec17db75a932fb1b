// The tray icon goes on every way out of the program.  Each way runs the
// whole program in a child process that hides its window to the tray first
// and reports what the shell knows of the icon at the very end of the run
// (the end-of-run routine, or the fatal-error report).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "../app_options/main_window_fixture.h"
#include "app/countdown_pass.h"
#include "app/tray.h"
#include "framework/runtime.h"
#include "framework/shutdown.h"

namespace {

HWND trayOwner = nullptr;

void report(const char* what) {
  std::printf("<%s>\n", what);
  std::fflush(stdout);
}

void reportIconAtEnd() { report(apptest::shellHasTrayIcon(trayOwner) ? "icon at end" : "no icon at end"); }

VOID CALLBACK leaveTheRun(HWND, UINT, UINT_PTR id, DWORD) {
  // Wait for the start-up to be over: the hot keys are its last step.
  if (app::hotKeyRecords.size() < 2) return;
  KillTimer(nullptr, id);
  trayOwner = app::mainWindow().handle();
  app::optionCheck(4).checked(1);
  ShowWindow(trayOwner, SW_MINIMIZE);
  if (IsWindowVisible(trayOwner) || !apptest::shellHasTrayIcon(trayOwner)) report("not in the tray");

  const std::string role = testsupport::childRole();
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
  }
}

TEST(TrayAtTheEnd, Child) {
  if (testsupport::childRole().empty()) GTEST_SKIP() << "runs only as a child";
  app::setGlobalsFreedObserver(reportIconAtEnd);
  SetTimer(nullptr, 0, 100, leaveTheRun);
  fw::runProgram(app::programEntry);
}

TEST(TrayAtTheEnd, EveryWayOutRemovesTheIcon) {
  const struct {
    const char* role;
    int exitCode;
  } cases[] = {{"exit", 0}, {"close", 0}, {"all-done", 0}, {"power-off", 0}, {"fatal", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    std::string output;
    EXPECT_EQ(testsupport::runChild("TrayAtTheEnd.Child", c.role, 30000, &output), c.exitCode) << output;
    EXPECT_EQ(output.find("<not in the tray>"), std::string::npos) << output;
    EXPECT_NE(output.find("<no icon at end>"), std::string::npos) << output;
    EXPECT_EQ(output.find("<icon at end>"), std::string::npos) << output;
    EXPECT_EQ(output.find("<power-off requested>") != std::string::npos, std::string(c.role) == "power-off");
  }
}

}  // namespace
