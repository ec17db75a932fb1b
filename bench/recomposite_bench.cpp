// Full recomposite and push of a 472 x 402 layered host holding a few dozen
// elements, against a plain copy of the same frame, measured in one run.
//
//   recomposite_bench [rounds]
//
// Prints the mean time of one full recomposite + push (compositeRect of the
// whole window with push), of the recomposite alone, of a plain copy of the
// finished frame (one memory-to-memory BitBlt of 472 x 402), of a plain copy
// plus the same push (BitBlt + UpdateLayeredWindow), and the ratios.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "toolkit/core/element.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/host.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/support.h"

using namespace toolkit;

namespace {

constexpr int kWidth = 472;
constexpr int kHeight = 402;

// An element of one colour with a lighter band, repainted on request.
class BenchElement : public UiElement {
 public:
  explicit BenchElement(Argb colour) : colour_(colour) {}
  LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
    if ((message == WM_PAINT || message == UIM_RERENDER) && graphics()) {
      GdipGraphicsClear(graphics(), colour_);
      GpSolidFill* brush = nullptr;
      if (GdipCreateSolidFill(0x60FFFFFF, &brush) == Gdiplus::Ok) {
        GdipFillRectangle(graphics(), reinterpret_cast<GpBrush*>(brush), 2, 2, bounds().width - 4,
                          bounds().height / 2);
        GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
      }
      return 0;
    }
    return -1;
  }

 private:
  Argb colour_;
};

double now(const LARGE_INTEGER& frequency) {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 1;
  }
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &plainProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "RecompositeBench";
  RegisterClassExA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "bench", WS_POPUP, 40, 40, kWidth, kHeight, nullptr,
                                nullptr, wc.hInstance, nullptr);
  UiHost host;
  UiAttachOptions options;
  options.backgroundColour = static_cast<int>(RGB(40, 80, 160));
  options.captionStyle = 0;
  options.backgroundAlpha = 220;
  options.blurBehind = 0;
  if (!window || !host.attach(window, options)) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  // 36 elements: a 6 x 5 grid of buttons-sized ones, a few large panels
  // and children inside two of them.
  std::vector<std::unique_ptr<BenchElement>> elements;
  const UiHandle top = reinterpret_cast<UiHandle>(window);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      auto e = std::make_unique<BenchElement>(0xFF000000u | (0x203040u * (row + column + 1)));
      e->create(top, makeRect(12.0f + column * 75.0f, 40.0f + row * 40.0f, 70, 34), 2, 1);
      elements.push_back(std::move(e));
    }
  }
  for (int i = 0; i < 2; ++i) {
    auto panel = std::make_unique<BenchElement>(0xC0303030u);
    const UiHandle parent = panel->create(top, makeRect(12.0f + i * 225.0f, 250, 220, 140), 16, 1);
    elements.push_back(std::move(panel));
    for (int j = 0; j < 2; ++j) {
      auto child = std::make_unique<BenchElement>(0xFF808000u + static_cast<Argb>(j * 0x40));
      child->create(parent, makeRect(20.0f + i * 225.0f, 260.0f + j * 60.0f, 180, 50), 3, 1);
      elements.push_back(std::move(child));
    }
  }
  host.renderFrame(std::nullopt, std::nullopt, 0);
  ShowWindow(window, SW_SHOWNOACTIVATE);

  const UiRect whole = makeRect(0, 0, kWidth, kHeight);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);

  // Warm-up.
  for (int i = 0; i < 10; ++i) compositeRect(host.compositeTarget(), whole, true);

  double start = now(frequency);
  for (int i = 0; i < rounds; ++i) {
    compositeRect(host.compositeTarget(), whole, true);
  }
  GdiFlush();
  const double recomposite = (now(frequency) - start) / rounds;

  start = now(frequency);
  for (int i = 0; i < rounds; ++i) {
    compositeRect(host.compositeTarget(), whole, false);
  }
  GdiFlush();
  const double recompositeOnly = (now(frequency) - start) / rounds;

  // The same finished frame copied into a surface of the same size.
  UiSurface copySurface;
  copySurface.create(host.windowDC(), kWidth, kHeight);
  HDC copyDC = copySurface.dc();
  start = now(frequency);
  for (int i = 0; i < rounds; ++i) {
    BitBlt(copyDC, 0, 0, kWidth, kHeight, host.backBuffer().dc(), 0, 0, SRCCOPY);
    GdiFlush();
  }
  const double copy = (now(frequency) - start) / rounds;

  const UiSize size{kWidth, kHeight};
  start = now(frequency);
  for (int i = 0; i < rounds; ++i) {
    BitBlt(copyDC, 0, 0, kWidth, kHeight, host.backBuffer().dc(), 0, 0, SRCCOPY);
    pushLayered(window, copyDC, size);
  }
  const double copyPush = (now(frequency) - start) / rounds;

  std::printf("layered host %d x %d, %zu elements, %d rounds\n", kWidth, kHeight, elements.size(), rounds);
  std::printf("full recomposite + push: %.3f ms\n", recomposite);
  std::printf("  of which recomposite:  %.3f ms (without the push)\n", recompositeOnly);
  std::printf("plain copy of the frame: %.3f ms\n", copy);
  std::printf("plain copy + push:       %.3f ms\n", copyPush);
  std::printf("ratio recomposite+push / plain copy:        %.1f\n", copy > 0 ? recomposite / copy : 0.0);
  std::printf("ratio recomposite+push / plain copy + push: %.2f\n",
              copyPush > 0 ? recomposite / copyPush : 0.0);
  DestroyWindow(window);
  elements.clear();
  return 0;
}
