// "增加时间" and "减少时间" on a real task: the time field and the unit
// choice give the change; a refused change shows its box (caption "错误",
// one button "我错了"), and adding saturates as adding a task does.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/countdown.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/task_commands.h"
#include "support/main_window_fixture.h"
#include "toolkit/controls/popup_window.h"

namespace {

using namespace apptest;
using TimeCommands = OpenMainWindowTest;

// The exact texts of the refusal boxes, compared whole against what the box shows; adding and
// taking time each have their own.
constexpr char kAddRefused[] = "增加时间请不要填负数或者零！！！";
constexpr char kReduceRefused[] = "要出现负数了！！！";

TEST_F(TimeCommands, TheEnteredTimeChangesTheCurrentTask) {
  struct Case {
    const char* what;
    int start;
    const char* time;
    int unit;  // 1 小时, 2 分, 3 秒
    bool add;
    int after;
    const char* refusal;  // the box's text, or none
  } cases[] = {
      {"1 分 added to 100 s", 100, "1", 2, true, 160, nullptr},
      {"1 小时 added", 100, "1", 1, true, 3700, nullptr},
      {"100 秒 taken from 100 s would leave nothing", 100, "100", 3, false, 100, kReduceRefused},
      {"99 秒 taken from 100 s leaves one", 100, "99", 3, false, 1, nullptr},
      {"2 分 taken from 100 s", 100, "2", 2, false, 100, kReduceRefused},
      {"0.5 秒 is no time to add", 100, "0.5", 3, true, 100, kAddRefused},
      {"0.5 秒 taken: nothing at all", 100, "0.5", 3, false, 100, nullptr},
      {"a negative time to add", 100, "-1", 1, true, 100, kAddRefused},
      {"a negative time to take: nothing", 100, "-1", 1, false, 100, nullptr},
      {"an empty field to add", 100, "", 2, true, 100, kAddRefused},
      {"adding saturates at 2147483647 seconds", 2147480000, "2", 1, true, 2147483647, nullptr},
  };
  std::string name;
  testsupport::Victim& v = namedVictim(&name);
  addTask(0, 1, "other.exe");  // the current task is the second row
  const int row = addTask(v, 100, name);
  // Every case runs on the same row, so its seconds are reset from `start` first and no case
  // inherits the last one's result.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Column 6 holds the remaining time as status text; taskSeconds() reads it back as seconds.
    app::program().taskListView().setCellText(row, 6, app::statusText(k.start));
    app::program().taskListView().currentRow(row);
    app::program().timeField().text(k.time);
    app::program().unitCombo().selectedIndex(k.unit);

    // runPopup yields a box only when the command shows one, so `box` also tells whether the
    // change was refused.
    const std::optional<SeenPopup> box = runPopup(
        toolkit::kPopupKindMessageBox, k.add ? app::addTimeToSelectedTask : app::reduceTimeOfSelectedTask);
    // The first row keeps its 1 second in every case, so only the current row changes. In the last
    // case, 2147480000 + 2 × 3600 = 2147487200 would overflow, so the row stays at 2147483647.
    EXPECT_EQ(taskSeconds(), (std::vector<int>{1, k.after}));
    // Fractional or negative times taken away change nothing and show no box, unlike the same
    // inputs when adding.
    EXPECT_EQ(box.has_value(), k.refusal != nullptr);
    if (box && k.refusal) {
      EXPECT_EQ(box->text, k.refusal);
      EXPECT_EQ(box->caption, "错误");
      EXPECT_EQ(box->buttons, std::vector<std::string>{"我错了"});
      EXPECT_EQ(box->owner, app::mainWindow().handle());
    }
    // The field and unit keep what was entered, even after a refusal.
    EXPECT_EQ(app::program().timeField().text(), k.time) << "the inputs are kept";
    EXPECT_EQ(app::program().unitCombo().selectedIndex(), k.unit);
  }
  EXPECT_FALSE(v.ended());
}

TEST_F(TimeCommands, AThreeSecondTaskGivenThreeMoreEndsAfterSixTicks) {
  std::string name;
  testsupport::Victim& v = namedVictim(&name);
  app::program().taskListView().currentRow(addTask(v, 3, name));
  app::program().timeField().text("3");
  app::program().unitCombo().selectedIndex(3);
  // 3 seconds left plus 3 秒 (unit 3) gives 6.
  app::addTimeToSelectedTask();
  EXPECT_EQ(taskSeconds(), std::vector<int>{6});
  // Five ticks take 6 down to 1; the task is not due yet, so the victim still runs.
  for (int tick = 1; tick <= 5; ++tick) app::onCountdownTimer();
  EXPECT_EQ(taskSeconds(), std::vector<int>{1});
  EXPECT_FALSE(v.ended());
  // The sixth tick makes the task due: its process ends with exit code 0 and its row goes.
  app::onCountdownTimer();
  EXPECT_EQ(v.waitForExit(10000), 0u);
  EXPECT_EQ(taskCount(), 0);
}

}  // namespace
