#include "toolkit/controls/edit_context_menu.h"

namespace toolkit {

UiPopupMenu& editContextMenu() {
  // Never destroyed: an edit box may still pop it up while the process ends.
  static auto* menu = new UiPopupMenu;
  return *menu;
}

void buildEditContextMenu(UiPopupMenu& menu) {
  menu.clear();
  menu.addItem("剪切(&T)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandCut});
  menu.addItem("复制(&C)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandCopy});
  menu.addItem("粘贴(&P)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandPaste});
  menu.addItem("", {.type = kMenuItemSeparator});
  menu.addItem("全部选择(&A)", {.notifyByCommand = 1, .commandOrRoutine = kEditCommandSelectAll});
}

void setEditMenuStates(UiPopupMenu& menu, const UiEditMenuFacts& facts) {
  const auto state = [](bool enabled) { return enabled ? kMenuItemNormal : kMenuItemDisabled; };
  menu.itemState(kEditMenuCut, state(facts.hasSelection && !facts.readOnly));
  menu.itemState(kEditMenuCopy, state(facts.hasSelection));
  menu.itemState(kEditMenuPaste, state(facts.clipboardHasText && !facts.readOnly));
  menu.itemState(kEditMenuSelectAll, state(facts.hasText));
}

}  // namespace toolkit
