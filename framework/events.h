#pragma once
// Event processing, waiting, time and input services of the GUI thread.
#include <windows.h>

#include <string>

namespace fw {

// Dispatches every message now pending for this thread, then returns.  A
// WM_QUIT met on the way is posted again (so the outer loop still sees it)
// and ends the dispatching; the result is then true.
bool processEvents();

// Waits `ms` milliseconds while dispatching this thread's messages.  After a
// WM_QUIT it only waits out the time.
void delay(DWORD ms);

// Milliseconds since the system started.
DWORD tickCount();

// The mouse pointer in screen coordinates.
POINT mousePosition();

// The clipboard's text (CF_TEXT); empty when there is none.
std::string clipboardText();

// Puts `text` on the clipboard as CF_TEXT (empty text empties it); false
// when the clipboard could not be opened or could not take the text.
bool setClipboardText(const std::string& text);

}  // namespace fw
