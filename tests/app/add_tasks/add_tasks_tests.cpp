// "添加并启动" and "批量添加" on the real main window, brought up in this
// process, with victim programs of our own as the tasks' processes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/add_tasks.h"
#include "app/process_control.h"
#include "app/task_text.h"
#include "app/task_time.h"
#include "app/program_objects.h"
#include "framework/events.h"
#include "support/main_window_fixture.h"

namespace {

using namespace apptest;

constexpr int kHour = 1, kMinute = 2, kSecond = 3;

const std::vector<std::string> kResetFields = {"", "", "", "", "", "1"};

using AddTasks = OpenMainWindowTest;

TEST_F(AddTasks, TimeOfTheTaskFromValueAndUnit) {
  HWND victim = windowVictim().waitForWindow();
  ASSERT_NE(victim, nullptr);
  struct Case {
    const char* value;
    int unit;
    long long seconds;
  };
  const Case cases[] = {
      {"1.5", kMinute, 90},
      {"0.5", kHour, 1800},
      {"0.001", kHour, 3},
      {"1.9", kSecond, 1},
      {"0.001", kSecond, 0},
      {"4.1", kMinute, 246},          // 4.1 × 60 is 245.99999999999997 in doubles
      {"600000", kHour, 2147483647},  // saturates instead of wrapping below zero
      {"2", kHour, 7200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " unit " + std::to_string(c.unit));
    fillFieldsFor(victim, c.value);
    app::addTaskFromFields(c.unit);
    ASSERT_EQ(taskCount(), 1);
    EXPECT_EQ(taskCell(1, 6), app::statusText(c.seconds));
    app::program().taskListView().clearRows();
  }
}

TEST_F(AddTasks, AppendsOneRowFromTheFieldsAndResetsTheInputs) {
  HWND victim = windowVictim().waitForWindow();
  ASSERT_NE(victim, nullptr);
  fillFieldsFor(victim, "3");
  // A path with two blanks in a row stays whole.
  app::program().imagePathField().text("C:\\Program  Files\\a b.exe");
  const std::vector<std::string> typed = fields();

  BoxWatcher boxes;
  app::addTaskFromFields(kMinute);
  ASSERT_EQ(taskCount(), 1);
  // Each cell from its own field: handle, thread id, process id, path, name.
  EXPECT_EQ(taskCells(1), (std::vector<std::string>{typed[0], typed[4], typed[1], typed[2], typed[3],
                                                    "剩余时间：180秒后结束进程"}));
  EXPECT_EQ(fields(), kResetFields);

  // A second click right after: the fields are empty, nothing happens.
  app::addTaskFromFields(kHour);
  testsupport::pumpFor(100);
  EXPECT_EQ(taskCount(), 1);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(fields(), kResetFields);
}

TEST_F(AddTasks, RefusedSilentlyWithoutATimeOrWithAnEmptyField) {
  HWND victim = windowVictim().waitForWindow();
  ASSERT_NE(victim, nullptr);
  BoxWatcher boxes;
  for (const char* time : {"", "0", "abc", "-1", "0.0000001"}) {
    SCOPED_TRACE(std::string("time \"") + time + "\"");
    fillFieldsFor(victim, time);
    const std::vector<std::string> typed = fields();
    app::addTaskFromFields(kSecond);
    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(fields(), typed);
  }
  for (int empty = 1; empty <= 5; ++empty) {
    SCOPED_TRACE("field " + std::to_string(empty) + " empty");
    fillFieldsFor(victim, "1");
    fieldsInOrder()[empty - 1]->text("");
    const std::vector<std::string> typed = fields();
    app::addTaskFromFields(kHour);
    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(fields(), typed);
  }
  testsupport::pumpFor(100);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(AddTasks, AProcessThatIsNotRunningShowsAnError) {
  testsupport::Victim& v = windowVictim();
  HWND victim = v.waitForWindow();
  ASSERT_NE(victim, nullptr);
  fillFieldsFor(victim, "1");
  v.end();  // nothing is started again before the add: its id is not reused
  const std::vector<std::string> typedEnded = fields();

  BoxWatcher boxes;
  app::addTaskFromFields(kHour);
  EXPECT_EQ(taskCount(), 0);
  EXPECT_EQ(fields(), typedEnded);

  // A process id field that names no process at all.
  app::program().processIdField().text("0");
  app::addTaskFromFields(kHour);
  EXPECT_EQ(taskCount(), 0);

  ASSERT_EQ(boxes.boxes().size(), 2u);
  for (const SeenPopup& box : boxes.boxes()) {
    EXPECT_EQ(box.caption, "错误：");
    EXPECT_EQ(box.text, "无效进程！");
  }
}

// What is listed is what will be ended: the countdown ends a task's process
// only while it runs the executable of the task's name, so a name field
// that is not the process's executable name is refused like a process that
// does not run (a letter case of its own is the same name).
TEST_F(AddTasks, ANameThatIsNotTheProcesssExecutableShowsAnError) {
  HWND victim = windowVictim().waitForWindow();
  ASSERT_NE(victim, nullptr);
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"victim_window", false},          // ".exe" left out
      {"notepad.exe", false},            // another program
      {"victim_window.exe.exe", false},  // more than the name
      {"VICTIM_Window.EXE", true},      {"victim_window.exe", true},
  };
  BoxWatcher boxes;
  int refused = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fillFieldsFor(victim, "1");
    app::program().processNameField().text(c.name);
    const std::vector<std::string> typed = fields();
    app::addTaskFromFields(kHour);
    if (c.accepted) {
      ASSERT_EQ(taskCount(), 1);
      EXPECT_EQ(taskCell(1, 5), c.name);
      EXPECT_EQ(fields(), kResetFields);
      app::program().taskListView().clearRows();
    } else {
      ++refused;
      EXPECT_EQ(taskCount(), 0);
      EXPECT_EQ(fields(), typed);
    }
  }
  ASSERT_EQ(static_cast<int>(boxes.boxes().size()), refused);
  for (const SeenPopup& box : boxes.boxes()) {
    EXPECT_EQ(box.caption, "错误：");
    EXPECT_EQ(box.text, "无效进程！");
  }
}

