// The paint context of an element: beginElementPaint / endElementPaint on a
// real element of a real window, the fade start, the element timer, the
// field reads and isBackgroundDark on a host's skin surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/canvas.h"  // starts GDI+ for the program
#include "framework/gdi_owners.h"
#include "support/test_support.h"
#include "toolkit/core/element.h"
#include "toolkit/core/element_messages.h"
#include "toolkit/core/host.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/support.h"

using namespace toolkit;

using painttest::Canvas;

namespace {

// What the host window saw.
struct WindowLog {
  struct Invalidate {
    UiRect rect;
    int mode;
  };
  std::vector<Invalidate> invalidates;
  std::vector<UINT_PTR> timers;
};

WindowLog* g_log = nullptr;

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_log && message == UIM_INVALIDATE) {
    UiHostBase* host = UiHostBase::fromHandle(hostOfWindow(window));
    const std::optional<UiRect> rect = host ? host->takeInvalidation(lParam) : std::nullopt;
    g_log->invalidates.push_back({rect.value_or(UiRect{}), invalidateModeOf(wParam)});
    return 0;
  }
  if (g_log && message == WM_TIMER) {
    g_log->timers.push_back(wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A plain window that stands for a host window: it records UIM_INVALIDATE
// and WM_TIMER.  The host of the window is whatever `hostHandle` names.
class HostWindow {
 public:
  explicit HostWindow(UiHandle hostHandle) {
    static ATOM atom = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = recordingProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "TallowickPaintContextTest";
      return RegisterClassA(&wc);
    }();
    (void)atom;
    window_ = CreateWindowExA(0, "TallowickPaintContextTest", "paint", WS_POPUP, 0, 0, 200, 150, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    SetPropA(window_, kHostProperty, reinterpret_cast<HANDLE>(hostHandle));
  }
  ~HostWindow() {
    RemovePropA(window_, kHostProperty);
    DestroyWindow(window_);
  }
  HWND window() const { return window_; }
  UiHandle parent() const { return reinterpret_cast<UiHandle>(window_); }

 private:
  HWND window_ = nullptr;
};

// An element that paints itself through the paint context: a solid fill,
// after setting its start alpha as the fading element classes do.
class PaintProbe : public UiElement {
 public:
  Argb fill = 0xFE2040C0;
  int startAlpha = 255;
  bool clearOnPaint = true;
  bool lastBegin = false;
  UiPaintContext lastContext;

  LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_PAINT) {
      paint();
      return 0;
    }
    return -1;
  }

  void paint() {
    fadeAlpha(startAlpha);
    UiPaintContext context;
    lastBegin = beginElementPaint(*this, context, {}, false, clearOnPaint);
    if (!lastBegin) return;
    fillRect(context.graphics, UiRect{0, 0, context.rect.width + 1, context.rect.height + 1}, fill);
    lastContext = context;
    endElementPaint(*this, context);
  }

  Argb pixel(int x, int y) const {
    Gdiplus::ARGB v = 0;
    GdipBitmapGetPixel(bitmap(), x, y, &v);
    return v;
  }
};

class PaintContext : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log_; }
  void TearDown() override { g_log = nullptr; }

  // Timer ticks of `id` within `ms` (for ticks that must not come).
  int ticksWithin(UINT_PTR id, DWORD ms) {
    log_.timers.clear();
    testsupport::pumpFor(ms);
    return ticksOf(id);
  }
  // Whether `n` ticks of `id` come, waiting at most `timeoutMs`.
  bool ticksCome(UINT_PTR id, int n, DWORD timeoutMs = 10000) {
    log_.timers.clear();
    return testsupport::pumpUntil([&] { return ticksOf(id) >= n; }, timeoutMs);
  }
  int ticksOf(UINT_PTR id) const {
    int n = 0;
    for (UINT_PTR t : log_.timers) n += t == id ? 1 : 0;
    return n;
  }

  WindowLog log_;
  UiHostBase host_;
  HostWindow window_{host_.hostHandle()};
};

