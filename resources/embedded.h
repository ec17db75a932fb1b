#pragma once
// The program's embedded pictures, as the bytes of their files.
#include <cstddef>
#include <string_view>

namespace res {

using Bytes = std::string_view;  // bytes, not text

Bytes defaultSkin();  // JPEG, 473 x 432
Bytes icon();         // ICO: 128, 64, 48, 32 and 16 pixels, 32-bit

}  // namespace res
