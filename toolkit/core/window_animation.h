#pragma once
// The open and close animations of a hosted window: fades, the zoom, grow / shrink
// and wipes, drawn on the layered window one frame at a time with a
// constant alpha per frame.  Pending window messages are dispatched after
// every frame, so timers and input keep running while a window animates.
#include <windows.h>

#include <functional>

#include "toolkit/core/host_base.h"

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

// Where an animation takes its frames from: the back buffer of the
// window's host, asked for at every frame, since messages dispatched
// between frames may resize the window, destroy it or give it back.
// Without a host the frames come from a fixed DC.
class UiAnimationSource {
 public:
  // Frames from a host's back buffer while it still holds `window`.
  static UiAnimationSource ofHost(UiHostBase& host);
  // Frames from `dc` for as long as the animation runs.
  static UiAnimationSource ofDc(HDC dc);

  // The DC to take the frame from; nullptr once the host gave the window
  // back or is gone.
  HDC frame() const;
  // False once the host gave the window back (a DC source never ends); a
  // resize does not end it: the next frame comes from the new back buffer.
  bool alive() const;
  // Marks the host as animating (nothing is composited meanwhile); at the
  // end, the host's next push sends its whole back buffer again.
  void setAnimating(bool animating) const;

 private:
  UiHostBase* host_ = nullptr;
  HWND window_ = nullptr;
  std::weak_ptr<const void> lifetime_;
  HDC dc_ = nullptr;
};

// The open animation of UiHost::show (type 0: shown at once) and the close
// animation of WM_CLOSE (type 0: none).  Frames are drawn on a scratch
// surface of the window's size and pushed with UpdateLayeredWindow.
void playOpenAnimation(HWND window, const UiAnimationSource& source, int backgroundAlpha, int type,
                       bool blurBehind, UiCorners corners, int duration);
void playCloseAnimation(HWND window, const UiAnimationSource& source, int backgroundAlpha, int type,
                        bool blurBehind, UiCorners corners);

// True while the close animation of the window plays.  The host ignores a
// WM_CLOSE that arrives meanwhile.
bool closeAnimationPlaying(HWND window);

}  // namespace toolkit
