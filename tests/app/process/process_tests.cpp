// The process helpers against victim programs of our own: running or not,
// ending by id, finding by name, names and paths, the window lists, and the
// identity check that guards against reused process ids.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/process_control.h"
#include "app/process_snapshot.h"
#include "app/system_process_source.h"
#include "app/window_records.h"
#include "support/victim_fixture.h"
#include "victims/victim_codes.h"

namespace {

using ProcessTest = VictimTest;

// Linear search for pid in ids.
bool listed(const std::vector<DWORD>& ids, DWORD pid) {
  return std::find(ids.begin(), ids.end(), pid) != ids.end();
}

TEST_F(ProcessTest, RunningBeforeAndAfterItEnds) {
  testsupport::Victim& v = quietVictim();
  EXPECT_EQ(app::isProcessRunning(v.id()), true);
  EXPECT_EQ(app::isProcessRunning(app::currentProcessId()), true);
  // Id 0 must not be read as the idle or current process.
  EXPECT_EQ(app::isProcessRunning(0), false) << "0 names no process";

  // The code passed to end is the exit code read back afterwards, here 3.
  v.end(3);
  EXPECT_EQ(app::isProcessRunning(v.id()), false);
  EXPECT_EQ(v.exitCode(), 3u);
}

TEST_F(ProcessTest, EndingByIdGivesExitCodeZero) {
  testsupport::Victim& windowed = windowVictim();
  testsupport::Victim& quiet = quietVictim();
  // Both a windowed and a windowless victim end with exit code 0 when ended by id.
  EXPECT_TRUE(app::terminateProcessById(windowed.id()));
  EXPECT_EQ(windowed.waitForExit(10000), 0u);
  EXPECT_TRUE(app::terminateProcessById(quiet.id()));
  EXPECT_EQ(quiet.waitForExit(10000), 0u);

  // Id 0 is no process: nothing is ended, above all not this one.
  EXPECT_FALSE(app::terminateProcessById(0));
  // An empty name matches no process, even with letter case ignored.
  EXPECT_EQ(app::findProcessIdByName("", false), 0u);
}

TEST_F(ProcessTest, ByNameTheFirstProcessOfThatName) {
  std::string name;
  // A fresh copy of the exe gives a name no other process has, so only a and b can match.
  const std::string exe = uniqueCopy("victim_quiet.exe", &name);
  testsupport::Victim& a = quietVictim(exe);
  testsupport::Victim& b = quietVictim(exe);

  const std::vector<DWORD> ids = app::processIdsByName(name, true);
  ASSERT_EQ(ids.size(), 2u);
  // Only membership is checked, since the order follows the system snapshot.
  EXPECT_TRUE(listed(ids, a.id()) && listed(ids, b.id()));
  EXPECT_EQ(app::findProcessIdByName(name, true), ids.front()) << "the first in snapshot order";
  EXPECT_TRUE(app::processNameExists(name, true));

  // Letter case: byte for byte with the exact flag, ignored without it.
  std::string upper = name;
  // toupper gets an unsigned char to avoid undefined behaviour on high bytes. The ASSERT_NE below
  // makes sure the name has letters to change.
  for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
  ASSERT_NE(upper, name);
  EXPECT_EQ(app::findProcessIdByName(upper, true), 0u);
  EXPECT_FALSE(app::processNameExists(upper, true));
  EXPECT_TRUE(app::processIdsByName(upper, true).empty());
  EXPECT_EQ(app::findProcessIdByName(upper, false), ids.front());
  // Without the exact flag, the upper-case name gives the same ids in the same order.
  EXPECT_EQ(app::processIdsByName(upper, false), ids);

  // Looking up ends nothing.
  EXPECT_FALSE(a.ended());
  EXPECT_FALSE(b.ended());
  // A longer name must not match by prefix.
  EXPECT_EQ(app::findProcessIdByName(name + "x", true), 0u) << "no process of that name";
}

TEST_F(ProcessTest, TheIdListGrowsUntilItHoldsEveryProcess) {
  testsupport::Victim& a = quietVictim();
  testsupport::Victim& b = quietVictim();
  // Starting buffers of 1 and 2 are smaller than the process count, so runningProcessIds has to
  // grow its buffer. The list must hold this process, both victims and at least one more.
  for (size_t room : {size_t{1}, size_t{2}, size_t{1024}}) {
    SCOPED_TRACE(room);
    const std::optional<std::vector<DWORD>> ids = app::runningProcessIds(room);
    ASSERT_TRUE(ids.has_value());
    EXPECT_GT(ids->size(), 3u);
    EXPECT_TRUE(listed(*ids, app::currentProcessId()) && listed(*ids, a.id()) && listed(*ids, b.id()));
  }
  const std::optional<app::ProcessIdSnapshot> snapshot = app::ProcessIdSnapshot::take();
  ASSERT_TRUE(snapshot.has_value());
  // The snapshot keeps its ids sorted, and 0 is never one of them.
  EXPECT_TRUE(std::is_sorted(snapshot->ids().begin(), snapshot->ids().end()));
  EXPECT_TRUE(snapshot->contains(a.id()));
  EXPECT_FALSE(snapshot->contains(0));
}

TEST_F(ProcessTest, PathAndNameOfAWindowsProcess) {
  testsupport::Victim& v = windowVictim();
  const HWND window = v.waitForWindow();
  ASSERT_NE(window, nullptr);

  EXPECT_EQ(app::processIdOfWindow(window), v.id());
  const DWORD thread = app::windowThreadId(window);
  EXPECT_NE(thread, 0u);
  EXPECT_NE(thread, GetCurrentThreadId());

  const std::string path = app::processPathOfWindow(window);
  // The path is compared by exe name only, ignoring letter case, against the victim's own path.
  EXPECT_TRUE(app::sameExeName(path, testsupport::victimPath("victim_window.exe"))) << path;
  EXPECT_EQ(app::processImagePath(v.id()), path);
  EXPECT_EQ(app::fileNameOfPath(path), "victim_window.exe");
  EXPECT_EQ(app::processNameById(v.id()), "victim_window.exe");
  EXPECT_EQ(app::processExeName(v.id()), "victim_window.exe");

  // Once the victim has ended, name lookups give nullopt or "", and processPathOfWindow gives 255
  // spaces for the window that is gone.
  v.end(0);
  EXPECT_EQ(app::processExeName(v.id()), std::nullopt) << "an ended process has no name";
  EXPECT_EQ(app::processPathOfWindow(window), std::string(255, ' ')) << "a window that is gone";
  EXPECT_EQ(app::processNameById(0), "");
  EXPECT_EQ(app::processImagePath(0), std::nullopt);
}

TEST(ProcessNames, FileNamesAndTheirComparison) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\a\\b.exe", "b.exe"},
      {"b.exe", "b.exe"},
      {"C:\\a\\", ""},
      {"C:/a/c.exe", "c.exe"},
      {"C:\\表\\程序.exe", "程序.exe"},
      {"C:\\x\\\x95\x5c.exe", "\x95\x5c.exe"},  // trail byte 0x5C is no separator
  };
  // fileNameOfPath keeps what follows the last backslash or slash, so a path ending in a separator
  // gives an empty name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(app::fileNameOfPath(c.path), c.name);
  }
  // sameExeName ignores letter case, also next to non-ASCII characters, but the whole names must
  // match: "victim.ex" is not "victim.exe".
  EXPECT_TRUE(app::sameExeName("Victim.EXE", "victim.exe"));
  EXPECT_TRUE(app::sameExeName("程序.EXE", "程序.exe"));
  EXPECT_FALSE(app::sameExeName("victim.exe", "victim.ex"));
  EXPECT_FALSE(app::sameExeName("a.exe", "b.exe"));
}

