#include "framework/tray.h"

#include <shellapi.h>

#include <cstring>
#include <map>
#include <utility>

#include "framework/icon.h"
#include "framework/text.h"

namespace fw {

namespace {

// One icon of ours: the icon, kept until it goes, and its tip.
struct TrayIcon {
  Icon icon;
  std::string tip;
};

// Our icons by owner window.
std::map<HWND, TrayIcon>& icons() {
  // Never destroyed: windows and timers may be static objects of the
  // program, whose destructors run after this table's would have.
  static auto* map = new std::map<HWND, TrayIcon>;
  return *map;
}

NOTIFYICONDATAA baseData(HWND owner) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = kTrayIconId;
  return data;
}

// The whole description of an icon, for adding or changing it.
NOTIFYICONDATAA iconData(HWND owner, HICON icon, const std::string& tip) {
  NOTIFYICONDATAA data = baseData(owner);
  data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = kTrayCallbackMessage;
  data.hIcon = icon;
  std::memcpy(data.szTip, tip.c_str(), tip.size() + 1);
  return data;
}

}  // namespace

std::string trayTipText(std::string_view tip) {
  size_t end = 0;
  while (end < tip.size()) {
    const size_t n = static_cast<size_t>(unitLength(tip, end));
    if (end + n > static_cast<size_t>(kTrayTipMaxBytes)) break;
    end += n;
  }
  return std::string(tip.substr(0, end));
}

int trayEventOf(LPARAM lParam) {
  switch (static_cast<UINT>(lParam & 0xFFFF)) {
    case WM_LBUTTONUP:
      return kTrayLeftUp;
    case WM_LBUTTONDBLCLK:
      return kTrayLeftDoubleClick;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      return kTrayRightUp;
    default:
      return 0;
  }
}

bool setTrayIcon(HWND owner, std::string_view iconBytes, std::string_view tip) {
  if (iconBytes.empty()) {
    removeTrayIcon(owner);
    return true;
  }
  Icon icon = iconFromBytes(iconBytes, GetSystemMetrics(SM_CXSMICON));
  if (!icon) return false;
  const std::string text = trayTipText(tip);
  NOTIFYICONDATAA data = iconData(owner, icon.get(), text);
  auto it = icons().find(owner);
  bool ok = false;
  if (it != icons().end()) ok = Shell_NotifyIconA(NIM_MODIFY, &data);
  if (!ok) ok = Shell_NotifyIconA(NIM_ADD, &data);
  if (!ok) return false;
  // The icon shown before goes once the new one has taken its place.
  if (it != icons().end()) {
    it->second = TrayIcon{std::move(icon), text};
  } else {
    icons().emplace(owner, TrayIcon{std::move(icon), text});
  }
  return true;
}

bool addTrayIconAgain(HWND owner) {
  auto it = icons().find(owner);
  if (it == icons().end()) return false;
  NOTIFYICONDATAA data = iconData(owner, it->second.icon.get(), it->second.tip);
  return Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
}

void removeTrayIcon(HWND owner) {
  auto it = icons().find(owner);
  if (it == icons().end()) return;
  NOTIFYICONDATAA data = baseData(owner);
  Shell_NotifyIconA(NIM_DELETE, &data);
  icons().erase(it);
}

bool hasTrayIcon(HWND owner) { return icons().count(owner) != 0; }

void removeAllTrayIcons() {
  while (!icons().empty()) removeTrayIcon(icons().begin()->first);
}

}  // namespace fw
