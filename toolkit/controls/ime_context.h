#pragma once
// The input method of a window, as the edit box uses it: reading a
// composition's result and taking the input method away from a window
// while a password box has the focus.
#include <windows.h>
#include <imm.h>

#include <optional>
#include <string>

namespace toolkit {

// The result string of the window's current composition as ANSI bytes,
// exactly as many as ImmGetCompositionStringA copied.  nullopt when the
// window has no input context or the call fails (a negative answer).
std::optional<std::string> imeResultString(HWND window);

// Takes the window's input context away from it (no input method works in
// the window afterwards) and returns it; nullptr when it had none.
HIMC detachImeContext(HWND window);

// Gives the window the context back (nullptr: none).
void associateImeContext(HWND window, HIMC context);

}  // namespace toolkit
