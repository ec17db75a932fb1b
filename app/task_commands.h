#pragma once
// The task menu's commands (two of them also on the tray menu); each reads
// the current row of the task list afresh, since the countdown may have
// changed the list while the menu was open.  With no current row a command
// ends nothing and removes nothing.
#include <string>

namespace app {

// The two end commands end a task's process and never another in its
// place.  A task on this program's own process ends the program the way its
// close does, once the command has done the rest of its work.
void endSelectedTask();           // "结束该进程"
void endAllTasks();               // "结束所有的任务"
void deleteSelectedTask();        // "删除该任务"
void clearAllTasks();             // "清空所有任务"
void addTimeToSelectedTask();     // "增加时间"
void reduceTimeOfSelectedTask();  // "减少时间"
void openSelectedTaskLocation();  // "打开文件位置"
void showEstimatedEndTime();      // "预计关闭时间"

// Whether `path` names a file that exists (PathFileExistsA).
bool fileExists(const std::string& path);

// Opens the folder of the file `path` with the file selected (in rename
// mode with `edit`).  Only a full path of an existing file is handed to the
// shell, as an item, never as a command line: false for anything else and
// when the shell could not open it.
bool openFolderAndSelect(const std::string& path, bool edit = false);

}  // namespace app
