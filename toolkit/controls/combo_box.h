#pragma once
// UiComboBox: the toolkit's drop-down choice element (kTypeComboBox).
//
// It shows its current text and an arrow on a body cut from the combo
// sprites.  A left press, or Space or Enter while it has the focus, opens
// its items in a drop-down (combo_drop_down.h) directly below the element,
// or above it when the work area has no room below, and waits in the
// drop-down's modal loop until it is gone; a picked row becomes the
// selection.  In editable mode a child UiEditBox covers the text area and
// the typed text becomes the current text.
//
// Items are 1-based; each has a text and a value (the item data), kept
// parallel by every item operation.  The current text is the combo box's
// own: picking, selectedIndex, setItemText of the selected item and
// removeItem of the selected item copy an item text into it, text() sets
// any text, and typing in editable mode replaces it.
//
// Property operations take an optional value and always return the
// current value.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/edit_box.h"
#include "toolkit/core/element.h"
#include "toolkit/core/text_part.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The select routine gets the picked index; the drop-down and close-up
// routines get nothing.  An empty routine is none.
using UiComboSelectRoutine = std::function<void(int index)>;
using UiComboRoutine = std::function<void()>;

// The optional arguments of UiComboBox::create; an empty member is "not
// given".
struct UiComboBoxOptions {
  std::optional<int> selectedIndex = std::nullopt;  // default 1
  // One value per item; missing values are 0, values past the last item
  // are dropped.  Default: all 0.
  std::optional<std::vector<int>> itemValues = std::nullopt;
  std::optional<int> editable = std::nullopt;     // default 0
  std::optional<Argb> textColour = std::nullopt;  // default colourToArgb(0, 210)
  std::optional<int> visible = std::nullopt;      // default 1
};

class UiComboBox : public UiElement {
 public:
  // The body is drawn as a nine-grid of one 20 x 26 sprite frame with these
  // fixed margins, at this alpha; the arrow sits centred in a 19 x 22 box
  // 22 pixels in from the right edge.
  static constexpr int kBodyAlpha = 244;

  UiComboBox();
  ~UiComboBox() override;

  using UiElement::create;

  // The class handler (see the source for each message): 0 for Space and
  // Enter, which open the drop-down, 1 for UIM_QUERYFOCUS while the
  // embedded edit box has the focus, 0 for a leave towards the edit box,
  // -1 otherwise.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The edit box's change routine: the current text := the edit box's
  // text.  Returns it.
  std::string syncTextFromEdit();
  // Bound to the edit box's UIM_MOUSELEAVE and UIM_KILLFOCUS: paints the
  // combo box normal unless the pointer is over the combo box itself.
  void onEditLeave();
  // Repaints the bitmap in `state` (kStateNormal or kStateHot), which
  // becomes its look; without a state in its look.  While the drop-down is
  // open the box shows hot with the arrow's open frame.
  void paint(std::optional<UiVisualState> state = std::nullopt);
  // Creates the combo box under `parent` (a hosted window or an element) at
  // the given place in host client coordinates, with copies of the items.
  // Returns the element's handle, 0 when creating the element fails.
  UiHandle create(UiHandle parent, int left, int top, int width, int height,
                  const std::vector<std::string>& items, const UiComboBoxOptions& options = {});
  // The current text.  Given and different: stored, and shown in the edit
  // box (caret not moved) or repainted.
  std::string text() const { return currentText_; }
  std::string text(std::string value);
  // The selection (1-based; 0 when no item is left).  Given and valid: it
  // becomes the selection and its text the current text; the select
  // routine is not called.  An invalid index is ignored.
  int selectedIndex() const { return selection_; }
  int selectedIndex(int index);
  int itemCount() const;
  // The item's value; 0 for an invalid index.
  int itemData(int index) const;
  // False, with nothing changed, for an invalid index.
  bool setItemData(int index, int value);
  // The item's text; "" for an invalid index.
  std::string itemText(int index) const;
  // False for an invalid index.  On the selected item the current text
  // follows.
  bool setItemText(int index, const std::string& text);
  // Appends an item.
  void addItem(const std::string& text, int value = 0);
  // Inserts before the 1-based position (item count + 1 appends); nothing
  // for any other position.  Selection and current text stay as they are.
  void insertItem(int position, const std::string& text, int value = 0);
  // False for an invalid index.  Removing the selected item selects the
  // one before it (or the new first one) and shows its text; removing the
  // last one left leaves selection 0 and the text "".
  bool removeItem(int index);
  // Removes every item; the current text becomes "" (the selection and
  // the edit box's text stay).  Returns "".
  std::string clearItems();
  // Store the routine (an empty one removes it) and return it.
  UiComboSelectRoutine setOnSelect(UiComboSelectRoutine routine);
  UiComboRoutine setOnDropDown(UiComboRoutine routine);
  UiComboRoutine setOnCloseUp(UiComboRoutine routine);
  // 1 <= index <= item count.
  bool isValidIndex(int index) const;

  // --- State -------------------------------------------------------------
  const std::vector<std::string>& items() const { return itemTexts_; }
  const std::vector<int>& itemValues() const { return itemValues_; }
  Argb textColour() const { return textColour_; }
  bool editable() const { return editable_; }
  bool droppedDown() const { return droppedDown_; }
  // The embedded edit box (an element only in editable mode).
  UiEditBox& editBox() { return editBox_; }
  const UiEditBox& editBox() const { return editBox_; }

 private:
  // The drop-down: open, wait for it, take the pick.
  void dropDown();
  // Moves the edit box over the text area of the combo box's rect.
  UiRect editArea() const;

  std::vector<std::string> itemTexts_;
  std::vector<int> itemValues_;
  Argb textColour_ = 0;
  int selection_ = 0;
  bool editable_ = false;
  UiEditBox editBox_;
  bool droppedDown_ = false;
  unsigned lifeCount_ = 0;  // grows on every WM_DESTROY
  std::string currentText_;
  UiTextPart textPart_;                 // the shared default font and the line-limit format
  UiComboSelectRoutine selectRoutine_;
  UiComboRoutine dropDownRoutine_;
  UiComboRoutine closeUpRoutine_;
};

}  // namespace toolkit
