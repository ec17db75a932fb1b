#pragma once
// The system-wide hot keys of the main window (Ctrl+K shows or hides it,
// Ctrl+L locks or unlocks it) and the window lock.
//
// The hot keys reach the program through a subclass of the main window:
// the first successful registration puts hotKeyWindowProc in front of the
// window's procedure (the host's), which gets every other message.  The
// records of the registrations and the procedure the subclass replaced are
// this module's own.
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// A registered global hot key and the routine it runs.
struct HotKeyRecord {
  HWND window = nullptr;
  int id = 0;
  std::function<void()> handler;
};

// The hot keys the start-up registers on the main window.
enum HotKeyId : int { kHotKeyToggleVisible = 1, kHotKeyToggleLock = 2 };
inline constexpr UINT kToggleVisibleKey = 0x4B;  // K, with MOD_CONTROL
inline constexpr UINT kToggleLockKey = 0x4C;     // L, with MOD_CONTROL

// Registers the hot key `id` (modifiers + virtual key) on `window` (when
// not given: the first visible top-level window of this process) and routes
// it to `handler`.  Earlier registrations of the same id are taken back from
// the system first (their records stay).  False, changing nothing more,
// when id is 0 or the system refuses the key (another program holds it).
bool registerGlobalHotKey(std::optional<HWND> window, UINT modifiers, UINT key, std::function<void()> handler,
                          int id);

// The window procedure installed on the main window: WM_HOTKEY with a
// registered id runs that record's handler; everything else goes on to the
// procedure it replaced.
LRESULT CALLBACK hotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One record per successful registration, in registration order.
const std::vector<HotKeyRecord>& hotKeyRecords();

// The 1-based index of the first record with `id` in hotKeyRecords; 0 when
// there is none.
int findHotKeyRecord(int id);

// The main window's procedure before the subclass; nullptr until the first
// registration installs it.
WNDPROC previousWindowProc();

// Forgets the records and the replaced procedure (the program's objects are
// made afresh or released): the next registration subclasses its window
// again.  The system's registrations are left as they are.
void resetHotKeys();

// Ctrl+K: hides a visible main window, shows a hidden one (without changing
// whether it is minimised); any tray icon goes first.
void toggleMainWindowVisibility();

// Ctrl+L: locks the main window (disabled, the lock notice shown over the
// task list) or unlocks it; the lock notice's visibility is the lock state.
void toggleWindowLock();

// EnableWindow(window, !locked); true when the window was disabled before.
bool setWindowLocked(HWND window, bool locked);

// The two start-up registrations on `window`: Ctrl+K with id 1, Ctrl+L with
// id 2.
void registerMainWindowHotKeys(HWND window);

}  // namespace app
