#pragma once
// The combo box's drop-down: a topmost tool popup of the class
// "Vu_ZovizaDE" with the text "Vu_ZovizaDE_Combox", taken over by its own
// layered UiHost, holding a header-less UiListView in hover-selection mode
// with one row per item.  runComboDropDown builds it, runs the toolkit's
// popup modal loop until the window is gone and returns the picked row.
//
// The drop-down closes by WM_CLOSE on a click on the current row or Enter
// (the pick), on loss of activation and on Esc (popupWindowHook); Up and
// Down move the current row.  Each drop-down
// keeps its own pick, so a drop-down opened while another one waits (a
// second combo box pressed from a routine) never hands its pick to the
// other.
//
// Also here: the sprites every combo box draws with, shared by all of them.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/gdiplus_flat.h"
#include "toolkit/controls/popup_window.h"
#include "toolkit/core/images.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiListView;

inline constexpr char kComboDropDownTitle[] = "Vu_ZovizaDE_Combox";

// Rows are 18 pixels in the height of the drop-down (plus 6 for its frame),
// which is never more than 130 pixels; an empty list gets the most.
inline constexpr int kComboRowHeight = 18;
inline constexpr int kComboDropDownMaxHeight = 130;
// The drop-down's layered window alpha.
inline constexpr int kComboDropDownAlpha = 111;

// The sprite sheets, decoded at the first WM_CREATE of any combo box and
// kept for the rest of the run: the body (40 x 26, frames normal and hot at
// x 0 and 20, 20 x 26 each) and the arrow (30 x 12, frames closed and open
// at x 0 and 15, 15 x 12 each).  Empty images until loaded or when the
// pictures are missing.
UiImage& comboBodySprite();
UiImage& comboArrowSprite();
void loadComboSprites();

// The body frame as a nine-grid: the stretched middle cell of a 20 x 26
// frame for the margins left 5, top 5, right 10, bottom 16.
UiRect comboBodyCentre();
// Draws body frame `frameX` (0 normal, 20 hot) over `destination` as that
// nine-grid, at `alpha`.
void drawComboBody(GpGraphics* graphics, int frameX, const UiRect& destination, int alpha);

// The drop-down's height for a number of items: min(n x 18 + 6, 130), and
// 130 for no items.
int comboDropDownHeight(int itemCount);

// Where the drop-down of a combo box goes, in screen coordinates: below the
// box (`box` in the host client coordinates of the window whose screen
// rectangle is `ownerWindow`), as wide as the box; above it, its bottom
// edge on the box's top edge, when it would reach past the work area's
// bottom edge.
RECT placeComboDropDown(const RECT& ownerWindow, const UiRect& box, int itemCount, const UiWorkArea& work);

// Runs one drop-down for the box `rect` (host client coordinates of
// `owner`) with the items, the row whose text is `currentText` current and
// in view.  Returns the picked row, 0 when the list closed without a pick.
// A WM_QUIT met in its loop destroys the popup, releases the host and the
// list, posts the quit again for the loop outside and returns 0.
int runComboDropDown(HWND owner, const UiRect& rect, const std::vector<std::string>& items,
                     const std::string& currentText);

// Keys in the drop-down (WM_KEYDOWN of its window): Up and Down make the
// row above or below the current one current (the last or the first row
// when none is) and bring it into view; Enter picks the current row (0
// when none) and closes the window.  False for any other key.
bool handleComboDropDownKey(HWND popup, UiListView& list, WPARAM key, int& picked);

// The drop-down's background (UiHost::setOnPaintBackground): the window
// cleared, then the hot body frame stretched over all of it.
void paintComboDropDownFrame(HWND hostWindow, GpGraphics* graphics, int width, int height);

}  // namespace toolkit
