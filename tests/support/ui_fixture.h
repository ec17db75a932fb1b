#pragma once
// A test with a hosted window, pixel read-back from element bitmaps and
// from the host's back buffer, and straight-alpha blending to compute
// expected colours.  Shared by the controls' tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/gdiplus_environment.h"
#include "support/hosted_window.h"
#include "support/test_support.h"
#include "toolkit/core/element.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/host.h"
#include "toolkit/core/support.h"

using namespace toolkit;

namespace uitest {

// Straight-alpha colour, channels 0..255 as doubles.
struct Colour {
  double a = 0, r = 0, g = 0, b = 0;
};

inline Colour fromArgb(Argb v) {
  return {double((v >> 24) & 0xFF), double((v >> 16) & 0xFF), double((v >> 8) & 0xFF), double(v & 0xFF)};
}

// Source over destination, both straight alpha.
inline Colour over(const Colour& dst, const Colour& src) {
  const double sa = src.a / 255.0, da = dst.a / 255.0;
  const double oa = sa + da * (1 - sa);
  if (oa <= 0) return {};
  auto mix = [&](double s, double d) { return (s * sa + d * da * (1 - sa)) / oa; };
  return {oa * 255.0, mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b)};
}

// A COLORREF with an alpha as a Colour.
inline Colour rgba(COLORREF c, double alpha) {
  return {alpha, double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c))};
}

// Straight ARGB of one pixel of an element's bitmap.
inline Colour elementPixel(const UiElement& element, int x, int y) {
  Gdiplus::ARGB value = 0;
  GdipBitmapGetPixel(element.bitmap(), x, y, &value);
  return fromArgb(value);
}

// One pixel of the host's back buffer (premultiplied as stored).
inline Colour bufferPixel(const UiHost& host, int x, int y) { return fromArgb(host.backBuffer().pixel(x, y)); }

// Every pixel of the host's back buffer, as stored, top row first.
inline std::vector<uint32_t> bufferPixels(const UiHost& host) {
  const UiSurface& buffer = host.backBuffer();
  const UiSize size = buffer.size();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) pixels.push_back(buffer.pixel(x, y));
  return pixels;
}

inline ::testing::AssertionResult closeTo(const Colour& actual, const Colour& expected, double tolerance) {
  const double d = std::max({std::fabs(actual.a - expected.a), std::fabs(actual.r - expected.r),
                             std::fabs(actual.g - expected.g), std::fabs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  char text[200];
  snprintf(text, sizeof(text),
           "actual a%.0f r%.0f g%.0f b%.0f, expected a%.1f r%.1f g%.1f b%.1f (tolerance %.1f)", actual.a,
           actual.r, actual.g, actual.b, expected.a, expected.r, expected.g, expected.b, tolerance);
  return ::testing::AssertionFailure() << text;
}

// Bounding box of the pixels of an element's bitmap that `keep` accepts;
// width 0 when there are none.
inline UiRect inkBounds(const UiElement& element, const std::function<bool(const Colour&)>& keep) {
  const int w = static_cast<int>(element.rect().width), h = static_cast<int>(element.rect().height);
  int l = w, t = h, r = -1, b = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (keep(elementPixel(element, x, y))) {
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
      }
  if (r < 0) return UiRect{};
  return UiRect{float(l), float(t), float(r - l + 1), float(b - t + 1)};
}

// What the window procedure saw of UIM_MNEMONIC.
struct MnemonicCall {
  UiHandle element;
  LPARAM code;
};

// A test that opens a hosted window (one at a time: opening again, or
// TearDown, closes the last one) and can move the keyboard focus around.
class HostedWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    spare_.destroy();
    hosted_.reset();
    window = nullptr;
    host = nullptr;
  }

  // A window at (20, 20) taken over by a host with the given skin colour; a
  // background alpha other than -1 makes the host layered.
  void open(COLORREF skin, int width = 240, int height = 160, int captionStyle = 0, int animations = 1,
            const char* title = "", int backgroundAlpha = -1) {
    testsupport::HostedWindowLook look;
    look.skin = skin;
    look.width = width;
    look.height = height;
    look.captionStyle = captionStyle;
    look.animations = animations != 0;
    look.title = title;
    look.backgroundAlpha = backgroundAlpha;
    open(look);
  }
  void open(const testsupport::HostedWindowLook& look) {
    TearDown();
    hosted_ = std::make_unique<testsupport::HostedWindow>(look);
    ASSERT_TRUE(hosted_->attached());
    window = hosted_->window;
    host = hosted_->host.get();
  }

  UiHandle parent() const { return reinterpret_cast<UiHandle>(window); }

  // Gives `element` the focus by keyboard, so that it shows the focus cue.
  void giveKeyboardFocus(UiHandle element) { host->setFocus(element, true); }
  // Moves the focus away to a spare element in the bottom right corner.
  void takeFocusAway() {
    if (!spare_.handle()) {
      RECT bounds{};
      GetWindowRect(window, &bounds);
      spare_.create(
          parent(),
          makeRect(float(bounds.right - bounds.left - 1), float(bounds.bottom - bounds.top - 1), 1, 1),
          kTypeLabel, 1);
    }
    host->setFocus(spare_.handle(), false);
  }

  HWND window = nullptr;
  UiHost* host = nullptr;

 private:
  // An invisible element that can hold the focus.
  class Spare : public UiElement {
   public:
    LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return -1; }
  };
  std::unique_ptr<testsupport::HostedWindow> hosted_;
  Spare spare_;
};

}  // namespace uitest
