// The popup menu without windows: its records and their operations, the
// size of a menu window from its captions (measured here the same way, with
// GetTextExtentPoint32A on the screen's device context), the placement of
// root menus and sub-menus at the work area's edges, and the edit boxes'
// context menu as the start-up builds it, with its item states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/toolkit_environment.h"
#include "framework/gdi_owners.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/controls/edit_context_menu.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/support.h"
#include "toolkit_pictures.h"

using namespace toolkit;

namespace {

// Registers the suite-wide environment with gtest before the tests run; the first edit-menu test
// counts on the shared context menu already being filled when it starts.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::ToolkitEnvironment);

// The width of a caption in the screen DC's own font, "&" included.
int screenTextWidth(const std::string& text) {
  // The nullptr window gives the screen's DC, released when dc leaves scope; its default font has
  // to be the one popupMenuSize measures with, or every expected width below is off.
  const fw::WindowDC dc(nullptr);
  SIZE size{};
  // The ANSI call takes a byte count, so a multi-byte caption is measured as its whole byte
  // string, "&" and brackets included.
  GetTextExtentPoint32A(dc.get(), text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Only the caption is set, so every other field keeps MenuItemRecord's defaults, which the records
// test shows to be a command item with no icon and state 0.
MenuItemRecord command(const std::string& text) {
  MenuItemRecord record;
  record.text = text;
  return record;
}
MenuItemRecord separator() {
  MenuItemRecord record;
  record.type = kMenuItemSeparator;
  return record;
}
MenuItemRecord submenu(const std::string& text) {
  MenuItemRecord record = command(text);
  record.type = kMenuItemSubmenu;
  return record;
}

// --- Size ------------------------------------------------------------------------

TEST(PopupMenuSize, HeightFromItemsAndSeparatorsWidthFromTheWidestCaptionOrTheMinimumWidth) {
  // Eight commands and three separators, so every height below for this menu is 8 * 22 + 3 * 3 +
  // 16.
  const std::vector<MenuItemRecord> taskMenu = {
      command("结束该进程"),   command("结束所有的任务"), separator(),
      command("删除该任务"),   command("清空所有任务"),   separator(),
      command("增加时间"),     command("减少时间"),       separator(),
      command("打开文件位置"), command("预计关闭时间")};
  int widest = 0;
  for (const MenuItemRecord& item : taskMenu) widest = std::max(widest, screenTextWidth(item.text));
  // If the DC measured nothing, every expected width would fall to 50 and the cases would no
  // longer check the captions at all.
  ASSERT_GT(widest, 0) << "the screen DC measures nothing";
  std::vector<MenuItemRecord> withSubmenu = taskMenu;
  withSubmenu.push_back(submenu("皮肤"));
  const int widestWithSubmenu = std::max(widest, screenTextWidth("皮肤"));
  // The "&" is measured with the caption: it is part of the text.
  const std::vector<MenuItemRecord> mnemonics = {command("粘贴(&P)"), command("全部选择(&A)")};
  const int mnemonicWidest = std::max(screenTextWidth("粘贴(&P)"), screenTextWidth("全部选择(&A)"));

  struct Case {
    const char* name;
    std::vector<MenuItemRecord> items;
    int minWidth;
    UiSize expected;
  };
  // The rule the rows trace: height is 22 per item, 3 per separator, plus 16; width is the widest
  // caption plus 50, plus 15 once any sub-menu item is present. A non-zero minWidth replaces this
  // with max(minWidth, 50) and adds no sub-menu room, so 30 gives 50 and 300 gives 300. With no
  // caption to measure the width stays 0.
  const Case cases[] = {
      {"no items", {}, 0, {0, 16}},
      {"only separators: nothing is measured", {separator(), separator(), separator()}, 0, {0, 16 + 3 * 3}},
      {"the task menu", taskMenu, 0, {widest + 50, 8 * 22 + 3 * 3 + 16}},
      {"a sub-menu item adds 15", withSubmenu, 0, {widestWithSubmenu + 50 + 15, 9 * 22 + 3 * 3 + 16}},
      {"captions with mnemonics", mnemonics, 0, {mnemonicWidest + 50, 2 * 22 + 16}},
      {"minWidth 30 is raised to 50", taskMenu, 30, {50, 8 * 22 + 3 * 3 + 16}},
      {"minWidth 1", {command("x")}, 1, {50, 22 + 16}},
      {"minWidth 49", {command("x")}, 49, {50, 22 + 16}},
      {"minWidth 50", {command("x")}, 50, {50, 22 + 16}},
      {"minWidth fixes the width below the captions", taskMenu, 60, {60, 8 * 22 + 3 * 3 + 16}},
      {"minWidth fixes the width above the captions", {command("x")}, 300, {300, 22 + 16}},
      {"minWidth leaves out the sub-menu room", withSubmenu, 200, {200, 9 * 22 + 3 * 3 + 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(popupMenuSize(c.items, c.minWidth), c.expected);
  }
}

TEST(PopupMenuSize, AFixedWidthMeasuresNoCaption) {
  int measured = 0;
  // The injected measure returns the caption's byte length and counts its calls, so the test sees
  // how often popupMenuSize measures.
  const auto counting = [&](const std::string& text) {
    ++measured;
    return static_cast<int>(text.size());
  };
  const std::vector<MenuItemRecord> items = {command("一"), separator(), submenu("二")};
  // With minWidth 120 the width is fixed: no caption is measured and the sub-menu adds no 15; the
  // height is two items at 22, one separator at 3, plus 16.
  EXPECT_EQ(popupMenuSize(items, 120, counting), (UiSize{120, 2 * 22 + 3 + 16}));
  EXPECT_EQ(measured, 0);
  // With minWidth 0 each caption is measured once; the widest result plus 50, plus 15 for the
  // sub-menu item, gives the width.
  EXPECT_EQ(popupMenuSize(items, 0, counting), (UiSize{2 + 50 + 15, 2 * 22 + 3 + 16}));
  EXPECT_EQ(measured, 2) << "each caption once, separators never";
}

// --- Place -------------------------------------------------------------------------

TEST(PopupMenuPlace, ARootMenuAtTheCursorFlipsAtTheWorkAreasRightAndBottomEdges) {
  const UiWorkArea screen{0, 0, 1280, 1024};
  // A work area that does not start at the screen's corner (a task bar on
  // the left and at the top): its edges are at 900 and 650.
  const UiWorkArea inset{100, 50, 800, 600};
  const UiSize size{120, 100};
  struct Case {
    const char* name;
    UiWorkArea work;
    POINT cursor;
    POINT expected;
  };
  // The menu flips left by its width only when its right side passes the edge by more than 5: 1165
  // + 120 = 1285 stays, 1166 + 120 = 1286 moves to 1046. It flips up as soon as its bottom passes
  // the edge, to y - 100 + 5: 925 gives 830. Inset edges are left + width and top + height: 786 +
  // 120 = 906 passes 900, 551 + 100 = 651 passes 650.
  const Case cases[] = {
      {"room everywhere", screen, {300, 200}, {300, 200}},
      {"5 pixels past the right edge stay", screen, {1165, 200}, {1165, 200}},
      {"6 pixels past the right edge flip left", screen, {1166, 200}, {1166 - 120, 200}},
      {"touching the bottom stays", screen, {300, 924}, {300, 924}},
      {"one pixel past the bottom flips up, 5 pixels lower than a full flip", screen, {300, 925}, {300, 830}},
      {"the corner flips both ways", screen, {1270, 1014}, {1150, 919}},
      {"inset: room inside", inset, {700, 300}, {700, 300}},
      {"inset: past its right edge", inset, {786, 300}, {666, 300}},
      {"inset: past its bottom edge", inset, {700, 551}, {700, 456}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const POINT at = placeRootMenu(c.cursor, size, c.work);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }
}

TEST(PopupMenuPlace, ASubmenuOpensBesideItsItemAndFlipsLeftOrUpAtTheEdges) {
  const UiWorkArea screen{0, 0, 1280, 1024};
  const UiSize size{120, 100};
  // Read as x, y, width, height, as the bottom case's numbers bear out: the item spans y 30 to 52.
  const UiRect item = makeRect(8, 30, 134, 22);  // in the parent's client coordinates
  struct Case {
    const char* name;
    RECT parent;
    POINT expected;
    bool toTheLeft;
  };
  // Traced: x = parent.right - 10 = 240 and y = parent.top + 30 - 7 = 123. To the left, x =
  // parent.left - 120 + 10 = 990. Past the bottom, the item ends at 950 + 52 = 1002, plus 7 is
  // 1009, minus the height 100 gives 909. With top 901, 924 + 100 = 1024 only touches the edge and
  // stays.
  const Case cases[] = {
      // Right of the parent, overlapping its shadow by 10 pixels, 7 pixels
      // above its item.
      {"beside the item", {100, 100, 250, 300}, {240, 123}, false},
      {"5 pixels past the right edge stay", {1000, 100, 1175, 300}, {1165, 123}, false},
      {"past the right edge: to the left, overlapping by 10", {1100, 100, 1250, 300}, {990, 123}, true},
      {"past the bottom: ending 7 pixels below the item", {100, 950, 250, 1010}, {240, 909}, false},
      {"touching the bottom stays", {100, 901, 250, 1000}, {240, 924}, false},
      {"the corner flips both ways", {1100, 950, 1250, 1010}, {990, 909}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiSubmenuPlace place = placeSubmenu(c.parent, item, size, screen);
    EXPECT_EQ(place.origin.x, c.expected.x);
    EXPECT_EQ(place.origin.y, c.expected.y);
    EXPECT_EQ(place.toTheLeft, c.toTheLeft);
  }
}

// --- Records -----------------------------------------------------------------------

TEST(PopupMenuRecords, AddItemFillsTheRecordWithItsDefaultsOrTheGivenValues) {
  UiPopupMenu menu;
  // Only its address is used, as the sub-menu pointer stored in the last item.
  UiPopupMenu other;
  int calls = 0;
  menu.addItem("普通");
  // Fields not named in the designated initializer keep their defaults, so only the type differs
  // from a plain item.
  menu.addItem("", {.type = kMenuItemSeparator});
  menu.addItem("全部", {.iconBytes = std::string("\x89PNG", 4),
                        .state = kMenuItemChecked,
                        .notifyByCommand = 1,
                        .commandOrRoutine = 65,
                        .textColour = 0x80FF0000,
                        .textEffect = 3,
                        .effectColour = 0x40FFFFFF});
  // The lambda lands in the variant as a UiMenuRoutine; calling it through std::get below proves
  // the stored callable is the one passed, since it captures calls by reference.
  menu.addItem("例程", {.commandOrRoutine = [&] { ++calls; }});
  menu.addItem("更多", {.type = kMenuItemSubmenu, .commandOrRoutine = &other});
  // A reference into the menu, valid only while no item is added or removed.
  const std::vector<MenuItemRecord>& items = menu.items();
  ASSERT_EQ(items.size(), 5u);

  const MenuItemRecord& plain = items[0];
  EXPECT_EQ(plain.text, "普通");
  EXPECT_TRUE(plain.iconBytes.empty());
  EXPECT_EQ(plain.state, 0);
  EXPECT_EQ(plain.type, kMenuItemCommand);
  EXPECT_EQ(plain.notifyByCommand, 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(plain.commandOrRoutine));
  EXPECT_EQ(plain.textColour, colourToArgb(0, 210));
  EXPECT_EQ(plain.textEffect, 0);
  EXPECT_EQ(plain.effectColour, 0u);

  EXPECT_EQ(items[1].type, kMenuItemSeparator);
  EXPECT_TRUE(items[1].text.empty());

  const MenuItemRecord& given = items[2];
  EXPECT_EQ(given.iconBytes, std::string("\x89PNG", 4));
  EXPECT_EQ(given.state, kMenuItemChecked);
  EXPECT_EQ(given.notifyByCommand, 1);
  EXPECT_EQ(std::get<int>(given.commandOrRoutine), 65);
  EXPECT_EQ(given.textColour, 0x80FF0000u);
  EXPECT_EQ(given.textEffect, 3);
  EXPECT_EQ(given.effectColour, 0x40FFFFFFu);

  std::get<UiMenuRoutine>(items[3].commandOrRoutine)();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(std::get<UiPopupMenu*>(items[4].commandOrRoutine), &other);
}

TEST(PopupMenuRecords, ItemPropertiesActOnValidIndicesOnly) {
  UiPopupMenu menu;
  menu.addItem("一");
  menu.addItem("二", {.iconBytes = std::string("icon")});
  menu.addItem("三");

  // Indices are 1-based: 0 and -1 lie below the range and 4 is one past three items. On such an
  // index the setters return 0 or an empty string and change nothing, as the checks after the loop
  // confirm.
  for (int index : {-1, 0, 4, 100}) {
    SCOPED_TRACE("index " + std::to_string(index));
    EXPECT_FALSE(menu.isValidIndex(index));
    // The two-argument form sets the value and returns the new one; the one-argument form only
    // reads.
    EXPECT_EQ(menu.itemState(index, kMenuItemDisabled), 0);
    EXPECT_EQ(menu.itemText(index, std::string("新")), "");
    EXPECT_EQ(menu.itemIcon(index, std::string("x")), "");
    EXPECT_FALSE(menu.removeItem(index));
  }
  // Nothing changed.
  ASSERT_EQ(menu.items().size(), 3u);
  for (int index = 1; index <= 3; ++index) {
    EXPECT_TRUE(menu.isValidIndex(index));
    EXPECT_EQ(menu.itemState(index), 0);
  }
  EXPECT_EQ(menu.itemText(1), "一");

  EXPECT_EQ(menu.itemState(2, kMenuItemDisabled), kMenuItemDisabled);
  EXPECT_EQ(menu.itemState(2), kMenuItemDisabled);
  EXPECT_EQ(menu.itemText(3, std::string("叁")), "叁");
  EXPECT_EQ(menu.itemIcon(2), "icon");
  // An empty string clears the icon, and the call returns the new, empty value.
  EXPECT_EQ(menu.itemIcon(2, std::string()), "");

  // Removing the first item shifts the later ones down by one index, each keeping its state and
  // caption.
  EXPECT_TRUE(menu.removeItem(1));
  ASSERT_EQ(menu.items().size(), 2u);
  EXPECT_EQ(menu.itemText(1), "二");
  EXPECT_EQ(menu.itemState(1), kMenuItemDisabled);
  EXPECT_EQ(menu.itemText(2), "叁");
  EXPECT_FALSE(menu.isValidIndex(3));

  menu.clear();
  EXPECT_TRUE(menu.items().empty());
  EXPECT_FALSE(menu.isValidIndex(1));

  EXPECT_EQ(menu.minWidth(), 0);
  menu.setMinWidth(30);
  EXPECT_EQ(menu.minWidth(), 30);
  // self() is the menu's own address cast to UiHandle.
  EXPECT_EQ(menu.self(), reinterpret_cast<UiHandle>(&menu));
}

// --- The edit boxes' context menu --------------------------------------------------------

TEST(EditContextMenu, TheStartUpFillsItWithItsFiveItemsOnce) {
  struct Expected {
    const char* text;
    int type;
    int command;
  };
  const Expected expected[] = {
      {"剪切(&T)", kMenuItemCommand, 88},     {"复制(&C)", kMenuItemCommand, 67},
      {"粘贴(&P)", kMenuItemCommand, 86},     {"", kMenuItemSeparator, 0},
      {"全部选择(&A)", kMenuItemCommand, 65},
  };
  // A second start-up (or build) does not add the items again.
  buildEditContextMenu(editContextMenu());
  const std::vector<MenuItemRecord>& items = editContextMenu().items();
  ASSERT_EQ(items.size(), 5u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].type, expected[i].type);
    EXPECT_TRUE(items[i].iconBytes.empty());
    EXPECT_EQ(items[i].state, 0);
    EXPECT_EQ(items[i].textColour, colourToArgb(0, 210));
    if (expected[i].type == kMenuItemCommand) {
      EXPECT_EQ(items[i].notifyByCommand, 1);
      EXPECT_EQ(std::get<int>(items[i].commandOrRoutine), expected[i].command);
    }
  }
  // The command ids are the character codes of the usual shortcut letters, so 88, 67, 86 and 65
  // above are 'X', 'C', 'V' and 'A'.
  EXPECT_EQ(kEditCommandCut, 'X');
  EXPECT_EQ(kEditCommandCopy, 'C');
  EXPECT_EQ(kEditCommandPaste, 'V');
  EXPECT_EQ(kEditCommandSelectAll, 'A');
}

TEST(EditContextMenu, ItemStatesFollowTheSelectionTheModeTheClipboardAndTheText) {
  UiPopupMenu menu;
  // A local menu, so these cases leave the shared context menu other tests read untouched.
  buildEditContextMenu(menu);
  constexpr int on = kMenuItemNormal;
  constexpr int off = kMenuItemDisabled;
  struct Case {
    const char* name;
    UiEditMenuFacts facts;
    int cut, copy, paste, selectAll;
  };
  // Each row starts from the states the row before it left.
  const Case cases[] = {
      {"selection, clipboard text", {true, false, true, true}, on, on, on, on},
      {"no selection", {false, false, true, true}, off, off, on, on},
      {"selection again", {true, false, true, true}, on, on, on, on},
      {"read-only with a selection", {true, true, true, true}, off, on, off, on},
      {"empty clipboard", {true, false, false, true}, on, on, off, on},
      {"empty text", {false, false, true, false}, off, off, on, off},
      {"read-only, empty, nothing on the clipboard", {false, true, false, false}, off, off, off, off},
      {"everything there again", {true, false, true, true}, on, on, on, on},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setEditMenuStates(menu, c.facts);
    EXPECT_EQ(menu.itemState(kEditMenuCut), c.cut);
    EXPECT_EQ(menu.itemState(kEditMenuCopy), c.copy);
    EXPECT_EQ(menu.itemState(kEditMenuPaste), c.paste);
    // Index 4 is the separator, which setEditMenuStates skips.
    EXPECT_EQ(menu.itemState(4), 0) << "the separator keeps its state";
    EXPECT_EQ(menu.itemState(kEditMenuSelectAll), c.selectAll);
  }
}

}  // namespace
