#pragma once
// The pictures the toolkit draws with.  The toolkit has none of its own:
// the program hands it the bytes of its embedded picture files once, at
// start-up (toolkitStartup), and they must stay valid for the whole run.
// An empty view means "no such picture": whatever would show it draws
// nothing there.
#include <string_view>

namespace toolkit {

struct UiPictures {
  // The caption buttons' strip, PNG 729 x 20 stored without the 8-byte PNG
  // signature.
  std::string_view captionButtons;
  // The message box: its frame strip (PNG 2 x 160) and its icons (PNG
  // 200 x 40, five 40 x 40 cells).
  std::string_view messageBoxFrame;
  std::string_view messageBoxIcons;
  // The controls' sprites: the check box's boxes (PNG without signature),
  // the combo box's body and arrow, the menu's check mark (PNG 20 x 20).
  std::string_view checkBox;
  std::string_view comboBody;
  std::string_view comboArrow;
  std::string_view menuCheckMark;
};

// Keeps the record for the whole run; the toolkit start-up calls it.
void setToolkitPictures(const UiPictures& pictures);
const UiPictures& toolkitPictures();

}  // namespace toolkit
