#pragma once
// What the victim programs answer with.  A victim ended from outside by
// TerminateProcess shows the exit code it was given (the program uses 0),
// which none of these is.
namespace victims {

inline constexpr unsigned kExitTimedOut = 7;  // lived its whole lifetime
inline constexpr unsigned kExitClosed = 5;    // closed (WM_CLOSE, or WM_QUIT to the quiet one)
inline constexpr unsigned kDefaultLifetimeMs = 90000;

// The window victim's class and default title.
inline constexpr char kWindowClass[] = "TallowickVictimWindow";
inline constexpr char kDefaultTitle[] = "Tallowick victim";

}  // namespace victims
