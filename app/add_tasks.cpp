#include "app/add_tasks.h"

namespace app {

void addAndStartTask() {}

void batchAddTasks() {}

}  // namespace app
