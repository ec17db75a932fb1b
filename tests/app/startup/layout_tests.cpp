// The main window's controls and menus, run in this process on a folder of
// its own: every control at its place in drawing order with its texts and
// settings, the option boxes ticked from "data.ini", the three menus, and
// the two routines that open a menu.
//
// A menu runs its own modal loop, so the menus are watched from a thread
// timer that fires inside that loop: it notes the menu window it finds and
// closes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_layout.h"
#include "app/options.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/settings.h"
#include "support/main_window_fixture.h"
#include "support/test_support.h"
#include "support/window_search.h"
#include "toolkit/controls/caption_button.h"
#include "toolkit/controls/menu_item.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/host.h"

using namespace toolkit;

namespace {

class Layout : public apptest::MainWindowTest {
 protected:
  HWND start() {
    const HWND started = MainWindowTest::start();
    // The rows these tests add belong to no process: the countdown would
    // drop them on its next tick.
    if (started) apptest::setCountdownPeriod(0);
    return started;
  }
};

// The host's top-level elements in drawing order.
std::vector<UiElement*> topLevelElements(const UiHost& host) {
  std::vector<UiElement*> elements;
  for (UiHandle h = host.firstElement(); h; h = UiElement::nextLinked(h))
    if (UiElement* e = UiElement::fromHandle(h)) elements.push_back(e);
  return elements;
}

const UiCaptionButtonSlot* captionSlot(int kind) {
  for (const UiCaptionButtonSlot& slot : app::program().mainHost().captionButtons())
    if (slot.kind == kind) return &slot;
  return nullptr;
}

// --- Watching menus ----------------------------------------------------------------

struct SeenMenu {
  HWND window = nullptr;
  RECT rect{};
  std::vector<std::string> items;
};

std::vector<SeenMenu>* watchedMenus = nullptr;

// Notes every shown menu window once its items exist, then closes it.
VOID CALLBACK watchMenus(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND w : testsupport::threadWindows({.title = kMenuWindowTitle})) {
    const UiHost* host = UiHost::ofWindow(w);
    if (!host || host->isAnimating()) continue;
    SeenMenu seen;
    seen.window = w;
    GetWindowRect(w, &seen.rect);
    for (UiHandle h = host->firstElement(); h; h = UiElement::nextLinked(h))
      if (auto* item = dynamic_cast<UiMenuItem*>(UiElement::fromHandle(h)))
        seen.items.push_back(item->itemRecord().text);
    if (watchedMenus) watchedMenus->push_back(seen);
    DestroyWindow(w);
  }
}

// Runs `action` with the watcher on; returns the menus it saw.
std::vector<SeenMenu> menusDuring(const std::function<void()>& action, DWORD settleMs = 400) {
  std::vector<SeenMenu> seen;
  watchedMenus = &seen;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, watchMenus);
  action();
  testsupport::pumpFor(settleMs);
  KillTimer(nullptr, timer);
  watchedMenus = nullptr;
  return seen;
}

// A left click of the element's middle through the host window's messages,
// with the pointer put there first (a menu opens at the cursor).
POINT clickElementMiddle(HWND window, const UiRect& r, bool right = false) {
  const int x = static_cast<int>(r.left + r.width / 2);
  const int y = static_cast<int>(r.top + r.height / 2);
  RECT wr{};
  GetWindowRect(window, &wr);
  const POINT screen{wr.left + x, wr.top + y};
  SetCursorPos(screen.x, screen.y);
  const LPARAM p = MAKELPARAM(x, y);
  SendMessageA(window, WM_MOUSEMOVE, 0, p);
  SendMessageA(window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, p);
  SendMessageA(window, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, p);
  return screen;
}

// --- Controls ----------------------------------------------------------------------

