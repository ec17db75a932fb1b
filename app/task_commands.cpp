#include "app/task_commands.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <optional>

#include "app/process_source.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/system_process_source.h"
#include "app/task_list_table.h"
#include "app/task_time.h"
#include "app/tray.h"
#include "framework/datetime.h"
#include "toolkit/controls/message_box.h"

namespace app {

using namespace toolkit;

namespace {

constexpr char kErrorCaption[] = "错误";
constexpr char kAddRefusedText[] = "增加时间请不要填负数或者零！！！";
constexpr char kReduceRefusedText[] = "要出现负数了！！！";
constexpr char kRefusedButton[] = "我错了";
constexpr char kEstimateCaption[] = "预计时间：";
constexpr DWORD kOpenForEditing = 1;  // OFASI_EDIT

// The current row of the task list; 0 when there is none (or no list).
int currentTaskRow() {
  if (!hasProgramObjects()) return 0;
  UiListView& list = program().taskListView();
  const int row = list.currentRow();
  return row >= 1 && row <= list.rowCount() ? row : 0;
}

HWND mainWindowHandle() { return mainWindow().handle(); }

// The seconds of the time field and the unit choice; 0 when the unit names
// no unit (nothing to add or take away).
int32_t enteredSeconds() {
  const int unit = hasProgramObjects() ? program().unitCombo().selectedIndex() : 0;
  return taskSecondsFromInput(program().timeField().text(), unit).value_or(0);
}

// The remaining seconds written in the status of `row` (0 for no row).
double statusOfRow(int row) {
  return hasProgramObjects()
             ? statusNumber(TaskListTable(program().taskListView()).cellText(row, TaskColumn::Status))
             : 0;
}

void showRefusal(const char* text) {
  UiMessageBoxOptions options;
  options.caption = std::string(kErrorCaption);
  options.iconType = kMessageBoxNoIcon;
  options.buttonTexts = std::vector<std::string>{kRefusedButton};
  showMessageBox(mainWindowHandle(), text, options);
}

// The current task's status := `seconds` left.
void setCurrentStatus(int row, int32_t seconds) {
  if (!hasProgramObjects()) return;
  TaskListTable(program().taskListView()).setStatusText(row, statusText(seconds));
}

// A full path (drive or UNC) of something that exists and is no folder.
bool isPlainFilePath(const std::string& path) {
  if (path.empty() || PathIsRelativeA(path.c_str()) || PathIsURLA(path.c_str())) return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void endSelectedTask() {
  const int row = currentTaskRow();
  if (row == 0) return;  // no task: nothing is ended, least of all this program
  TaskListTable table(program().taskListView());
  const TaskEnd end = endTaskProcess(programProcesses(), table.processIdAt(row),
                                     table.cellText(row, TaskColumn::ProcessName));
  // The task goes whether or not its process could be ended; the all-done
  // rule is the countdown's alone.
  table.removeRow(row);
  if (end == TaskEnd::ThisProgram) exitProgram();
}

void endAllTasks() {
  if (!hasProgramObjects()) return;
  TaskListTable table(program().taskListView());
  ProcessSource& processes = programProcesses();
  // The rows stay: a countdown tick drops each once its process is no
  // longer listed.  Until then (a process that could not be ended, or is
  // still going away) it counts down on.
  bool thisProgramListed = false;
  const int rows = table.rowCount();
  for (int row = 1; row <= rows; ++row) {
    const TaskEnd end =
        endTaskProcess(processes, table.processIdAt(row), table.cellText(row, TaskColumn::ProcessName));
    if (end == TaskEnd::ThisProgram) thisProgramListed = true;
  }
  // Every other task's process first: this program ends last.
  if (thisProgramListed) exitProgram();
}

void deleteSelectedTask() {
  const int row = currentTaskRow();
  if (row != 0) program().taskListView().removeRow(row);
}

void clearAllTasks() {
  if (hasProgramObjects()) program().taskListView().clearRows();
}

void addTimeToSelectedTask() {
  // No current row: the change is written into no row; a refusal still
  // shows.
  const int32_t delta = enteredSeconds();
  const int row = currentTaskRow();
  const TimeChangeResult change = addTime(statusOfRow(row), delta);  // saturates, never wraps
  if (change.change == TimeChange::Applied) {
    setCurrentStatus(row, change.seconds);
  } else {
    showRefusal(kAddRefusedText);
  }
}

void reduceTimeOfSelectedTask() {
  const int32_t delta = enteredSeconds();
  const int row = currentTaskRow();
  const TimeChangeResult change = reduceTime(statusOfRow(row), delta);
  if (change.change == TimeChange::Applied) {
    setCurrentStatus(row, change.seconds);
  } else if (change.change == TimeChange::Refused) {
    showRefusal(kReduceRefusedText);
  }
}

void openSelectedTaskLocation() {
  const int row = currentTaskRow();
  if (row == 0) return;
  openFolderAndSelect(TaskListTable(program().taskListView()).cellText(row, TaskColumn::ImagePath));
}

void showEstimatedEndTime() {
  const int row = currentTaskRow();
  std::string name, pidText, status;
  if (row != 0) {
    const TaskListTable table(program().taskListView());
    name = table.cellText(row, TaskColumn::ProcessName);
    pidText = table.cellText(row, TaskColumn::ProcessId);
    status = table.cellText(row, TaskColumn::Status);
  }
  UiMessageBoxOptions options;
  options.caption = std::string(kEstimateCaption);
  options.iconType = kMessageBoxIconSuccess;
  showMessageBox(mainWindowHandle(), estimatedEndText(name, pidText, fw::now(), statusSeconds(status)), options);
}

bool fileExists(const std::string& path) { return PathFileExistsA(path.c_str()) == TRUE; }

bool openFolderAndSelect(const std::string& path, bool edit) {
  if (!fileExists(path) || !isPlainFilePath(path)) return false;
  // The shell's folder views are COM objects of this thread's apartment.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  bool opened = false;
  if (PIDLIST_ABSOLUTE item = ILCreateFromPathA(path.c_str())) {
    opened = SHOpenFolderAndSelectItems(item, 0, nullptr, edit ? kOpenForEditing : 0) == S_OK;
    ILFree(item);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return opened;
}

}  // namespace app
