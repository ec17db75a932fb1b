// Open and close animations of a hosted window.
#include "toolkit/core/window_animation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/events.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/support.h"
#include "toolkit/core/window_style.h"

namespace toolkit {

namespace {

UiAnimationFrameObserver g_frameObserver;
std::vector<HWND> g_closingWindows;

// Marks the window as closing for as long as the close animation plays.
class ClosingMark {
 public:
  explicit ClosingMark(HWND window) : window_(window) { g_closingWindows.push_back(window); }
  ~ClosingMark() {
    auto it = std::find(g_closingWindows.begin(), g_closingWindows.end(), window_);
    if (it != g_closingWindows.end()) g_closingWindows.erase(it);
  }
  ClosingMark(const ClosingMark&) = delete;
  ClosingMark& operator=(const ClosingMark&) = delete;

 private:
  HWND window_;
};

// One animation: the scratch surface the frames are built on, and where
// the frames come from.
class Animation {
 public:
  Animation(HWND window, const UiAnimationSource& source, int width, int height)
      : window_(window), source_(source), size_{width, height} {
    surface_.create(nullptr, width, height, UiSurface::Graphics::Attached);
  }
  ~Animation() { source_.setAnimating(false); }
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  void setAnimating(bool value) { source_.setAnimating(value); }
  // False once the window is gone, or its host gave it back.
  bool alive() const { return IsWindow(window_) && source_.alive(); }