TEST_F(Layout, EveryControlStandsAtItsPlaceInDrawingOrder) {
  ASSERT_NE(start(), nullptr);
  struct Expected {
    const char* what;
    UiElement* element;
    int typeId;
    UiRect rect;
    bool visible;
  };
  app::ProgramObjects& p = app::program();
  const Expected table[] = {
      {"task group box", &p.taskGroupBox(), kTypeGroupBox, {10, 30, 453, 208}, true},
      {"task list", &p.taskListView(), kTypeListView, {16, 46, 443, 184}, true},
      {"picker", &p.pickerImage(), kTypeAnimatedImage, {10, 246, 32, 32}, true},
      {"window handle label", &p.windowHandleLabel(), kTypeLabel, {50, 246, 65, 20}, true},
      {"process id label", &p.processIdLabel(), kTypeLabel, {50, 276, 65, 20}, true},
      {"image path label", &p.imagePathLabel(), kTypeLabel, {50, 306, 65, 20}, true},
      {"process name label", &p.processNameLabel(), kTypeLabel, {50, 336, 65, 20}, true},
      {"thread id label", &p.threadIdLabel(), kTypeLabel, {50, 366, 65, 20}, true},
      {"window handle field", &p.windowHandleField(), kTypeEditBox, {120, 240, 112, 25}, true},
      {"process id field", &p.processIdField(), kTypeEditBox, {120, 270, 112, 25}, true},
      {"image path field", &p.imagePathField(), kTypeEditBox, {120, 300, 112, 25}, true},
      {"process name field", &p.processNameField(), kTypeEditBox, {120, 330, 112, 25}, true},
      {"thread id field", &p.threadIdField(), kTypeEditBox, {120, 360, 112, 25}, true},
      {"time group box", &p.timeGroupBox(), kTypeGroupBox, {232, 240, 232, 87}, true},
      {"time label", &p.timeLabel(), kTypeLabel, {239, 259, 65, 20}, true},
      {"time field", &p.timeField(), kTypeEditBox, {269, 256, 80, 24}, true},
      {"unit", &p.unitCombo(), kTypeComboBox, {350, 256, 80, 24}, true},
      {"add button", &p.addAndStartButton(), kTypeButton, {239, 285, 80, 32}, true},
      {"batch button", &p.batchAddButton(), kTypeButton, {359, 285, 80, 32}, true},
      {"lock notice", &p.lockNotice(), kTypeLabel, {57, 100, 248, 64}, false},
      {"close when done", &p.closeWhenDoneBox(), kTypeCheckBox, {232, 325, 168, 22}, true},
      {"shut down when done", &p.shutDownWhenDoneBox(), kTypeCheckBox, {232, 345, 168, 22}, true},
      {"always on top", &p.alwaysOnTopBox(), kTypeCheckBox, {232, 365, 168, 22}, true},
      {"minimise to tray", &p.minimiseToTrayBox(), kTypeCheckBox, {310, 365, 168, 22}, true},
      {"contact link", &p.contactLink(), kTypeHyperlink, {380, 345, 168, 22}, true},
  };
  std::vector<UiElement*> expectedOrder;
  for (const Expected& e : table) {
    SCOPED_TRACE(e.what);
    ASSERT_NE(e.element, nullptr);
    EXPECT_NE(e.element->handle(), 0u) << "not created";
    EXPECT_EQ(e.element->hostWindow(), app::mainWindow().handle());
    EXPECT_EQ(e.element->typeId(), e.typeId);
    const UiRect r = e.element->rect();
    EXPECT_EQ(r.left, e.rect.left);
    EXPECT_EQ(r.top, e.rect.top);
    EXPECT_EQ(r.width, e.rect.width);
    EXPECT_EQ(r.height, e.rect.height);
    EXPECT_EQ(e.element->visible(), e.visible);
    expectedOrder.push_back(e.element);
  }
  // Drawing order: the host's top-level list holds the controls in the
  // order of the table (caption elements aside).
  std::vector<UiElement*> order;
  for (UiElement* e : topLevelElements(app::program().mainHost()))
    if (std::find(expectedOrder.begin(), expectedOrder.end(), e) != expectedOrder.end()) order.push_back(e);
  EXPECT_EQ(order, expectedOrder);
}

