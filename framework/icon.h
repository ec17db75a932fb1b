#pragma once
// Icons from the bytes of an .ico file.
#include <windows.h>

#include <string_view>

namespace fw {

// An icon of `size` x `size` pixels made from the image of the .ico file
// `bytes` that fits best (the same size, else the smallest larger one, else
// the largest).  nullptr when the bytes are not an icon file.  The caller
// destroys it with DestroyIcon.
HICON iconFromBytes(std::string_view bytes, int size);

}  // namespace fw
