#include "app/add_tasks.h"

#include <array>
#include <optional>
#include <vector>

#include "app/countdown.h"
#include "app/process_control.h"
#include "app/process_source.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/system_process_source.h"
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

// Appends one row, its cells written without a redraw, then one repaint.
void appendTaskRow(const TaskCells& cells) {
  UiListView& list = program().taskListView();
  const int row = list.insertRow();
  if (row <= 0) return;  // a list without columns takes no rows
  noteTaskListed(row);
  for (int c = 1; c <= kTaskColumnCount; ++c) list.setCellText(row, c, cells[c - 1], false);
  list.repaint();
}

bool isListed(DWORD pid) { return TaskListTable(program().taskListView()).findRowByProcessId(pid) != 0; }

void refuse(const char* text, const char* caption) {
  UiMessageBoxOptions options;
  options.caption = caption;
  options.iconType = 2;  // drawn with the first icon of the strip
  options.beep = 0;
  showMessageBox(mainWindow().handle(), text, options);
}

// The unit combo's 1-based selection; 0 (no unit) before it exists.
int selectedUnit() { return hasProgramObjects() ? program().unitCombo().selectedIndex() : 0; }

// Whether `pid` runs the executable `name` (ignoring case), and is not a
// process this program has ended a moment ago.  The countdown ends a
// task's process only while it runs the task's name, so a row whose name is
// not the process's would be dropped when due, its process left running.
bool runsExecutable(DWORD pid, const std::string& name) {
  return runsAsUnended(programProcesses(), pid, name);
}

}  // namespace

void addTaskFromFields(int unitIndex) {
  if (!hasProgramObjects()) return;
  ProgramObjects& objects = program();
  // The fields are read once: what was checked is what is added, even when
  // a picker tick refills them while events are processed below.
  const std::string handle = objects.windowHandleField().text();
  const std::string pidText = objects.processIdField().text();
  const std::string path = objects.imagePathField().text();
  const std::string name = objects.processNameField().text();
  const std::string thread = objects.threadIdField().text();
  const std::string time = objects.timeField().text();

  if (!timeValueAccepted(fw::toNumber(time))) return;
  for (const std::string* field : {&handle, &pidText, &path, &name, &thread, &time}) {
    if (field->empty()) return;
  }

  const DWORD pid = processIdFromCell(pidText);
  // A failed query counts as not running.  What is listed is what will be
  // ended: the name field must name the process's executable.
  if (isProcessRunning(pid) != true || !runsExecutable(pid, name)) {
    refuse("无效进程！", "错误：");
    return;
  }

  // A tick served in the dispatch below counts down and ends due tasks;
  // should it remove the last due row, the all-done rule waits until this
  // task is in the list.
  std::optional<CountdownHold> hold(std::in_place);
  // A tick served here may end this very process (a listed task picked
  // again in its last second), and a click served here may add it: both are
  // looked at after the last dispatch, and nothing is dispatched again
  // before the row is in the list.  A process ended here counts as not
  // running even while the system still shows it.  Ids are compared as
  // numbers ("0123" is 123).
  fw::processEvents();
  if (!runsExecutable(pid, name)) {
    hold.reset();  // the rule is not kept waiting while the box is shown
    refuse("无效进程！", "错误：");
    return;
  }
  if (objects.taskListView().rowCount() > 0 && isListed(pid)) {
    hold.reset();  // the rule is not kept waiting while the reminder is shown
    refuse("请勿重复添加相同的进程", "重复提醒：");
    return;
  }

  const std::optional<int32_t> seconds = taskSecondsFromInput(time, unitIndex);
  if (!seconds) return;
  appendTaskRow({handle, thread, pidText, path, name, statusText(*seconds)});
  hold.reset();

  fw::processEvents();
  resetTaskInputs();
}

void addTasksByName(int unitIndex) {
  if (!hasProgramObjects()) return;
  const std::string name = program().processNameField().text();
  if (name.empty()) return;
  const std::string time = program().timeField().text();
  if (!timeValueAccepted(fw::toNumber(time))) return;
  if (!processNameExists(name, true)) return;
  const std::optional<int32_t> seconds = taskSecondsFromInput(time, unitIndex);
  if (!seconds) return;
  // Every row of the batch gets this status.
  const std::string status = statusText(*seconds);

  bool added = false;
  // Ticks served between the rows count down every listed task and end the
  // due ones; should one remove the last due row, the all-done rule waits
  // until the batch is in the list.
  const CountdownHold hold;
  for (const DWORD pid : processIdsByName(name, true)) {
    fw::processEvents();
    if (static_cast<LONG>(pid) <= 0) continue;
    fw::processEvents();
    // After the last dispatch, like the single add's checks: a tick served
    // there may have ended the process (a listed task that fell due), which
    // the system may still show for a moment.
    if (isListed(pid) || !runsExecutable(pid, name)) continue;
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
  ProgramObjects& objects = program();
  for (UiEditBox* field : {&objects.windowHandleField(), &objects.processIdField(), &objects.imagePathField(),
                           &objects.processNameField(), &objects.threadIdField()})
    field->text("");
  objects.timeField().text("1");
  objects.unitCombo().selectedIndex(static_cast<int>(TimeUnit::Hour));
}

}  // namespace app
