// Compositing against the cost of the screen push, on a 472 x 402 layered
// host holding 36 elements, measured in one run.
//
//   recomposite_bench [rounds]
//
// Prints a small table of mean times and three figures, one a line:
//   full_push_ratio=  a full recomposite + push of the whole window, over a
//                     bare push of the same frame (UpdateLayeredWindow);
//                     goal at most 1.5
//   fade_step_ratio=  the compositing work of one step of a button's hover
//                     fade (its rectangle recomposited with the cross-fade,
//                     without the push), over a bare push; goal at most 0.1
//   pushes_per_tick=  pushes per tick of the host's animation clock while
//                     three buttons fade at once; goal 1
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_window.h"
#include "toolkit/controls/button.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/element.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/support.h"
#include "toolkit/core/surface.h"

using namespace toolkit;

namespace {

constexpr int kWidth = bench::kWindowWidth;
constexpr int kHeight = bench::kWindowHeight;

// An element of one colour with a lighter band, repainted on request.
class BenchElement : public UiElement {
 public:
  explicit BenchElement(Argb colour) : colour_(colour) {}
  LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
    if ((message == WM_PAINT || message == UIM_RERENDER) && graphics()) {
      GpGraphics* g = graphicsForDrawing();
      GdipGraphicsClear(g, colour_);
      if (const fw::GdipSolidFill brush = createSolidBrush(0x60FFFFFF))
        GdipFillRectangle(g, brush.get(), 2, 2, rect().width - 4, rect().height / 2);
      return 0;
    }
    return -1;
  }

 private:
  Argb colour_;
};

// Mean time in ms of `rounds` calls of `work`.
template <class Work>
double meanMs(int rounds, Work work) {
  const double start = bench::nowMs();
  for (int i = 0; i < rounds; ++i) work(i);
  GdiFlush();
  return (bench::nowMs() - start) / rounds;
}

void pumpPending() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  if (!bench::startGdiplusAndFont()) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 1;
  }
  UiHost host;
  HWND window = bench::openHostedWindow("RecompositeBench", host);
  if (!window) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  // 36 elements: a 6 x 5 grid of button-sized ones (the first three real
  // buttons), two large panels and two children inside each.
  std::vector<std::unique_ptr<UiElement>> elements;
  std::vector<UiButton*> buttons;
  const UiHandle top = reinterpret_cast<UiHandle>(window);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      const int left = 12 + column * 75, topEdge = 40 + row * 40;
      if (row == 0 && column < 3) {
        auto button = std::make_unique<UiButton>();
        button->create(top, left, topEdge, 70, 34, "按钮");
        buttons.push_back(button.get());
        elements.push_back(std::move(button));
        continue;
      }
      auto e = std::make_unique<BenchElement>(0xFF000000u | (0x203040u * (row + column + 1)));
      e->create(top, makeRect(static_cast<float>(left), static_cast<float>(topEdge), 70, 34), 2, 1);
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
  // Let the fade ticks of the first paints run out.
  for (int i = 0; i < 30 && !host.animationClock().empty(); ++i) {
    Sleep(20);
    pumpPending();
  }

  const UiRect whole = makeRect(0, 0, kWidth, kHeight);
  const UiSize size{kWidth, kHeight};
  HDC buffer = host.backBuffer().dc();

  // Warm-up.
  for (int i = 0; i < 10; ++i) compositeRect(host.compositeTarget(), whole, true);

  // Interleaved, so that a change of the machine's load meets both alike.
  double barePush = 0, fullAndPush = 0;
  for (int i = 0; i < rounds; ++i) {
    barePush += meanMs(1, [&](int) { pushLayered(window, buffer, size); });
    fullAndPush += meanMs(1, [&](int) { compositeRect(host.compositeTarget(), whole, true); });
  }
  barePush /= rounds;
  fullAndPush /= rounds;
  const double fullOnly = meanMs(rounds, [&](int) {
    compositeRect(host.compositeTarget(), whole, false);
    host.pendingPush().clear();
  });

  // One step of a hover fade: the button's rectangle recomposited with
  // the old look at (255 - alpha) and the new one at alpha, as a tick
  // does before its push.  The clock is left: the steps are driven here.
  UiButton& hovered = *buttons[0];
  hovered.sendEvent(UIM_MOUSEENTER, 0, 0);
  hovered.stopTimer();
  const UiRect stepRect = hovered.rect();
  const double fadeStep = meanMs(rounds * 5, [&](int i) {
    hovered.fadeAlpha(51 + 51 * (i % 3));
    compositeRect(host.compositeTarget(), stepRect, false);
    host.pendingPush().clear();
  });
  hovered.fadeAlpha(255);

  // Three buttons fade at once: pushes per tick of the animation clock.
  host.pendingPush().clear();
  for (UiButton* button : buttons) button->sendEvent(UIM_MOUSELEAVE, 0, 0);
  const std::size_t pushesBefore = layeredPushCount();
  const std::size_t ticksBefore = host.animationTicks();
  const double fadeStart = bench::nowMs();
  while (!host.animationClock().empty() && bench::nowMs() - fadeStart < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    pumpPending();
  }
  const std::size_t ticks = host.animationTicks() - ticksBefore;
  const std::size_t pushes = layeredPushCount() - pushesBefore;

  std::printf("layered host %d x %d, %zu elements, %d rounds\n", kWidth, kHeight, elements.size(), rounds);
  std::printf("bare push (UpdateLayeredWindow):  %.3f ms\n", barePush);
  std::printf("full recomposite + push:          %.3f ms\n", fullAndPush);
  std::printf("  of which recomposite:           %.3f ms\n", fullOnly);
  std::printf("one hover-fade step, compositing: %.3f ms\n", fadeStep);
  std::printf("three buttons fading: %zu ticks, %zu pushes\n", ticks, pushes);
  std::printf("full_push_ratio=%.2f\n", barePush > 0 ? fullAndPush / barePush : 0.0);
  std::printf("fade_step_ratio=%.3f\n", barePush > 0 ? fadeStep / barePush : 0.0);
  std::printf("pushes_per_tick=%.2f\n", ticks > 0 ? static_cast<double>(pushes) / ticks : 0.0);
  DestroyWindow(window);
  elements.clear();
  return 0;
}
