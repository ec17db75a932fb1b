#pragma once
// UiMenuItem: one item of a shown popup menu (element type 20).
//
// It keeps a copy of its record and paints it in one of two looks: normal
// (no background, the record's caption colour) or highlighted (a blue
// fill and frame, white caption).  A separator is a single line.  The
// caption shows its "&" letter underlined; a sub-menu item has an arrow on
// the right; the icon column shows the record's icon, or the built-in check
// mark for state 4.  The item never cross-fades: every paint shows at once.
//
// Resting on a sub-menu item for 500 ms opens its sub-menu, clicking it
// opens it at once; resting 500 ms on another item of the menu closes the
// open sub-menu and checks again 300 ms later.  Choosing a command item
// hides its window, brings the owner to the foreground, closes the chain
// and then sends WM_COMMAND to the owner or calls the routine.
#include <optional>

#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/element.h"
#include "toolkit/core/text_part.h"

namespace toolkit {

class UiMenuItem : public UiElement {
 public:
  // The hover that opens a sub-menu, and the check after one was closed.
  static constexpr UINT kSubmenuHoverDelay = 500;    // ms
  static constexpr UINT kSubmenuRecheckDelay = 300;  // ms

  UiMenuItem() = default;
  ~UiMenuItem() override = default;

  using UiElement::create;

  // The class handler: -1 for every message.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Creates the item on a menu window (or under an element) at the given
  // place in host client coordinates with a copy of the record.  Returns the
  // element's handle, 0 when the parent is neither.
  UiHandle create(UiHandle parent, int left, int top, int width, int height, const MenuItemRecord& record,
                  std::optional<int> visible = std::nullopt);
  // The record as the item holds it.  Setting replaces it with a copy
  // (nothing is repainted).
  const MenuItemRecord& itemRecord() const { return record_; }
  const MenuItemRecord& itemRecord(MenuItemRecord record);
  // Opens or closes sub-menus (see the file comment).  openNow: the item
  // was clicked, so it counts as under the pointer and a sub-menu of
  // another item closes at once.  Opening returns only when the sub-menu
  // has closed.
  void trackSubmenu(bool openNow);
  // Paints the item normal or highlighted (kStateHot), which becomes its
  // look.  A sub-menu item that holds its host's focus (its sub-menu is
  // open) is painted highlighted whatever the state.
  void paintState(UiVisualState state);
  // Sends UIM_PEERNOTIFY (0, this item) to every other menu item of its
  // sibling list.
  void notifySiblings();

 private:
  void openOrCloseSubmenu(bool openNow, bool chosen);
  void choose();

  MenuItemRecord record_;
  UiTextPart text_;  // defaultFont; one line, ellipsis, "&" underlined
};

}  // namespace toolkit