TEST_F(Layout, ControlsCarryTheirTextsAndSettings) {
  ASSERT_NE(start(), nullptr);
  app::ProgramObjects& p = app::program();

  EXPECT_EQ(p.taskGroupBox().caption(), "Brindleholt 1.26");
  EXPECT_EQ(p.timeGroupBox().caption(), "设定时间");
  for (UiGroupBox* box : {&p.taskGroupBox(), &p.timeGroupBox()}) {
    SCOPED_TRACE(box->caption());
    EXPECT_EQ(box->borderColour(), 4) << "dashed frame";
    EXPECT_EQ(box->roundCorners(), 0);
    EXPECT_EQ(box->captionAlign(), kCaptionAlignLeft);
  }

  const struct {
    UiLabel& label;
    const char* text;
  } labels[] = {{p.windowHandleLabel(), "窗口句柄："}, {p.processIdLabel(), "进程ID："},
                {p.imagePathLabel(), "进程路径："},    {p.processNameLabel(), "进程名："},
                {p.threadIdLabel(), "线程ID："},       {p.timeLabel(), "时间"}};
  for (const auto& [label, text] : labels) {
    SCOPED_TRACE(text);
    EXPECT_EQ(label.text(), text);
    EXPECT_EQ(label.hAlign(), 0);
    EXPECT_EQ(label.border(), 0);
  }
  // The information fields and the time field start empty.
  const struct {
    UiEditBox& field;
    const char* what;
  } fields[] = {{p.windowHandleField(), "window handle"}, {p.processIdField(), "process id"},
                {p.imagePathField(), "image path"},       {p.processNameField(), "process name"},
                {p.threadIdField(), "thread id"},         {p.timeField(), "time"}};
  for (const auto& [field, what] : fields) {
    SCOPED_TRACE(what);
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.border(), 4);
    EXPECT_EQ(field.backColour(), colourToArgb(0xFFFFFF, 0));
    EXPECT_FALSE(field.multiLine());
    EXPECT_EQ(field.mode(), kEditNormal);
  }

  // The unit: hours, minutes, seconds; hours chosen; not editable.
  UiComboBox& unit = p.unitCombo();
  EXPECT_EQ(unit.items(), (std::vector<std::string>{"小时", "分", "秒"}));
  EXPECT_EQ(unit.itemValues(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(unit.selectedIndex(), 1);
  EXPECT_EQ(unit.text(), "小时");
  EXPECT_FALSE(unit.editable());
  EXPECT_EQ(unit.textColour(), colourToArgb(0, 210));

  const struct {
    UiButton& button;
    const char* caption;
  } buttons[] = {{p.addAndStartButton(), "添加并启动"}, {p.batchAddButton(), "批量添加"}};
  for (const auto& [button, caption] : buttons) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(button.caption(), caption);
    EXPECT_EQ(button.textEffect(), 4);
    EXPECT_EQ(button.roundCorners(), 7);
    EXPECT_EQ(button.autoTextColour(), 1);
    EXPECT_EQ(button.eventTable().size(), 1u) << "one routine, on the click";
    EXPECT_EQ(button.eventTable().front().first, static_cast<UINT>(UIM_CLICK));
  }

  UiLabel& notice = p.lockNotice();
  EXPECT_EQ(notice.text(), "窗口已锁定，请按快捷键解锁。");
  // "宋体" under its own name, or under the name of the face that stands in
  // for it where it is not installed.
  const fw::GdipFont songTi = createFontByName("宋体", 12);
  ASSERT_TRUE(songTi);
  EXPECT_EQ(notice.fontName(), fontFamilyName(songTi.get()));
  EXPECT_EQ(notice.fontSize(), 12);
  EXPECT_EQ(notice.hAlign(), 1);
  EXPECT_EQ(notice.textEffect(), 4);

  const struct {
    UiCheckBox& box;
    const char* caption;
  } options[] = {{p.closeWhenDoneBox(), "任务全部完成后关闭程序"},
                 {p.shutDownWhenDoneBox(), "任务全部完成后关机"},
                 {p.alwaysOnTopBox(), "是否置顶"},
                 {p.minimiseToTrayBox(), "最小化是否到托盘"}};
  for (const auto& [box, caption] : options) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(box.caption(), caption);
    EXPECT_EQ(box.checked(), 0) << "no data.ini: no box ticked";
    ASSERT_EQ(box.eventTable().size(), 1u);
    EXPECT_EQ(box.eventTable().front().first, static_cast<UINT>(UIM_CLICK));
  }

  UiHyperlink& link = p.contactLink();
  EXPECT_EQ(link.text(), "点击联系我！");
  EXPECT_EQ(link.textColour(), 0xFE0000FFu) << "blue";
  EXPECT_EQ(link.url(), "");

  // The picker: our picture centred at its own size in a one-pixel frame,
  // the hand cursor, its press and release bound.
  UiAnimatedImage& picker = p.pickerImage();
  EXPECT_TRUE(picker.hasPicture());
  EXPECT_EQ(picker.drawMode(), kDrawCentred);
  EXPECT_EQ(picker.borderColour(), static_cast<int>(colourToArgb(0xC06000, 210)));
  EXPECT_EQ(picker.playing(), 0);
  EXPECT_EQ(picker.cursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));
  ASSERT_EQ(picker.eventTable().size(), 2u);
  EXPECT_EQ(picker.eventTable()[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(picker.eventTable()[1].first, static_cast<UINT>(WM_LBUTTONUP));
}

TEST_F(Layout, TaskListIsEmptyWithItsSixColumns) {
  ASSERT_NE(start(), nullptr);
  UiListView& list = app::program().taskListView();
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(list.viewMode(), kListReport);
  EXPECT_FALSE(list.headerHidden());
  EXPECT_EQ(list.gridLines(), kGridHorizontal | kGridVertical);
  EXPECT_TRUE(list.singleSelection());
  const struct {
    const char* title;
    int width;
  } columns[] = {{"窗口句柄", 85},  {"线程ID", 85},  {"进程ID", 85},
                 {"进程路径", 165}, {"进程名", 110}, {"状态", 175}};
  ASSERT_EQ(list.columnCount(), 6);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.columnTitle(i), columns[i - 1].title);
    EXPECT_EQ(list.columnWidth(i), columns[i - 1].width);
  }
}

