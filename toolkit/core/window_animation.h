#pragma once
// The open and close animations of a hosted window (playOpenAnimation and
// playCloseAnimation, declared in host.h): fades, the zoom, grow / shrink
// and wipes, drawn on the layered window one frame at a time with a
// constant alpha per frame.  Pending window messages are dispatched after
// every frame, so timers and input keep running while a window animates.
#include <windows.h>

#include <functional>

namespace toolkit {

// Watches the frames of every animation (tests, diagnostics).  Called after
// each push of the animation surface with that surface's DC (a 32-bit DIB,
// premultiplied alpha), the frame's number and its constant alpha.  Frame 0
// is the push that starts the animation (open: transparent, alpha 0; close:
// the whole window, alpha 255), frames 1 to n are the animation's own
// frames, frame n + 1 the last push (open: the whole window at 255; close:
// transparent, alpha 0).  Returns the previous observer.
using UiAnimationFrameObserver = std::function<void(HWND window, HDC frame, int index, int alpha)>;
UiAnimationFrameObserver setAnimationFrameObserver(UiAnimationFrameObserver observer);

// True while the close animation of the window plays.  The host ignores a
// WM_CLOSE that arrives meanwhile.
bool closeAnimationPlaying(HWND window);

}  // namespace toolkit