TEST_F(AddTasks, TheSameProcessTwiceShowsAReminder) {
  HWND victim = windowVictim().waitForWindow();
  ASSERT_NE(victim, nullptr);
  fillFieldsFor(victim, "1");
  const std::string pid = app::program().processIdField().text();
  app::addTaskFromFields(kHour);
  ASSERT_EQ(taskCount(), 1);

  BoxWatcher boxes;
  // The id as typed and with a leading zero: both name the listed process.
  for (const std::string& pidText : {pid, "0" + pid}) {
    SCOPED_TRACE("process id field \"" + pidText + "\"");
    fillFieldsFor(victim, "2");
    app::program().processIdField().text(pidText);
    const std::vector<std::string> typed = fields();
    app::addTaskFromFields(kMinute);
    EXPECT_EQ(taskCount(), 1);
    EXPECT_EQ(fields(), typed);
  }
  ASSERT_EQ(boxes.boxes().size(), 2u);
  for (const SeenPopup& box : boxes.boxes()) {
    EXPECT_EQ(box.caption, "重复提醒：");
    EXPECT_EQ(box.text, "请勿重复添加相同的进程");
  }
}

int nestedAdds = 0;

// Runs a whole add when it gets WM_APP.
LRESULT CALLBACK nestedAddProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
  ++nestedAdds;
  app::addTaskFromFields(kHour);
  return 0;
}

// A click served while the add processes events (here a second add posted
// before it) must not leave one process in two rows.
TEST_F(AddTasks, AnAddServedDuringTheAddStillFindsItsDuplicate) {
  HWND victim = windowVictim().waitForWindow();
  ASSERT_NE(victim, nullptr);
  nestedAdds = 0;
  testsupport::registerWindowClass("TallowickNestedAdd", &nestedAddProc);
  HWND poster = CreateWindowExA(0, "TallowickNestedAdd", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(poster, nullptr);

  fillFieldsFor(victim, "1");
  BoxWatcher boxes;
  PostMessageA(poster, WM_APP, 0, 0);
  app::addTaskFromFields(kHour);
  DestroyWindow(poster);

  EXPECT_EQ(nestedAdds, 1);
  EXPECT_EQ(taskCount(), 1);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, "重复提醒：");
}

