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

#include "app/globals.h"
#include "app/main_window.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/settings.h"
#include "app/single_instance.h"
#include "framework/files.h"
#include "framework/runtime.h"
#include "support/test_support.h"
#include "toolkit/controls/caption_button.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/controls/menu_item.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/host.h"
#include "toolkit_pictures.h"

using namespace toolkit;

namespace {

class Layout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::startUp();
    runToolkitStartup(res::toolkitPictureRecord());
    // The main window comes up many times in here: the guard is the
    // end-to-end tests' business (and this process must not hold the
    // program's name while it starts the program as a child).
    app::setProgramInstanceGuard([] {});
  }

  void SetUp() override {
    dir = testsupport::makeTempDir("tallowick_layout");
    app::initGlobals();
  }

  void TearDown() override {
    HWND w = app::mainWindow().handle();
    if (w && IsWindow(w)) DestroyWindow(w);
    app::freeGlobals();
    testsupport::removeTree(dir);
  }

  HWND start() {
    fw::WindowDefinition def = app::mainWindowDefinition();
    const std::string folder = dir;
    def.onCreated = [folder] { app::setUpMainWindow(folder); };
    if (!app::mainWindow().load(def)) return nullptr;
    // The rows these tests add belong to no process: the countdown would
    // drop them on its next tick.
    app::mainWindow().timer(app::kCountdownTimerName).setPeriod(0);
    return app::mainWindow().handle();
  }

  void iniWrite(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, app::settingsPath(dir).c_str());
  }

  std::string dir;
};

// The host's top-level elements in drawing order.
std::vector<UiElement*> topLevelElements(const UiHost& host) {
  std::vector<UiElement*> elements;
  for (UiHandle h = host.firstElement(); h; h = UiElement::nextLinked(h))
    if (UiElement* e = UiElement::fromHandle(h)) elements.push_back(e);
  return elements;
}

const UiCaptionButtonSlot* captionSlot(int kind) {
  for (const UiCaptionButtonSlot& slot : app::mainHost->captionButtons())
    if (slot.kind == kind) return &slot;
  return nullptr;
}

// --- Watching menus ----------------------------------------------------------------

struct SeenMenu {
  HWND window = nullptr;
  RECT rect{};
  std::vector<std::string> items;
};

