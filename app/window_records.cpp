/*
 * Lists top-level windows with EnumWindows and searches that list for a visible window of one
 * process. Each entry records the handle, the owning thread and process ids, the title and the
 * class name. The callback appends to the vector passed through the LPARAM and never stops the
 * enumeration early. Title and class are read into fixed buffers, and a failed read gives an empty
 * string.
 */
#include "app/window_records.h"

#include "framework/text.h"

namespace app {

namespace {

BOOL CALLBACK collectWindowRecord(HWND window, LPARAM param) {
  auto* records = reinterpret_cast<std::vector<WindowRecord>*>(param);
  WindowRecord record;
  record.window = window;
  record.threadId = GetWindowThreadProcessId(window, &record.processId);
  record.title = windowTitle(window);
  record.className = windowClassName(window);
  records->push_back(std::move(record));
  return TRUE;  // the whole list
}

// A filter that is absent or empty matches any text; otherwise the text matches when fw::findText
// reports a position above zero.
bool contains(const std::string& text, const std::optional<std::string>& filter) {
  if (!filter || filter->empty()) return true;
  return fw::findText(text, *filter, 1, true) > 0;
}

}  // namespace

std::vector<WindowRecord> enumerateTopLevelWindows() {
  std::vector<WindowRecord> records;
  EnumWindows(collectWindowRecord, reinterpret_cast<LPARAM>(&records));
  return records;
}

std::string windowTitle(HWND window) {
  char text[256] = {};
  const int n = GetWindowTextA(window, text, sizeof text);
  // A return of zero, for an empty title or a failed call, yields an empty string; only the n
  // bytes written are copied.
  return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string windowClassName(HWND window) {
  char name[50] = {};
  const int n = GetClassNameA(window, name, sizeof name);
  return std::string(name, n > 0 ? static_cast<size_t>(n) : 0);
}

bool windowIsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }

std::string windowHandleText(HWND window) {
  return fw::intToText(static_cast<long long>(reinterpret_cast<LONG_PTR>(window)));
}

HWND findVisibleWindowOfProcess(DWORD pid, std::optional<std::string> titleFilter,
                                std::optional<std::string> classFilter) {
  for (const WindowRecord& record : enumerateTopLevelWindows()) {
    // Hidden windows and those of other processes are skipped before the filters are tried, so the
    // first match in enumeration order wins.
    if (record.processId != pid || !windowIsVisible(record.window)) continue;
    if (contains(record.title, titleFilter) && contains(record.className, classFilter)) return record.window;
  }
  return nullptr;
}

}  // namespace app