// The buttons' routines take the unit from the combo, and a successful add
// puts it back to "小时".
TEST_F(AddTasks, BoundRoutinesTakeTheUnitFromTheComboAndResetIt) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  testsupport::Victim::Window place;
  place.rect = {600, 60, 700, 120};
  HWND single = windowVictim(place, exe).waitForWindow();
  std::string otherName;
  place.rect = {600, 200, 700, 260};
  HWND batch = windowVictim(place, uniqueCopy("victim_window.exe", &otherName)).waitForWindow();
  ASSERT_TRUE(single && batch);
  toolkit::UiComboBox& unit = app::program().unitCombo();
  ASSERT_EQ(unit.selectedIndex(), kHour);

  fillFieldsFor(single, "1.5");
  unit.selectedIndex(kMinute);
  app::addAndStartTask();
  ASSERT_EQ(taskCount(), 1);
  EXPECT_EQ(taskCell(1, 6), "剩余时间：90秒后结束进程");
  EXPECT_EQ(fields(), kResetFields);
  EXPECT_EQ(unit.selectedIndex(), kHour);
  EXPECT_EQ(unit.text(), "小时");

  setFields({"", "", "", otherName, "", "7"});
  unit.selectedIndex(kSecond);
  app::batchAddTasks();
  ASSERT_EQ(taskCount(), 2);
  EXPECT_EQ(taskCell(2, 3), std::to_string(app::processIdOfWindow(batch)));
  EXPECT_EQ(taskCell(2, 6), "剩余时间：7秒后结束进程");
  EXPECT_EQ(fields(), kResetFields);
  EXPECT_EQ(unit.selectedIndex(), kHour);

  // A refused add leaves the unit as chosen.
  setFields({"", "", "", "", "", "1"});
  unit.selectedIndex(kSecond);
  app::addAndStartTask();
  app::batchAddTasks();
  EXPECT_EQ(taskCount(), 2);
  EXPECT_EQ(unit.selectedIndex(), kSecond);
}

// --- Batch add ------------------------------------------------------------------------

using BatchAdd = OpenMainWindowTest;

TEST_F(BatchAdd, AddsEveryShownUnlistedProcessOfTheNameWithOneTime) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  testsupport::Victim::Window place;
  place.rect = {600, 60, 700, 120};
  HWND shownA = windowVictim(place, exe).waitForWindow();
  place.rect = {600, 200, 700, 260};
  HWND shownB = windowVictim(place, exe).waitForWindow();
  place.hidden = true;
  HWND hidden = windowVictim(place, exe).waitForWindow();
  place.hidden = false;
  place.rect = {600, 340, 700, 400};
  HWND listed = windowVictim(place, exe).waitForWindow();
  ASSERT_TRUE(shownA && shownB && listed && hidden);
  ASSERT_FALSE(IsWindowVisible(hidden)) << "the hidden victim's window exists and is not shown";

  // The listed one went in through the single add, its id with a leading
  // zero: the batch still knows it.
  fillFieldsFor(listed, "1");
  app::program().processIdField().text("0" + app::program().processIdField().text());
  app::addTaskFromFields(kHour);
  ASSERT_EQ(taskCount(), 1);

  setFields({"", "", "", name, "", "1.5"});
  app::addTasksByName(kMinute);

  ASSERT_EQ(taskCount(), 3);
  std::vector<DWORD> added;
  for (int row = 2; row <= 3; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const DWORD pid = app::processIdFromCell(taskCell(row, 3));
    added.push_back(pid);
    HWND window = pid == app::processIdOfWindow(shownA) ? shownA : shownB;
    EXPECT_EQ(taskCells(row),
              (std::vector<std::string>{std::to_string(reinterpret_cast<LONG_PTR>(window)),
                                        std::to_string(app::windowThreadId(window)), std::to_string(pid),
                                        app::processPathOfWindow(window), name, "剩余时间：90秒后结束进程"}));
  }
  // In snapshot order, each once.
  EXPECT_EQ(added, [&] {
    std::vector<DWORD> shown;
    for (DWORD pid : app::processIdsByName(name, true))
      if (pid == app::processIdOfWindow(shownA) || pid == app::processIdOfWindow(shownB))
        shown.push_back(pid);
    return shown;
  }());
  EXPECT_EQ(fields(), kResetFields);
}

TEST_F(BatchAdd, FindsNothingKeepsTheInputs) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  testsupport::Victim::Window place;
  place.rect = {600, 60, 700, 120};
  HWND shown = windowVictim(place, exe).waitForWindow();
  std::string hiddenName;
  const std::string hiddenExe = uniqueCopy("victim_window.exe", &hiddenName);
  place.hidden = true;
  HWND hidden = windowVictim(place, hiddenExe).waitForWindow();
  ASSERT_TRUE(shown && hidden);
  ASSERT_FALSE(IsWindowVisible(hidden)) << "the hidden victim's window exists and is not shown";

  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* what;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"name in another letter case", {"", "", "", upper, "", "1"}},
      {"only a process without a window", {"", "", "", hiddenName, "", "1"}},
      {"no such process", {"", "", "", "tw_nobody_here.exe", "", "1"}},
      {"empty name", {"9", "9", "9", "", "9", "1"}},
      {"time 0", {"", "", "", name, "", "0"}},
      {"time not a number", {"", "", "", name, "", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFields(c.fields);
    app::addTasksByName(kHour);
    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(fields(), c.fields);
  }
}

}  // namespace