TEST_F(Layout, OptionBoxesAreTickedOnlyByTrueValues) {
  struct Case {
    const char* tray;
    const char* close;
    const char* shutDown;
    const char* onTop;
    int ticked[4];  // close, shut down, always on top, minimise to tray
  } cases[] = {
      {"真", "真", "真", "真", {1, 1, 1, 1}},   {"假", "假", "假", "假", {0, 0, 0, 0}},
      {"真", "", "假", "1", {0, 0, 0, 1}},      {"", "真", "true", "", {1, 0, 0, 0}},
      {"TRUE", "假", "真", "真", {0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tray) + "/" + c.close + "/" + c.shutDown + "/" + c.onTop);
    iniWrite(app::kTraySection, app::kTrayKey, c.tray);
    iniWrite(app::kCloseSection, app::kCloseKey, c.close);
    iniWrite(app::kShutDownSection, app::kShutDownKey, c.shutDown);
    iniWrite(app::kWindowSection, app::kOnTopKey, c.onTop);
    ASSERT_NE(start(), nullptr);
    const app::OptionBox boxes[] = {app::OptionBox::CloseWhenDone, app::OptionBox::ShutDownWhenDone,
                                    app::OptionBox::AlwaysOnTop, app::OptionBox::MinimiseToTray};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(app::checkBoxOf(boxes[i]).checked(), c.ticked[i]) << i + 1;
    EXPECT_EQ(app::mainWindow().alwaysOnTop(), c.ticked[2] == 1);
    DestroyWindow(app::mainWindow().handle());
    app::freeGlobals();
    app::initGlobals();
  }
}

