#pragma once
// Popup windows of the toolkit: the popup menu, the combo box's drop-down
// list and the message box are all top-level windows of the class
// "Vu_ZovizaDE", each taken over by its own UiHost and each running a nested
// modal loop until it is gone.  This file gives their creation, the raw
// window-message hook that closes them on loss of activation or Esc
// (by the kind kept in "Vu_Wnd_Flags"), the shared modal loop, and a few
// small window and element helpers.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/element.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Window properties of popup windows.
inline constexpr char kPopupKindProperty[] = "Vu_Wnd_Flags";
inline constexpr char kMessageBoxIconProperty[] = "Vu_ZovizaDE_MsgBox";
// Popup menus only: the root window of the menu chain, the open sub-menu,
// the active item and the event value handed to WM_COMMAND.
inline constexpr char kMenuRootProperty[] = "Vu_ZovizaDE_Host";
inline constexpr char kMenuSubProperty[] = "Vu_ZovizaDE_Sub";
inline constexpr char kMenuActiveProperty[] = "Vu_ZovizaDE_Act";
inline constexpr char kMenuEventProperty[] = "Vu_ZovizaDE_Event";

// The value of "Vu_Wnd_Flags".
enum UiPopupKind : int {
  kPopupKindMenu = 1,
  kPopupKindDropDown = 2,
  kPopupKindMessageBox = 3,
};

// The work area of the primary monitor; all zero when it cannot be read.
struct UiWorkArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
UiWorkArea getWorkArea();

// True when SetWindowPos could make the window topmost.
bool setTopmost(HWND window);

// Creates a toolkit popup window: CreateWindowExA(exStyle, className, title,
// style, x, y, width, height, owner, no menu, this module, no data), then
// sets its small and big icons to its class icon; with show non-zero it
// is shown (SW_SHOWNORMAL) and updated.  Defaults: width 380, height 250,
// x and y centre it in the work area, className "Vu_ZovizaDE", style
// WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
// exStyle 0, show 0.  Returns the window, nullptr on failure.
HWND createPopupWindow(std::optional<HWND> owner = std::nullopt,
                       std::optional<std::string> title = std::nullopt, std::optional<int> x = std::nullopt,
                       std::optional<int> y = std::nullopt, std::optional<int> width = std::nullopt,
                       std::optional<int> height = std::nullopt,
                       std::optional<std::string> className = std::nullopt,
                       std::optional<DWORD> style = std::nullopt, std::optional<DWORD> exStyle = std::nullopt,
                       std::optional<int> show = std::nullopt);

// The raw message hook of every popup's host (UiHost::setOnWindowMessage).
// By the window's kind:
//   WM_ACTIVATE (deactivated): a menu closes its chain (WM_CLOSE to the
//     root named by "Vu_ZovizaDE_Host") unless the window taking the
//     activation belongs to a menu chain; a drop-down closes itself; a
//     message box stays.
//   WM_KEYDOWN: Esc closes the window of every kind.
//   WM_CHAR, WM_SYSCHAR: in a menu the typed character, with or without
//     Alt, chooses the item whose mnemonic it is (the host's mnemonics).
//     Items are matched on the character the key produced, never on its
//     virtual-key code: F1 (0x70) is no "p", the keypad's 1 (0x61) no "a".
//   WM_SYSKEYDOWN: a menu leaves it to DefWindowProc alone, so that the
//     host does not match the virtual-key code against its mnemonics.
//   WM_DESTROY: removes the kind's properties and "Vu_Wnd_Flags".
// Answers -1 (the host goes on with its own handling), except in a menu
// for WM_SYSKEYDOWN (DefWindowProc's answer) and for a character that
// chose an item (0).
LRESULT popupWindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The entry registered with the host; calls popupWindowHook.
LRESULT popupWindowHookCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The nested modal loop of a popup: runs until `popup` is no longer a
// window.  Keyboard (0x0FF..0x107) and mouse (0x200..0x20D) messages
// addressed to any window other than the popup, its child windows and the
// windows `takesInput` accepts (the other windows of a menu chain) are
// dropped; everything else (timers, painting, posted messages of the whole
// program) is translated and dispatched.  Returns the exit code when a
// WM_QUIT ended the loop: the caller then destroys the popup, releases what
// it built and posts the quit again (PostQuitMessage) for the outer loop.
std::optional<int> runPopupModalLoop(HWND popup, const std::function<bool(HWND)>& takesInput = {});
// True for the keyboard and mouse input messages the modal loop filters.
bool isModalInputMessage(UINT message);

// The next top-level element of the window's host after `after` (from the
// first top-level element when `after` is 0).  With onlyThatType the first
// one from there whose type id is `typeId`; otherwise the very next element
// whatever its type.  0 at the end of the list or when the window has no
// host.
UiHandle nextElementOfType(HWND window, UiHandle after, int typeId, bool onlyThatType);

}  // namespace toolkit
