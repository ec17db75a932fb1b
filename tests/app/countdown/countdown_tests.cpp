// The countdown timer of the main window over the real task list: victims
// of our own are ended on their tick with exit code 0, a victim closed from
// outside takes nothing with it, the all-done rule ends the program (after
// a power-off request through the framework's seam) only when a tick
// removed the last due task, commands run in the middle of a tick never
// make the list look done, a tick in the middle of an add counts down and
// ends at once while the all-done waits for the add's end, and the
// countdown goes on while the window is hidden or a toolkit popup runs its
// own loop.  At the real second, batched tasks end on time.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/add_tasks.h"
#include "app/countdown.h"
#include "app/main_window.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/system_process_source.h"
#include "app/task_commands.h"
#include "app/window_records.h"
#include "framework/events.h"
#include "framework/runtime.h"
#include "framework/shutdown.h"
#include "framework/timer.h"
#include "support/lingering_process_source.h"
#include "support/main_window_fixture.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/popup_window.h"
#include "victims/victim_codes.h"

namespace {

using namespace apptest;

using CountdownTest = OpenMainWindowTest;

TEST_F(CountdownTest, TasksEndTheirVictimsOnTheirTick) {
  std::string name, path, otherName, windowName;
  testsupport::Victim& two = namedVictim(&name, &path);
  testsupport::Victim& alsoTwo = namedVictim(&otherName);
  testsupport::Victim& three = namedVictim(&windowName, nullptr, true);
  testsupport::Victim& bystander = quietVictim(path);  // the first one's name, no task
  addTask(two, 2, name);
  addTask(alsoTwo, 2, otherName);
  addTask(three, 3, windowName);
  app::program().memoryBlocks().allocBlock(16);

  app::onCountdownTimer();
  EXPECT_EQ(taskStatus(1), "剩余时间：1秒后结束进程");
  EXPECT_EQ(taskSeconds(), (std::vector<int>{1, 1, 2}));
  EXPECT_FALSE(two.ended());
  EXPECT_TRUE(app::program().memoryBlocks().addresses().empty()) << "the registry is emptied after the pass";

  app::onCountdownTimer();
  EXPECT_EQ(two.waitForExit(10000), 0u) << "ended on its second tick with exit code 0";
  EXPECT_EQ(alsoTwo.waitForExit(10000), 0u) << "the same time ends on the same tick";
  EXPECT_EQ(taskProcessIds(), std::vector<DWORD>{three.id()});
  EXPECT_EQ(taskSeconds(), std::vector<int>{1}) << "the row after the removed rows was counted";
  EXPECT_FALSE(three.ended());

  app::onCountdownTimer();
  EXPECT_EQ(three.waitForExit(10000), 0u);
  EXPECT_EQ(taskCount(), 0);
  EXPECT_FALSE(bystander.ended()) << "nothing else is ended";
  EXPECT_TRUE(allDone->calls().empty()) << "neither option set: the program runs on";

  app::program().memoryBlocks().allocBlock(16);
  app::onCountdownTimer();
  EXPECT_EQ(app::program().memoryBlocks().addresses().size(), 1u)
      << "an empty list: the tick does nothing at all";
}

// A tick writes the status cell of every task, then asks the task list for
// one repaint, which comes once every row has its new time.
TEST_F(CountdownTest, ATickRepaintsTheTaskListOnceWhenEveryRowIsWritten) {
  for (int i = 0; i < 4; ++i) {
    std::string name;
    testsupport::Victim& victim = namedVictim(&name);
    addTask(victim, 100, name);
  }
  fw::processEvents();
  std::vector<std::vector<int>> secondsAtRepaints;
  app::program().mainHost().setOnWindowMessage([&](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    if (message == toolkit::UIM_REPAINT &&
        static_cast<toolkit::UiHandle>(lParam) == app::program().taskListView().handle())
      secondsAtRepaints.push_back(taskSeconds());
    return -1;
  });
  app::onCountdownTimer();
  fw::processEvents();  // the repaint was posted before the tick returned
  app::program().mainHost().setOnWindowMessage(nullptr);
  EXPECT_EQ(secondsAtRepaints, (std::vector<std::vector<int>>{{99, 99, 99, 99}}));
}

TEST_F(CountdownTest, AVictimClosedFromOutsideGoesOnTheNextTickAndNothingIsEnded) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  testsupport::Victim& closed = windowVictim({}, exe);
  testsupport::Victim& sameName = windowVictim({}, exe);
  addTask(closed, 1, name);
  addTask(sameName, 30, name);
  setAllDoneOptions(true, false);

  PostMessageA(closed.waitForWindow(), WM_CLOSE, 0, 0);
  ASSERT_EQ(closed.waitForExit(10000), victims::kExitClosed);

  app::onCountdownTimer();
  EXPECT_EQ(taskProcessIds(), std::vector<DWORD>{sameName.id()});
  EXPECT_EQ(taskSeconds(), std::vector<int>{29});
  EXPECT_EQ(app::lastCountdownResult().terminated, 0);
  EXPECT_FALSE(sameName.ended()) << "not even another process listed under that name";
  EXPECT_EQ(closed.exitCode(), victims::kExitClosed);
  EXPECT_TRUE(allDone->calls().empty());
}

