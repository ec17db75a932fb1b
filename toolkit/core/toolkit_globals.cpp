/*
 * Defines the process-wide toolkit objects, all empty until start-up, and reads the major Windows
 * version.
 */
#include "toolkit/core/toolkit_globals.h"

namespace toolkit {

ULONG_PTR gdiplusToken = 0;
int osMajorVersion = 0;
GpFont* defaultFont = nullptr;
HCURSOR defaultCursor = nullptr;
GpImage* captionButtonSprite = nullptr;
HICON toolkitClassIcon = nullptr;

int readOsMajorVersion() {
  using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
  if (HMODULE ntdll = GetModuleHandleA("ntdll.dll")) {
    auto proc =
        reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (proc) {
      OSVERSIONINFOW info{};
      info.dwOSVersionInfoSize = sizeof(info);
      if (proc(&info) == 0) return static_cast<int>(info.dwMajorVersion);
    }
  }
  // Without RtlGetVersion, or when it fails, the major version comes from the low byte of
  // GetVersion's low word.
  return static_cast<int>(LOBYTE(LOWORD(GetVersion())));
}

}  // namespace toolkit
