/*
 * Finds a window's host through its window property, and the window's icon.
 */
#include "toolkit/core/support.h"

namespace toolkit {

UiHandle hostOfWindow(HWND window) {
  // IsWindow turns away null and destroyed windows before the property is read.
  if (!window || !IsWindow(window)) return 0;
  return reinterpret_cast<UiHandle>(GetPropA(window, kHostProperty));
}

HICON windowIcon(HWND window, bool big) {
  if (!window) return nullptr;
  auto icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrA(window, big ? GCLP_HICON : GCLP_HICONSM));
  return icon;
}

}  // namespace toolkit