TEST_F(CountdownTest, AllDoneRule) {
  struct Case {
    const char* what;
    bool close;
    bool powerOff;
    bool rowLeft;  // a second task with time left
    std::vector<std::string> calls;
  } cases[] = {
      {"close set, the last due task removed", true, false, false, {"end 0"}},
      {"close set, a task left", true, false, true, {}},
      {"neither set", false, false, false, {}},
      {"power-off set: one request through the seam, then the end", false, true, false, {"power off", "end 0"}},
      {"both set", true, true, false, {"power off", "end 0"}},
      {"both set, a task left", true, true, true, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string name;
    testsupport::Victim& due = namedVictim(&name);
    addTask(due, 1, name);
    if (k.rowLeft) {
      std::string leftName;
      testsupport::Victim& left = namedVictim(&leftName);
      addTask(left, 9, leftName);
    }
    setAllDoneOptions(k.close, k.powerOff);
    allDone->clear();

    app::onCountdownTimer();
    EXPECT_EQ(due.waitForExit(10000), 0u);
    EXPECT_EQ(allDone->calls(), k.calls);
    EXPECT_EQ(taskCount(), k.rowLeft ? 1 : 0);
    app::clearAllTasks();  // before the next victim starts: ids are reused at once
  }
}

TEST_F(CountdownTest, CommandsDuringATickNeverRunTheAllDoneRule) {
  struct Case {
    const char* what;
    std::function<void()> command;  // run before the first task of the tick
    int dueTasks;                   // tasks of 1 second, then one of 5 seconds
    bool laterTask;
    int rowsAfter;
    std::vector<int> secondsAfter;
  } cases[] = {
      {"清空所有任务: the list is emptied, nothing is ended", app::clearAllTasks, 2, false, 0, {}},
      {"删除该任务 of the only task, which is due", app::deleteSelectedTask, 1, false, 0, {}},
      {"删除该任务 of the task about to be counted: the next is neither ended nor counted twice",
       app::deleteSelectedTask, 1, true, 1, {4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<testsupport::Victim*> victims;
    for (int i = 0; i < k.dueTasks + (k.laterTask ? 1 : 0); ++i) {
      std::string name;
      victims.push_back(&namedVictim(&name));
      addTask(*victims.back(), i < k.dueTasks ? 1 : 5, name);
    }
    app::program().taskListView().currentRow(1);
    setAllDoneOptions(true, true);  // a rule run here would power off and end
    allDone->clear();

    runAtNextDispatch(k.command);
    app::onCountdownTimer();
    EXPECT_TRUE(allDone->calls().empty());
    EXPECT_EQ(taskCount(), k.rowsAfter);
    EXPECT_EQ(taskSeconds(), k.secondsAfter);
    for (testsupport::Victim* v : victims) EXPECT_FALSE(v->ended()) << "victim " << v->id();
    app::clearAllTasks();
  }
}

// An add dispatches events before its rows are listed.  A tick served
// there counts down and ends its due task at once; the all-done rule waits
// for the end of the add and is decided again on the list, and on the
// option boxes, as they then are.
TEST_F(CountdownTest, ATickDuringAnAddEndsItsDueTaskAndTheAllDoneWaitsForTheAddsEnd) {
  const struct {
    const char* what;
    void (*add)(int unitIndex);
    bool withWindow;              // the new victim has one: it is listed
    app::AllDoneOptions atStart;  // the option boxes when the add starts
    app::AllDoneOptions ticked;   // as the user leaves them inside the add, after the tick
    std::vector<std::string> callsAfterTheAdd;
  } cases[] = {
      {"添加并启动: the new row keeps the program running", app::addTaskFromFields, true, {true, false},
       {true, false}, {}},
      {"批量添加: the new row keeps the program running", app::addTasksByName, true, {true, false}, {true, false},
       {}},
      {"批量添加 that lists nothing: the program ends with the add", app::addTasksByName, false, {true, false},
       {true, false}, {"end 0"}},
      {"批量添加 that lists nothing, power-off set", app::addTasksByName, false, {true, true}, {true, true},
       {"power off", "end 0"}},
      {"批量添加 that lists nothing, 任务全部完成后关闭程序 ticked during the add", app::addTasksByName, false,
       {false, false}, {true, false}, {"end 0"}},
      {"批量添加 that lists nothing, 任务全部完成后关机 ticked during the add", app::addTasksByName, false,
       {false, false}, {false, true}, {"power off", "end 0"}},
      {"批量添加 that lists nothing, 任务全部完成后关闭程序 cleared during the add", app::addTasksByName, false,
       {true, false}, {false, false}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::string dueName, newName;
    testsupport::Victim& due = namedVictim(&dueName);
    addTask(due, 1, dueName);
    testsupport::Victim& added = namedVictim(&newName, nullptr, k.withWindow);
    if (k.withWindow) {
      HWND window = added.waitForWindow();
      ASSERT_NE(window, nullptr);
      fillFieldsFor(window, "1");
    } else {
      setFields({"", "", "", newName, "", "1"});
    }
    setAllDoneOptions(k.atStart.closeWhenDone, k.atStart.shutDownWhenDone);
    allDone->clear();

    struct {
      int visited = 0;
      int terminated = 0;
      std::vector<DWORD> listed{0};
      std::vector<std::string> calls{"not run"};
    } tick;
    runAtNextDispatch([&] {
      app::onCountdownTimer();
      tick.visited = app::lastCountdownResult().visited;
      tick.terminated = app::lastCountdownResult().terminated;
      tick.listed = taskProcessIds();
      tick.calls = allDone->calls();
      setAllDoneOptions(k.ticked.closeWhenDone, k.ticked.shutDownWhenDone);
    });
    k.add(1);
    EXPECT_EQ(tick.visited, 1) << "a tick served inside the add runs its pass";
    EXPECT_EQ(tick.terminated, 1) << "the due task is ended at once";
    EXPECT_TRUE(tick.listed.empty());
    EXPECT_TRUE(tick.calls.empty()) << "nothing is carried out while the add is under way";
    EXPECT_EQ(due.waitForExit(10000), 0u);
    EXPECT_EQ(allDone->calls(), k.callsAfterTheAdd);
    EXPECT_EQ(taskProcessIds(), k.withWindow ? std::vector<DWORD>{added.id()} : std::vector<DWORD>{});
    EXPECT_FALSE(added.ended());
    app::clearAllTasks();  // before the next victims start: ids are reused at once
  }
}

// A listed task picked again in its last second: the tick served inside the
// add ends its process and removes its row.  The add does not list the dead
// process (the single add says it is not running), and the list the tick
// emptied ends the program as the options say.  Under Wine a process has
// ended when TerminateProcess returns; on Windows it may go on for a moment,
// listed and with its windows: the add knows it all the same.
TEST_F(CountdownTest, AProcessATickEndsInsideTheAddIsNotListed) {
  const struct {
    const char* what;
    void (*add)(int unitIndex);
    bool refusedWithABox;
    bool lingers;  // the ended process still runs while the add looks
  } cases[] = {
      {"添加并启动", app::addTaskFromFields, true, false},
      {"批量添加", app::addTasksByName, false, false},
      {"添加并启动, the ended process still running", app::addTaskFromFields, true, true},
      {"批量添加, the ended process still running with its window", app::addTasksByName, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::string name;
    testsupport::Victim& picked = namedVictim(&name, nullptr, true);
    HWND window = picked.waitForWindow();
    ASSERT_NE(window, nullptr);
    testsupport::LingeringProcessSource lingering;
    struct InPlace {
      app::ProcessSource* previous;
      ~InPlace() { app::setProgramProcesses(previous); }
    } inPlace{app::setProgramProcesses(k.lingers ? &lingering : nullptr)};
    addTask(picked, 1, name);
    if (k.refusedWithABox)
      fillFieldsFor(window, "1");
    else
      setFields({"", "", "", name, "", "1"});
    const std::vector<std::string> typed = fields();
    setAllDoneOptions(true, false);
    allDone->clear();

    BoxWatcher boxes;
    bool stillShown = false;
    runAtNextDispatch([&] {
      app::onCountdownTimer();
      stillShown = IsWindow(window) && IsWindowVisible(window);
    });
    k.add(1);
    if (k.lingers) {
      EXPECT_EQ(lingering.ended(), std::vector<DWORD>{picked.id()}) << "ended by the tick inside the add";
      EXPECT_TRUE(stillShown) << "its window was still there for the add to find";
      lingering.endForReal();
    }
    EXPECT_EQ(picked.waitForExit(10000), 0u) << "ended by the tick inside the add";
    EXPECT_EQ(taskCount(), 0) << "the ended process is not listed again";
    EXPECT_EQ(allDone->calls(), std::vector<std::string>{"end 0"}) << "the tick emptied the list";
    EXPECT_EQ(fields(), typed) << "nothing was added";
    if (k.refusedWithABox) {
      ASSERT_EQ(boxes.boxes().size(), 1u);
      EXPECT_EQ(boxes.boxes()[0].caption, "错误：");
      EXPECT_EQ(boxes.boxes()[0].text, "无效进程！");
    } else {
      EXPECT_TRUE(boxes.boxes().empty());
    }
    app::clearAllTasks();
  }
}

// The countdown timer's events, and the seconds they charged each task.
// An event brings a tick for each period of the timer that it stands for
// (the system delivers as one the expiries of a thread too busy to look at
// its queue), numbered as the timer numbers its periods; the countdown's
// own event runs inside it.  An event charges each task listed when it
// comes for those of its periods that ended after the task was listed, and
// at least one second; a task listed before the counting began (by the
// test itself), for all of them.  When an add listed a task is known only
// between two looks at the list, the last that did not find it and the
// first that did (a look at every event and at every message of the main
// window): what the events charged is worked out for the earliest and for
// the latest listing that fits.
class CountedTicks {
 public:
  CountedTicks() : timer_(app::mainWindow().timer(app::kCountdownTimerName)) {
    for (DWORD pid : taskProcessIds()) before_.insert(pid);
    origin_ = lastLook_ = timer_.periodsEnded();
    timer_.setOnTimer([this] { onTimer(); });
    app::program().mainHost().setOnWindowMessage([this](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
      look();
      return -1;
    });
  }
  ~CountedTicks() {
    app::program().mainHost().setOnWindowMessage(nullptr);
    timer_.setOnTimer(app::onCountdownTimer);
  }
  CountedTicks(const CountedTicks&) = delete;
  CountedTicks& operator=(const CountedTicks&) = delete;

  // The seconds charged to a task: for its latest listing and its earliest.
  struct Seconds {
    int least = 0;
    int most = 0;
  };
  Seconds charged(DWORD pid) const {
    Seconds seconds;
    for (const Event& e : events_) {
      if (std::find(e.listed.begin(), e.listed.end(), pid) == e.listed.end()) continue;
      seconds.least += count(chargedTicks(e, listedAfter(pid, false)));
      seconds.most += count(chargedTicks(e, listedAfter(pid, true)));
    }
    return seconds;
  }

  // The tick that charged a task its n-th second: for its earliest listing
  // (the earlier tick) and its latest; 0 when no tick did.
  struct Ticks {
    long long earliest = 0;
    long long latest = 0;
  };
  Ticks tickOfSecond(DWORD pid, int n) const { return {nthTick(pid, n, true), nthTick(pid, n, false)}; }

  // When the event that brought a tick began and returned (GetTickCount).
  DWORD began(long long tick) const { return eventOf(tick).began; }
  DWORD returned(long long tick) const { return eventOf(tick).returned; }
  // When the first tick that began at `time` or later began.
  std::optional<DWORD> firstTickBeganFrom(DWORD time) const {
    for (const Event& e : events_)
      if (e.count > 0 && static_cast<LONG>(e.began - time) >= 0) return e.began;
    return std::nullopt;
  }
  // When a look first found a task listed (GetTickCount).
  std::optional<DWORD> listedAt(DWORD pid) const {
    const auto it = listings_.find(pid);
    return it == listings_.end() ? std::nullopt : std::optional<DWORD>(it->second.at);
  }
  // How deep events were handled one inside the other.
  int deepest() const { return deepest_; }

  std::function<void()> beforeFirst;  // runs just before the first event is handled
  // Runs once an event's handling is over, with the first and the last of
  // the ticks it brought, counted from 1 since the counting began (last <
  // first: none).
  std::function<void(long long first, long long last)> afterEach;

 private:
  struct Event {
    DWORD began;
    DWORD returned;
    long long last;
    int count;
    std::vector<DWORD> listed;
  };
  // The periods ended at the last look that did not find a task and at the
  // first that did, and when that one was.
  struct Listing {
    long long earliest;
    long long latest;
    DWORD at;
  };
  using TickRange = std::pair<long long, long long>;  // first, last; empty when last < first

  static int count(const TickRange& ticks) {
    return static_cast<int>(std::max(0LL, ticks.second - ticks.first + 1));
  }

  std::optional<long long> listedAfter(DWORD pid, bool earliest) const {
    const auto it = listings_.find(pid);
    if (it == listings_.end()) return std::nullopt;  // listed before the counting began
    return earliest ? it->second.earliest : it->second.latest;
  }

  // The ticks of an event that charge a task listed once `periodsEnded` had
  // ended (none: before the counting began).
  static TickRange chargedTicks(const Event& e, std::optional<long long> periodsEnded) {
    if (e.count == 0) return {1, 0};
    const long long first = e.last - e.count + 1;
    if (!periodsEnded) return {first, e.last};
    return {std::min(std::max(first, *periodsEnded + 1), e.last), e.last};
  }

  long long nthTick(DWORD pid, int n, bool earliest) const {
    int seconds = 0;
    for (const Event& e : events_) {
      if (std::find(e.listed.begin(), e.listed.end(), pid) == e.listed.end()) continue;
      const TickRange ticks = chargedTicks(e, listedAfter(pid, earliest));
      if (seconds + count(ticks) >= n) return ticks.first + (n - seconds) - 1;
      seconds += count(ticks);
    }
    return 0;
  }

  const Event& eventOf(long long tick) const {
    for (const Event& e : events_)
      if (e.last - e.count < tick && tick <= e.last) return e;
    ADD_FAILURE() << "no event brought tick " << tick;
    return events_.front();
  }

  void look() {
    const long long ended = timer_.periodsEnded();
    for (DWORD pid : taskProcessIds())
      if (!before_.count(pid)) listings_.try_emplace(pid, Listing{lastLook_, ended, GetTickCount()});
    lastLook_ = ended;
  }

  void onTimer() {
    const fw::Timer::EventPeriods periods = timer_.runningEventPeriods().value();
    look();
    const size_t index = events_.size();
    events_.push_back(Event{GetTickCount(), 0, periods.last, periods.count, taskProcessIds()});
    deepest_ = std::max(deepest_, ++depth_);
    if (!started_) {
      started_ = true;
      if (beforeFirst) beforeFirst();
    }
    app::onCountdownTimer();
    events_[index].returned = GetTickCount();
    --depth_;
    if (afterEach) afterEach(periods.last - periods.count + 1 - origin_, periods.last - origin_);
  }

  fw::Timer& timer_;
  std::vector<Event> events_;  // in the order they began
  std::set<DWORD> before_;
  std::map<DWORD, Listing> listings_;
  long long origin_ = 0;    // the periods ended when the counting began
  long long lastLook_ = 0;  // the periods ended at the last look
  int depth_ = 0;
  int deepest_ = 0;
  bool started_ = false;
};

// A task paid `paid` seconds, as the ticks charged it.
void expectPaid(const CountedTicks::Seconds& charged, int paid) {
  EXPECT_GE(paid, charged.least) << "charged " << charged.least << " to " << charged.most;
  EXPECT_LE(paid, charged.most) << "charged " << charged.least << " to " << charged.most;
}

// Ticks come while a batch waits between its rows: each counts down every
// row listed by then, so no row loses the time the batch takes.
TEST_F(CountdownTest, RowsListedDuringABatchLoseNoTimeToIt) {
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  std::vector<DWORD> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(windowVictim({}, exe).id());
  setFields({"", "", "", name, "", "1"});
  CountedTicks ticks;
  setCountdownPeriod(40);
  app::addTasksByName(1);  // 1 小时: 3600 s
  setCountdownPeriod(0);

  ASSERT_EQ(taskCount(), 3);
  EXPECT_GT(ticks.charged(taskProcessIds().front()).least, 0) << "ticks came while the batch ran";
  for (int row = 1; row <= taskCount(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const DWORD pid = taskProcessIds()[row - 1];
    EXPECT_NE(std::find(ids.begin(), ids.end(), pid), ids.end());
    expectPaid(ticks.charged(pid), 3600 - taskSeconds()[row - 1]);
  }
}

// Processes of the system's, but for a check that stalls: asking whether a
// process runs costs the time the test says.
class StallingProcessSource final : public app::ProcessSource {
 public:
  std::function<void(DWORD pid)> onAsked;

  std::optional<app::ProcessIdSnapshot> snapshot() override { return system_.snapshot(); }
  bool stillRunsAs(DWORD pid, const std::string& name) override {
    if (onAsked) onAsked(pid);
    return system_.stillRunsAs(pid, name);
  }
  bool terminateById(DWORD pid) override { return system_.terminateById(pid); }
  std::optional<ULONGLONG> startTime(DWORD pid) override { return system_.startTime(pid); }

 private:
  app::SystemProcessSource system_;
};

// A tick that stands for periods some of which ended before a row was
// listed (the program did not look at its queue meanwhile) charges the row
// only for the periods after, and at least one second.  On a clock of the
// test's own, at the countdown timer's period: the last tick counted the
// first period; a task is listed half a period later, and another at three
// and a half periods, its add having stalled in its last check; the tick
// delivered after four periods stands for three.
TEST_F(CountdownTest, ARowPaysOnlyForThePeriodsThatEndedAfterItWasListed) {
  constexpr int kPeriodMs = 40;
  constexpr ULONGLONG kPeriod = kPeriodMs * 10000;  // in the clock's 100-ns units
  ULONGLONG running = 1'000'000 * kPeriod;
  std::optional<ULONGLONG> afterNextLook;  // the clock once it has been read once more
  struct ClockInPlace {
    fw::Timer::Clock previous;
    ~ClockInPlace() {
      setCountdownPeriod(0);
      fw::Timer::setClock(std::move(previous));
    }
  } clockInPlace{fw::Timer::setClock([&] {
    const ULONGLONG now = running;
    if (afterNextLook) running = *std::exchange(afterNextLook, std::nullopt);
    return now;
  })};
  StallingProcessSource stalling;
  struct InPlace {
    app::ProcessSource* previous;
    ~InPlace() { app::setProgramProcesses(previous); }
  } inPlace{app::setProgramProcesses(&stalling)};

  testsupport::Victim& before = quietVictim();
  addTask(before, 100, "victim_quiet.exe");  // listed before the ticks
  std::string stallName, beforeStallName;
  testsupport::Victim& listedBeforeTheStall = namedVictim(&beforeStallName, nullptr, true);
  testsupport::Victim& listedInTheStall = namedVictim(&stallName, nullptr, true);
  ASSERT_NE(listedBeforeTheStall.waitForWindow(), nullptr);
  ASSERT_NE(listedInTheStall.waitForWindow(), nullptr);

  std::vector<fw::Timer::EventPeriods> events;  // those that stood for a period
  fw::Timer& timer = app::mainWindow().timer(app::kCountdownTimerName);
  timer.setOnTimer([&] {
    if (timer.runningEventPeriods()->count > 0) events.push_back(*timer.runningEventPeriods());
    app::onCountdownTimer();
  });
  struct RoutineBack {
    fw::Timer& timer;
    ~RoutineBack() { timer.setOnTimer(app::onCountdownTimer); }
  } routineBack{timer};

  setCountdownPeriod(kPeriodMs);
  running += kPeriod;
  ASSERT_TRUE(testsupport::pumpUntil([&] { return !events.empty(); }, 10000));
  EXPECT_EQ(taskSeconds(), std::vector<int>{99});

  running += kPeriod / 2;
  setFields({"", "", "", beforeStallName, "", "100"});
  app::addTasksByName(3);  // 秒
  stalling.onAsked = [&](DWORD pid) {
    // Two periods in this check; the row is listed at the next look at the
    // clock, and half a period later the add looks at its queue again.
    if (pid != listedInTheStall.id()) return;
    running += 2 * kPeriod;
    afterNextLook = running + kPeriod / 2;
  };
  setFields({"", "", "", stallName, "", "100"});
  app::addTasksByName(3);
  stalling.onAsked = nullptr;
  ASSERT_EQ(taskProcessIds(),
            (std::vector<DWORD>{before.id(), listedBeforeTheStall.id(), listedInTheStall.id()}));
  ASSERT_TRUE(testsupport::pumpUntil([&] { return events.size() >= 2; }, 10000));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.back().count, 3);
  EXPECT_EQ(taskSeconds(), (std::vector<int>{96, 97, 99}))
      << "all three periods, all three, and only the one second a tick charges any row it finds";
}

// A batch add served inside a pass (a click the pass dispatched): the ticks
// that come while it lists its rows count every listed task, the first of
// them also the second the interrupted pass owed its task, so no task loses
// a second to it.
TEST_F(CountdownTest, ABatchAddServedInsideAPassCostsTheListedTasksNoTick) {
  testsupport::Victim& listed = quietVictim();
  addTask(listed, 3600, "victim_quiet.exe");
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  for (int i = 0; i < 3; ++i) windowVictim({}, exe);
  setFields({"", "", "", name, "", "1"});

  CountedTicks ticks;
  bool added = false;
  ticks.beforeFirst = [&] {
    // Served by the first dispatch of this tick's pass, before its first task.
    runAtNextDispatch([&] {
      app::addTasksByName(1);  // 1 小时: 3600 s
      added = true;
    });
  };
  setCountdownPeriod(40);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return added; }, 30000));
  setCountdownPeriod(0);

  ASSERT_EQ(taskCount(), 4);
  EXPECT_GE(ticks.charged(listed.id()).least, 3) << "ticks came while the add ran inside the pass";
  const std::vector<DWORD> ids = taskProcessIds();
  const std::vector<int> seconds = taskSeconds();
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": each tick counted it once");
    expectPaid(ticks.charged(ids[i]), 3600 - seconds[i]);
  }
}

