/*
 * Windows entry point: runs app::programEntry through fw::runProgram and returns its result.
 */
#include <windows.h>

#include "app/program.h"
#include "framework/runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return fw::runProgram(app::programEntry); }
