#pragma once
// Adding tasks: one from the information fields, or every process of a
// typed executable name.

namespace app {

void addAndStartTask();  // "添加并启动"
void batchAddTasks();    // "批量添加"

}  // namespace app
