#pragma once
// The notification-area ("tray") icon of a framework window.
#include <windows.h>

#include <string>
#include <string_view>

namespace fw {

constexpr UINT kTrayIconId = 100;
constexpr UINT kTrayCallbackMessage = WM_APP + 0x64;
constexpr int kTrayTipMaxBytes = 62;

// Tray event codes raised to the owning window's onTray.
constexpr int kTrayLeftUp = 1;
constexpr int kTrayLeftDoubleClick = 2;
constexpr int kTrayRightUp = 3;

// `tip` cut to at most 62 bytes without splitting a double-byte character.
std::string trayTipText(std::string_view tip);

// The tray event code of a callback message's lParam (the mouse message),
// 0 for messages that raise no event.
int trayEventOf(LPARAM lParam);

// Shows (or updates) the tray icon of `owner`, made from the .ico `iconBytes`,
// with the tip `tip`.  Empty icon bytes remove the icon.  False when the
// shell refused it or the bytes are no icon.
bool setTrayIcon(HWND owner, std::string_view iconBytes, std::string_view tip);

// Adds the tray icon of `owner` to the shell again, as it was last set: a
// shell that restarts (it then sends the registered message
// "TaskbarCreated") has forgotten every icon.  False when `owner` has no
// icon of ours or the shell refused it.
bool addTrayIconAgain(HWND owner);

// Removes the tray icon of `owner`, when it has one.
void removeTrayIcon(HWND owner);

// True while `owner` has a tray icon of ours.
bool hasTrayIcon(HWND owner);

// Removes every tray icon of this program (at its end).
void removeAllTrayIcons();

}  // namespace fw