TEST_F(PaintContext, BeginFillsTheContext) {
  PaintProbe probe;
  ASSERT_NE(probe.create(window_.parent(), UiRect{10, 20, 30, 40}, kTypeLabel, 1), 0u);
  ASSERT_TRUE(probe.lastBegin);

  UiPaintContext context;
  ASSERT_TRUE(beginElementPaint(probe, context, UiRect{1, 2, 3, 4}, false, true));
  EXPECT_EQ(context.hostWindow, window_.window());
  EXPECT_EQ(context.graphics, probe.graphics());
  EXPECT_EQ(context.rect, (UiRect{0, 0, 30, 40}));  // the caller's rect is ignored
  EXPECT_TRUE(context.clear);
  EXPECT_EQ(context.surfaces.host, host_.hostHandle());
  EXPECT_EQ(context.surfaces.bitmap, probe.bitmap());
  // This host is no UiHost: it has no window DC nor back buffer to hand out.
  EXPECT_EQ(context.surfaces.windowDC, nullptr);
  EXPECT_EQ(context.surfaces.bufferDC, nullptr);
  EXPECT_EQ(context.surfaces.bufferGraphics, nullptr);

  UiPaintContext absolute;
  ASSERT_TRUE(beginElementPaint(probe, absolute, UiRect{1, 2, 3, 4}, true, false));
  EXPECT_EQ(absolute.rect, (UiRect{1, 2, 3, 4}));
  EXPECT_FALSE(absolute.clear);

  UiPaintContext filled;
  ASSERT_TRUE(fillPaintContext(probe, filled, UiRect{5, 6, 7, 8}));
  EXPECT_EQ(filled.rect, (UiRect{5, 6, 7, 8}));
  EXPECT_EQ(filled.hostWindow, window_.window());
}

TEST_F(PaintContext, ElementWithoutHostPaintsNothing) {
  PaintProbe never;  // never created: no host window, no host
  UiPaintContext context;
  EXPECT_FALSE(beginElementPaint(never, context, {}, false, true));
  EXPECT_FALSE(fillPaintContext(never, context, UiRect{0, 0, 5, 5}));
  EXPECT_EQ(context.hostWindow, nullptr);
  endElementPaint(never, context);  // a paint that never began: nothing
  EXPECT_TRUE(log_.invalidates.empty());

  // An element whose host handle designates no host any more.
  PaintProbe orphan;
  auto goneHost = std::make_unique<UiHostBase>();
  HostWindow goneWindow(goneHost->hostHandle());
  ASSERT_NE(orphan.create(goneWindow.parent(), UiRect{0, 0, 10, 10}, kTypeLabel, 0), 0u);
  goneHost.reset();
  EXPECT_FALSE(beginElementPaint(orphan, context, {}, false, true));
  EXPECT_FALSE(fillPaintContext(orphan, context, UiRect{0, 0, 5, 5}));
}

TEST_F(PaintContext, ClearMakesTheBitmapTransparent) {
  PaintProbe probe;
  ASSERT_NE(probe.create(window_.parent(), UiRect{0, 0, 20, 10}, kTypeLabel, 1), 0u);
  EXPECT_EQ(probe.pixel(5, 5), 0xFE2040C0u);

  UiPaintContext context;
  ASSERT_TRUE(beginElementPaint(probe, context, {}, false, false));
  EXPECT_EQ(probe.pixel(5, 5), 0xFE2040C0u);  // without clear the picture stays
  ASSERT_TRUE(beginElementPaint(probe, context, {}, false, true));
  for (auto [x, y] : {std::pair{0, 0}, std::pair{5, 5}, std::pair{19, 9}})
    EXPECT_EQ(probe.pixel(x, y) >> 24, 0u);  // fully transparent
}

TEST_F(PaintContext, EndSendsThePaintedRectToTheHost) {
  PaintProbe probe;
  ASSERT_NE(probe.create(window_.parent(), UiRect{12, 14, 30, 20}, kTypeLabel, 1), 0u);
  // The first paint, at create; no message was pumped since, so the host
  // handled the request before endElementPaint returned.
  ASSERT_EQ(log_.invalidates.size(), 1u);
  const auto& first = log_.invalidates[0];
  EXPECT_EQ(first.rect, (UiRect{12, 14, 30, 20}));  // host coordinates, not (0, 0)
  EXPECT_EQ(first.mode, int(kInvalidateAppend));

  probe.paint();
  ASSERT_EQ(log_.invalidates.size(), 2u);
  EXPECT_EQ(log_.invalidates[1].rect, (UiRect{12, 14, 30, 20}));
  // Without a fade interval no timer starts.
  EXPECT_EQ(ticksWithin(probe.handle(), 150), 0);

  // A paint of a part: that part in host coordinates, grown to whole pixels.
  UiPaintContext part;
  ASSERT_TRUE(beginElementPaint(probe, part, UiRect{2, 3.5f, 5.5f, 4}, true, false));
  endElementPaint(probe, part);
  ASSERT_EQ(log_.invalidates.size(), 3u);
  EXPECT_EQ(log_.invalidates[2].rect, (UiRect{14, 17, 6, 5}));
}

