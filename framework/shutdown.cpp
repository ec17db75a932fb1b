/*
 * Runs a power-off request as three replaceable steps in a fixed order: the NT-family check,
 * enabling the shutdown privilege, then ExitWindowsEx. systemShutdownSteps supplies the real
 * steps, and requestShutdown only sequences them. shutDownSystem first looks in a process-wide
 * seam slot; when that slot holds a function, the function stands in for the whole request.
 */
#include "framework/shutdown.h"

#include "framework/handle_owners.h"

namespace fw {

namespace {

// A function-local static, so the slot exists on first use from any caller. An empty function
// means the real request is made.
std::function<bool()>& seamSlot() {
  static std::function<bool()> seam;
  return seam;
}

}  // namespace

bool requestShutdown(const ShutdownSteps& steps) {
  UINT flags = EWX_SHUTDOWN;
  if (steps.isNtFamily()) {
    // On NT, a failed privilege step returns false before exitWindows is ever called.
    if (!steps.enablePrivilege()) return false;
    flags = EWX_POWEROFF;
  }
  return steps.exitWindows(flags);
}

bool enableShutdownPrivilege() {
  HANDLE opened = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened)) return false;
  const KernelHandle token(opened);
  TOKEN_PRIVILEGES tp{};
  tp.PrivilegeCount = 1;
  tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // AdjustTokenPrivileges reports success even when the token lacks the privilege, so the last
  // error is what separates real success from ERROR_NOT_ALL_ASSIGNED.
  bool ok = LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &tp.Privileges[0].Luid) &&
            AdjustTokenPrivileges(token.get(), FALSE, &tp, 0, nullptr, nullptr) &&
            GetLastError() == ERROR_SUCCESS;  // not ERROR_NOT_ALL_ASSIGNED
  return ok;
}

ShutdownSteps systemShutdownSteps() {
  ShutdownSteps steps;
  steps.isNtFamily = [] {
    // Every system this program runs on is NT-family; the check keeps the
    // rule visible.
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // When the version cannot be read, the system counts as NT, so the privilege step still runs.
    if (!GetVersionExA(&info)) return true;
#pragma GCC diagnostic pop
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
  };
  steps.enablePrivilege = enableShutdownPrivilege;
  steps.exitWindows = [](UINT flags) {
    return ExitWindowsEx(flags, SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_FLAG_PLANNED) != 0;
  };
  return steps;
}

void setShutdownSeam(std::function<bool()> seam) { seamSlot() = std::move(seam); }

bool shutDownSystem() {
  // A set seam replaces the whole request, and its result is returned as is.
  if (seamSlot()) return seamSlot()();
  return requestShutdown(systemShutdownSteps());
}

}  // namespace fw
