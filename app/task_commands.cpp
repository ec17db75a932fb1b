#include "app/task_commands.h"

namespace app {

void endSelectedTask() {}

void endAllTasks() {}

void deleteSelectedTask() {}

void clearAllTasks() {}

void addTimeToSelectedTask() {}

void reduceTimeOfSelectedTask() {}

void openSelectedTaskLocation() {}

void showEstimatedEndTime() {}

}  // namespace app
