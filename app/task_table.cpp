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

}  // namespace app
