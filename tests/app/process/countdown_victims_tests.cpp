// The countdown pass with the system's processes: victims of our own are
// ended on time with exit code 0, and a victim that went by itself, whose
// id passed to another program, or that could not be ended, takes nothing
// else with it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/countdown_pass.h"
#include "app/system_process_source.h"
#include "framework/events.h"
#include "support/memory_task_table.h"
#include "support/refusing_process_source.h"
#include "support/victim_fixture.h"
#include "victims/victim_codes.h"

namespace {

using testsupport::MemoryTaskTable;

class CountdownWithVictims : public VictimTest {
 protected:
  MemoryTaskTable table;
  app::SystemProcessSource processes;
  app::AllDoneOptions options{true, false};  // close when done
  app::CountdownPass pass{
      table, processes,
      app::CountdownPass::Hooks{[] { fw::processEvents(); }, [this] { return options; }, {}}};
};

TEST_F(CountdownWithVictims, TasksEndTheirVictimsOnTheirTick) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  testsupport::Victim& twoSeconds = windowVictim({}, exe);
  testsupport::Victim& alsoTwo = windowVictim({}, exe);
  testsupport::Victim& three = windowVictim({}, exe);
  testsupport::Victim& bystander = windowVictim({}, exe);  // same name, no task
  table.append(MemoryTaskTable::task(twoSeconds.id(), 2, name));
  table.append(MemoryTaskTable::task(alsoTwo.id(), 2, name));
  table.append(MemoryTaskTable::task(three.id(), 3, name));

  EXPECT_EQ(pass.run().terminated, 0);
  EXPECT_EQ(table.seconds(), (std::vector<int>{1, 1, 2}));

  const app::CountdownPassResult second = pass.run();
  EXPECT_EQ(second.terminated, 2) << "two tasks of the same time end on the same tick";
  EXPECT_EQ(twoSeconds.waitForExit(10000), 0u);
  EXPECT_EQ(alsoTwo.waitForExit(10000), 0u);
  EXPECT_EQ(table.processIds(), std::vector<DWORD>{three.id()});
  EXPECT_EQ(table.seconds(), std::vector<int>{1}) << "the row after the removed rows was counted";
  EXPECT_EQ(second.allDone, app::AllDoneAction::RunOn);

  const app::CountdownPassResult third = pass.run();
  EXPECT_EQ(three.waitForExit(10000), 0u);
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(third.allDone, app::AllDoneAction::EndProgram);
  EXPECT_FALSE(bystander.ended());
}

TEST_F(CountdownWithVictims, AVictimClosedFromOutsideTakesNothingWithIt) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  testsupport::Victim& closed = windowVictim({}, exe);
  testsupport::Victim& sameName = windowVictim({}, exe);
  table.append(MemoryTaskTable::task(closed.id(), 1, name));  // due on the next tick

  PostMessageA(closed.waitForWindow(), WM_CLOSE, 0, 0);
  ASSERT_EQ(closed.waitForExit(10000), victims::kExitClosed);

  const app::CountdownPassResult result = pass.run();
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(result.terminated, 0);
  EXPECT_FALSE(sameName.ended()) << "not even another process of that name is ended";
  EXPECT_EQ(closed.exitCode(), victims::kExitClosed);
}

TEST_F(CountdownWithVictims, ADueProcessThatCannotBeEndedTakesNothingElseWithIt) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  testsupport::Victim& due = windowVictim({}, exe);
  testsupport::Victim& sameName = windowVictim({}, exe);  // no task: the user never chose it
  testsupport::RefusingProcessSource refusing({due.id()});
  app::CountdownPass refusingPass{
      table, refusing,
      app::CountdownPass::Hooks{[] { fw::processEvents(); }, [this] { return options; }, {}}};
  table.append(MemoryTaskTable::task(due.id(), 1, name));

  const app::CountdownPassResult result = refusingPass.run();
  EXPECT_EQ(refusing.refused(), std::vector<DWORD>{due.id()});
  EXPECT_EQ(result.terminated, 0);
  EXPECT_EQ(table.rowCount(), 0) << "the row goes all the same";
  EXPECT_EQ(result.allDone, app::AllDoneAction::EndProgram)
      << "and the all-done rule runs as for any due task";
  testsupport::pumpFor(300);
  EXPECT_FALSE(sameName.ended()) << "no other process of the name is ended in its place";
  EXPECT_FALSE(due.ended());
}

TEST_F(CountdownWithVictims, AnIdNowRunningAnotherProgramIsGone) {
  // The row was made for a program of another name; its id now belongs
  // to this victim, as happens when an id is handed on.
  testsupport::Victim& successor = windowVictim();
  std::string oldName;
  uniqueCopy("victim_quiet.exe", &oldName);
  table.append(MemoryTaskTable::task(successor.id(), 1, oldName));
  table.append(MemoryTaskTable::task(successor.id() + 1000000, 9, oldName));  // no such process

  const app::CountdownPassResult result = pass.run();
  EXPECT_EQ(result.terminated, 0);
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_FALSE(successor.ended());
  EXPECT_EQ(result.allDone, app::AllDoneAction::RunOn) << "the last row went with time left";
}

}  // namespace
