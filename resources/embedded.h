#pragma once
// The program's embedded pictures, as the bytes of their files.
#include <cstddef>
#include <string_view>

namespace res {

using Bytes = std::string_view;  // bytes, not text

Bytes defaultSkin();      // JPEG, 473 x 432
Bytes icon();             // ICO: 128, 64, 48, 32 and 16 pixels, 32-bit
Bytes captionButtons();   // PNG 729 x 20 WITHOUT its 8-byte signature
Bytes messageBoxFrame();  // PNG 2 x 160, the message box's frame strip
Bytes messageBoxIcons();  // PNG 200 x 40, five 40 x 40 icon cells
// PNG 68 x 17 with alpha WITHOUT its 8-byte signature, four 17 x 17 frames
// at x 0, 17, 34, 51: unchecked, unchecked hot, checked, checked hot.
Bytes checkBoxSprite();
// PNG 40 x 26 with alpha, two 20 x 26 frames at x 0 (normal) and x 20 (hot),
// drawn as a nine-grid with margins left 5, top 5, right 10, bottom 16.
Bytes comboBodySprite();
// PNG 30 x 12 with alpha, two 15 x 12 frames at x 0 (closed) and x 15 (open).
Bytes comboArrowSprite();
// PNG 20 x 20 with alpha, a check mark in RGB (110, 122, 135) on a
// transparent ground: the icon of a checked menu item.
Bytes menuCheckIcon();
// PNG 32 x 32 with alpha, the window picker's cross-hair; its outermost pixel
// ring is clear for the frame the picker element draws.
Bytes pickerPicture();

}  // namespace res
