// A message hook that counts what the thread it is set on takes from its
// queue: loaded into the watched program by SetWindowsHookEx, it adds to
// counters in a named shared section that the watching bench reads.
#include <windows.h>

#include "wake_probe.h"

namespace {

WakeProbeCounters* counters() {
  static WakeProbeCounters* shared = [] {
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, kWakeProbeSection);
    return mapping ? static_cast<WakeProbeCounters*>(
                         MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(WakeProbeCounters)))
                   : nullptr;
  }();
  return shared;
}

}  // namespace

// WH_GETMESSAGE: called for every message GetMessage or PeekMessage takes
// (wParam PM_REMOVE) or only looks at (PM_NOREMOVE).
extern "C" __declspec(dllexport) LRESULT CALLBACK wakeProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    if (WakeProbeCounters* c = counters()) {
      const MSG* message = reinterpret_cast<const MSG*>(lParam);
      InterlockedIncrement(&c->messages);
      if (message->message == WM_TIMER) InterlockedIncrement(&c->timers);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
