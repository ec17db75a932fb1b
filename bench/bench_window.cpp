/*
 * Helpers the benchmarks share: a millisecond clock from the performance counter, the median of
 * timings, GDI+ start-up with the toolkit's default font, and a popup window attached to a toolkit
 * host.
 */
#include "bench_window.h"

#include <algorithm>

#include "toolkit/core/fonts.h"
#include "toolkit/core/support.h"

namespace bench {

namespace {

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

double nowMs() {
  // The counter's frequency is read once, on the first call, and kept for the rest of the run.
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  // Counts times 1000 over counts per second gives milliseconds: 3000000 counts at 10000000 per
  // second is 300 ms.
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // An even count gives the upper middle: sorted 1, 2, 3, 4 has size 4, index 2, value 3.
  return values[values.size() / 2];
}

bool startGdiplusAndFont() {
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&toolkit::gdiplusToken, &input, nullptr) != Gdiplus::Ok) return false;
  toolkit::defaultFont = toolkit::createDefaultFont().release();  // shared for the whole run
  return true;
}

HWND openHostedWindow(const char* className, toolkit::UiHost& host) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &plainProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassExA(&wc);
  HWND window = CreateWindowExA(0, className, "bench", WS_POPUP, 40, 40, kWindowWidth, kWindowHeight, nullptr,
                                nullptr, wc.hInstance, nullptr);
  toolkit::UiAttachOptions options;
  options.backgroundColour = static_cast<int>(RGB(40, 80, 160));
  options.captionStyle = 0;
  options.backgroundAlpha = 220;
  options.blurBehind = 0;
  // When the attach fails the window is destroyed here, so the caller gets either a hosted window
  // or nullptr and has nothing to clean up.
  if (!window || !host.attach(window, options)) {
    if (window) DestroyWindow(window);
    return nullptr;
  }
  return window;
}

}  // namespace bench
