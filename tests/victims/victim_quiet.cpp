// A victim without any window:
//
//   victim_quiet [--lifetime=ms]
//
// It runs until it is ended from outside, sent WM_QUIT on its thread (exit
// code kExitClosed) or its lifetime is over (kExitTimedOut).
#include <windows.h>

#include "victim_args.h"
#include "victim_codes.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const DWORD lifetime = victims::numberArgument("lifetime", victims::kDefaultLifetimeMs);
  const DWORD start = GetTickCount();
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // a message queue for WM_QUIT
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= lifetime) return static_cast<int>(victims::kExitTimedOut);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, lifetime - spent, QS_ALLINPUT);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(victims::kExitClosed);
    }
  }
}
