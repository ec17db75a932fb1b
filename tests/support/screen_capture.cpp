/*
 * Captures a screen rectangle by copying it from the screen DC into a top-down 32-bit DIB section,
 * then reading that section's memory. waitForStillScreen captures again on each pass of a message
 * pump and compares the whole pixel arrays. It restarts its clock on every change.
 * waitForStillWindow applies the same wait to a window's rectangle.
 */
#include "support/screen_capture.h"

#include <cstdint>
#include <utility>

#include "framework/gdi_owners.h"
#include "support/test_support.h"

namespace e2e {

apptest::Picture captureScreen(const RECT& area) {
  apptest::Picture shot;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return shot;
  const fw::WindowDC screen(nullptr);
  const fw::CreatedDC memoryDc(CreateCompatibleDC(screen.get()));
  const HDC dc = memoryDc.get();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // A DIB section exposes its pixels directly through `bits`, so no GetDIBits call is needed.
  const fw::GdiBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap) {
    const fw::SelectedObject selected(dc, bitmap.get());
    if (BitBlt(dc, 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY)) {
      // GdiFlush makes sure the BitBlt has finished writing into the DIB before its memory is
      // read.
      GdiFlush();
      shot.width = width;
      shot.height = height;
      const auto* p = static_cast<const std::uint32_t*>(bits);
      shot.pixels.assign(p, p + static_cast<size_t>(width) * height);
      // The top byte of a blitted pixel carries no meaning, so clearing it lets captures compare
      // as plain RGB.
      for (auto& px : shot.pixels) px &= 0xFFFFFF;
    }
  }
  return shot;
}

bool waitForStillScreen(const RECT& area, DWORD stillMs, DWORD timeoutMs) {
  apptest::Picture last = captureScreen(area);
  DWORD stillSince = GetTickCount();
  return testsupport::pumpUntil(
      [&] {
        apptest::Picture now = captureScreen(area);
        // Any pixel difference restarts the still period. A failed capture has empty pixels, which
        // also differs from a good one.
        if (now.pixels != last.pixels) {
          last = std::move(now);
          stillSince = GetTickCount();
        }
        // Unsigned subtraction stays correct across a GetTickCount wrap.
        return GetTickCount() - stillSince >= stillMs;
      },
      timeoutMs);
}

bool waitForStillWindow(HWND window, DWORD stillMs, DWORD timeoutMs) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return false;
  return waitForStillScreen(r, stillMs, timeoutMs);
}

}  // namespace e2e
