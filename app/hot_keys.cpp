#include "app/hot_keys.h"

#include "app/process_control.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/window_records.h"

namespace app {

namespace {

// What the registrations left behind: a record per key, and the window
// procedure that the first one's subclass replaced.
struct HotKeys {
  std::vector<HotKeyRecord> records;
  WNDPROC previousWindowProc = nullptr;
};

HotKeys& hotKeys() {
  static HotKeys keys;
  return keys;
}

}  // namespace

bool registerGlobalHotKey(std::optional<HWND> window, UINT modifiers, UINT key, std::function<void()> handler,
                          int id) {
  // The system keeps one registration per window and id: take back the
  // older ones, so that the new key replaces them.
  HotKeys& keys = hotKeys();
  for (const HotKeyRecord& record : keys.records)
    if (record.id == id) UnregisterHotKey(record.window, record.id);

  const HWND target = window ? *window : findVisibleWindowOfProcess(currentProcessId());
  if (id == 0 || !RegisterHotKey(target, id, modifiers, key)) return false;
  keys.records.push_back(HotKeyRecord{target, id, std::move(handler)});

  // The first key that works puts the subclass in place; a key the system
  // refused before it does not, so a later one still does.
  if (keys.records.size() == 1) {
    keys.previousWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hotKeyWindowProc)));
  }
  return true;
}

const std::vector<HotKeyRecord>& hotKeyRecords() { return hotKeys().records; }

int findHotKeyRecord(int id) {
  const std::vector<HotKeyRecord>& records = hotKeys().records;
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].id == id) return static_cast<int>(i) + 1;
  return 0;
}

WNDPROC previousWindowProc() { return hotKeys().previousWindowProc; }

void resetHotKeys() { hotKeys() = HotKeys(); }

LRESULT CALLBACK hotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HOTKEY) {
    if (const int index = findHotKeyRecord(static_cast<int>(wParam))) {
      // A copy: the handler may register keys, which moves the records.
      const std::function<void()> handler = hotKeys().records[static_cast<size_t>(index) - 1].handler;
      if (handler) handler();
      return 0;
    }
  }
  if (const WNDPROC previous = hotKeys().previousWindowProc)
    return CallWindowProcA(previous, window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

void toggleMainWindowVisibility() {
  fw::Window& window = mainWindow();
  window.setTrayIcon({}, {});
  window.setVisible(!window.visible());
}

bool setWindowLocked(HWND window, bool locked) { return EnableWindow(window, locked ? FALSE : TRUE) != FALSE; }

void toggleWindowLock() {
  if (!hasProgramObjects()) return;
  toolkit::UiLabel& notice = program().lockNotice();
  const bool lock = notice.visible() == 0;
  setWindowLocked(mainWindow().handle(), lock);
  notice.visible(lock ? 1 : 0);
  notice.repaint();
}

void registerMainWindowHotKeys(HWND window) {
  registerGlobalHotKey(window, MOD_CONTROL, kToggleVisibleKey, toggleMainWindowVisibility, kHotKeyToggleVisible);
  registerGlobalHotKey(window, MOD_CONTROL, kToggleLockKey, toggleWindowLock, kHotKeyToggleLock);
}

}  // namespace app
