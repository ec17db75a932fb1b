#pragma once
// Finding processes (by id, by executable name), ending one by id, and the
// checks that make sure an id still names the program a task was made for.
//
// Process id 0 and an empty name name no process: nothing is ever ended
// for them.  Nothing here stands for this process: the program ends itself
// its own way, never by terminating its process.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// GetCurrentProcessId.
DWORD currentProcessId();

// Whether `pid` is among the running processes: false for 0 without a
// query; none when the process list could not be read (a failure, not
// "no processes").
std::optional<bool> isProcessRunning(DWORD pid);

// Ends the process `pid` with exit code 0 (terminate access).  False for
// 0, and when it could not be opened or ended.
bool terminateProcessById(DWORD pid);

// The first process (in snapshot order) with that executable name; 0 when
// none has it, the name is empty or the snapshot could not be walked.
DWORD findProcessIdByName(std::string_view name, bool exact);

// Whether any process in the snapshot has that executable name (compared
// as by findProcessIdByName); false for an empty name and when the
// snapshot fails.
bool processNameExists(std::string_view name, bool exact);

// Every process id with that executable name, in snapshot order; empty for
// an empty name and when the snapshot fails.
std::vector<DWORD> processIdsByName(std::string_view name, bool exact);

// Executable names compared as Windows compares file names here: ASCII
// letters ignoring case, double-byte characters exactly.
bool sameExeName(std::string_view a, std::string_view b);

// The file name part of a path ("C:\x\a.exe" → "a.exe").
std::string fileNameOfPath(std::string_view path);

// The executable name of the running process `pid`: the file name of its
// image path, or its process-snapshot entry when the path cannot be read;
// none when the process does not run (or has already ended).
std::optional<std::string> processExeName(DWORD pid);
// The same for a process already open as `process` (with query access and
// SYNCHRONIZE); `pid` is its id.
std::optional<std::string> processExeName(HANDLE process, DWORD pid);

// The full image path of `pid` (PROCESS_QUERY_LIMITED_INFORMATION and
// QueryFullProcessImageNameA, so 64-bit and elevated programs can be read
// from a 32-bit build too); none when it cannot be read.
std::optional<std::string> processImagePath(DWORD pid);

// The full image path of an open process (it needs query access); none
// when it cannot be read.
std::optional<std::string> imagePathOfHandle(HANDLE process);

// The executable name of `pid` from the process snapshot; "" when no such
// process is listed or the snapshot fails.
std::string processNameById(DWORD pid);

// The thread and process that created `window` (GetWindowThreadProcessId).
DWORD windowThreadId(HWND window);
DWORD processIdOfWindow(HWND window);

// The picker's image path of the process of `window`; 255 blanks when it
// cannot be read.
inline constexpr int kUnreadablePathLength = 255;
std::string processPathOfWindow(HWND window);

}  // namespace app
