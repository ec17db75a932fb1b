#pragma once
// The counters the wake probe (wake_probe.cpp) shares with the bench that
// sets it on a program's GUI thread.
#include <windows.h>

inline constexpr char kWakeProbeSection[] = "TallowickWakeProbeCounters";

struct WakeProbeCounters {
  volatile LONG messages;  // messages taken from the queue
  volatile LONG timers;    // of which WM_TIMER
};
