#pragma once
// The task store as the countdown and the task commands see it: rows of six
// text cells, 1-based.  The program's table is the task list view; tests
// use a table of their own.
#include <windows.h>

#include <cstdint>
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
  // redraw, then one repaint of the table (statusWritten); nothing for a
  // row out of range.
  virtual void setStatusText(int row, const std::string& text) = 0;
  // Nothing for a row out of range.
  virtual void removeRow(int row) = 0;
  // A row's identity for as long as it lives, whatever its number becomes
  // (never 0; 0 for a row out of range), and the row that holds a key now
  // (0 once it was removed; `hint` is looked at first).  A row removed and
  // listed again for the same process is another row.
  virtual std::uint32_t rowKey(int row) const = 0;
  virtual int rowOfKey(std::uint32_t key, int hint) const = 0;

  // The first row whose process-id cell holds `pid` as a number; 0 when
  // none does.
  virtual int findRowByProcessId(DWORD pid) const;

  // The process id of a row (processIdFromCell of its cell 3).
  DWORD processIdAt(int row) const;
  std::string cellText(int row, TaskColumn c) const { return cellText(row, column(c)); }

  // Status writes that belong together, as the writes of a countdown pass:
  // while a batch is open the table is not repainted after each write, but
  // once, when the batch ends (and only when it was written since the last
  // repaint).  A batch opened inside another (a pass run while another
  // waits for a command it dispatched) shows its writes when it ends, not
  // only when the outer one does.
  class Batch {
   public:
    explicit Batch(TaskTable& table);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    TaskTable& table_;
  };

 protected:
  // After a status write: the repaint, now or when the batch ends.
  void statusWritten();
  // One repaint of the whole table.
  virtual void repaint() = 0;

 private:
  int batches_ = 0;           // batches open
  bool repaintHeld_ = false;  // written during them: a repaint when the next one ends
};

}  // namespace app