// The box of a task command, opened from inside a pass and left up for ten
// seconds at the real period: the ticks that come meanwhile run their
// passes, and a task that falls due is ended on the tick that brings it to
// 0, its row removed, while the box is still up.  The interrupted pass's
// second is counted by the first tick that comes while the box is up.
TEST_F(CountdownTest, ATaskThatFallsDueWhileABoxOpenedInsideAPassIsUpIsEndedOnItsTick) {
  std::string dueName;
  testsupport::Victim& due = namedVictim(&dueName);
  testsupport::Victim& shown = quietVictim();
  addTask(due, 4, dueName);
  addTask(shown, 100, "victim_quiet.exe");
  app::program().taskListView().currentRow(2);  // the box tells when this one ends

  CountedTicks ticks;
  bool boxUp = false, boxDone = false;
  long long removedFirst = 0, removedLast = 0;  // the ticks of the event that removed it
  bool removedWhileBoxUp = false;
  std::optional<SeenPopup> box;
  ticks.afterEach = [&](long long first, long long last) {
    const std::vector<DWORD> ids = taskProcessIds();
    if (removedLast == 0 && std::find(ids.begin(), ids.end(), due.id()) == ids.end()) {
      removedFirst = first;
      removedLast = last;
      removedWhileBoxUp = boxUp;
    }
  };
  ticks.beforeFirst = [&] {
    // "预计关闭时间", served by the first dispatch of this tick's pass,
    // before its first task.
    runAtNextDispatch([&] {
      DWORD opened = 0;
      box = runPopup(toolkit::kPopupKindMessageBox, app::showEstimatedEndTime, [&](const SeenPopup&) {
        if (!boxUp) opened = GetTickCount();
        boxUp = true;
        // Up for ten seconds, and the task gone (else the popup's own limit closes it).
        return GetTickCount() - opened >= 10000 && removedLast != 0;
      });
      boxUp = false;
      boxDone = true;
    });
  };
  setCountdownPeriod(app::kCountdownPeriod);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return boxDone; }, 90000));
  setCountdownPeriod(0);

  ASSERT_TRUE(box.has_value()) << "the box came up";
  EXPECT_EQ(due.waitForExit(10000), 0u) << "ended while the box was up";
  EXPECT_TRUE(removedWhileBoxUp);
  // The first tick's pass opened the box before counting anything; the
  // second counts that tick's second with its own, and the fourth, the
  // task's fourth second, ends it.
  EXPECT_LE(removedFirst, 4) << "ended on tick " << removedFirst << " to " << removedLast;
  EXPECT_GE(removedLast, 4) << "ended on tick " << removedFirst << " to " << removedLast;
  EXPECT_EQ(taskProcessIds(), std::vector<DWORD>{shown.id()});
  ASSERT_EQ(taskSeconds().size(), 1u);
  SCOPED_TRACE("every tick counted it once");
  expectPaid(ticks.charged(shown.id()), 100 - taskSeconds().front());
  EXPECT_FALSE(shown.ended());
}

