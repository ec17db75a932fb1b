#pragma once
// The program's objects: the host of the main window, every control the
// main window shows, its three popup menus and the memory-block registry,
// held by one object, so that a reader finds here what the program keeps
// and who changes it.
//
// initGlobals makes the one object before the start window exists;
// freeGlobals, the end-of-run routine, releases it when the program ends
// normally.  It is held through a plain pointer, never by an owner that
// runs at process exit: an end through a fatal error (which skips
// freeGlobals) leaves the objects untouched rather than running their
// destructors while the process is being torn down.
//
// The controls exist only as objects here until buildMainWindowControls
// (main_window_layout.h) creates them on the main window, once.
//
// Not here: the start window itself (mainWindow(), program.h), which lives
// as long as the process; and the state that one module keeps to itself:
// the picker's record of its frame (window_picker.cpp) and the hot-key
// records (hot_keys.cpp).
#include <functional>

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

class ProgramObjects {
 public:
  ProgramObjects() = default;
  ProgramObjects(const ProgramObjects&) = delete;
  ProgramObjects& operator=(const ProgramObjects&) = delete;

  // The host of the main window: attached and shown by setUpMainWindow,
  // its background picture replaced by applySkin.
  toolkit::UiHost& mainHost() { return mainHost_; }

  // --- The controls, in drawing order (a later one is drawn over an
  // earlier one and hit first).  Placed by buildMainWindowControls; those
  // without a note below keep what it gave them.

  // The frame around the task list ("Brindleholt 1.26").
  toolkit::UiGroupBox& taskGroupBox() { return taskGroupBox_; }
  // The task store, one row per task (task_text.h): rows appended by the
  // adds, counted down and removed by the countdown, changed and removed by
  // the task commands.
  toolkit::UiListView& taskListView() { return taskListView_; }
  // The picture the user drags to pick a window: emptied while it is held
  // and given back on release by the picker.
  toolkit::UiAnimatedImage& pickerImage() { return pickerImage_; }

  // Captions of the five information fields.
  toolkit::UiLabel& windowHandleLabel() { return windowHandleLabel_; }
  toolkit::UiLabel& processIdLabel() { return processIdLabel_; }
  toolkit::UiLabel& imagePathLabel() { return imagePathLabel_; }
  toolkit::UiLabel& processNameLabel() { return processNameLabel_; }
  toolkit::UiLabel& threadIdLabel() { return threadIdLabel_; }
  // The information fields: filled by the picker's ticks with the window
  // under the cursor, read by "添加并启动" (the process name alone by
  // "批量添加"), emptied after a successful add.
  toolkit::UiEditBox& windowHandleField() { return windowHandleField_; }
  toolkit::UiEditBox& processIdField() { return processIdField_; }
  toolkit::UiEditBox& imagePathField() { return imagePathField_; }
  toolkit::UiEditBox& processNameField() { return processNameField_; }
  toolkit::UiEditBox& threadIdField() { return threadIdField_; }

  // The frame around the time ("设定时间") and the time's caption.
  toolkit::UiGroupBox& timeGroupBox() { return timeGroupBox_; }
  toolkit::UiLabel& timeLabel() { return timeLabel_; }
  // The time of a task and its unit (TimeUnit, 1-based: "小时", "分",
  // "秒"): typed and chosen by the user, read by the adds and the time
  // commands; "1" and "小时" again after a successful add.
  toolkit::UiEditBox& timeField() { return timeField_; }
  toolkit::UiComboBox& unitCombo() { return unitCombo_; }
  // "添加并启动" and "批量添加": their clicks run addAndStartTask and
  // batchAddTasks.
  toolkit::UiButton& addAndStartButton() { return addAndStartButton_; }
  toolkit::UiButton& batchAddButton() { return batchAddButton_; }
  // Shown over the task list while the window is locked; its visibility is
  // the lock state (toggleWindowLock).
  toolkit::UiLabel& lockNotice() { return lockNotice_; }

  // The option boxes: ticked at start-up from "data.ini" and written back
  // to it when clicked (onOptionClicked).  The all-done rule reads the
  // first two, a minimised window the fourth; the third keeps the window
  // on top.
  toolkit::UiCheckBox& closeWhenDoneBox() { return closeWhenDoneBox_; }
  toolkit::UiCheckBox& shutDownWhenDoneBox() { return shutDownWhenDoneBox_; }
  toolkit::UiCheckBox& alwaysOnTopBox() { return alwaysOnTopBox_; }
  toolkit::UiCheckBox& minimiseToTrayBox() { return minimiseToTrayBox_; }
  // "点击联系我！": opens its address itself.
  toolkit::UiHyperlink& contactLink() { return contactLink_; }

  // --- The popup menus, filled by buildPopupMenus: the task menu opens on
  // a right click on a current row, the tray menu from the tray icon, the
  // skin menu from the skin caption button.
  toolkit::UiPopupMenu& taskMenu() { return taskMenu_; }
  toolkit::UiPopupMenu& trayMenu() { return trayMenu_; }
  toolkit::UiPopupMenu& skinMenu() { return skinMenu_; }

  // Emptied after each countdown pass.
  toolkit::UiMemoryBlocks& memoryBlocks() { return memoryBlocks_; }

 private:
  // Released in the reverse of this order: every control before the host
  // it belongs to.
  toolkit::UiHost mainHost_;
  toolkit::UiGroupBox taskGroupBox_;
  toolkit::UiListView taskListView_;
  toolkit::UiAnimatedImage pickerImage_;
  toolkit::UiLabel windowHandleLabel_;
  toolkit::UiLabel processIdLabel_;
  toolkit::UiLabel imagePathLabel_;
  toolkit::UiLabel processNameLabel_;
  toolkit::UiLabel threadIdLabel_;
  toolkit::UiEditBox windowHandleField_;
  toolkit::UiEditBox processIdField_;
  toolkit::UiEditBox imagePathField_;
  toolkit::UiEditBox processNameField_;
  toolkit::UiEditBox threadIdField_;
  toolkit::UiGroupBox timeGroupBox_;
  toolkit::UiLabel timeLabel_;
  toolkit::UiEditBox timeField_;
  toolkit::UiComboBox unitCombo_;
  toolkit::UiButton addAndStartButton_;
  toolkit::UiButton batchAddButton_;
  toolkit::UiLabel lockNotice_;
  toolkit::UiCheckBox closeWhenDoneBox_;
  toolkit::UiCheckBox shutDownWhenDoneBox_;
  toolkit::UiCheckBox alwaysOnTopBox_;
  toolkit::UiCheckBox minimiseToTrayBox_;
  toolkit::UiHyperlink contactLink_;
  toolkit::UiPopupMenu taskMenu_;
  toolkit::UiPopupMenu trayMenu_;
  toolkit::UiPopupMenu skinMenu_;
  toolkit::UiMemoryBlocks memoryBlocks_;
};

// Makes the program's objects afresh (releasing earlier ones first), and
// has the picker and the hot keys start from nothing.
void initGlobals();

// The end-of-run routine: releases the program's objects and forgets the
// picker's frame and the hot-key records.  Safe to run again: a second
// run finds nothing to release.
void freeGlobals();

// The program's objects; a fatal error before initGlobals and after
// freeGlobals.
ProgramObjects& program();

// Whether the program's objects exist (between initGlobals and
// freeGlobals).
bool hasProgramObjects();

// Called at the end of every freeGlobals (tests watch the end of the run
// with it).  Returns the previous observer.
std::function<void()> setGlobalsFreedObserver(std::function<void()> observer);

}  // namespace app
