/*
 * Builds and configures the one popup menu that every edit box shares. editContextMenu hands out a
 * single heap menu, and buildEditContextMenu fills it with four command items around a separator.
 * setEditMenuStates turns an edit box's facts into enabled or disabled items, addressed by their
 * positions.
 */
#include "toolkit/controls/edit_context_menu.h"

namespace toolkit {

UiPopupMenu& editContextMenu() {
  // Never destroyed: an edit box may still pop it up while the process ends.
  static auto* menu = new UiPopupMenu;
  return *menu;
}

void buildEditContextMenu(UiPopupMenu& menu) {
  // Clearing first means a second build gives the same five items and does not double them.
  menu.clear();
  menu.addItem("剪切(&T)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandCut});
  menu.addItem("复制(&C)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandCopy});
  menu.addItem("粘贴(&P)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandPaste});
  // The separator takes position 4, so select all sits at position 5 in the item enum.
  menu.addItem("", {.type = kMenuItemSeparator});
  menu.addItem("全部选择(&A)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandSelectAll});
}

UiEditMenuStates editMenuStates(const UiEditMenuFacts& facts) {
  // A read-only box with a selection gets copy but not cut: hasSelection true and readOnly true
  // give cut false and copy true.
  return UiEditMenuStates{
      .cut = facts.hasSelection && !facts.readOnly,
      .copy = facts.hasSelection,
      .paste = facts.clipboardHasText && !facts.readOnly,
      .selectAll = facts.hasText,
  };
}

void setEditMenuStates(UiPopupMenu& menu, const UiEditMenuFacts& facts) {
  const UiEditMenuStates states = editMenuStates(facts);
  const auto state = [](bool enabled) { return enabled ? kMenuItemNormal : kMenuItemDisabled; };
  menu.itemState(kEditMenuCut, state(states.cut));
  menu.itemState(kEditMenuCopy, state(states.copy));
  menu.itemState(kEditMenuPaste, state(states.paste));
  menu.itemState(kEditMenuSelectAll, state(states.selectAll));
}

}  // namespace toolkit