TEST_F(CountdownTest, KeepsCountingWhileHiddenAndUnderAModalPopup) {
  testsupport::Victim& v = quietVictim();
  addTask(v, 1000, "victim_quiet.exe");
  setCountdownPeriod(40);

  app::mainWindow().setVisible(false);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return taskSeconds().front() <= 997; }, 5000))
      << "hidden: " << taskStatus(1);
  app::mainWindow().setVisible(true);

  // A box and a menu as the main loop would open them: their own loops
  // dispatch the timer.
  auto countsWhileOpen = [&](int kind, const std::function<void()>& open) {
    int atOpen = -1;
    const DWORD started = GetTickCount();
    const std::optional<SeenPopup> seen = runPopup(kind, open, [&](const SeenPopup&) {
      const int now = taskSeconds().front();
      if (atOpen < 0) atOpen = now;
      return now <= atOpen - 3 || GetTickCount() - started > 5000;
    });
    EXPECT_TRUE(seen.has_value());
    EXPECT_LE(taskSeconds().front(), atOpen - 3) << "kind " << kind;
  };
  countsWhileOpen(toolkit::kPopupKindMessageBox,
                  [] { toolkit::showMessageBox(app::mainWindow().handle(), "计时中"); });
  countsWhileOpen(toolkit::kPopupKindMenu,
                  [] { app::program().taskMenu().popup(app::mainWindow().handle()); });
  EXPECT_FALSE(v.ended());
}

