#pragma once
// The program's embedded pictures, as the bytes of their files.
#include <cstddef>
#include <string_view>

namespace res {

using Bytes = std::string_view;  // bytes, not text

Bytes defaultSkin();  // JPEG, 473 x 432
Bytes icon();         // ICO: 128, 64, 48, 32 and 16 pixels, 32-bit
Bytes captionButtons();  // PNG 729 x 20 WITHOUT its 8-byte signature
Bytes messageBoxFrame(); // PNG 2 x 160, the message box's frame strip
Bytes messageBoxIcons(); // PNG 200 x 40, five 40 x 40 icon cells

}  // namespace res
