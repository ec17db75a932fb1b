/*
 * Copies a screen rectangle into a Picture through a 32-bit top-down DIB section, and polls such
 * copies until the area has stayed unchanged for a given time; waitForStillWindow does this for a
 * window's outer rectangle.
 */
#include "screen_capture.h"

#include <cstdint>
#include <utility>

#include "support/test_support.h"

namespace e2e {

apptest::Picture captureScreen(const RECT& area) {
  apptest::Picture shot;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An empty or inverted area gives an empty Picture instead of a zero-sized bitmap.
  if (width <= 0 || height <= 0) return shot;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    if (BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
      // GDI may batch the blit, so it is flushed before the DIB bits are read.
      GdiFlush();
      shot.width = width;
      shot.height = height;
      const auto* p = static_cast<const std::uint32_t*>(bits);
      shot.pixels.assign(p, p + static_cast<size_t>(width) * height);
      // The top byte of a 32-bit BI_RGB pixel is unused, so masking it off leaves 0x00RRGGBB and
      // lets two captures compare exactly.
      for (auto& px : shot.pixels) px &= 0xFFFFFF;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return shot;
}

bool waitForStillScreen(const RECT& area, DWORD stillMs, DWORD timeoutMs) {
  apptest::Picture last = captureScreen(area);
  DWORD stillSince = GetTickCount();
  return testsupport::pumpUntil(
      [&] {
        apptest::Picture now = captureScreen(area);
        // Any change restarts the still period: with stillMs 500, a change seen at 300 ms means
        // the wait cannot succeed before 800 ms.
        if (now.pixels != last.pixels) {
          last = std::move(now);
          stillSince = GetTickCount();
        }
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
