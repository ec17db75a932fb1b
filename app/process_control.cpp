/*
 * Finds, inspects and ends processes through the Toolhelp process snapshot and process handles.
 * The name lookups share matchingProcessIds, which walks the snapshot once through walkProcesses
 * and stops at the first match when only one id is wanted. Id 0 and an empty name return before
 * any system call. An executable name comes from the image path when the process can be opened for
 * query, with the snapshot entry as the fallback. Handles are held by fw::KernelHandle, so each
 * early return closes whatever was opened.
 */
#include "app/process_control.h"

#include <tlhelp32.h>

#include <functional>

#include "app/process_snapshot.h"
#include "framework/handle_owners.h"
#include "framework/text.h"

namespace app {

namespace {

// With exact the names must match byte for byte; otherwise sameExeName ignores the case of ASCII
// letters.
bool namesMatch(std::string_view entry, std::string_view name, bool exact) {
  return exact ? entry == name : sameExeName(entry, name);
}

// Walks the process snapshot until `visit` returns true; false when the
// snapshot could not be taken or walked.
bool walkProcesses(const std::function<bool(const PROCESSENTRY32&)>& visit) {
  fw::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  // Once the walk has begun it returns true both when visit stops it and when the list runs out;
  // callers learn what was found from their captures.
  if (!Process32First(snapshot.get(), &entry)) return false;
  do {
    if (visit(entry)) break;
    // Process32Next reads dwSize to learn the structure's size, so it is set again before each
    // call.
    entry.dwSize = sizeof entry;
  } while (Process32Next(snapshot.get(), &entry));
  return true;
}

std::vector<DWORD> matchingProcessIds(std::string_view name, bool exact, bool firstOnly) {
  std::vector<DWORD> ids;
  if (name.empty()) return ids;
  walkProcesses([&](const PROCESSENTRY32& entry) {
    if (!namesMatch(entry.szExeFile, name, exact)) return false;
    ids.push_back(entry.th32ProcessID);
    // Returning firstOnly stops the walk at the first match; otherwise every match is collected in
    // snapshot order.
    return firstOnly;
  });
  return ids;
}

}  // namespace

DWORD currentProcessId() { return GetCurrentProcessId(); }

std::optional<bool> isProcessRunning(DWORD pid) {
  // A failed snapshot gives none rather than false, so callers can tell "not running" from "could
  // not ask".
  if (pid == 0) return false;
  const std::optional<ProcessIdSnapshot> running = ProcessIdSnapshot::take();
  if (!running) return std::nullopt;
  return running->contains(pid);
}

bool terminateProcessById(DWORD pid) {
  if (pid == 0) return false;
  fw::KernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, pid));
  // TerminateProcess is tried only on a handle that opened; the exit code is 0.
  return process && TerminateProcess(process.get(), 0) != FALSE;
}

DWORD findProcessIdByName(std::string_view name, bool exact) {
  const std::vector<DWORD> ids = matchingProcessIds(name, exact, true);
  return ids.empty() ? 0 : ids.front();
}

bool processNameExists(std::string_view name, bool exact) {
  return !matchingProcessIds(name, exact, true).empty();
}

std::vector<DWORD> processIdsByName(std::string_view name, bool exact) {
  return matchingProcessIds(name, exact, false);
}

bool sameExeName(std::string_view a, std::string_view b) {
  // Texts of different byte lengths are unequal without being lowered.
  return a.size() == b.size() && fw::asciiLower(a) == fw::asciiLower(b);
}

std::string fileNameOfPath(std::string_view path) {
  // Step over double-byte characters: a trail byte may equal '\\'.
  size_t start = 0;
  // For "C:\x\a.exe" the last separator is at index 4, so start is 5 and "a.exe" is returned; with
  // no separator the whole path comes back, and with a trailing one the result is empty.
  for (size_t i = 0; i < path.size(); i += static_cast<size_t>(fw::unitLength(path, i))) {
    if (path[i] == '\\' || path[i] == '/') start = i + 1;
  }
  return std::string(path.substr(start));
}

std::optional<std::string> processImagePath(DWORD pid) {
  if (pid == 0) return std::nullopt;
  fw::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return std::nullopt;
  return imagePathOfHandle(process.get());
}

std::optional<std::string> imagePathOfHandle(HANDLE process) {
  // The buffer holds 32768 characters; on success size becomes the count written, without the
  // terminator, and resize trims to it.
  std::string path(32768, '\0');
  DWORD size = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameA(process, 0, path.data(), &size)) return std::nullopt;
  path.resize(size);
  return path;
}

std::string processNameById(DWORD pid) {
  if (pid == 0) return std::string();
  std::string name;
  walkProcesses([&](const PROCESSENTRY32& entry) {
    if (entry.th32ProcessID != pid) return false;
    name = entry.szExeFile;
    return true;
  });
  return name;
}

std::optional<std::string> processExeName(HANDLE process, DWORD pid) {
  // An ended process can still be opened while anyone holds it.
  if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return std::nullopt;
  if (const std::optional<std::string> path = imagePathOfHandle(process)) return fileNameOfPath(*path);
  std::string listed = processNameById(pid);
  if (listed.empty()) return std::nullopt;
  return listed;
}

std::optional<std::string> processExeName(DWORD pid) {
  if (pid == 0) return std::nullopt;
  // SYNCHRONIZE is asked for so that the overload's wait can test the handle.
  fw::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid));
  if (process) return processExeName(process.get(), pid);
  // A process we may not open is named by the process snapshot, which
  // lists running processes only.
  std::string listed = processNameById(pid);
  if (listed.empty()) return std::nullopt;
  return listed;
}

DWORD windowThreadId(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

DWORD processIdOfWindow(HWND window) {
  // Starts at 0, the id the routines here treat as no process, for when no id is written.
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

std::string processPathOfWindow(HWND window) {
  const std::optional<std::string> path = processImagePath(processIdOfWindow(window));
  // An unreadable path becomes kUnreadablePathLength (255) spaces, not an empty text.
  return path ? *path : std::string(kUnreadablePathLength, ' ');
}

}  // namespace app
