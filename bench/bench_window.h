#pragma once
// What the window benchmarks share: a millisecond clock and the median of
// timings, the toolkit's GDI+ and default font, and a layered window of the
// program's size taken over by a host.
#include <windows.h>

#include <vector>

#include "toolkit/core/host.h"

namespace bench {

inline constexpr int kWindowWidth = 472;
inline constexpr int kWindowHeight = 402;

// The performance counter in milliseconds.
double nowMs();

// The median of timings (the upper one of an even count); 0 for none.
double median(std::vector<double> values);

// Starts GDI+ and makes the toolkit's default font; false when GDI+ does
// not start.
bool startGdiplusAndFont();

// A popup window of the program's size at (40, 40), of a class of its own,
// attached to `host` with a blue background at alpha 220, no caption and
// no blur; not shown yet.  nullptr when the window or the attach failed.
HWND openHostedWindow(const char* className, toolkit::UiHost& host);

}  // namespace bench
