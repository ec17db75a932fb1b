/*
 * Thin wrappers over window style words, mouse-leave tracking and DWM blur behind. The style
 * helpers read the chosen word with GetWindowLongA and write it back only when the bits need
 * changing. enableBlur loads dwmapi at run time, checks that composition is on, then asks for blur
 * over a round-rect region.
 */
#include "toolkit/core/window_style.h"

#include <dwmapi.h>

#include "framework/gdi_owners.h"
#include "framework/handle_owners.h"
#include "toolkit/core/toolkit_globals.h"

namespace toolkit {

namespace {
// Extended maps to GWL_EXSTYLE; every other value maps to GWL_STYLE.
int indexOf(StyleWord word) { return word == StyleWord::Extended ? GWL_EXSTYLE : GWL_STYLE; }
}  // namespace

void addWindowStyle(HWND window, LONG bits, StyleWord word) {
  const LONG value = GetWindowLongA(window, indexOf(word));
  // A write happens only when none of the bits is set, so a mask with some bits already set is
  // left as it is.
  if ((value & bits) == 0) SetWindowLongA(window, indexOf(word), value | bits);
}

void removeWindowStyle(HWND window, LONG bits, StyleWord word) {
  const LONG value = GetWindowLongA(window, indexOf(word));
  if (value & bits) SetWindowLongA(window, indexOf(word), value & ~bits);
}

bool hasWindowStyle(HWND window, LONG bits, StyleWord word) {
  return (GetWindowLongA(window, indexOf(word)) & bits) != 0;
}

bool trackMouseLeave(HWND window, DWORD flags) {
  TRACKMOUSEEVENT request{};
  request.cbSize = sizeof(request);
  request.dwFlags = flags;
  request.hwndTrack = window;
  request.dwHoverTime = 0;
  return TrackMouseEvent(&request) != FALSE;
}

bool enableBlur(HWND window, int left, int top, int right, int bottom, int ellipse, UiCorners corners) {
  // Before major version 6, or on a PictureShaped window, no blur is set and false is returned.
  if (osMajorVersion < 6 || corners == UiCorners::PictureShaped) return false;
  // dwmapi exists only from Windows 6 on: bound at run time.
  const fw::LoadedModule dwm(LoadLibraryA("dwmapi.dll"));
  if (!dwm) return false;
  using IsEnabledFn = HRESULT(WINAPI*)(BOOL*);
  using BlurFn = HRESULT(WINAPI*)(HWND, const DWM_BLURBEHIND*);
  auto isEnabled = reinterpret_cast<IsEnabledFn>(
      reinterpret_cast<void*>(GetProcAddress(dwm.get(), "DwmIsCompositionEnabled")));
  auto blur = reinterpret_cast<BlurFn>(
      reinterpret_cast<void*>(GetProcAddress(dwm.get(), "DwmEnableBlurBehindWindow")));
  BOOL enabled = FALSE;
  // If the export is missing, enabled stays FALSE, so no blur is set and false is returned.
  if (isEnabled) isEnabled(&enabled);
  if (enabled && blur) {
    // The system copies the region: it stays ours.
    const fw::GdiRegion region(CreateRoundRectRgn(left, top, right, bottom, ellipse, ellipse));
    DWM_BLURBEHIND settings{};
    settings.dwFlags = DWM_BB_ENABLE | DWM_BB_BLURREGION;
    settings.fEnable = TRUE;
    settings.hRgnBlur = region.get();
    settings.fTransitionOnMaximized = FALSE;
    blur(window, &settings);
  }
  // This reports only whether composition is on, so it can be true even when
  // DwmEnableBlurBehindWindow was not found.
  return enabled != FALSE;
}

}  // namespace toolkit
