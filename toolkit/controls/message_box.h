#pragma once
// The toolkit's modal message box.
//
// showMessageBox builds a popup window of the class "Vu_ZovizaDE" with its
// own UiHost (borrowing the owner's skin when the owner is hosted, a blue
// background otherwise), a word-wrapped text label, an optional icon and a
// row of buttons laid out from the right edge leftwards.  It runs a nested
// modal loop until the window is gone and returns the id of the button that
// closed it (kMessageBoxCancel when the box closed any other way).  While
// the box is open, keyboard and mouse input for the program's other windows
// is dropped; their timers, painting and posted messages keep running.
#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/gdiplus_flat.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Button ids, as returned by showMessageBox.
enum UiMessageBoxResult : int {
  kMessageBoxOk = 0,      // "确认"
  kMessageBoxCancel = 1,  // "取消"
  kMessageBoxAbort = 2,   // "放弃"
  kMessageBoxRetry = 3,   // "重试"
  kMessageBoxIgnore = 4,  // "忽略"
  kMessageBoxYes = 5,     // "是(&Y)"
  kMessageBoxNo = 6,      // "否(&N)"
};

// Icon types (also the MessageBeep sound type).  Any other non-zero value
// shows the first icon.
enum UiMessageBoxIcon : int {
  kMessageBoxNoIcon = 0,
  kMessageBoxIconHand = 16,
  kMessageBoxIconQuestion = 32,
  kMessageBoxIconExclamation = 48,
  kMessageBoxIconAsterisk = 64,
  kMessageBoxIconSuccess = 128,
};

// The optional arguments of showMessageBox; an empty member is "not given".
struct UiMessageBoxOptions {
  // 0 "确认"; 1 "取消" "确认"; 2 "忽略" "重试" "放弃"; 3 "取消" "否(&N)" "是(&Y)";
  // 4 "否(&N)" "是(&Y)"; 5 "取消" "重试" (rightmost first).  Default 0; a set
  // outside 0..5 is taken as 0.
  std::optional<int> buttonSet;
  std::optional<std::string> caption;  // default "提示："
  std::optional<int> iconType;         // default 0 (no icon)
  // Called once the box is built, before it is shown: (box, width, height).
  std::function<void(HWND box, int width, int height)> onBuilt;
  std::optional<int> beep;           // default 1: MessageBeep(iconType) for an icon
  std::optional<int> centreOnOwner;  // non-zero: centred over the owner, else the work area
  std::optional<int> captionStyle;   // UiCaptionStyle bits, default title + close
  // Button texts, rightmost first; default the set's texts.  A text beyond
  // the set's buttons returns its position from the right minus one.
  std::optional<std::vector<std::string>> buttonTexts;
  // When not null, receives the button texts the box used.
  std::vector<std::string>* buttonTextsUsed = nullptr;
  std::optional<int> defaultButton;  // 1-based from the right, default 1
  // Non-zero: the host is set up from the settings below instead of from
  // the owner's host.
  std::optional<int> ownHostSettings;
  std::optional<std::string_view> backgroundImage;
  std::optional<int> backgroundAlpha;  // default -1 (not layered)
  std::optional<int> backgroundMode;
  std::optional<UiCorners> cornerStyle;
  std::optional<int> blurBehind;  // default: backgroundAlpha given and Windows 6+
  std::optional<std::array<int, 4>> margins;
  std::optional<int> openAnimation;   // UiHost::show; default 0 (none)
  std::optional<int> closeAnimation;  // UiHost::setCloseAnimation when given
};

// Shows the box modally and returns the id of the pressed button; 1
// (kMessageBoxCancel) when the box was closed otherwise or could not be
// created.  A WM_QUIT met while the box is open ends the box (window, host
// and elements go, in that order) and is posted again for the caller's loop.
int showMessageBox(HWND owner, const std::string& text, const UiMessageBoxOptions& options = {});

// The texts and ids of a button set, rightmost first (set 0 for a value
// outside 0..5).
std::vector<std::string> messageBoxButtonTexts(int buttonSet);
std::vector<int> messageBoxButtonIds(int buttonSet);

// Place of the button at `position` (1 = rightmost) in a box of that size:
// left width - 75 * position - 10, top height - 36; every button is 70 x 24.
int messageBoxButtonLeft(int boxWidth, int position);
int messageBoxButtonTop(int boxHeight);

// The x of the icon strip's 40 x 40 cell for an icon type; -1 for no icon.
int messageBoxIconCell(int iconType);

// The box's background painter (UiHost::setOnPaintBackground): the frame
// strip, and the icon of a message box window with an icon type.
void paintMessageBox(HWND window, GpGraphics* graphics, int width, int height);
// The box's resize routine (UiHost::setOnResized): moves every button of
// the box to its place for the new size.
void layoutMessageBoxButtons(HWND window, int width, int height);
// The box's click routine (UiHost::setOnClick): a button of a live box
// stores its id as the box's result; every button click closes the box.
void onMessageBoxButtonClicked(HWND window, UiHandle element, WPARAM wParam, LPARAM lParam, int typeId);

}  // namespace toolkit
