#pragma once
// Icons from the bytes of an .ico file.
#include <windows.h>

#include <string_view>

#include "framework/gdi_owners.h"

namespace fw {

// An icon of `size` x `size` pixels made from the image of the .ico file
// `bytes` that fits best (the same size, else the smallest larger one, else
// the largest).  Empty when the bytes are not an icon file.
Icon iconFromBytes(std::string_view bytes, int size);

}  // namespace fw
