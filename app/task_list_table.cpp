#include "app/task_list_table.h"

namespace app {

int TaskListTable::rowCount() const { return list_.rowCount(); }

std::string TaskListTable::cellText(int row, int column) const {
  if (row < 1 || row > list_.rowCount()) return {};
  return list_.cellText(row, column);
}

void TaskListTable::setStatusText(int row, const std::string& text) {
  if (row < 1 || row > list_.rowCount()) return;
  // Written without the cell's own redraw, then the list repaints once: at
  // once, or when the batch ends (a countdown pass renders each changed
  // status cell once and pushes the window once).
  list_.setCellText(row, column(TaskColumn::Status), text, false);
  statusWritten();
}

std::uint32_t TaskListTable::rowKey(int row) const { return list_.rowKey(row); }

int TaskListTable::rowOfKey(std::uint32_t key, int hint) const { return list_.rowOfKey(key, hint); }

void TaskListTable::repaint() { list_.repaint(); }

void TaskListTable::removeRow(int row) {
  if (row < 1 || row > list_.rowCount()) return;
  list_.removeRow(row);
}

}  // namespace app
