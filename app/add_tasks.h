#pragma once
// Adding tasks: one from the information fields, or every process of a
// typed executable name.  Both take the time from the time field and the
// unit combo and reset the inputs after a successful add.

namespace app {

void addAndStartTask();  // "添加并启动"
void batchAddTasks();    // "批量添加"

// The two adds with the unit given as the combo's 1-based index
// (TimeUnit); an index that names no unit adds nothing.  The bound
// routines above pass the combo's selection.
void addTaskFromFields(int unitIndex);
void addTasksByName(int unitIndex);

// Fields 1-5 emptied, the time field "1", the unit "小时".
void resetTaskInputs();

}  // namespace app
