#pragma once
// UiPopupMenu: a list of item records that is shown on demand as a chain of
// topmost popup windows.
//
// Each time a menu is shown, showPopupMenu sizes and places a new window of
// the class "Vu_ZovizaDE" (text "Vu_ZovizaDE_Menu"), attaches a layered
// UiHost to it, creates one UiMenuItem per record and runs the popups'
// nested modal loop until the window is gone; window, host and items are
// then thrown away, the records stay.  A sub-menu item opens another
// UiPopupMenu beside its own window, as a further window with its own
// nested loop inside its parent's.  Choosing a command closes the whole
// chain and then sends WM_COMMAND(id, element) to the owner window or calls
// the item's routine.
//
// The windows of one chain know each other through window properties:
//   "Vu_ZovizaDE_Host"   every menu window: the root window of the chain
//   "Vu_ZovizaDE_Event"  the root, when it has an owner: the owner's
//                        element that was under the cursor when it opened
//                        (the lParam of the WM_COMMAND)
//   "Vu_ZovizaDE_Sub"    a window with an open sub-menu: that window
//   "Vu_ZovizaDE_Act"    a window that opened a sub-menu: the item of it
// popupWindowHook closes the chain when it loses the activation to a window
// outside it, closes one level on Esc, and chooses items by their letters.
//
// Indices of items are 1-based.  Property operations take an optional value
// and always return the current value.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/gdiplus_flat.h"
#include "toolkit/controls/popup_window.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The text of every menu window.
inline constexpr char kMenuWindowTitle[] = "Vu_ZovizaDE_Menu";

class UiPopupMenu;

// The type of an item.  Any other value is drawn like a command and
// ignores clicks.
enum UiMenuItemType : int {
  kMenuItemCommand = 0,
  kMenuItemSeparator = 1,
  kMenuItemSubmenu = 2,
};

// Item states: disabled (dimmed, no pointer input) and checked (the
// built-in check mark in the icon column instead of the item's icon).  Any
// other value is normal.
inline constexpr int kMenuItemNormal = 0;
inline constexpr int kMenuItemDisabled = -1;
inline constexpr int kMenuItemChecked = 4;

// The caption colour of an item that is not highlighted, unless it has its
// own: colourToArgb(0, 210).
inline constexpr Argb kMenuTextColour = 0xD2000000;

// A routine item's routine; called without arguments.
using UiMenuRoutine = std::function<void()>;

// What an item does: a command item with notifyByCommand sends WM_COMMAND
// with the int as its id; without, it calls the routine; a sub-menu item
// opens the menu (which it does not own).  Empty: nothing.
using UiMenuCommand = std::variant<std::monostate, int, UiMenuRoutine, UiPopupMenu*>;

// One item.  Records are copied by value wherever they pass between the
// menu, its items and callers.
struct MenuItemRecord {
  std::string text;       // caption; "&" marks the mnemonic letter; empty for a separator
  std::string iconBytes;  // PNG (or any GDI+ image) for the icon column; empty = none
  int state = kMenuItemNormal;
  int type = kMenuItemCommand;  // UiMenuItemType
  int notifyByCommand = 0;      // command items: non-zero WM_COMMAND, 0 the routine
  UiMenuCommand commandOrRoutine;
  Argb textColour = kMenuTextColour;  // caption colour when not highlighted
  int textEffect = 0;                 // drawText effect: 3 or 4 glow, other values plain
  Argb effectColour = 0;              // glow colour; 0 = automatic
};

// The optional arguments of UiPopupMenu::addItem; an empty member is "not
// given" (0, empty, or the default colour).
// Members carry their own initializers, so that callers may name only the
// ones they give: addItem("x", {.notifyByCommand = 1, .commandOrRoutine = 88}).
struct UiMenuItemOptions {
  std::optional<std::string> iconBytes = std::nullopt;
  std::optional<int> state = std::nullopt;
  std::optional<int> type = std::nullopt;
  std::optional<int> notifyByCommand = std::nullopt;
  UiMenuCommand commandOrRoutine = std::monostate();
  std::optional<Argb> textColour = std::nullopt;
  std::optional<int> textEffect = std::nullopt;
  std::optional<Argb> effectColour = std::nullopt;
};

class UiPopupMenu {
 public:
  UiPopupMenu() = default;
  // Runs destroy, then frees every record.
  ~UiPopupMenu();
  UiPopupMenu(const UiPopupMenu&) = delete;
  UiPopupMenu& operator=(const UiPopupMenu&) = delete;

