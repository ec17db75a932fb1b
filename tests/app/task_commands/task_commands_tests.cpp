// The task menu's commands on real tasks of the main window's task list:
// which victims end (exit code 0) and which rows go, that none of them runs
// the all-done rule, that without a current row nothing is ended (never
// this program), the estimate box, and the folder window of "打开文件位置".
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/countdown.h"
#include "app/main_window_layout.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/task_commands.h"
#include "app/task_time.h"
#include "framework/datetime.h"
#include "framework/files.h"
#include "framework/handle_owners.h"
#include "support/main_window_fixture.h"
#include "support/refusing_process_source.h"
#include "support/window_search.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/popup_window.h"

namespace {

using namespace apptest;
using TaskCommands = OpenMainWindowTest;

TEST_F(TaskCommands, EachCommandEndsAndRemovesWhatItSays) {
  struct Case {
    const char* what;
    void (*command)();
    int tasks;
    int current;
    std::vector<int> ended;     // 0-based task indices whose victims end
    std::vector<int> rowsLeft;  // 0-based task indices still listed after the command
  } cases[] = {
      {"结束该进程 of the second task", app::endSelectedTask, 2, 2, {1}, {0}},
      {"结束该进程 of the only task", app::endSelectedTask, 1, 1, {0}, {}},
      {"删除该任务 leaves the process running", app::deleteSelectedTask, 2, 1, {}, {1}},
      {"删除该任务 of the only task", app::deleteSelectedTask, 1, 1, {}, {}},
      {"清空所有任务 touches no process", app::clearAllTasks, 2, 1, {}, {}},
      {"结束所有的任务 ends every process; the rows wait for the next tick", app::endAllTasks, 2, 1, {0, 1},
       {0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<testsupport::Victim*> victims;
    std::vector<DWORD> ids;
    for (int i = 0; i < k.tasks; ++i) {
      std::string name;
      victims.push_back(&namedVictim(&name));
      ids.push_back(victims.back()->id());
      addTask(*victims.back(), 30, name);
    }
    app::program().taskListView().currentRow(k.current);
    setAllDoneOptions(true, false);  // "close when done": none of these ends the program
    allDone->clear();

    k.command();
    std::vector<DWORD> expectedRows;
    for (int i : k.rowsLeft) expectedRows.push_back(ids[static_cast<size_t>(i)]);
    EXPECT_EQ(taskProcessIds(), expectedRows);
    for (int i = 0; i < k.tasks; ++i) {
      testsupport::Victim& v = *victims[static_cast<size_t>(i)];
      if (std::count(k.ended.begin(), k.ended.end(), i)) {
        EXPECT_EQ(v.waitForExit(10000), 0u) << "task " << i;
      } else {
        testsupport::pumpFor(100);
        EXPECT_FALSE(v.ended()) << "task " << i;
      }
    }

    // The next tick drops the rows of processes that have gone, and the
    // program runs on: the tasks were not due.
    app::onCountdownTimer();
    const auto stillListed = std::count_if(k.rowsLeft.begin(), k.rowsLeft.end(), [&](int i) {
      return std::count(k.ended.begin(), k.ended.end(), i) == 0;
    });
    EXPECT_EQ(taskCount(), static_cast<int>(stillListed));
    EXPECT_TRUE(allDone->calls().empty());
    app::clearAllTasks();  // before the next victims start: ids are reused at once
  }
}

// Ending a task's process can fail (an elevated process, one that is
// already exiting): then nothing is ended in its place, not even another
// process of the same name, listed or not.  The tray menu's
// "结束所有的任务" is the task menu's.
TEST_F(TaskCommands, ATaskThatCannotBeEndedTakesNothingElseWithIt) {
  app::buildPopupMenus();
  toolkit::UiMenuRoutine trayEndAll;
  for (const toolkit::MenuItemRecord& item : app::program().trayMenu().items()) {
    if (item.text == "结束所有的任务") trayEndAll = std::get<toolkit::UiMenuRoutine>(item.commandOrRoutine);
  }
  ASSERT_TRUE(trayEndAll);

  std::string name, path;
  testsupport::Victim& first = namedVictim(&name, &path);
  testsupport::Victim& second = quietVictim(path);
  testsupport::Victim& bystander = quietVictim(path);  // the same name, no task
  const std::vector<DWORD> listed = {first.id(), second.id()};
  const struct {
    const char* what;
    std::function<void()> command;
    std::vector<DWORD> refused;
    std::vector<DWORD> rowsLeft;
  } cases[] = {
      {"结束该进程", app::endSelectedTask, {first.id()}, {second.id()}},
      {"结束所有的任务", app::endAllTasks, listed, listed},
      {"结束所有的任务 of the tray menu", trayEndAll, listed, listed},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    testsupport::RefusingProcessSource refusing(listed);
    app::ProcessSource* const previous = app::setProgramProcesses(&refusing);
    for (DWORD pid : listed) addTask(pid, 30, name);
    app::program().taskListView().currentRow(1);
    k.command();
    app::setProgramProcesses(previous);
    EXPECT_EQ(refusing.refused(), k.refused);
    EXPECT_EQ(taskProcessIds(), k.rowsLeft);
    app::clearAllTasks();
  }
  testsupport::pumpFor(300);
  for (testsupport::Victim* v : {&first, &second, &bystander}) EXPECT_FALSE(v->ended()) << "victim " << v->id();
}

// --- Nothing current: nothing ended, least of all this program ------------------------------------

constexpr char kSurvivedMark[] = "SURVIVED";

// In a child started from a copy of this test program under a name of its
// own: a command that ended "this program" (by id 0 or by its name) would
// end the child, never the test that watches it, and could not pass for a
// test that passed.  The child's role is the file it writes its mark to.
TEST(TaskCommandsWithoutATask, Child) {
  const std::string markFile = testsupport::childRole();
  if (markFile.empty()) GTEST_SKIP() << "runs only as a child";
  startUpOnce();
  const std::string folder = testsupport::makeTempDir("tallowick_no_task");
  app::initGlobals();
  ASSERT_NE(startMainWindow(folder), nullptr);
  setCountdownPeriod(0);  // the rows name no process
  const std::string self = app::fileNameOfPath(testsupport::selfPath());
  // Rows that name no process: an empty one, and one of process id 0 under
  // this program's own name.
  auto addRows = [&] {
    addTask(0, 30, "");
    addTask(0, 30, self);
  };
  addRows();
  app::program().taskListView().currentRow(0);
  app::endSelectedTask();
  app::deleteSelectedTask();
  app::openSelectedTaskLocation();
  EXPECT_EQ(taskCount(), 2) << "no current row: nothing removed";
  for (int i = 0; i < 2; ++i) {
    app::program().taskListView().currentRow(1);
    app::endSelectedTask();
  }
  EXPECT_EQ(taskCount(), 0);
  addRows();
  app::endAllTasks();
  closeMainWindow();
  testsupport::removeTree(folder);
  if (!::testing::Test::HasFailure()) {
    const fw::KernelHandle file(
        CreateFileA(markFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), kSurvivedMark, sizeof kSurvivedMark - 1, &written, nullptr);
  }
}

TEST(TaskCommandsWithoutATask, EndNothingAndNeverThisProgram) {
  const std::string dir = testsupport::makeTempDir("tallowick_self");
  ASSERT_FALSE(dir.empty());
  const std::string copy = dir + "\\tw_self_" + std::to_string(GetCurrentProcessId()) + ".exe";
  ASSERT_TRUE(CopyFileA(testsupport::selfPath().c_str(), copy.c_str(), FALSE));
  const std::string markFile = dir + "\\survived.txt";

  SetEnvironmentVariableA("TALLOWICK_TEST_CHILD", markFile.c_str());
  testsupport::ChildProcess child;
  const bool started = child.start(copy, "--gtest_filter=TaskCommandsWithoutATask.Child", dir);
  SetEnvironmentVariableA("TALLOWICK_TEST_CHILD", nullptr);
  ASSERT_TRUE(started);
  EXPECT_EQ(child.waitForExit(30000), 0u);
  EXPECT_EQ(fw::readFileBytes(markFile), kSurvivedMark) << "the child was ended, or a check failed in it";
  child.end();
  testsupport::removeTree(dir);
}

// --- The estimate ---------------------------------------------------------------------------------------

TEST_F(TaskCommands, TheEstimateBoxShowsNameIdEndTimeAndDuration) {
  std::string name;
  testsupport::Victim& v = namedVictim(&name);
  const int row = addTask(v, 90061, name);
  app::program().taskListView().currentRow(row);

  const fw::DateTime before = fw::now();
  const std::optional<SeenPopup> box = runPopup(toolkit::kPopupKindMessageBox, app::showEstimatedEndTime);
  const fw::DateTime after = fw::now();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "预计时间：");
  EXPECT_EQ(box->owner, app::mainWindow().handle());
  EXPECT_EQ(box->buttons, std::vector<std::string>{"确认"});
  const std::string id = std::to_string(v.id());
  EXPECT_TRUE(box->text == app::estimatedEndText(name, id, before, 90061) ||
              box->text == app::estimatedEndText(name, id, after, 90061))
      << box->text;
  EXPECT_NE(box->text.find("\r\n剩余关闭的时间1天 1小时1分1秒\r\n"), std::string::npos) << box->text;
  EXPECT_FALSE(v.ended());
  EXPECT_EQ(taskCount(), 1);
}

// --- The folder of a task ----------------------------------------------------------------------------

struct TopWindow {
  HWND window;
  DWORD pid;
  std::string title;
};

std::vector<TopWindow> otherVisibleWindows() {
  std::vector<TopWindow> windows;
  for (HWND window : testsupport::desktopWindows({})) {
    const DWORD process = testsupport::processOf(window);
    if (process != GetCurrentProcessId()) windows.push_back({window, process, testsupport::windowTitle(window)});
  }
  return windows;
}

// A visible window of another process, new since `before`, whose title
// holds `folderName`.
std::optional<TopWindow> newFolderWindow(const std::vector<TopWindow>& before, const std::string& folderName) {
  for (const TopWindow& w : otherVisibleWindows()) {
    const bool old = std::any_of(before.begin(), before.end(), [&](const TopWindow& b) { return b.window == w.window; });
    if (!old && w.title.find(folderName) != std::string::npos) return w;
  }
  return std::nullopt;
}

TEST_F(TaskCommands, OpenFileLocationShowsTheVictimsFolder) {
  std::string name, path;
  testsupport::Victim& v = namedVictim(&name, &path);
  const std::string folder = path.substr(0, path.rfind('\\'));
  const std::string folderName = app::fileNameOfPath(folder);
  app::program().taskListView().currentRow(addTask(v, 30, name, path));

  const std::vector<TopWindow> before = otherVisibleWindows();
  const std::vector<DWORD> runningBefore = [] {
    std::vector<DWORD> ids(4096);
    DWORD bytes = 0;
    EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes);
    ids.resize(bytes / sizeof(DWORD));
    return ids;
  }();
  app::openSelectedTaskLocation();
  std::optional<TopWindow> opened;
  EXPECT_TRUE(testsupport::pumpUntil([&] { return (opened = newFolderWindow(before, folderName)).has_value(); },
                                     15000))
      << "no window of " << folder;
  if (opened) {
    // The folder window is ours to close: its process when the command
    // started it, else the window alone.
    const bool startedByUs =
        std::find(runningBefore.begin(), runningBefore.end(), opened->pid) == runningBefore.end();
    if (startedByUs) {
      if (const fw::KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, opened->pid));
          process) {
        TerminateProcess(process.get(), 0);
        WaitForSingleObject(process.get(), 5000);
      }
    } else {
      PostMessageA(opened->window, WM_CLOSE, 0, 0);
    }
  }
  EXPECT_FALSE(v.ended());
  EXPECT_EQ(taskCount(), 1) << "the task stays";
}

