#pragma once
// The program's entry routine and its start window.
#include "app/main_window.h"
#include "framework/window.h"

namespace app {

// The start window (the program's one form).
fw::Window& mainWindow();

// The definition the start window is loaded from.
fw::WindowDefinition mainWindowDefinition();

// The program's start: the global objects, the end-of-run routine, the
// toolkit start-up, the start window loaded and shown, the message loop;
// returns 0.  The window framework's own start-up has run before
// (fw::runProgram).
int programEntry();

}  // namespace app
