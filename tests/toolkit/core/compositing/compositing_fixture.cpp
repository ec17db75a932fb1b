/*
 * Builds the window look for the compositing tests, waits on a host's animation clock, reads
 * pixels from surfaces, the back buffer and the screen, and compares pixel areas channel by
 * channel, with sameInside counting every mismatch through channelDistance.
 */
#include "tests/toolkit/core/compositing/compositing_fixture.h"

#include <algorithm>
#include <cstdio>

#include "framework/gdi_owners.h"

namespace compositetest {

testsupport::HostedWindowLook compositingLook(int backgroundAlpha, int width, int height) {
  testsupport::HostedWindowLook look;
  look.width = width;
  look.height = height;
  look.left = 60;
  look.top = 60;
  look.backgroundAlpha = backgroundAlpha;
  look.blurBehind = 0;
  look.title = "compositing";
  look.activate = false;
  return look;
}

bool waitForTheClock(const UiHost& host, DWORD timeoutMs) {
  return testsupport::pumpUntil([&] { return host.animationClock().empty(); }, timeoutMs);
}

uint32_t surfacePixel(const UiSurface& surface, int x, int y) { return surface.pixel(x, y); }

uint32_t bufferPixel(const UiHost& host, int x, int y) { return host.backBuffer().pixel(x, y); }

// GetPixel's COLORREF holds red in its low byte, so the channels are reordered to 0x00RRGGBB to
// compare against a back-buffer pixel masked with 0xFFFFFF.
uint32_t screenPixel(int x, int y) {
  const fw::WindowDC screen(nullptr);
  const COLORREF c = GetPixel(screen.get(), x, y);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// All four bytes count, alpha included: 0xFF102030 against 0xFF0F2035 gives 5, from the blue byte.
int channelDistance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    most = std::max(most, d < 0 ? -d : d);
  }
  return most;
}

::testing::AssertionResult sameInside(const UiSurface& actual, const UiSurface& expected, const RECT& area,
                                      int tolerance) {
  int wrong = 0;
  std::string first;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t a = actual.pixel(x, y), e = expected.pixel(x, y);
      if (channelDistance(a, e) <= tolerance) continue;
      // Every mismatch is counted, but only the first four are written into the message, to keep
      // it short.
      if (++wrong <= 4) {
        char text[96];
        std::snprintf(text, sizeof text, " (%d,%d) %08X, expected %08X;", x, y, a, e);
        first += text;
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels beyond +-" << tolerance << ":" << first;
}

}  // namespace compositetest