  // Shows the menu as the sub-menu of the item that has the focus in the
  // parent menu window, and returns when it has closed.  The menu's own
  // minWidth is not used.
  void showAsSubmenu(HWND parentMenuWindow);
  // Shows the menu as the root of a chain owned by `owner` (may be 0) and
  // returns when the chain has closed.  With x and y both 0 or not given
  // the menu opens at the cursor (flipped at the work area's edges);
  // otherwise its top-left corner is (x, y) in screen coordinates, as
  // given.
  void popup(HWND owner, std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt);
  // Appends an item.  The start-up adds the edit boxes' items with
  // notifyByCommand 1 and a command id; the program adds routine items and
  // separators (type 1, empty text).
  void addItem(const std::string& text, const UiMenuItemOptions& options = {});
  // Removes the record at index; false when the index is not valid.
  bool removeItem(int index);
  void clear();
  // Properties of the record at index, taking effect the next time the
  // menu is shown.  An invalid index changes nothing and gives 0, "" or
  // empty bytes.
  int itemState(int index) const;
  int itemState(int index, int value);
  std::string itemText(int index) const;
  std::string itemText(int index, std::string text);
  std::string itemIcon(int index) const;
  std::string itemIcon(int index, std::string bytes);
  // 1 <= index <= the number of items.
  bool isValidIndex(int index) const;
  // 0 = none: the width follows the captions.  From 1 to 49 the menu is 50
  // wide, above that the width itself; either way no caption is measured.
  void setMinWidth(int width);
  // The menu's own address as a handle.
  UiHandle self() const;

  int minWidth() const { return minWidth_; }
  const std::vector<MenuItemRecord>& items() const { return items_; }

 protected:
  // minWidth := 0.
  void destroy();

 private:
  std::vector<MenuItemRecord> items_;
  int minWidth_ = 0;
};

// --- Showing a menu ------------------------------------------------------------

// Builds, shows and runs one menu window of a chain (see the file comment)
// and returns when it is gone.  A root with x and y both 0 opens at the
// cursor.  A sub-menu (isRoot false, `owner` its parent menu window) opens
// beside the parent's focused item, and not at all when there is none.  A
// WM_QUIT met in its loop destroys the chain's root window (and with it
// every sub-menu window), then releases the host and the items, and posts
// the quit again for the loop outside.
void showPopupMenu(HWND owner, int x, int y, int minWidth, std::vector<MenuItemRecord> items, bool isRoot);

// The menu window's background (UiHost::setOnPaintBackground): a white
// rounded panel of alpha 234 with a dark outline and a three-step shadow,
// and the icon column on the left.
void paintMenuBackground(HWND window, GpGraphics* graphics, int width, int height);

// The element of the window's host under a point (screen coordinates; the
// cursor position when none is given); 0 when the window has no host.
UiHandle elementUnderCursor(HWND window, std::optional<POINT> point = std::nullopt);

// --- Size and place ----------------------------------------------------------------

// Measures a caption (as it is, "&" included) with the font of the screen
// device context: its width in pixels.
using UiMenuMeasure = std::function<int(const std::string& text)>;
int measureMenuCaption(const std::string& text);

// The size of a menu window: 22 pixels per item and 3 per separator, plus
// 16; the width minWidth (at least 50), or, when minWidth is 0, the widest
// caption + 50, plus 15 when an item is a sub-menu.
UiSize popupMenuSize(const std::vector<MenuItemRecord>& items, int minWidth,
                     const UiMenuMeasure& measure = &measureMenuCaption);

// Where a root menu opened at the cursor goes (screen coordinates): at the
// cursor, moved left by its width when it would pass the work area's right
// edge by more than 5 pixels, and up by its height less 5 when it would
// pass the bottom.
POINT placeRootMenu(POINT cursor, UiSize size, const UiWorkArea& work);

// Where a sub-menu goes: 10 pixels into the right edge of its parent
// window, 7 pixels above its item (itemRect in the parent's client
// coordinates); to the left of the parent, overlapping it by 10 pixels,
// when it would pass the work area's right edge by more than 5 pixels; and
// ending 7 pixels below its item when it would pass the bottom.
struct UiSubmenuPlace {
  POINT origin{};
  bool toTheLeft = false;
};
UiSubmenuPlace placeSubmenu(const RECT& parentWindow, const UiRect& itemRect, UiSize size,
                            const UiWorkArea& work);

}  // namespace toolkit