// --- Menus -------------------------------------------------------------------------

TEST_F(Layout, MenusHoldTheirItemsInOrder) {
  ASSERT_NE(start(), nullptr);
  struct MenuCase {
    const char* name;
    const UiPopupMenu* menu;
    std::vector<std::string> texts;  // "" for a separator
  } menus[] = {
      {"task menu",
       &app::program().taskMenu(),
       {"结束该进程", "结束所有的任务", "", "删除该任务", "清空所有任务", "", "增加时间", "减少时间", "",
        "打开文件位置", "预计关闭时间"}},
      {"tray menu",
       &app::program().trayMenu(),
       {"结束所有的任务", "", "清空所有任务", "", "打开主界面", "退出"}},
      {"skin menu", &app::program().skinMenu(), {"默认皮肤", "雨打玻璃", "城堡", "魁拔"}},
  };
  for (const MenuCase& m : menus) {
    SCOPED_TRACE(m.name);
    const std::vector<MenuItemRecord>& items = m.menu->items();
    ASSERT_EQ(items.size(), m.texts.size());
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(items[i].text, m.texts[i]);
      EXPECT_EQ(items[i].state, kMenuItemNormal);
      EXPECT_TRUE(items[i].iconBytes.empty());
      if (m.texts[i].empty()) {
        EXPECT_EQ(items[i].type, kMenuItemSeparator);
      } else {
        EXPECT_EQ(items[i].type, kMenuItemCommand);
        EXPECT_EQ(items[i].notifyByCommand, 0);
        const auto* routine = std::get_if<UiMenuRoutine>(&items[i].commandOrRoutine);
        EXPECT_TRUE(routine && *routine) << "a routine item";
      }
    }
  }
  // Set up again, the window gets the same menus, not longer ones.
  DestroyWindow(app::mainWindow().handle());
  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(app::program().taskMenu().items().size(), 11u);
  EXPECT_EQ(app::program().trayMenu().items().size(), 6u);
  EXPECT_EQ(app::program().skinMenu().items().size(), 4u);
}

TEST_F(Layout, CaptionButtonKindsAreKnownOnlyForCaptionButtons) {
  ASSERT_NE(start(), nullptr);
  for (int kind : {kCaptionClose, kCaptionMinimize, kCaptionSkin}) {
    const UiCaptionButtonSlot* slot = captionSlot(kind);
    ASSERT_TRUE(slot && slot->element) << kind;
    EXPECT_EQ(app::captionButtonKindOf(slot->element->handle()), kind);
  }
  for (UiElement* e : topLevelElements(app::program().mainHost())) {
    if (e->typeId() != kTypeCaptionButton) {
      EXPECT_EQ(app::captionButtonKindOf(e->handle()), -1) << e->typeId();
    }
  }
  EXPECT_EQ(app::captionButtonKindOf(0), -1);
  int notAnElement = 0;
  EXPECT_EQ(app::captionButtonKindOf(reinterpret_cast<UiHandle>(&notAnElement)), -1);
}

