/*
 * Gives every task table its process-id lookups and its batching of status repaints. statusWritten
 * repaints at once when no batch is open; otherwise it leaves one held repaint, which the next
 * batch to close performs.
 */
#include "app/task_table.h"

namespace app {

int TaskTable::findRowByProcessId(DWORD pid) const {
  const int rows = rowCount();
  for (int row = 1; row <= rows; ++row) {
    if (processIdAt(row) == pid) return row;
  }
  return 0;
}

DWORD TaskTable::processIdAt(int row) const {
  return processIdFromCell(cellText(row, TaskColumn::ProcessId));
}

void TaskTable::statusWritten() {
  if (batches_ > 0)
    repaintHeld_ = true;
  else
    repaint();
}

TaskTable::Batch::Batch(TaskTable& table) : table_(table) { ++table_.batches_; }

TaskTable::Batch::~Batch() {
  --table_.batches_;
  if (!table_.repaintHeld_) return;
  table_.repaintHeld_ = false;
  table_.repaint();
}

}  // namespace app