TEST_F(TaskCommands, OnlyAFullPathOfAnExistingFileIsOpened) {
  std::string name, path;
  testsupport::Victim& v = namedVictim(&name, &path);
  const std::string folder = path.substr(0, path.rfind('\\'));
  const struct {
    const char* what;
    std::string path;
  } refused[] = {
      {"blanks (a path the picker could not read)", std::string(app::kUnreadablePathLength, ' ')},
      {"empty", ""},
      {"a folder", folder},
      {"relative", name},
      {"a file that does not exist", folder + "\\missing.exe"},
      {"a command line", "\"" + path + "\" /select,C:\\"},
  };
  const std::vector<TopWindow> before = otherVisibleWindows();
  for (const auto& k : refused) {
    SCOPED_TRACE(k.what);
    EXPECT_FALSE(app::openFolderAndSelect(k.path));
  }
  // And through the menu command: a task whose path is blanks.
  app::program().taskListView().currentRow(addTask(v, 30, name, refused[0].path));
  app::openSelectedTaskLocation();
  testsupport::pumpFor(1500);
  EXPECT_FALSE(newFolderWindow(before, "").has_value()) << "no window opened";
  EXPECT_TRUE(app::fileExists(path));
  EXPECT_FALSE(app::fileExists(folder + "\\missing.exe"));
}

}  // namespace
