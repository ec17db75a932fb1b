#pragma once
// The program's entry routine and its start window.
#include "framework/window.h"

namespace app {

// The start window (the program's one form).
fw::Window& mainWindow();

// The definition the start window is loaded from.
fw::WindowDefinition mainWindowDefinition();

// Created event of the start window.
void onMainWindowCreated();

// Loads the start window, runs the message loop, returns 0.
int programEntry();

}  // namespace app
