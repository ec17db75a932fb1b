#pragma once
// The task store as the countdown and the task commands see it: rows of six
// text cells, 1-based.  The program's table is the task list view; tests
// use a table of their own.
#include <windows.h>

#include <string>

#include "app/task_text.h"

namespace app {

class TaskTable {
 public:
  virtual ~TaskTable() = default;

  virtual int rowCount() const = 0;
  // A copy of a cell; "" for a row or column out of range.
  virtual std::string cellText(int row, int column) const = 0;
  // The status cell of `row` := `text`, written without an immediate
  // redraw, then one repaint of the table; nothing for a row out of range.
  virtual void setStatusText(int row, const std::string& text) = 0;
  // Nothing for a row out of range.
  virtual void removeRow(int row) = 0;

  // The first row whose process-id cell holds `pid` as a number; 0 when
  // none does.
  virtual int findRowByProcessId(DWORD pid) const;

  // The process id of a row (processIdFromCell of its cell 3).
  DWORD processIdAt(int row) const;
  std::string cellText(int row, TaskColumn c) const { return cellText(row, column(c)); }
};

}  // namespace app
