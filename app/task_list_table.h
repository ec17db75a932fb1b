#pragma once
// The task table over the program's task list view: the rows the user sees
// are the tasks.
#include "app/task_table.h"
#include "toolkit/controls/list_view.h"

namespace app {

class TaskListTable : public TaskTable {
 public:
  explicit TaskListTable(toolkit::UiListView& list) : list_(list) {}

  int rowCount() const override;
  std::string cellText(int row, int column) const override;
  void setStatusText(int row, const std::string& text) override;
  void removeRow(int row) override;
  std::uint32_t rowKey(int row) const override;
  int rowOfKey(std::uint32_t key, int hint) const override;
  using TaskTable::cellText;

 protected:
  void repaint() override;

 private:
  toolkit::UiListView& list_;
};

}  // namespace app
