#pragma once
// The option boxes and the skins: each change is written to "data.ini"
// beside the program at once.

namespace app {

// The skins of the skin menu, in its order.
enum class Skin { Default = 1, RainGlass, Castle, Kuiba };

// UIM_CLICK of optionChecks[box], box 1 to 4, after the box has toggled.
void onOptionClicked(int box);
// The skin menu's items.
void applySkin(Skin skin);

}  // namespace app
