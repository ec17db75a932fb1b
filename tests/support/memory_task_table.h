#pragma once
// A task table held in memory, for tests and benchmarks of the countdown:
// rows of six cells, with the calls the countdown makes counted (repaints
// as the program's table makes them: after each status write, or once when
// a batch that wrote ends).
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/task_table.h"
#include "app/task_text.h"

namespace testsupport {

class MemoryTaskTable : public app::TaskTable {
 public:
  using Row = std::array<std::string, app::kTaskColumnCount>;

  // A row for process `pid` named `name` with `seconds` left.
  static Row task(DWORD pid, int seconds, const std::string& name = "victim.exe") {
    return Row{"1234", "5678", std::to_string(pid), "C:\\victims\\" + name, name, app::statusText(seconds)};
  }

  void append(Row row) {
    rows_.push_back(std::move(row));
    keys_.push_back(nextKey_++);
  }
  void clear() {
    rows_.clear();
    keys_.clear();
  }

  int rowCount() const override { return static_cast<int>(rows_.size()); }
  std::string cellText(int row, int column) const override {
    if (!valid(row) || column < 1 || column > app::kTaskColumnCount) return std::string();
    return rows_[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
  }
  using app::TaskTable::cellText;
  void setStatusText(int row, const std::string& text) override {
    if (!valid(row)) return;
    rows_[static_cast<size_t>(row - 1)][app::kTaskColumnCount - 1] = text;
    statusWritten();
  }
  void removeRow(int row) override {
    if (!valid(row)) return;
    rows_.erase(rows_.begin() + (row - 1));
    keys_.erase(keys_.begin() + (row - 1));
  }
  std::uint32_t rowKey(int row) const override { return valid(row) ? keys_[static_cast<size_t>(row - 1)] : 0; }
  int rowOfKey(std::uint32_t key, int hint) const override {
    if (key != 0 && rowKey(hint) == key) return hint;
    for (int row = 1; row <= rowCount(); ++row)
      if (key != 0 && rowKey(row) == key) return row;
    return 0;
  }

  // The remaining seconds of each row, in order.
  std::vector<int> seconds() const {
    std::vector<int> out;
    for (const Row& row : rows_) out.push_back(app::statusSeconds(row.back()));
    return out;
  }
  // The process ids of the rows, in order.
  std::vector<DWORD> processIds() const {
    std::vector<DWORD> out;
    for (int row = 1; row <= rowCount(); ++row) out.push_back(processIdAt(row));
    return out;
  }
  int repaints() const { return repaints_; }

 protected:
  void repaint() override { ++repaints_; }

 private:
  bool valid(int row) const { return row >= 1 && row <= rowCount(); }

  std::vector<Row> rows_;
  std::vector<std::uint32_t> keys_;  // one per row: its identity
  std::uint32_t nextKey_ = 1;
  int repaints_ = 0;
};

}  // namespace testsupport
