#include "app/add_tasks.h"

#include <array>
#include <optional>
#include <vector>

#include "app/countdown.h"
#include "app/globals.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/task_list_table.h"
#include "app/task_text.h"
#include "app/task_time.h"
#include "app/window_records.h"
#include "framework/events.h"
#include "framework/text.h"
#include "toolkit/controls/message_box.h"

namespace app {

using namespace toolkit;

namespace {

// Time between two rows of a batch, events processed meanwhile.
constexpr DWORD kBatchRowDelay = 100;

using TaskCells = std::array<std::string, kTaskColumnCount>;  // cell 1 at [0]

// The time of the task being added, into pendingTaskSeconds and
// pendingTaskStatus; false (nothing stored) for an index that names no unit.
bool workOutTaskTime(const std::string& timeText, int unitIndex) {
  const std::optional<int32_t> seconds = taskSecondsFromInput(timeText, unitIndex);
  if (!seconds) return false;
  pendingTaskSeconds = *seconds;
  pendingTaskStatus = statusText(*seconds);
  return true;
}

// Appends one row, its cells written without a redraw, then one repaint.
void appendTaskRow(const TaskCells& cells) {
  const int row = taskListView->insertRow();
  if (row <= 0) return;  // a list without columns takes no rows
  for (int c = 1; c <= kTaskColumnCount; ++c) taskListView->setCellText(row, c, cells[c - 1], false);
  taskListView->repaint();
}

bool isListed(DWORD pid) { return TaskListTable(*taskListView).findRowByProcessId(pid) != 0; }

void refuse(const char* text, const char* caption) {
  UiMessageBoxOptions options;
  options.caption = caption;
  options.iconType = 2;  // drawn with the first icon of the strip
  options.beep = 0;
  showMessageBox(mainWindow().handle(), text, options);
}

// The unit combo's 1-based selection; 0 (no unit) before it exists.
int selectedUnit() { return unitCombo ? unitCombo->selectedIndex() : 0; }

// Whether `pid` runs the executable `name` (ignoring case).  The countdown
// ends a task's process only while it runs the task's name, so a row whose
// name is not the process's would be dropped when due, its process left
// running.
bool runsExecutable(DWORD pid, const std::string& name) {
  const std::optional<std::string> exe = processExeName(pid);
  return exe && sameExeName(*exe, name);
}

}  // namespace

void addTaskFromFields(int unitIndex) {
  if (!taskListView) return;
  // The fields are read once: what was checked is what is added, even when
  // a picker tick refills them while events are processed below.
  std::array<std::string, kInfoEditCount> fields;
  for (int i = 1; i <= kInfoEditCount; ++i) fields[i - 1] = infoEdit(i).text();
  const std::string& handle = fields[0];
  const std::string& pidText = fields[1];
  const std::string& path = fields[2];
  const std::string& name = fields[3];
  const std::string& thread = fields[4];
  const std::string& time = fields[5];

  if (!timeValueAccepted(fw::toNumber(time))) return;
  for (const std::string& field : fields) {
    if (field.empty()) return;
  }

  const DWORD pid = processIdFromCell(pidText);
  // A failed query counts as not running.  What is listed is what will be
  // ended: the name field must name the process's executable.
  if (isProcessRunning(pid) != true || !runsExecutable(pid, name)) {
    refuse("无效进程！", "错误：");
    return;
  }

  // No countdown tick until the row is in the list: one served in the
  // dispatch below could end the program on the last due row first.
  std::optional<CountdownHold> hold(std::in_place);
  // A click served here may add this very process: the search runs after
  // the last dispatch, and nothing is dispatched again before the row is in
  // the list.  Ids are compared as numbers ("0123" is 123).
  fw::processEvents();
  if (taskListView->rowCount() > 0 && isListed(pid)) {
    hold.reset();  // the countdown runs on while the reminder is shown
    refuse("请勿重复添加相同的进程", "重复提醒：");
    return;
  }

  if (!workOutTaskTime(time, unitIndex)) return;
  appendTaskRow({handle, thread, pidText, path, name, pendingTaskStatus});
  hold.reset();

  fw::processEvents();
  resetTaskInputs();
}

void addTasksByName(int unitIndex) {
  if (!taskListView) return;
  const std::string name = infoEdit(4).text();
  if (name.empty()) return;
  const std::string time = infoEdit(6).text();
  if (!timeValueAccepted(fw::toNumber(time))) return;
  if (!processNameExists(name, true)) return;
  if (!workOutTaskTime(time, unitIndex)) return;
  // Every row of the batch gets this status, whatever a nested add sets.
  const std::string status = pendingTaskStatus;

  bool added = false;
  // No countdown tick until the whole batch is in the list: one served
  // between its rows could end the program on the last due row first.
  const CountdownHold hold;
  for (const DWORD pid : processIdsByName(name, true)) {
    fw::processEvents();
    if (static_cast<LONG>(pid) <= 0) continue;
    fw::processEvents();
    // After the last dispatch, like the single add's duplicate search.
    if (isListed(pid)) continue;
    HWND window = findVisibleWindowOfProcess(pid);
    if (!window) continue;
    appendTaskRow({windowHandleText(window), fw::intToText(windowThreadId(window)), fw::intToText(pid),
                   processPathOfWindow(window), name, status});
    added = true;
    fw::delay(kBatchRowDelay);
  }
  // A batch that found nothing to add keeps what the user typed.
  if (added) resetTaskInputs();
}

void addAndStartTask() { addTaskFromFields(selectedUnit()); }

void batchAddTasks() { addTasksByName(selectedUnit()); }

void resetTaskInputs() {
  for (int i = 1; i <= 5; ++i) infoEdit(i).text("");
  infoEdit(6).text("1");
  if (unitCombo) unitCombo->selectedIndex(static_cast<int>(TimeUnit::Hour));
}

}  // namespace app