// A fading element: a repaint with a start alpha below the target keeps the
// old picture as the previous frame, and the element ticks on its host's
// animation clock.
TEST_F(PaintContext, FadeStartsFromThePreviousPicture) {
  PaintProbe probe;
  ASSERT_NE(probe.create(window_.parent(), UiRect{0, 0, 20, 10}, kTypeButton, 1, {}, {}, 60), 0u);
  EXPECT_EQ(probe.previousFrame(), nullptr);  // created at 255: no fade

  probe.fill = 0xFE00FF00;
  probe.startAlpha = 51;
  probe.paint();
  ASSERT_NE(probe.previousFrame(), nullptr);
  // The previous frame is the old picture, the bitmap the new one.
  Gdiplus::ARGB old = 0;
  GdipBitmapGetPixel(static_cast<GpBitmap*>(probe.previousFrame()), 5, 5, &old);
  EXPECT_EQ(old, 0xFE2040C0u);
  UINT w = 0, h = 0;
  GdipGetImageWidth(probe.previousFrame(), &w);
  GdipGetImageHeight(probe.previousFrame(), &h);
  EXPECT_EQ(w, 20u);
  EXPECT_EQ(h, 10u);
  EXPECT_EQ(probe.pixel(5, 5), 0xFE00FF00u);
  EXPECT_EQ(probe.fadeAlpha(), 51);
  EXPECT_EQ(probe.opacity(), 255);
  // The fade ticks on the host's animation clock: a timer on the host
  // window at the element's interval.
  EXPECT_TRUE(probe.isOnAnimationClock());
  const UINT_PTR clock = host_.animationClock().timerIdFor(60);
  ASSERT_NE(clock, 0u);
  EXPECT_TRUE(ticksCome(clock, 2));

  // At the target alpha no previous frame is kept; the old one is dropped.
  probe.startAlpha = 255;
  probe.paint();
  EXPECT_EQ(probe.previousFrame(), nullptr);
  KillTimer(window_.window(), probe.handle());
}

TEST_F(PaintContext, NoFadeWhileAnimatingOrWithoutClear) {
  PaintProbe probe;
  ASSERT_NE(probe.create(window_.parent(), UiRect{0, 0, 20, 10}, kTypeButton, 1, {}, {}, 60), 0u);
  probe.startAlpha = 102;

  host_.setAnimating(true);
  probe.paint();
  EXPECT_EQ(probe.previousFrame(), nullptr);
  host_.setAnimating(false);

  probe.clearOnPaint = false;
  probe.paint();
  EXPECT_EQ(probe.previousFrame(), nullptr);
  KillTimer(window_.window(), probe.handle());
}

TEST_F(PaintContext, ClearingBeginStopsTheFadeTimer) {
  PaintProbe probe;
  ASSERT_NE(probe.create(window_.parent(), UiRect{0, 0, 20, 10}, kTypeButton, 1, {}, {}, 60), 0u);
  ASSERT_NE(startTimer(window_.window(), probe.handle(), 30), 0u);
  EXPECT_TRUE(ticksCome(probe.handle(), 1));

  UiPaintContext context;
  ASSERT_TRUE(beginElementPaint(probe, context, {}, false, true));
  EXPECT_EQ(ticksWithin(probe.handle(), 200), 0);
}

TEST_F(PaintContext, FieldReads) {
  PaintProbe probe;
  ASSERT_NE(probe.create(window_.parent(), UiRect{0, 0, 8, 8}, kTypeLabel, 1), 0u);
  EXPECT_EQ(elementGraphics(probe.handle()), probe.graphics());
  EXPECT_EQ(elementGraphics(0), nullptr);
  EXPECT_EQ(elementGraphics(reinterpret_cast<UiHandle>(&log_)), nullptr);
  probe.opacity(200);
  EXPECT_EQ(probe.opacity(), 200);
  EXPECT_EQ(probe.fadeAlpha(), 200);

  // A host that is no UiHost, and no host at all, hand out nothing.
  EXPECT_EQ(hostDc(host_.hostHandle()), nullptr);
  EXPECT_EQ(hostBackDc(0), nullptr);
  EXPECT_EQ(keyboardFocusElement(host_.hostHandle()), 0u);
  EXPECT_EQ(keyboardFocusElement(0), 0u);
}

// A host with surfaces of its own but no window: the paint reads come
// from it.
class SurfacedHost : public UiHostBase {
 public:
  explicit SurfacedHost(UiSize size) { createSurfaces(size); }
  ~SurfacedHost() override { releaseSurfaces(); }
  void setKeyboardFocus(UiHandle element) { setFocusElements(element, element); }
};