// --- On time, at the real second ---------------------------------------------------------

// A timer of the countdown's period on a thread of its own, which does
// nothing but note when each of its ticks comes: how late the system
// delivers timers, apart from anything the program's thread does.
class SystemTimerDelivery {
 public:
  SystemTimerDelivery() {
    std::promise<DWORD> started;
    std::future<DWORD> thread = started.get_future();
    thread_ = std::thread([this, &started] { run(started); });
    threadId_ = thread.get();
  }
  ~SystemTimerDelivery() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  SystemTimerDelivery(const SystemTimerDelivery&) = delete;
  SystemTimerDelivery& operator=(const SystemTimerDelivery&) = delete;

  // How long its ticks were late at `due` (GetTickCount), in milliseconds:
  // a tick that came 1.5 s or more after the one before was late from a
  // period after that one until it came.  Of the late gap that covers
  // `due`, the part before `end` counts; nothing when none covers it.
  DWORD lateAt(DWORD due, DWORD end) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 1; i < ticks_.size(); ++i) {
      if (ticks_[i] - ticks_[i - 1] < 1500) continue;
      const DWORD lateFrom = ticks_[i - 1] + app::kCountdownPeriod;
      if (static_cast<LONG>(due - lateFrom) < 0 || static_cast<LONG>(ticks_[i] - due) < 0) continue;
      const DWORD until = static_cast<LONG>(ticks_[i] - end) < 0 ? ticks_[i] : end;
      return static_cast<LONG>(until - lateFrom) > 0 ? until - lateFrom : 0;
    }
    return 0;
  }

 private:
  void run(std::promise<DWORD>& started) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
    const UINT_PTR timer = SetTimer(nullptr, 0, app::kCountdownPeriod, nullptr);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ticks_.push_back(GetTickCount());  // a first tick is late from here on
    }
    started.set_value(GetCurrentThreadId());
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      if (msg.message != WM_TIMER) continue;
      const std::lock_guard<std::mutex> lock(mutex_);
      ticks_.push_back(GetTickCount());
    }
    KillTimer(nullptr, timer);
  }

  std::thread thread_;
  DWORD threadId_ = 0;
  mutable std::mutex mutex_;
  std::vector<DWORD> ticks_;
};

