#pragma once
// The program's global objects.  initGlobals allocates them before the
// start window exists; freeGlobals, the end-of-run routine, releases them
// when the program ends normally.  Arrays of objects are 1-based: reach
// their members with mainLabel(i) and addButton(i) (or fw::at1).
//
// The elements exist only as objects here; the main window's layout
// creates them on the screen.
//
// The objects are owned by initGlobals and freeGlobals alone, through plain
// pointers: nothing releases them at process exit, so an end through a
// fatal error (which skips freeGlobals) leaves them untouched rather than
// running their destructors while the process is being torn down.
#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include <vector>

#include "app/window_records.h"
#include "toolkit/controls/animated_image.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/controls/hyperlink.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/controls/memory_blocks.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/host.h"

namespace app {

// Sizes of the object arrays.
inline constexpr int kMainLabelCount = 7;  // [1]-[5] information captions, [6] "时间", [7] lock notice
inline constexpr int kAddButtonCount = 2;  // [1] "添加并启动", [2] "批量添加"
inline constexpr int kInfoEditCount = 6;   // [1] window handle, [2] process id, [3] image path,
                                           // [4] process name, [5] thread id, [6] time value
inline constexpr int kOptionCount = 4;     // [1] close when done, [2] power off when done,
                                           // [3] always on top, [4] minimise to the tray
inline constexpr int kGroupBoxCount = 2;   // [1] around the task list, [2] "设定时间"
inline constexpr int kLockNoticeLabel = 7;

// A registered global hot key and the routine it runs.
struct HotKeyRecord {
  HWND window = nullptr;
  int id = 0;
  std::function<void()> handler;
};

// In the order initGlobals allocates them.
extern HWND windowUnderCursor;  // window under the cursor at the last picker tick
extern std::array<toolkit::UiEditBox*, kInfoEditCount> infoEdits;
extern bool highlightDrawn;     // the picker frame is on the screen
extern HWND highlightedWindow;  // window the picker frame was drawn around
extern toolkit::UiPopupMenu* trayMenu;
extern toolkit::UiListView* taskListView;      // the task store
extern toolkit::UiMemoryBlocks* memoryBlocks;  // emptied after each countdown pass
extern std::array<toolkit::UiCheckBox*, kOptionCount> optionChecks;
extern toolkit::UiHost* mainHost;  // host of the main window
extern toolkit::UiAnimatedImage* pickerImage;
extern std::array<toolkit::UiGroupBox*, kGroupBoxCount> groupBoxes;
extern std::array<toolkit::UiLabel*, kMainLabelCount> mainLabels;
extern toolkit::UiComboBox* unitCombo;  // the time unit (TimeUnit), 1-based
extern std::array<toolkit::UiButton*, kAddButtonCount> addButtons;
extern toolkit::UiHyperlink* contactLink;
extern toolkit::UiPopupMenu* skinMenu;
extern toolkit::UiPopupMenu* taskMenu;
extern long long pendingTaskSeconds;             // seconds of the task being added
extern std::string pendingTaskStatus;            // status text of the task being added
extern std::vector<WindowRecord> windowRecords;  // scratch list of top-level windows
extern std::vector<HotKeyRecord> hotKeyRecords;  // one per registered hot key
extern WNDPROC previousWindowProc;               // main window procedure before the hot-key subclass

// Allocates the global objects (releasing earlier ones first).
void initGlobals();

// The end-of-run routine: releases the global objects in the order of
// initGlobals.  Safe to run again: a second run finds nothing to release.
void freeGlobals();

// Checked 1-based access to the object arrays (a fatal error for an index
// out of range or before initGlobals).
toolkit::UiLabel& mainLabel(long long index);
toolkit::UiButton& addButton(long long index);
toolkit::UiEditBox& infoEdit(long long index);
toolkit::UiCheckBox& optionCheck(long long index);
toolkit::UiGroupBox& groupBox(long long index);
// mainLabel(7): the notice shown over the task list while the window is locked.
toolkit::UiLabel& lockNotice();

// Called at the end of every freeGlobals (tests watch the end of the run
// with it).  Returns the previous observer.
std::function<void()> setGlobalsFreedObserver(std::function<void()> observer);

}  // namespace app
