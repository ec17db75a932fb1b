#pragma once
// The core of the toolkit's start-up: it starts GDI+, keeps the program's
// pictures and fills the toolkit globals (toolkit_globals.h): gdiplusToken,
// osMajorVersion, defaultFont, defaultCursor, captionButtonSprite and
// toolkitClassIcon, and registers the window class "Vu_ZovizaDE".  The
// program runs the whole start-up, controls included, through
// runToolkitStartup (toolkit/controls/controls_startup.h).
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/core/pictures.h"

namespace toolkit {

// The toolkit's window class.
inline constexpr char kToolkitWindowClass[] = "Vu_ZovizaDE";
// Icon resource of the window class.
inline constexpr int kToolkitClassIconId = 0x81;

// GDI+ start-up, the Windows version, the default font, the arrow cursor,
// the common controls (the tooltip class), the pictures (the caption-button
// strip decoded) and the window class, in this order.  The pictures' bytes must stay valid for the whole run.
void toolkitStartup(const UiPictures& pictures);

// defaultCursor := cursor itself when isHandle is non-zero, otherwise
// LoadCursorA(NULL, cursor) for a system cursor id such as IDC_ARROW.
void initDefaultCursor(ULONG_PTR cursor, int isHandle);

// Registers a window class for hosted windows.  Defaults: the name
// "Vu_ZovizaDE", style CS_DBLCLKS, the icon resource 0x81 of the module
// (also stored in toolkitClassIcon), defaultCursor, toolkitWindowProc.
// True when RegisterClassExA succeeded.
bool registerHostWindowClass(std::optional<std::string> className = std::nullopt,
                             std::optional<UINT> style = std::nullopt,
                             std::optional<HICON> icon = std::nullopt,
                             std::optional<HCURSOR> cursor = std::nullopt,
                             std::optional<WNDPROC> windowProc = std::nullopt);

// The window procedure of the class: a plain window until a UiHost takes
// it over.
LRESULT CALLBACK toolkitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace toolkit
