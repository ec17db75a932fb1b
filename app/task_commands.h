#pragma once
// The task menu's commands; each reads the current row of the task list
// afresh.

namespace app {

void endSelectedTask();           // "结束该进程"
void endAllTasks();               // "结束所有的任务"
void deleteSelectedTask();        // "删除该任务"
void clearAllTasks();             // "清空所有任务"
void addTimeToSelectedTask();     // "增加时间"
void reduceTimeOfSelectedTask();  // "减少时间"
void openSelectedTaskLocation();  // "打开文件位置"
void showEstimatedEndTime();      // "预计关闭时间"

}  // namespace app
