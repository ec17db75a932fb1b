/*
 * Packs a COLORREF, 0x00BBGGRR, into 0xAARRGGBB, so RGB(255, 0, 0) without an alpha gives
 * 0xFEFF0000.
 */
#include "toolkit/core/ui_types.h"

namespace toolkit {

Argb colourToArgb(COLORREF colour, std::optional<int> alpha) {
  Argb a = alpha ? static_cast<Argb>(*alpha) & 0xFFu : 254u;
  // An alpha of 511 masks to 255 and is lowered as well.
  if (a == 255u) a = 254u;
  const Argb red = colour & 0xFFu;
  const Argb green = (colour >> 8) & 0xFFu;
  const Argb blue = (colour >> 16) & 0xFFu;
  return (a << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace toolkit
