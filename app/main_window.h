#pragma once
// The created event of the start window: brings the main window up with its
// skin, its fade-in and the settings of "data.ini".
#include <string>

#include "app/settings.h"
#include "toolkit/core/host.h"

namespace app {

// How the main window's host takes the window over.
inline constexpr int kMainCaptionStyle = toolkit::kCaptionIcon | toolkit::kCaptionTitle |
                                         toolkit::kCaptionClose | toolkit::kCaptionMinimize |
                                         toolkit::kCaptionSkin;  // 0x57
inline constexpr int kMainBackgroundAlpha = 220;
inline constexpr int kMainOpenAnimation = 1;   // fade in
inline constexpr int kMainCloseAnimation = 1;  // fade out

// The start window's timers.
inline constexpr char kCountdownTimerName[] = "时钟1";
inline constexpr char kPickTimerName[] = "时钟2";
inline constexpr int kCountdownPeriod = 1000;

// The system cursor of the picker image (IDC_HAND).
inline constexpr int kPickerCursor = 32649;

// Created event of the start window: setUpMainWindow for the executable's
// folder.
void onMainWindowCreated();

// The start-up of the main window with the settings of `runDir`, in this
// order: the skin from "data.ini", the host attached, the fade-in, the close
// animation, the controls and the popup menus, the countdown timer started,
// the picker's hand cursor, the options read (each ticking its box; always
// on top applied at once).
void setUpMainWindow(const std::string& runDir);

// The options read at start-up; the option boxes take their state from it.
const OptionSettings& startOptions();

}  // namespace app