TEST_F(ProcessTest, TopLevelWindowsAndTheVisibleWindowOfAProcess) {
  testsupport::Victim::Window shown;
  shown.title = "Tallowick Victim Shown";
  testsupport::Victim& v = windowVictim(shown);
  testsupport::Victim::Window hiddenWindow;
  hiddenWindow.hidden = true;
  testsupport::Victim& hidden = windowVictim(hiddenWindow);
  testsupport::Victim& quiet = quietVictim();
  const HWND window = v.waitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(hidden.waitForWindow(), nullptr);

  // The record of the victim's window must carry its process id, thread id, title and class name.
  const std::vector<app::WindowRecord> records = app::enumerateTopLevelWindows();
  const auto it = std::find_if(records.begin(), records.end(),
                               [&](const app::WindowRecord& r) { return r.window == window; });
  ASSERT_NE(it, records.end());
  EXPECT_EQ(it->processId, v.id());
  EXPECT_EQ(it->threadId, app::windowThreadId(window));
  EXPECT_EQ(it->title, "Tallowick Victim Shown");
  EXPECT_EQ(it->className, victims::kWindowClass);
  EXPECT_EQ(app::windowTitle(window), "Tallowick Victim Shown");
  EXPECT_TRUE(app::windowIsVisible(window));

  struct Case {
    const char* what;
    std::optional<std::string> title;
    std::optional<std::string> className;
    bool found;
  } cases[] = {
      {"no filters", std::nullopt, std::nullopt, true},
      {"a part of the title, other case", std::string("victim shown"), std::nullopt, true},
      {"a part of the class name", std::nullopt, std::string("VICTIMWINDOW"), true},
      {"empty filters", std::string(), std::string(), true},
      {"a title it does not have", std::string("nothing like it"), std::nullopt, false},
      {"a class it does not have", std::nullopt, std::string("Button"), false},
  };
  // Title and class filters match case-insensitively on any part of the text. An empty filter acts
  // like no filter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(app::findVisibleWindowOfProcess(v.id(), c.title, c.className), c.found ? window : nullptr);
  }
  // Hidden windows, windowless processes and id 0 all give nullptr.
  EXPECT_EQ(app::findVisibleWindowOfProcess(hidden.id()), nullptr) << "its window is hidden";
  EXPECT_EQ(app::findVisibleWindowOfProcess(quiet.id()), nullptr) << "it has no window";
  EXPECT_EQ(app::findVisibleWindowOfProcess(0), nullptr);
}