using CountdownOnTimeTest = MainWindowTest;

// When an ended process ended, in GetTickCount milliseconds: the system's
// own record, whatever this thread was doing at the time.
DWORD endTickOf(HANDLE process) {
  FILETIME created, exited, kernel, user, now;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  GetSystemTimeAsFileTime(&now);
  const DWORD tickNow = GetTickCount();
  const auto value = [](const FILETIME& t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
  return tickNow - static_cast<DWORD>((value(now) - value(exited)) / 10000);
}

// Twenty window victims added by one "批量添加" of 0.01 小时 (36 s), the
// countdown ticking every second as in the program.  Each task is charged a
// second by each tick that comes after its row was listed (and the tick
// that first finds it listed charges it at least one), and its process ends
// once the 36th of them has begun, and before the first later tick that
// begins once the event that brought the 36th has returned, however long
// the batch takes (50 ms are left for the readings of the time).  (On a
// machine too slow to end many processes within a second, a tick may come
// while the one before is still being handled, or be held back until the
// ticks before it are, or come with others the system merged into its
// event: it charges its second all the same.)
// The ticks keep to the second: the 36th comes 35 to 36 s after the row was
// listed, the first one within a period.  That first tick may have fallen
// due up to a period before the listing (it is delivered once the add looks
// at the queue again), and the ticks after it keep to their period: never
// 34 s or less (50 ms are left for the readings of the tick count).  From
// above, half a second is left for a tick held up while the program ends
// another process.  When the system itself delivers its timers late at the
// task's due time (on a machine too busy to run the test in time), the 36th
// tick comes with that late expiry: how late the system was then is
// measured on a timer of a thread of its own, and the bound allows for
// exactly that; ticks the program's own thread loses are not forgiven.
TEST_F(CountdownOnTimeTest, TwentyBatchedTasksEachEndThirtySixSecondsAfterTheirRowWasListed) {
  constexpr int kVictims = 20;
  constexpr int kSeconds = 36;
  std::string name;
  const std::string exe = uniqueCopy("victim_window.exe", &name);
  std::vector<testsupport::Victim*> victims;
  for (int i = 0; i < kVictims; ++i) {
    victims.push_back(&victim());
    testsupport::Victim::Window look;
    const int left = 500 + (i % 5) * 90;
    const int top = 60 + (i / 5) * 110;
    look.rect = RECT{left, top, left + 80, top + 100};
    ASSERT_TRUE(victims.back()->startWindow(look, 180000, exe));
  }
  for (testsupport::Victim* v : victims) ASSERT_NE(v->waitForWindow(30000), nullptr);
  ASSERT_NE(start(), nullptr);

  // Noted on the way at little cost: the test must not keep the program
  // from its ticks.
  CountedTicks ticks;
  const SystemTimerDelivery system;
  setFields({"", "", "", name, "", "0.01"});
  app::program().unitCombo().selectedIndex(1);  // 小时
  click(app::program().batchAddButton());
  EXPECT_EQ(taskCount(), kVictims) << "every victim listed";
  EXPECT_TRUE(testsupport::pumpUntil([&] { return taskCount() == 0; }, (kSeconds + 30) * 1000))
      << "a task is still listed";
  // A tick after the last end: the bound of the last tasks.
  const DWORD emptied = GetTickCount();
  EXPECT_TRUE(testsupport::pumpUntil([&] { return ticks.firstTickBeganFrom(emptied).has_value(); }, 10000));

  double tickEarliest = 1e9, tickLatest = 0, endEarliest = 1e9, endLatest = 0;
  DWORD lateMost = 0;
  for (testsupport::Victim* v : victims) {
    SCOPED_TRACE("victim " + std::to_string(v->id()));
    EXPECT_EQ(v->waitForExit(10000), 0u) << "ended by the countdown";
    const std::optional<DWORD> listed = ticks.listedAt(v->id());
    ASSERT_TRUE(listed.has_value());
    const CountedTicks::Ticks tick36 = ticks.tickOfSecond(v->id(), kSeconds);
    ASSERT_NE(tick36.earliest, 0) << "ended before 36 ticks charged it";
    ASSERT_NE(tick36.latest, 0) << "ended before 36 ticks charged it";
    const DWORD began = ticks.began(tick36.earliest);
    const std::optional<DWORD> nextBegan = ticks.firstTickBeganFrom(ticks.returned(tick36.latest));
    ASSERT_TRUE(nextBegan.has_value());

    const DWORD ended = endTickOf(v->handle());
    const DWORD late = system.lateAt(*listed + kSeconds * 1000, ended);
    lateMost = std::max(lateMost, late);
    const double came = static_cast<LONG>(ticks.began(tick36.latest) - *listed) / 1000.0;
    EXPECT_GT(static_cast<LONG>(began - *listed) / 1000.0, kSeconds - 2 - 0.05)
        << "its 36th tick came before its time";
    EXPECT_LE(came, kSeconds + 0.5 + late / 1000.0)
        << "its 36th tick came late (the system's timers were " << late << " ms late then)";
    EXPECT_GE(static_cast<LONG>(ended - began), -50)
        << "ended " << began - ended << " ms before its 36th tick";
    EXPECT_LE(static_cast<LONG>(ended - *nextBegan), 50)
        << "ended " << ended - *nextBegan << " ms after a later tick began";
    const double took = static_cast<LONG>(ended - *listed) / 1000.0;
    tickEarliest = std::min(tickEarliest, static_cast<LONG>(began - *listed) / 1000.0);
    tickLatest = std::max(tickLatest, came);
    endEarliest = std::min(endEarliest, took);
    endLatest = std::max(endLatest, took);
  }
  std::printf(
      "listed to its 36th tick: %.2f s to %.2f s, listed to ended: %.2f s to %.2f s, over %d tasks of %d s; "
      "the system's timers came up to %lu ms late at a due time; ticks nested up to %d deep\n",
      tickEarliest, tickLatest, endEarliest, endLatest, kVictims, kSeconds,
      static_cast<unsigned long>(lateMost), ticks.deepest());
}

// --- The real end of the program --------------------------------------------------------------

constexpr char kEndOfRunMark[] = "END-OF-RUN";
constexpr char kPowerOffMark[] = "POWER-OFF-REQUESTED";

int countOf(const std::string& text, const std::string& mark) {
  int n = 0;
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++n;
  return n;
}

// In a child process: the program's own all-done handlers, a task of one
// second and the timer running; the process must end by itself.
TEST(CountdownEnd, Child) {
  const std::string role = testsupport::childRole();
  if (role.empty()) GTEST_SKIP() << "runs only as a child";
  startUpOnce();
  const std::string folder = testsupport::makeTempDir("tallowick_countdown_end");
  app::initGlobals();
  ASSERT_NE(startMainWindow(folder), nullptr);
  fw::setEndOfRunRoutine([folder] {
    std::printf("%s\n", kEndOfRunMark);
    std::fflush(stdout);
    app::freeGlobals();
    testsupport::removeTree(folder);
  });
  fw::setShutdownSeam([] {
    std::printf("%s\n", kPowerOffMark);
    std::fflush(stdout);
    return false;  // refused: the program ends all the same
  });
  testsupport::Victim victim;
  ASSERT_TRUE(victim.startQuiet(20000));
  addTask(victim, 2, "victim_quiet.exe");
  setAllDoneOptions(role == "close", role == "power-off");
  setCountdownPeriod(50);
  testsupport::pumpFor(8000);
  std::printf("STILL-RUNNING\n");
  std::fflush(stdout);
}

TEST(CountdownEnd, TheProgramEndsWithZeroOnceTheLastDueTaskIsGone) {
  struct Case {
    const char* role;
    int powerOffs;
  } cases[] = {{"close", 0}, {"power-off", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.role);
    std::string output;
    const int code = testsupport::runChild("CountdownEnd.Child", k.role, 30000, &output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(countOf(output, kEndOfRunMark), 1) << output;
    EXPECT_EQ(countOf(output, kPowerOffMark), k.powerOffs) << output;
    EXPECT_EQ(countOf(output, "STILL-RUNNING"), 0) << output;
    if (k.powerOffs) {
      EXPECT_LT(output.find(kPowerOffMark), output.find(kEndOfRunMark)) << "power-off first";
    }
  }
}

}  // namespace