  void clear() {
    if (surface_.graphics()) {
      GdipGraphicsClear(surface_.graphics(), colourToArgb(0xFFFFFF, 0));
      GdipFlush(surface_.graphics(), Gdiplus::FlushIntentionSync);
    }
    GdiFlush();
  }
  // The source rectangle of the back buffer into the destination rectangle
  // of the scratch surface at a constant alpha (window coordinates both).
  void blend(int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int alpha) {
    HDC from = IsWindow(window_) ? source_.frame() : nullptr;
    if (!from || !surface_ || alpha <= 0 || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    BLENDFUNCTION function{AC_SRC_OVER, 0, static_cast<BYTE>(std::min(alpha, 255)), 0};
    GdiAlphaBlend(surface_.dc(), dx, dy, dw, dh, from, sx, sy, sw, sh, function);
  }
  void blendWhole(int alpha) {
    blend(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height, alpha);
  }
  // One column or row of the back buffer to the same place.
  void blendColumn(int x, int alpha) {
    if (x >= 0 && x < size_.width) blend(x, 0, 1, size_.height, x, 0, 1, size_.height, alpha);
  }
  void blendRow(int y, int alpha) {
    if (y >= 0 && y < size_.height) blend(0, y, size_.width, 1, 0, y, size_.width, 1, alpha);
  }

  void push(int index, int alpha) {
    GdiFlush();
    if (IsWindow(window_)) pushLayered(window_, surface_.dc(), size_);
    if (g_frameObserver) g_frameObserver(window_, surface_.dc(), index, alpha);
  }
  // The end of a frame: push, wait, serve pending messages.  False when the
  // animation has to stop because its window is gone.
  bool endFrame(int index, int alpha, int sleepMs) {
    push(index, alpha);
    Sleep(static_cast<DWORD>(std::max(sleepMs, 0)));
    fw::processEvents();
    return alive();
  }

 private:
  HWND window_;
  UiAnimationSource source_;
  UiSize size_;
  UiSurface surface_;
};

UiSize windowSize(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return UiSize{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

}  // namespace

UiAnimationSource UiAnimationSource::ofHost(UiHostBase& host) {
  UiAnimationSource source;
  source.host_ = &host;
  source.window_ = host.window();
  source.lifetime_ = host.attachmentLifetime();
  return source;
}

UiAnimationSource UiAnimationSource::ofDc(HDC dc) {
  UiAnimationSource source;
  source.dc_ = dc;
  return source;
}

bool UiAnimationSource::alive() const { return !host_ || !lifetime_.expired(); }

HDC UiAnimationSource::frame() const {
  if (!host_) return dc_;
  return alive() ? host_->backBuffer().dc() : nullptr;
}

void UiAnimationSource::setAnimating(bool animating) const {
  if (!host_ || !alive()) return;
  host_->setAnimating(animating);
  // The window showed the animation's own frames: the next push of the
  // back buffer sends all of it.
  if (!animating) host_->pendingPush().addAll();
}

UiAnimationFrameObserver setAnimationFrameObserver(UiAnimationFrameObserver observer) {
  std::swap(observer, g_frameObserver);
  return observer;
}

bool closeAnimationPlaying(HWND window) {
  return window &&
         std::find(g_closingWindows.begin(), g_closingWindows.end(), window) != g_closingWindows.end();
}

// --- Close -----------------------------------------------------------------------

void playCloseAnimation(HWND window, const UiAnimationSource& source, int backgroundAlpha, int type,
                        bool blurBehind, UiCorners corners) {
  if (type == 0 || !window || !IsWindow(window)) return;
  ClosingMark closing(window);
  const UiSize size = windowSize(window);
  const int W = size.width;
  const int H = size.height;
  Animation animation(window, source, W, H);
  animation.clear();
  animation.blendWhole(255);
  if (backgroundAlpha == -1) addWindowStyle(window, WS_EX_LAYERED, StyleWord::Extended);
  animation.push(0, 255);
  animation.setAnimating(true);

  int frames = 15;
  if (type == 1 || type == 2 || type == 7) {
    if (blurBehind) enableBlur(window, 0, 0, 0, 0, 6, corners);
  }
  if (type == 1) {
    for (int k = 1; k <= 15; ++k) {
      const int alpha = 255 - 17 * k;
      animation.clear();
      animation.blendWhole(alpha);
      if (!animation.endFrame(k, alpha, 10)) return;
    }
  } else if (type == 2) {
    frames = 20;
    int c = 0;
    for (int k = 1; k <= 20; ++k) {
      const int alpha = 255 - 12 * k;
      int x, y, w, h;
      if (1.5 * k - 5 <= 1e-7) {
        // A short swell of up to 4 px.
        x = y = static_cast<int>(-0.75 * k);
        w = static_cast<int>(W + 1.5 * k);
        h = static_cast<int>(H + 1.5 * k);
      } else {
        c += 2;
        x = y = c / 2 - 5;
        w = W + 10 - c;
        h = H + 10 - c;
      }
      animation.clear();
      animation.blend(x, y, w, h, 0, 0, W, H, alpha);
      if (!animation.endFrame(k, alpha, std::max(16 - k, 10))) return;
    }
  } else if (type == 7) {
    const int sx = static_cast<int>(W * 0.1 / 15);
    const int sy = static_cast<int>(H * 0.1 / 15);
    for (int k = 1; k <= 15; ++k) {
      const int alpha = 255 - 17 * k;
      const int e = k - 1;
      animation.clear();
      animation.blend(sx * e, sy * e, W - 2 * sx * e, H - 2 * sy * e, 0, 0, W, H, alpha);
      if (!animation.endFrame(k, alpha, 13 - k > 0 ? 13 - k : 1)) return;
    }
  } else {
    // Wipes: 3 from the left, 4 from the right, 5 from the top, any other
    // from the bottom.
    const int extent = (type == 3 || type == 4) ? W : H;
    const int step = extent / 15;
    for (int k = 1; k <= 15; ++k) {
      const int alpha = 255 - 17 * k;
      const int offset = k * step;
      const int n = extent - offset;
      animation.clear();
      for (int i = 1; i <= n; ++i) {
        const int lineAlpha = i < n - 100 ? alpha : static_cast<int>(alpha / 100.0 * (n - i));
        switch (type) {
          case 3:
            animation.blendColumn(W - i, lineAlpha);
            break;
          case 4:
            animation.blendColumn(i, lineAlpha);
            break;
          case 5:
            animation.blendRow(H - i, lineAlpha);
            break;
          default:
            animation.blendRow(i, lineAlpha);
            break;
        }
      }
      if (blurBehind) {
        switch (type) {
          case 3:
            enableBlur(window, std::min(W - 5, offset + 100), 6, W - 5, H - 5, 6, corners);
            break;
          case 4: {
            int right = W - offset - 100;
            if (right <= 5) right = 6;
            enableBlur(window, 6, 6, right, H - 5, 6, corners);
            break;
          }
          case 5:
            enableBlur(window, 6, offset + 100, W - 5, H - 5, 6, corners);
            break;
          default: {
            int bottom = H - offset - 100;
            if (bottom <= 5) bottom = 6;
            enableBlur(window, 6, 6, W - 5, bottom, 6, corners);
            break;
          }
        }
      }
      if (!animation.endFrame(k, alpha, 8)) return;
    }
  }
  // The window ends fully transparent; the host hides it next.
  animation.clear();
  animation.push(frames + 1, 0);
}

// --- Open ------------------------------------------------------------------------

void playOpenAnimation(HWND window, const UiAnimationSource& source, int backgroundAlpha, int type,
                       bool blurBehind, UiCorners corners, int duration) {
  if (!window || !IsWindow(window)) return;
  if (type == 0) {
    ShowWindow(window, SW_SHOWNORMAL);
    return;
  }
  const UiSize size = windowSize(window);
  const int W = size.width;
  const int H = size.height;
  const bool plain = backgroundAlpha == -1;
  // Whether the style is the animation's own, to take away at its end.
  const bool addsLayered = plain && !hasWindowStyle(window, WS_EX_LAYERED, StyleWord::Extended);
  if (plain) {
    addWindowStyle(window, WS_EX_LAYERED, StyleWord::Extended);
    setRoundWindowRegion(window, W, H, 6, 5, corners);
  }
  Animation animation(window, source, W, H);
  animation.setAnimating(true);
  animation.clear();
  animation.push(0, 0);
  ShowWindow(window, SW_SHOWNORMAL);
  if (blurBehind) enableBlur(window, 0, 0, 0, 0, 0, UiCorners::Square);

  // A negative duration would make Sleep wait for ever.
  const int t = std::max(duration, 0) / 10;
  bool finished = true;
  if (type == 1) {
    for (int k = 1; k <= 10 && finished; ++k) {
      const int alpha = (k - 1) * 25;
      animation.clear();
      animation.blendWhole(alpha);
      finished = animation.endFrame(k, alpha, t);
    }
  } else if (type == 7) {
    const int sx = static_cast<int>(W * 0.1 / 10);
    const int sy = static_cast<int>(H * 0.1 / 10);
    for (int k = 1; k <= 10 && finished; ++k) {
      const int alpha = (k - 1) * 25;
      const int e = 10 - k;
      animation.clear();
      animation.blend(sx * e, sy * e, W - 2 * sx * e, H - 2 * sy * e, 0, 0, W, H, alpha);
      finished = animation.endFrame(k, alpha, 11 - k);
    }
  } else {
    // Wipes in: 3 from the left, 4 from the right, 5 from the top, any
    // other (2 included) from the bottom.
    const int extent = (type == 3 || type == 4) ? W : H;
    const int step = extent / 10;
    for (int k = 1; k <= 10 && finished; ++k) {
      const int a = (k - 1) * 25;
      const int d = (k - 1) * step;
      animation.clear();
      switch (type) {
        case 3:
          animation.blend(0, 0, d, H, 0, 0, d, H, a);
          break;
        case 4:
          animation.blend(W - d, 0, d, H, W - d, 0, d, H, a);
          break;
        case 5:
          animation.blend(0, 0, W, d, 0, 0, W, d, a);
          break;
        default:
          animation.blend(0, H - d, W, d, 0, H - d, W, d, a);
          break;
      }
      // A soft edge of 100 lines ahead of the revealed block.
      for (int i = 1; i <= 100; ++i) {
        const int c = d + i - 1;
        const int lineAlpha = static_cast<int>(a / 100.0 * (101 - i));
        switch (type) {
          case 3:
            animation.blendColumn(c, lineAlpha);
            break;
          case 4:
            animation.blendColumn(W - c, lineAlpha);
            break;
          case 5:
            animation.blendRow(c, lineAlpha);
            break;
          default:
            animation.blendRow(H - c, lineAlpha);
            break;
        }
      }
      finished = animation.endFrame(k, a, t);
    }
  }
  if (!finished) {
    // Cut short, with the window given back: a plain window must not stay
    // layered, or nothing would draw it any more.
    if (addsLayered && IsWindow(window) && !hostOfWindow(window)) {
      removeWindowStyle(window, WS_EX_LAYERED, StyleWord::Extended);
    }
    return;
  }
  animation.clear();
  animation.blendWhole(255);
  animation.push(11, 255);
  if (blurBehind) enableBlur(window, 6, 6, W - 5, H - 5, 6, corners);
  if (plain) removeWindowStyle(window, WS_EX_LAYERED, StyleWord::Extended);
}

}  // namespace toolkit