TEST_F(ProcessTest, TheIdentityCheckSeesEndedAndReusedIds) {
  testsupport::Victim& v = windowVictim();
  app::SystemProcessSource source;
  struct Case {
    const char* name;
    bool same;
  } cases[] = {
      {"victim_window.exe", true},
      {"VICTIM_Window.Exe", true},
      {"", true},  // a task without a name: the id alone
      {"victim_quiet.exe", false},
      {"victim_window", false},
  };
  // stillRunsAs compares the name with the exe name, ignoring case. An empty name checks the id
  // alone, and a name without its extension does not match.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(source.stillRunsAs(v.id(), c.name), c.same);
  }
  EXPECT_FALSE(source.stillRunsAs(0, ""));

  // The checked process is the ended one.
  ASSERT_TRUE(source.stillRunsAs(v.id(), "victim_window.exe"));
  EXPECT_TRUE(source.terminateById(v.id()));
  EXPECT_EQ(v.waitForExit(10000), 0u);
  EXPECT_FALSE(source.stillRunsAs(v.id(), "victim_window.exe")) << "ended";

  // An id whose process ended and passed to another program (Wine hands a
  // dead process's id to the next new process at once).
  std::string quietName;
  const std::string quietExe = uniqueCopy("victim_quiet.exe", &quietName);
  DWORD oldId = 0;
  {
    testsupport::Victim old;
    ASSERT_TRUE(old.startQuiet(60000, quietExe));
    oldId = old.id();
    old.end(0);
  }  // its handle closed: the id is free
  testsupport::Victim& successor = windowVictim();
  // Whether the id was reused is only logged; the check below must hold either way.
  if (successor.id() != oldId) GTEST_LOG_(INFO) << "the id was not reused this time";
  // The successor runs victim_window.exe, so a row made for quietName must read as gone, and the
  // check must not end the successor.
  EXPECT_FALSE(source.stillRunsAs(successor.id(), quietName))
      << "the id now runs victim_window.exe, not " << quietName;
  EXPECT_FALSE(successor.ended());
}

}  // namespace
