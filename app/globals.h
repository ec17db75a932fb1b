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

#include "toolkit/controls/button.h"
#include "toolkit/core/host.h"
#include "toolkit/controls/label.h"

namespace app {

// Sizes of the object arrays.
inline constexpr int kMainLabelCount = 7;  // [1]-[5] information captions, [6] "时间", [7] lock notice
inline constexpr int kAddButtonCount = 2;  // [1] "添加并启动", [2] "批量添加"

// In the order initGlobals allocates them.
extern HWND windowUnderCursor;     // window under the cursor at the last picker tick
extern bool highlightDrawn;        // the picker frame is on the screen
extern HWND highlightedWindow;     // window the picker frame was drawn around
extern toolkit::UiHost* mainHost;  // host of the main window
extern std::array<toolkit::UiLabel*, kMainLabelCount> mainLabels;
extern std::array<toolkit::UiButton*, kAddButtonCount> addButtons;
extern long long pendingTaskSeconds;   // seconds of the task being added
extern std::string pendingTaskStatus;  // status text of the task being added
extern WNDPROC previousWindowProc;     // main window procedure before the hot-key subclass

// Allocates the global objects (releasing earlier ones first).
void initGlobals();

// The end-of-run routine: releases the global objects in the order of
// initGlobals.  Safe to run again: a second run finds nothing to release.
void freeGlobals();

// Checked 1-based access to the object arrays (a fatal error for an index
// out of range or before initGlobals).
toolkit::UiLabel& mainLabel(long long index);
toolkit::UiButton& addButton(long long index);

// Called at the end of every freeGlobals (tests watch the end of the run
// with it).  Returns the previous observer.
std::function<void()> setGlobalsFreedObserver(std::function<void()> observer);

}  // namespace app
