#pragma once
// The option boxes and the skins: each change is written to "data.ini"
// beside the program at once.
#include <string>

#include "toolkit/controls/check_box.h"

namespace app {

// The skins of the skin menu, in its order.
enum class Skin { Default = 1, RainGlass, Castle, Kuiba };

// The four option boxes, in the order of the layout.
enum class OptionBox { CloseWhenDone, ShutDownWhenDone, AlwaysOnTop, MinimiseToTray };

// The check box of an option (ProgramObjects::closeWhenDoneBox and the
// others).
toolkit::UiCheckBox& checkBoxOf(OptionBox option);

// UIM_CLICK of an option box, after the box has toggled: writes "真" or
// "假" under the option's key ("总在最前" first switches the main window's
// always-on-top flag).  A file that cannot be written is passed over
// silently: the box still acts for this run.
void onOptionClicked(OptionBox option);

// The skin menu's items: the skin's picture (the embedded one, or its file
// read afresh, empty when missing) becomes the main window's background at
// once, then "皮肤" is written with the skin's value, also when the picture
// was missing.
void applySkin(Skin skin);

// The value stored in "皮肤" for a skin ("默认皮肤", "雨打玻璃皮肤", ...).
const char* skinValue(Skin skin);

// The folder whose "data.ini" and "Quillemark skin" the two routines use:
// the executable's folder unless a test has given another one (an empty
// text restores the executable's folder).
std::string settingsFolder();
void setSettingsFolder(const std::string& folder);

}  // namespace app