BOOL CALLBACK collectMenu(HWND window, LPARAM list) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  if (std::string(text) == "Vu_ZovizaDE_Menu" && IsWindowVisible(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<SeenMenu>* watchedMenus = nullptr;

// Notes every shown menu window once its items exist, then closes it.
VOID CALLBACK watchMenus(HWND, UINT, UINT_PTR, DWORD) {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), &collectMenu, reinterpret_cast<LPARAM>(&windows));
  for (HWND w : windows) {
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
  using namespace app;
  const Expected table[] = {
      {"task group box", &groupBox(1), kTypeGroupBox, {10, 30, 453, 208}, true},
      {"task list", taskListView, kTypeListView, {16, 46, 443, 184}, true},
      {"picker", pickerImage, kTypeAnimatedImage, {10, 246, 32, 32}, true},
      {"label 1", &mainLabel(1), kTypeLabel, {50, 246, 65, 20}, true},
      {"label 2", &mainLabel(2), kTypeLabel, {50, 276, 65, 20}, true},
      {"label 3", &mainLabel(3), kTypeLabel, {50, 306, 65, 20}, true},
      {"label 4", &mainLabel(4), kTypeLabel, {50, 336, 65, 20}, true},
      {"label 5", &mainLabel(5), kTypeLabel, {50, 366, 65, 20}, true},
      {"field 1", &infoEdit(1), kTypeEditBox, {120, 240, 112, 25}, true},
      {"field 2", &infoEdit(2), kTypeEditBox, {120, 270, 112, 25}, true},
      {"field 3", &infoEdit(3), kTypeEditBox, {120, 300, 112, 25}, true},
      {"field 4", &infoEdit(4), kTypeEditBox, {120, 330, 112, 25}, true},
      {"field 5", &infoEdit(5), kTypeEditBox, {120, 360, 112, 25}, true},
      {"time group box", &groupBox(2), kTypeGroupBox, {232, 240, 232, 87}, true},
      {"time label", &mainLabel(6), kTypeLabel, {239, 259, 65, 20}, true},
      {"time field", &infoEdit(6), kTypeEditBox, {269, 256, 80, 24}, true},
      {"unit", unitCombo, kTypeComboBox, {350, 256, 80, 24}, true},
      {"add button", &addButton(1), kTypeButton, {239, 285, 80, 32}, true},
      {"batch button", &addButton(2), kTypeButton, {359, 285, 80, 32}, true},
      {"lock notice", &lockNotice(), kTypeLabel, {57, 100, 248, 64}, false},
      {"option 1", &optionCheck(1), kTypeCheckBox, {232, 325, 168, 22}, true},
      {"option 2", &optionCheck(2), kTypeCheckBox, {232, 345, 168, 22}, true},
      {"option 3", &optionCheck(3), kTypeCheckBox, {232, 365, 168, 22}, true},
      {"option 4", &optionCheck(4), kTypeCheckBox, {310, 365, 168, 22}, true},
      {"contact link", contactLink, kTypeHyperlink, {380, 345, 168, 22}, true},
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
  for (UiElement* e : topLevelElements(*app::mainHost))
    if (std::find(expectedOrder.begin(), expectedOrder.end(), e) != expectedOrder.end()) order.push_back(e);
  EXPECT_EQ(order, expectedOrder);
}

TEST_F(Layout, ControlsCarryTheirTextsAndSettings) {
  ASSERT_NE(start(), nullptr);
  using namespace app;

  EXPECT_EQ(groupBox(1).caption(), "Brindleholt 1.26");
  EXPECT_EQ(groupBox(2).caption(), "设定时间");
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(groupBox(i).borderColour(), 4) << "dashed frame";
    EXPECT_EQ(groupBox(i).roundCorners(), 0);
    EXPECT_EQ(groupBox(i).captionAlign(), kCaptionAlignLeft);
  }

  const char* labels[] = {"窗口句柄：", "进程ID：", "进程路径：", "进程名：", "线程ID：", "时间"};
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(labels[i - 1]);
    EXPECT_EQ(mainLabel(i).text(), labels[i - 1]);
    EXPECT_EQ(mainLabel(i).hAlign(), 0);
    EXPECT_EQ(mainLabel(i).border(), 0);
  }
  // The information fields and the time field start empty.
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(infoEdit(i).text(), "");
    EXPECT_EQ(infoEdit(i).border(), 4);
    EXPECT_EQ(infoEdit(i).backColour(), colourToArgb(0xFFFFFF, 0));
    EXPECT_FALSE(infoEdit(i).multiLine());
    EXPECT_EQ(infoEdit(i).mode(), kEditNormal);
  }

  // The unit: hours, minutes, seconds; hours chosen; not editable.
  EXPECT_EQ(unitCombo->items(), (std::vector<std::string>{"小时", "分", "秒"}));
  EXPECT_EQ(unitCombo->itemValues(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(unitCombo->selectedIndex(), 1);
  EXPECT_EQ(unitCombo->text(), "小时");
  EXPECT_FALSE(unitCombo->editable());
  EXPECT_EQ(unitCombo->textColour(), colourToArgb(0, 210));

  const char* captions[] = {"添加并启动", "批量添加"};
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(captions[i - 1]);
    EXPECT_EQ(addButton(i).caption(), captions[i - 1]);
    EXPECT_EQ(addButton(i).textEffect(), 4);
    EXPECT_EQ(addButton(i).roundCorners(), 7);
    EXPECT_EQ(addButton(i).autoTextColour(), 1);
    EXPECT_EQ(addButton(i).eventTable().size(), 1u) << "one routine, on the click";
    EXPECT_EQ(addButton(i).eventTable().front().first, static_cast<UINT>(UIM_CLICK));
  }

  EXPECT_EQ(lockNotice().text(), "窗口已锁定，请按快捷键解锁。");
  // "宋体" under its own name, or under the name of the face that stands in
  // for it where it is not installed.
  GpFont* songTi = createFontByName("宋体", 12);
  ASSERT_NE(songTi, nullptr);
  EXPECT_EQ(lockNotice().fontName(), fontFamilyName(songTi));
  GdipDeleteFont(songTi);
  EXPECT_EQ(lockNotice().fontSize(), 12);
  EXPECT_EQ(lockNotice().hAlign(), 1);
  EXPECT_EQ(lockNotice().textEffect(), 4);

  const char* options[] = {"任务全部完成后关闭程序", "任务全部完成后关机", "是否置顶", "最小化是否到托盘"};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(options[i - 1]);
    EXPECT_EQ(optionCheck(i).caption(), options[i - 1]);
    EXPECT_EQ(optionCheck(i).checked(), 0) << "no data.ini: no box ticked";
    ASSERT_EQ(optionCheck(i).eventTable().size(), 1u);
    EXPECT_EQ(optionCheck(i).eventTable().front().first, static_cast<UINT>(UIM_CLICK));
  }

  EXPECT_EQ(contactLink->text(), "点击联系我！");
  EXPECT_EQ(contactLink->textColour(), 0xFE0000FFu) << "blue";
  EXPECT_EQ(contactLink->url(), "");

  // The picker: our picture centred at its own size in a one-pixel frame,
  // the hand cursor, its press and release bound.
  EXPECT_TRUE(pickerImage->hasPicture());
  EXPECT_EQ(pickerImage->drawMode(), kDrawCentred);
  EXPECT_EQ(pickerImage->borderColour(), static_cast<int>(colourToArgb(0xC06000, 210)));
  EXPECT_EQ(pickerImage->playing(), 0);
  EXPECT_EQ(pickerImage->cursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));
  ASSERT_EQ(pickerImage->eventTable().size(), 2u);
  EXPECT_EQ(pickerImage->eventTable()[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(pickerImage->eventTable()[1].first, static_cast<UINT>(WM_LBUTTONUP));
}

TEST_F(Layout, TaskListIsEmptyWithItsSixColumns) {
  ASSERT_NE(start(), nullptr);
  UiListView& list = *app::taskListView;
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
    int ticked[4];  // boxes 1 to 4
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
    for (int box = 1; box <= 4; ++box) EXPECT_EQ(app::optionCheck(box).checked(), c.ticked[box - 1]) << box;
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
       app::taskMenu,
       {"结束该进程", "结束所有的任务", "", "删除该任务", "清空所有任务", "", "增加时间", "减少时间", "",
        "打开文件位置", "预计关闭时间"}},
      {"tray menu", app::trayMenu, {"结束所有的任务", "", "清空所有任务", "", "打开主界面", "退出"}},
      {"skin menu", app::skinMenu, {"默认皮肤", "雨打玻璃", "城堡", "魁拔"}},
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
  EXPECT_EQ(app::taskMenu->items().size(), 11u);
  EXPECT_EQ(app::trayMenu->items().size(), 6u);
  EXPECT_EQ(app::skinMenu->items().size(), 4u);
}

