#pragma once
// Shared pieces of the frame and animation tests: real windows with a host,
// elements of one colour, pictures encoded in memory, and pixel reads from
// the back buffer (premultiplied 0xAARRGGBB).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/element.h"
#include "toolkit/core/host.h"

using namespace toolkit;

namespace frametest {

// WM_TIMER ids and WM_DESTROY counts that reached the windows' own procedure.
extern std::vector<UINT_PTR> timersSeen;
extern int destroyCount;

HWND makeWindow(int width, int height, const char* title = "frame");

// An element painted in one colour (also on UIM_RERENDER).
class SolidElement : public UiElement {
 public:
  explicit SolidElement(Argb colour) : colour(colour) {}
  LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_PAINT || message == UIM_RERENDER) {
      ++paints;
      if (graphics()) GdipGraphicsClear(graphicsForDrawing(), colour);
      return 0;
    }
    return -1;
  }
  Argb colour;
  int paints = 0;
};

// A picture file (PNG) of width x height with pixel(x, y) -> 0xAARRGGBB.
std::string encodePng(int width, int height, const std::function<uint32_t(int, int)>& pixel);

// One pixel of a 32-bit DIB selected into dc / of a host's back buffer.
uint32_t dcPixel(HDC dc, int x, int y);
uint32_t bufferPixel(const UiHost& host, int x, int y);

int alphaOf(uint32_t p);
int redOf(uint32_t p);
int greenOf(uint32_t p);
int blueOf(uint32_t p);

// Premultiplied colour (r, g, b straight) at alpha a.
uint32_t premultiplied(int r, int g, int b, int a);
// Source-over of two premultiplied pixels.
uint32_t over(uint32_t top, uint32_t bottom);

// Each channel within tolerance.
::testing::AssertionResult pixelNear(uint32_t actual, uint32_t expected, int tolerance);

// A window with a host attached; both go at the end of the test.
class FrameTest : public ::testing::Test {
 protected:
  void TearDown() override;
  UiHost& attachHost(HWND window, const UiAttachOptions& options);
  std::vector<std::unique_ptr<UiHost>> hosts;
  std::vector<HWND> windows;
  std::vector<std::unique_ptr<SolidElement>> elements;
};

}  // namespace frametest
