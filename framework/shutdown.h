#pragma once
// Powering the system off (not forced).  The real request goes through a
// replaceable seam so that tests never power anything off.
#include <windows.h>

#include <functional>

namespace fw {

// The steps of a shut-down request, apart so that their order can be checked.
struct ShutdownSteps {
  std::function<bool()> isNtFamily;             // NT-family system?
  std::function<bool()> enablePrivilege;        // SeShutdownPrivilege on
  std::function<bool(UINT flags)> exitWindows;  // ExitWindowsEx(flags, reason)
};

// On an NT-family system: enables the privilege and requests nothing when
// that fails, then asks for EWX_POWEROFF; otherwise EWX_SHUTDOWN.  Never
// forced.  True when the request was accepted.
bool requestShutdown(const ShutdownSteps& steps);

// Enables SeShutdownPrivilege in this process's token; false when it could
// not be enabled (including when the token does not hold it).
bool enableShutdownPrivilege();

// The real steps: the system version, enableShutdownPrivilege, ExitWindowsEx.
ShutdownSteps systemShutdownSteps();

// Replaces what shutDownSystem does (an empty function restores the real
// request).
void setShutdownSeam(std::function<bool()> seam);

// Powers the system off, not forced, through the seam.
bool shutDownSystem();

}  // namespace fw