TEST_F(Layout, CaptionButtonKindsAreKnownOnlyForCaptionButtons) {
  ASSERT_NE(start(), nullptr);
  for (int kind : {kCaptionClose, kCaptionMinimize, kCaptionSkin}) {
    const UiCaptionButtonSlot* slot = captionSlot(kind);
    ASSERT_TRUE(slot && slot->element) << kind;
    EXPECT_EQ(app::captionButtonKindOf(slot->element->handle()), kind);
  }
  for (UiElement* e : topLevelElements(*app::mainHost)) {
    if (e->typeId() != kTypeCaptionButton) {
      EXPECT_EQ(app::captionButtonKindOf(e->handle()), -1) << e->typeId();
    }
  }
  EXPECT_EQ(app::captionButtonKindOf(0), -1);
  int notAnElement = 0;
  EXPECT_EQ(app::captionButtonKindOf(reinterpret_cast<UiHandle>(&notAnElement)), -1);
}

TEST_F(Layout, OnlyTheSkinCaptionButtonOpensTheSkinMenuAtTheCursor) {
  HWND w = start();
  ASSERT_NE(w, nullptr);
  testsupport::pumpFor(300);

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
  for (const UiCaptionButtonSlot& slot : app::mainHost->captionButtons()) {
    SCOPED_TRACE(slot.kind);
    const std::vector<SeenMenu> menus = menusDuring(
        [&] { app::onHostElementClicked(w, slot.element->handle(), 0, 0, kTypeCaptionButton); }, 150);
    EXPECT_EQ(menus.size(), slot.kind == kCaptionSkin ? 1u : 0u);
  }
  for (UiElement* e :
       {static_cast<UiElement*>(app::taskListView), static_cast<UiElement*>(&app::addButton(1))}) {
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
  testsupport::pumpFor(300);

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
  UiListView& list = *app::taskListView;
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
