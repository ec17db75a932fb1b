/*
 * Answers the program's process questions from the live system, and lets a test put its own source
 * in place. stillRunsAs opens the process it checked and keeps that handle. terminateById then
 * ends the process through that same handle when asked for the same id, so the id cannot pass to
 * another process in between. snapshot and stillRunsAs drop any earlier hold first, terminateById
 * drops it afterwards, and startTime leaves it as it is.
 */
#include "app/system_process_source.h"

#include <utility>

#include "app/process_control.h"

namespace app {

std::optional<ProcessIdSnapshot> SystemProcessSource::snapshot() {
  release();
  return ProcessIdSnapshot::take();
}

bool SystemProcessSource::stillRunsAs(DWORD pid, const std::string& name) {
  release();
  // Id 0 is never treated as a running task, so it is never held.
  if (pid == 0) return false;
  constexpr DWORD kQuery = PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE;
  // Terminate access is asked for first. When that is refused, a query-only handle still pins the
  // id, and terminateById falls back to opening the id afresh.
  fw::KernelHandle process(OpenProcess(kQuery | PROCESS_TERMINATE, FALSE, pid));
  bool canTerminate = true;
  if (!process) {
    process = fw::KernelHandle(OpenProcess(kQuery, FALSE, pid));
    canTerminate = false;
  }

  const std::optional<std::string> exe = process ? processExeName(process.get(), pid) : processExeName(pid);
  if (!exe) return false;  // ended, or no longer listed
  if (!name.empty() && !sameExeName(*exe, name)) return false;

  heldId_ = pid;
  held_ = std::move(process);
  heldCanTerminate_ = canTerminate;
  return true;
}

bool SystemProcessSource::terminateById(DWORD pid) {
  bool ended;
  if (pid != 0 && pid == heldId_ && held_ && heldCanTerminate_) {
    ended = TerminateProcess(held_.get(), 0) != FALSE;
  } else {
    ended = pid != 0 && terminateProcessById(pid);
  }
  release();
  return ended;
}

std::optional<ULONGLONG> SystemProcessSource::startTime(DWORD pid) {
  if (pid == 0) return std::nullopt;
  fw::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  FILETIME created, exited, kernel, user;
  if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return std::nullopt;
  // The two 32-bit halves join into one 64-bit count of 100-nanosecond intervals.
  return (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

void SystemProcessSource::release() {
  heldId_ = 0;
  held_.reset();
  heldCanTerminate_ = false;
}

namespace {

ProcessSource*& replacedProcesses() {
  static ProcessSource* processes = nullptr;
  return processes;
}

}  // namespace

ProcessSource& programProcesses() {
  static SystemProcessSource system;
  return replacedProcesses() ? *replacedProcesses() : system;
}

ProcessSource* setProgramProcesses(ProcessSource* processes) {
  return std::exchange(replacedProcesses(), processes);
}

}  // namespace app
