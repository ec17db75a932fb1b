#pragma once
// Shared pieces of the compositing and animation clock tests: hosted
// windows (layered or plain, rounded), an element with anti-aliased,
// half-transparent content that paints through the paint context and
// fades, and pixel reads from the back buffer and the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/gdiplus_environment.h"
#include "support/hosted_window.h"
#include "support/test_support.h"
#include "toolkit/core/element.h"
#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/toolkit_globals.h"

namespace compositetest {

using namespace toolkit;

// An element whose picture has a soft edge, a half-transparent band, an
// ellipse and a line of text, in one of two looks.  It paints through the
// paint context; mouse enter switches to the other look, fading from start
// alpha 51 when the element has a fade interval, and every WM_TIMER is a
// fade step.
class PatternElement : public UiElement {
 public:
  PatternElement() {
    FadeStarts starts;
    starts.enter = 51;
    starts.leave = 51;
    setFadeStarts(starts);
  }
  UiHandle create(UiHandle parent, const UiRect& rect, int fadeInterval = 0) {
    return UiElement::create(parent, rect, kTypeButton, 1, 1, std::nullopt, fadeInterval);
  }
  LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
    switch (message) {
      case WM_PAINT:
      case UIM_RERENDER:
        paint(255);
        return 0;
      case UIM_MOUSEENTER:
        look = 1 - look;
        paint(*fadeStartFor(message));
        return 0;
      case WM_TIMER:
        ++timerMessages;
        if (stepsOnTimer) stepFade();
        return 0;
      default:
        return -1;
    }
  }
  void paint(int startAlpha) {
    fadeAlpha(startAlpha);
    UiPaintContext context;
    if (!beginElementPaint(*this, context, {}, false, true)) return;
    GpGraphics* g = context.graphics;
    const UiRect r = context.rect;
    const Argb base = look == 0 ? 0xC0C03020 : 0xE02080C0;
    fillRoundRect(g, makeRect(0, 0, r.width - 1, r.height - 1), 6, base);
    fillGradient(g, makeRect(2, 2, r.width - 4, r.height / 2), 0x90FFFFFF, 0x10FFFFFF, 1);
    if (const fw::GdipSolidFill brush = createSolidBrush(look == 0 ? 0x6000FF00 : 0x80FF00FF))
      GdipFillEllipse(g, brush.get(), 4, 4, r.width / 2, r.height - 8);
    drawText(g, makeRect(6, 6, r.width - 8, r.height - 8), look == 0 ? L"添加 Ag" : L"批量 Xy", defaultFont,
             0xFF101010, nullptr, 1);
    endElementPaint(*this, context);
  }

  int look = 0;
  int timerMessages = 0;
  bool stepsOnTimer = true;  // false: the ticks serve some other purpose
};

using testsupport::HostedWindow;

// The compositing tests' window: rounded, caption style 0, a blue-grey skin
// colour, at (60, 60) on the screen, shown without taking the activation
// and without blur behind; layered at `backgroundAlpha` (-1: plain).
testsupport::HostedWindowLook compositingLook(int backgroundAlpha, int width = 200, int height = 150);

// Dispatches messages until the host's animation clock has no member.
bool waitForTheClock(const UiHost& host, DWORD timeoutMs = 10000);

// One pixel of a 32-bit DIB surface (premultiplied 0xAARRGGBB).
uint32_t surfacePixel(const UiSurface& surface, int x, int y);
uint32_t bufferPixel(const UiHost& host, int x, int y);
// The screen at (x, y) as 0x00RRGGBB.
uint32_t screenPixel(int x, int y);

// The largest difference of one channel between two pixels.
int channelDistance(uint32_t a, uint32_t b);

// The pixels of `actual` farther than `tolerance` from `expected` in any
// channel, inside `area` (host client coordinates): none, or the first few
// with their values.
::testing::AssertionResult sameInside(const UiSurface& actual, const UiSurface& expected, const RECT& area,
                                      int tolerance);

}  // namespace compositetest
