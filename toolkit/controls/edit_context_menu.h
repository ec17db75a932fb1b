#pragma once
// The context menu that every edit box shares: "剪切(&T)", "复制(&C)",
// "粘贴(&P)", a separator and "全部选择(&A)".  The toolkit start-up fills
// it once; an edit box sets its items' states for its own text and
// clipboard, then pops it up with its host window as owner.  The chosen
// item comes back to that window as WM_COMMAND whose id is the key code of
// X, C, V or A and whose lParam is the element that was right-clicked (the
// host hands the command to its focused element, which the menu made that
// element when it opened).
#include "toolkit/controls/popup_menu.h"

namespace toolkit {

// The commands: the key codes of X, C, V and A, so that the box can treat
// them as Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A.
enum UiEditMenuCommand : int {
  kEditCommandCut = 'X',
  kEditCommandCopy = 'C',
  kEditCommandPaste = 'V',
  kEditCommandSelectAll = 'A',
};

// The items' positions in the menu (item 4 is the separator).
enum UiEditMenuItem : int {
  kEditMenuCut = 1,
  kEditMenuCopy = 2,
  kEditMenuPaste = 3,
  kEditMenuSelectAll = 5,
};

// The shared menu, one per process, never released.
UiPopupMenu& editContextMenu();

// Fills the menu with its five items (whatever it held before goes).
void buildEditContextMenu(UiPopupMenu& menu);

// What an edit box knows when it is right-clicked.
struct UiEditMenuFacts {
  bool hasSelection = false;  // some text is selected
  bool readOnly = false;      // the box is read-only
  bool clipboardHasText = false;
  bool hasText = false;  // the box's text is not empty
};

// Which items a box offers: cut and copy only with a selection (cut not in
// a read-only box), paste only with text on the clipboard and not in a
// read-only box, select all only with some text.
struct UiEditMenuStates {
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool selectAll = false;
  bool operator==(const UiEditMenuStates&) const = default;
};

UiEditMenuStates editMenuStates(const UiEditMenuFacts& facts);

// Sets the items' states for a box (enabled 0, disabled -1).
void setEditMenuStates(UiPopupMenu& menu, const UiEditMenuFacts& facts);

}  // namespace toolkit
