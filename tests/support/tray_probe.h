#pragma once
// Whether the shell knows a tray icon: modifying an icon it does not know
// fails (the tip is given again unchanged).
#include <windows.h>
// after windows.h
#include <shellapi.h>

namespace testsupport {

inline bool shellHasTrayIcon(HWND owner, UINT id, const char* tip) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = id;
  data.uFlags = NIF_TIP;
  lstrcpynA(data.szTip, tip, sizeof data.szTip);
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

}  // namespace testsupport
