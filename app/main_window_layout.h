#pragma once
// Everything the main window shows: its controls with their places, texts,
// colours and routines, and its three popup menus; and the two routines that
// open a menu (the skin menu from the skin caption button, the task menu from
// a right click on the task list).
#include <windows.h>

#include <string>

#include "toolkit/core/ui_types.h"

namespace app {

// The texts of the main window, in the order of their controls.
inline constexpr const char* kInfoCaptions[] = {"窗口句柄：", "进程ID：", "进程路径：", "进程名：", "线程ID："};
inline constexpr const char* kTaskColumnTitles[] = {"窗口句柄", "线程ID", "进程ID", "进程路径", "进程名", "状态"};
inline constexpr int kTaskColumnWidths[] = {85, 85, 85, 165, 110, 175};
inline constexpr const char* kOptionCaptions[] = {"任务全部完成后关闭程序", "任务全部完成后关机", "是否置顶",
                                                  "最小化是否到托盘"};
inline constexpr const char* kUnitItems[] = {"小时", "分", "秒"};
inline constexpr char kTaskGroupCaption[] = "Brindleholt 1.26";
inline constexpr char kTimeGroupCaption[] = "设定时间";
inline constexpr char kTimeCaption[] = "时间";
inline constexpr char kAddButtonCaption[] = "添加并启动";
inline constexpr char kBatchButtonCaption[] = "批量添加";
inline constexpr char kLockNoticeText[] = "窗口已锁定，请按快捷键解锁。";
inline constexpr char kContactText[] = "点击联系我！";
// Where the contact link leads: no address is published, so the link only
// turns visited when clicked.
inline constexpr char kContactAddress[] = "";

// The task menu's items (separators as empty texts), the tray menu's and the
// skin menu's, in their order.
inline constexpr const char* kTaskMenuItems[] = {
    "结束该进程", "结束所有的任务", "", "删除该任务", "清空所有任务", "", "增加时间", "减少时间", "",
    "打开文件位置", "预计关闭时间"};
inline constexpr const char* kTrayMenuItems[] = {"结束所有的任务", "", "清空所有任务", "", "打开主界面", "退出"};
inline constexpr const char* kSkinMenuItems[] = {"默认皮肤", "雨打玻璃", "城堡", "魁拔"};

// Creates the controls of the main window on mainHost, in drawing order (a
// later control is drawn over an earlier one and hit first), with their
// routines bound.
void buildMainWindowControls();
// Fills the task menu, the tray menu and the skin menu.
void buildPopupMenus();

// The click callback of mainHost: a click on the skin caption button opens
// the skin menu at the cursor; any other click does nothing here.
void onHostElementClicked(HWND hostWindow, toolkit::UiHandle element, WPARAM wParam, LPARAM lParam, int typeId);
// The kind of a caption button (a caption style bit), or -1 for any other
// element and for a handle of no live element.
int captionButtonKindOf(toolkit::UiHandle element);
// The right-click routine of the task list: the task menu at the cursor,
// only while a row is current (its commands work on that row).
void onTaskListRightClick(toolkit::UiHandle list, int row);

}  // namespace app
