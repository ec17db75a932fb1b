#pragma once
// Top-level windows found by what a user sees of them: the process that
// shows them, their text, their class and whether they are shown.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

struct WindowFilter {
  DWORD process = 0;                // 0: any process
  const char* title = nullptr;      // nullptr: any text
  const char* className = nullptr;  // nullptr: any class
  bool shownOnly = true;            // false: hidden windows too
};

// The top-level windows of this thread that the filter accepts, top first.
std::vector<HWND> threadWindows(const WindowFilter& filter);
// The same over the whole desktop.
std::vector<HWND> desktopWindows(const WindowFilter& filter);
// The topmost such window of the desktop; nullptr when there is none.
HWND desktopWindow(const WindowFilter& filter);

std::string windowTitle(HWND window);
DWORD processOf(HWND window);

}  // namespace testsupport
