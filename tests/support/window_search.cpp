/*
 * Lists top-level windows of this thread or of the whole desktop that a WindowFilter accepts. Each
 * lister puts a Search on its stack, passes its address through the LPARAM of the enumeration, and
 * collect appends every accepted window in the order the system enumerates them; desktopWindow
 * keeps only the first.
 */
#include "support/window_search.h"

namespace testsupport {

namespace {

std::string classOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Checks run shown, process, title, class; the first that fails rejects the window and skips the
// later reads.
bool accepts(const WindowFilter& filter, HWND window) {
  if (filter.shownOnly && !IsWindowVisible(window)) return false;
  if (filter.process && processOf(window) != filter.process) return false;
  if (filter.title && windowTitle(window) != filter.title) return false;
  return !filter.className || classOf(window) == filter.className;
}

struct Search {
  const WindowFilter& filter;
  std::vector<HWND> found;
};

// Returning TRUE keeps the enumeration going, so every window is visited.
BOOL CALLBACK collect(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (accepts(search->filter, window)) search->found.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> threadWindows(const WindowFilter& filter) {
  Search search{filter, {}};
  EnumThreadWindows(GetCurrentThreadId(), &collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> desktopWindows(const WindowFilter& filter) {
  Search search{filter, {}};
  EnumWindows(&collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND desktopWindow(const WindowFilter& filter) {
  const std::vector<HWND> found = desktopWindows(filter);
  return found.empty() ? nullptr : found.front();
}

std::string windowTitle(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

DWORD processOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

}  // namespace testsupport