TEST(PaintContextOfHost, SurfacesComeFromTheHost) {
  WindowLog log;
  g_log = &log;
  SurfacedHost host(UiSize{4, 4});
  ASSERT_NE(host.backBuffer().dc(), nullptr);
  ASSERT_NE(host.backBuffer().graphics(), nullptr);
  {
    HostWindow window(host.hostHandle());
    PaintProbe probe;
    ASSERT_NE(probe.create(window.parent(), UiRect{0, 0, 10, 10}, kTypeLabel, 0), 0u);
    host.setKeyboardFocus(probe.handle());

    UiPaintContext context;
    ASSERT_TRUE(fillPaintContext(probe, context, UiRect{0, 0, 10, 10}));
    EXPECT_EQ(context.surfaces.host, host.hostHandle());
    EXPECT_EQ(context.surfaces.windowDC, host.windowDC());
    EXPECT_EQ(context.surfaces.bufferDC, host.backBuffer().dc());
    EXPECT_EQ(context.surfaces.bufferGraphics, host.backBuffer().graphics());
    EXPECT_EQ(context.surfaces.bitmap, probe.bitmap());

    EXPECT_EQ(hostDc(host.hostHandle()), host.windowDC());
    EXPECT_EQ(hostBackDc(host.hostHandle()), host.backBuffer().dc());
    EXPECT_EQ(keyboardFocusElement(host.hostHandle()), probe.handle());
    host.setKeyboardFocus(0);
  }
  host.topLevelElements() = UiElementList{};
  g_log = nullptr;
}

// isBackgroundDark samples 3 x 3 points (20 %, 50 %, 80 % of the rect) of
// the host's skin surface.
class BackgroundDark : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_ = host_.skinSurface().dc();
    paintAll(RGB(255, 255, 255));
  }
  void paintAll(COLORREF colour) {
    const fw::GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    RECT all{0, 0, 200, 200};
    FillRect(skin_, &all, brush.get());
  }

  SurfacedHost host_{UiSize{200, 200}};
  HostWindow window_{host_.hostHandle()};
  HDC skin_ = nullptr;
};

TEST_F(BackgroundDark, MoreThanFourOfNineDarkSamples) {
  // Rect {10, 20, 100, 50}: columns 30, 60, 90; rows 30, 45, 60.
  const UiRect rect{10, 20, 100, 50};
  const int xs[3] = {30, 60, 90}, ys[3] = {30, 45, 60};
  const HWND w = window_.window();
  EXPECT_FALSE(isBackgroundDark(w, rect));
  int painted = 0;
  for (int y : ys)
    for (int x : xs) {
      SetPixel(skin_, x, y, RGB(191, 191, 191));  // dark, just
      ++painted;
      EXPECT_EQ(isBackgroundDark(w, rect), painted >= 5) << painted << " dark samples";
    }
  // Everything else may be dark: only the samples count.
  paintAll(RGB(0, 0, 0));
  for (int y : ys)
    for (int x : xs) SetPixel(skin_, x, y, RGB(192, 192, 192));  // luminance 192: not dark
  EXPECT_FALSE(isBackgroundDark(w, rect));
}

TEST_F(BackgroundDark, SamplePointsAreTruncated) {
  // Rect {0.9, 0.9, 9, 9}: x = trunc(0.9 + 1.8) = 2, trunc(0.9 + 4.5) = 5,
  // trunc(0.9 + 7.2) = 8; the same rows.
  paintAll(RGB(255, 255, 255));
  for (int y : {2, 5, 8})
    for (int x : {2, 5, 8}) SetPixel(skin_, x, y, RGB(0, 0, 0));
  EXPECT_TRUE(isBackgroundDark(window_.window(), UiRect{0.9f, 0.9f, 9, 9}));
  EXPECT_FALSE(isBackgroundDark(window_.window(), UiRect{1.9f, 1.9f, 9, 9}));
}

TEST_F(BackgroundDark, WindowWithoutHost) {
  paintAll(RGB(0, 0, 0));
  EXPECT_TRUE(isBackgroundDark(window_.window(), UiRect{0, 0, 100, 100}));
  HostWindow bare(0);
  EXPECT_FALSE(isBackgroundDark(bare.window(), UiRect{0, 0, 100, 100}));
  EXPECT_FALSE(isBackgroundDark(nullptr, UiRect{0, 0, 100, 100}));
  // A host without surfaces has no skin to read.
  UiHostBase other;
  HostWindow otherWindow(other.hostHandle());
  EXPECT_FALSE(isBackgroundDark(otherWindow.window(), UiRect{0, 0, 100, 100}));
}

}  // namespace