TEST_F(Layout, OnlyTheSkinCaptionButtonOpensTheSkinMenuAtTheCursor) {
  HWND w = start();  // still: the controls' fades are over
  ASSERT_NE(w, nullptr);

  // The skin button: a menu of the four skins, its top-left corner at the
  // cursor (the caption is far from the work area's edges).
  const UiCaptionButtonSlot* skin = captionSlot(kCaptionSkin);
  ASSERT_TRUE(skin && skin->element);
  POINT cursor{};
  const std::vector<SeenMenu> seen =
      menusDuring([&] { cursor = clickElementMiddle(w, skin->element->rect()); });
  ASSERT_EQ(seen.size(), 1u) << "one menu";
  EXPECT_EQ(seen[0].items, (std::vector<std::string>{"默认皮肤", "雨打玻璃", "城堡", "魁拔"}));
  EXPECT_EQ(seen[0].rect.left, cursor.x);
  EXPECT_EQ(seen[0].rect.top, cursor.y);
  EXPECT_TRUE(IsWindow(w));

  // The callback itself, for every caption button and for the controls:
  // only the skin button opens a menu.  (A menu would block the call until
  // the watcher closes it.)
  for (const UiCaptionButtonSlot& slot : app::program().mainHost().captionButtons()) {
    SCOPED_TRACE(slot.kind);
    const std::vector<SeenMenu> menus = menusDuring(
        [&] { app::onHostElementClicked(w, slot.element->handle(), 0, 0, kTypeCaptionButton); }, 150);
    EXPECT_EQ(menus.size(), slot.kind == kCaptionSkin ? 1u : 0u);
  }
  for (UiElement* e : {static_cast<UiElement*>(&app::program().taskListView()),
                       static_cast<UiElement*>(&app::program().addAndStartButton())}) {
    const std::vector<SeenMenu> menus =
        menusDuring([&] { app::onHostElementClicked(w, e->handle(), 0, 0, e->typeId()); }, 150);
    EXPECT_TRUE(menus.empty()) << e->typeId();
  }

  // A real click on minimise minimises and opens nothing.
  const UiCaptionButtonSlot* minimise = captionSlot(kCaptionMinimize);
  ASSERT_TRUE(minimise && minimise->element);
  EXPECT_TRUE(menusDuring([&] { clickElementMiddle(w, minimise->element->rect()); }).empty());
  EXPECT_TRUE(IsIconic(w));
  ShowWindow(w, SW_RESTORE);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return !IsIconic(w); }, 5000));
  ASSERT_TRUE(apptest::waitForStillMainWindow());

  // A real click on close closes the window, without a menu.
  const UiCaptionButtonSlot* close = captionSlot(kCaptionClose);
  ASSERT_TRUE(close && close->element);
  const std::vector<SeenMenu> closing = menusDuring([&] {
    clickElementMiddle(w, close->element->rect());
    testsupport::pumpUntil([&] { return !IsWindow(w); }, 5000);
  });
  EXPECT_TRUE(closing.empty());
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(Layout, RightClickOpensTheTaskMenuOnlyOnACurrentRow) {
  HWND w = start();
  ASSERT_NE(w, nullptr);
  UiListView& list = app::program().taskListView();
  const UiRect area = list.rect();

  // The empty list: a right click anywhere in it opens nothing.
  EXPECT_TRUE(menusDuring([&] { clickElementMiddle(w, area, true); }).empty());
  EXPECT_TRUE(menusDuring([&] { app::onTaskListRightClick(list.handle(), 0); }, 150).empty());

  // A row made current: a right click on it opens the task menu at the
  // cursor.
  list.insertRow(std::nullopt, "1234");
  list.currentRow(1);
  ASSERT_EQ(list.currentRow(), 1);
  // A point of the first row, in host client coordinates, found by the
  // list's own hit test (the header's height comes from the font).
  UiRect rowArea{};
  for (int y = static_cast<int>(area.top); y < area.top + area.height; ++y) {
    if (list.hitTest(static_cast<int>(area.left) + 20, y, false).row == 1) {
      rowArea = UiRect{area.left + 10, static_cast<float>(y), 20, 4};
      break;
    }
  }
  ASSERT_GT(rowArea.width, 0) << "row 1 not found";
  POINT cursor{};
  const std::vector<SeenMenu> seen = menusDuring([&] { cursor = clickElementMiddle(w, rowArea, true); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].items.size(), 11u);
  EXPECT_EQ(seen[0].items.front(), "结束该进程");
  EXPECT_EQ(seen[0].rect.left, cursor.x);
  EXPECT_EQ(seen[0].rect.top, cursor.y);

  // The row's argument is ignored: the current row decides.
  EXPECT_EQ(menusDuring([&] { app::onTaskListRightClick(list.handle(), 0); }, 150).size(), 1u);
  list.currentRow(0);
  EXPECT_TRUE(menusDuring([&] { app::onTaskListRightClick(list.handle(), 1); }, 150).empty());
}

}  // namespace
