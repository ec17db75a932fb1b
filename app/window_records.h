#pragma once
// Top-level windows and the processes behind them, for the batch add (which
// adds only processes that show a window) and the single-instance guard.
// The processes by executable name are in process_control.h.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace app {

struct WindowRecord {
  HWND window = nullptr;
  DWORD processId = 0;
  DWORD threadId = 0;
  std::string title;      // at most 255 bytes
  std::string className;  // at most 49 bytes
};

// Every top-level window, in the system's top-to-bottom order.
std::vector<WindowRecord> enumerateTopLevelWindows();

// GetWindowTextA with room for 256 bytes; GetClassNameA with room for 50.
std::string windowTitle(HWND window);
std::string windowClassName(HWND window);
bool windowIsVisible(HWND window);

// A window handle as the decimal text of its value, as the information
// fields and the task rows show it.
std::string windowHandleText(HWND window);

// The first visible top-level window of `pid`, in enumeration order, whose
// title contains `titleFilter` and whose class name contains `classFilter`
// (letter case ignored; a filter not given, or empty, takes every window);
// nullptr when none qualifies.
HWND findVisibleWindowOfProcess(DWORD pid, std::optional<std::string> titleFilter = std::nullopt,
                                std::optional<std::string> classFilter = std::nullopt);

}  // namespace app
