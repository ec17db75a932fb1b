/*
 * Implements the combo box element and its item list. `create` stores the items and options,
 * builds the element and, in editable mode, embeds an edit box over the text area whose typing and
 * leave events feed back into the box. `handleMessage` turns a press, Space or Enter into
 * `dropDown`, which marks the box open and runs the drop-down and close-up routines around
 * `runComboDropDown`. After each step it checks that the same box still lives, then copies the
 * pick into the selection and current text. `paint` draws body, arrow and text from the shared
 * sprites and records the look. Item operations keep texts and values parallel and 1-based through
 * `isValidIndex`.
 */
#include "toolkit/controls/combo_box.h"

#include <algorithm>

#include "toolkit/controls/combo_drop_down.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"

namespace toolkit {

namespace {

// X offsets of the frames in the body and arrow sprite sheets and the size of one arrow frame,
// matching the sheet layout of combo_drop_down.h.
constexpr int kBodyNormalFrame = 0;
constexpr int kBodyHotFrame = 20;
constexpr int kArrowClosedFrame = 0;
constexpr int kArrowOpenFrame = 15;
constexpr int kArrowFrameWidth = 15;
constexpr int kArrowFrameHeight = 12;

constexpr int kLineLimit = 0x2000;  // StringFormatFlagsLineLimit
constexpr int kTrimmingCharacter = 1;

}  // namespace

UiComboBox::UiComboBox() = default;

UiComboBox::~UiComboBox() = default;

// --- Life ------------------------------------------------------------------------------

UiHandle UiComboBox::create(UiHandle parent, int left, int top, int width, int height,
                            const std::vector<std::string>& items, const UiComboBoxOptions& options) {
  itemTexts_ = items;
  // One value per item, whatever the caller passed: missing values read 0.
  itemValues_ = options.itemValues.value_or(std::vector<int>());
  // Example: three items with values {7} become {7, 0, 0}; with values {1, 2, 3, 4} they become
  // {1, 2, 3}.
  itemValues_.resize(itemTexts_.size(), 0);
  textColour_ = options.textColour.value_or(colourToArgb(RGB(0, 0, 0), 210));
  // The index is stored even when out of range: selectedIndex 5 with three items reads back 5, and
  // the current text stays unchanged.
  selection_ = options.selectedIndex.value_or(1);
  editable_ = options.editable.value_or(0) != 0;
  textPart_.createFont(std::nullopt, std::nullopt, std::nullopt);
  textPart_.createFormat(kLineLimit, 0, kTrimmingCharacter, 0);
  textPart_.colour = textColour_;
  if (isValidIndex(selection_)) currentText_ = itemTexts_[selection_ - 1];

  // The same visibility goes to the element and, in editable mode, to its edit box.
  const int visible = options.visible.value_or(1);
  // The combo box never fades.
  const UiHandle created =
      UiElement::create(parent, makeRect(static_cast<float>(left), static_cast<float>(top),
                                         static_cast<float>(width), static_cast<float>(height)),
                        kTypeComboBox, visible, 1, std::nullopt, 0);
  // On failure the items, colours and text part set above stay stored.
  if (!created) return 0;

  if (editable_) {
    // No fill and no frame: the body shows through.
    UiEditBoxOptions edit;
    edit.text = currentText_;
    edit.textColour = textColour_;
    edit.backColour = 0;
    edit.border = 0;
    edit.multiLine = 0;
    edit.mode = kEditNormal;
    edit.visible = visible;
    // `editArea` reads `rect()`, so it needs the element created first. Example: a box at (10,
    // 20), 150 x 30, gets the edit box at (12, 24), 126 x 22.
    const UiRect area = editArea();
    editBox_.create(created, static_cast<int>(area.left), static_cast<int>(area.top),
                    static_cast<int>(area.width), static_cast<int>(area.height), edit);
    // Every change copies the typed text into the current text, with no repaint, since the edit
    // box shows it.
    editBox_.setOnChange([this](UiHandle) { syncTextFromEdit(); });
    // One routine serves both the pointer leaving and the focus leaving the edit box.
    const UiBoundHandler leave = [this](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { onEditLeave(); };
    editBox_.bindEvent(UIM_MOUSELEAVE, leave);
    editBox_.bindEvent(UIM_KILLFOCUS, leave);
  }
  return created;
}

UiRect UiComboBox::editArea() const {
  // Host client coordinates, inside the body and left of the arrow.
  const UiRect& r = rect();
  return makeRect(r.left + 2, r.top + 4, r.width - 24, r.height - 8);
}

// --- Messages ---------------------------------------------------------------------------

LRESULT UiComboBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Each combo box asks, but only sprites still empty are decoded.
      loadComboSprites();
      break;
    case WM_DESTROY:
      // A drop-down of this box may still run further up the stack: it ends
      // without touching the box again, and a box created anew starts closed.
      droppedDown_ = false;
      // The count changes, so a `dropDown` still waiting on the stack can tell a box created anew
      // under the same handle from this one.
      ++lifeCount_;
      itemTexts_.clear();
      itemValues_.clear();
      currentText_.clear();
      textPart_.release();
      break;
    case WM_PAINT:
      paint(kStateNormal);
      break;
    case UIM_MOUSEENTER:
      paint(kStateHot);
      break;
    case UIM_MOUSELEAVE:
      // The pointer only moved onto the embedded edit box: still hot.
      if (editable_ && lParam != 0 && static_cast<UiHandle>(lParam) == editBox_.handle()) return 0;
      paint(kStateNormal);
      break;
    case WM_LBUTTONDOWN:
      // A press that reaches the box through the drop-down's own loop is
      // ignored: one drop-down per combo box.
      if (!droppedDown_) dropDown();
      break;
    case UIM_SETFOCUS:
      if (editable_) {
        // The focus goes on to the edit box.
        SendMessageA(hostWindow(), UIM_SETFOCUS, 0, static_cast<LPARAM>(editBox_.handle()));
      } else {
        paint(kStateHot);
      }
      break;
    case UIM_KILLFOCUS:
      // Losing the focus to its own edit box keeps the box hot.
      if (editable_ && lParam != 0 && static_cast<UiHandle>(lParam) == editBox_.handle()) {
        paint(kStateHot);
      } else {
        paint(kStateNormal);
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE || wParam == VK_RETURN) {
        // Routed through the press, so Space or Enter while the drop-down is open does nothing.
        handleMessage(WM_LBUTTONDOWN, 0, 0);
        return 0;
      }
      break;
    case UIM_RESIZED:
      if (editable_) {
        const UiRect area = editArea();
        editBox_.move(static_cast<int>(area.left), static_cast<int>(area.top), static_cast<int>(area.width),
                      static_cast<int>(area.height));
      }
      break;
    case UIM_DISABLECHANGED:
      // lParam 1 disables the edit box; any other value enables it.
      if (editable_) editBox_.disabled(lParam == 1 ? 1 : 0);
      break;
    case UIM_QUERYFOCUS:
      if (editable_ && editBox_.isFocused()) return 1;
      break;
    case UIM_OPACITYCHANGED:
      if (editable_) editBox_.opacity(static_cast<int>(lParam));
      break;
    default:
      break;
  }
  return -1;
}

void UiComboBox::dropDown() {
  // The routines and the drop-down's loop run the whole program: the box
  // may be destroyed meanwhile, and even created again.
  const UiHandle self = handle();
  const unsigned life = lifeCount_;
  // `isLive` is checked first; then a changed life count means the handle now belongs to a new
  // box, e.g. 3 at the start and 4 after a destroy.
  const auto sameBox = [&] { return isLive(self) && lifeCount_ == life; };
  // Copies: a routine may set another routine, or destroy the box.
  const auto call = [](UiComboRoutine routine) {
    if (routine) routine();
  };
  // Set before any routine runs, so a press reaching the box meanwhile is ignored and paint shows
  // the open arrow.
  droppedDown_ = true;
  paint(kStateHot);
  call(dropDownRoutine_);
  if (!sameBox()) return;
  // In editable mode the current text is the typed one and may match no row, leaving no row
  // current.
  const int picked = runComboDropDown(hostWindow(), rect(), itemTexts_, currentText_);
  if (!sameBox()) return;
  call(closeUpRoutine_);
  if (!sameBox()) return;
  // Checked against the items as they are now, since the close-up routine may have changed them.
  if (picked != 0 && isValidIndex(picked)) {
    currentText_ = itemTexts_[picked - 1];
    selection_ = picked;
    if (const UiComboSelectRoutine select = selectRoutine_) select(picked);
    if (!sameBox()) return;
    // Reached only if the select routine left the same box alive.
    if (editable_) editBox_.text(currentText_, true);
  }
  // The early returns skip this: WM_DESTROY has already reset the flag for a destroyed box.
  droppedDown_ = false;
  paint(kStateHot);
}

std::string UiComboBox::syncTextFromEdit() {
  currentText_ = editBox_.text();
  return currentText_;
}

void UiComboBox::onEditLeave() {
  const UiHost* host = UiHost::ofWindow(hostWindow());
  // Leaving the edit box onto the combo box's own body keeps it hot.
  if (host && host->input().hoverElement() == handle()) return;
  paint(kStateNormal);
}

// --- Painting ----------------------------------------------------------------------------

void UiComboBox::paint(std::optional<UiVisualState> state) {
  // Without a state the current look is kept, so a plain repaint keeps normal or hot.
  UiVisualState look = state.value_or(visualState());
  UiPaintContext context;
  // If painting cannot begin, nothing is drawn and the visual state is not changed.
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect& r = context.rect;  // the element at (0, 0)
  // While the list is open the box stays hot.
  if (droppedDown_) look = kStateHot;

  drawComboBody(g, look == kStateHot ? kBodyHotFrame : kBodyNormalFrame, r, kBodyAlpha);

  if (GpImage* arrows = comboArrowSprite().image()) {
    const float frameX = static_cast<float>(droppedDown_ ? kArrowOpenFrame : kArrowClosedFrame);
    const fw::GdipBitmap arrow =
        cloneImageArea(arrows, makeRect(frameX, 0, kArrowFrameWidth, kArrowFrameHeight));
    // The 15 x 12 arrow frame is drawn unscaled, centred in its box. For a height of 30 the box
    // top is (30 - 22) / 2 = 4.
    drawImageUnscaled(g, arrow.get(), makeRect(r.left + r.width - 22, r.top + (r.height - 22) / 2, 19, 22),
                      true);
  }

  if (!editable_) {
    const float h = textPart_.lineHeight(g);
    // Vertical centring example: height 30 and line height 16 give a top of (30 - 16 - 3) / 2 + 2
    // = 7.5. The width leaves 24 pixels for the arrow.
    const UiRect textRect = makeRect(r.left + 4, r.top + (r.height - h - 3) / 2 + 2, r.width - 24, r.height - 8);
    drawText(g, textRect, ansiToWide(currentText_), textPart_.font(), textColour_, textPart_.format(), 0);
  }

  endElementPaint(*this, context);
  // Recorded after drawing, including the hot look forced while the list is open.
  setVisualState(look);
}

// --- Text and items ------------------------------------------------------------------------

std::string UiComboBox::text(std::string value) {
  // Equal text changes nothing: no edit-box update and no repaint.
  if (value != currentText_) {
    currentText_ = std::move(value);
    if (editable_) {
      // The edit box displays the text, so the body is not repainted.
      editBox_.text(currentText_);
    } else {
      repaint();
    }
  }
  return currentText_;
}

int UiComboBox::selectedIndex(int index) {
  if (isValidIndex(index)) {
    selection_ = index;
    // `text()` skips the update when the item text is already current.
    text(itemTexts_[index - 1]);
  }
  return selection_;
}

int UiComboBox::itemCount() const { return static_cast<int>(itemTexts_.size()); }

int UiComboBox::itemData(int index) const { return isValidIndex(index) ? itemValues_[index - 1] : 0; }

bool UiComboBox::setItemData(int index, int value) {
  if (!isValidIndex(index)) return false;
  itemValues_[index - 1] = value;
  return true;
}

std::string UiComboBox::itemText(int index) const {
  return isValidIndex(index) ? itemTexts_[index - 1] : std::string();
}

bool UiComboBox::setItemText(int index, const std::string& text) {
  if (!isValidIndex(index)) return false;
  itemTexts_[index - 1] = text;
  // `this->` is needed because the parameter is also named text.
  if (index == selection_) this->text(text);
  return true;
}

void UiComboBox::addItem(const std::string& text, int value) {
  itemTexts_.push_back(text);
  itemValues_.push_back(value);
}

void UiComboBox::insertItem(int position, const std::string& text, int value) {
  // With three items the positions 1 to 4 are accepted; 4 appends.
  if (position < 1 || position > itemCount() + 1) return;
  itemTexts_.insert(itemTexts_.begin() + (position - 1), text);
  itemValues_.insert(itemValues_.begin() + (position - 1), value);
}

bool UiComboBox::removeItem(int index) {
  if (!isValidIndex(index)) return false;
  itemTexts_.erase(itemTexts_.begin() + (index - 1));
  itemValues_.erase(itemValues_.begin() + (index - 1));
  if (index == selection_) {
    if (itemTexts_.empty()) {
      // Nothing left to select.
      selection_ = 0;
      text(std::string());
    } else {
      // Removing selection 3 selects 2. Removing selection 1 gives max(0, 1) = 1, the new first
      // item.
      selection_ = std::max(selection_ - 1, 1);
      text(itemTexts_[selection_ - 1]);
    }
  }
  return true;
}

std::string UiComboBox::clearItems() {
  itemTexts_.clear();
  itemValues_.clear();
  currentText_.clear();
  return std::string();
}

UiComboSelectRoutine UiComboBox::setOnSelect(UiComboSelectRoutine routine) {
  selectRoutine_ = std::move(routine);
  return selectRoutine_;
}

UiComboRoutine UiComboBox::setOnDropDown(UiComboRoutine routine) {
  dropDownRoutine_ = std::move(routine);
  return dropDownRoutine_;
}

UiComboRoutine UiComboBox::setOnCloseUp(UiComboRoutine routine) {
  closeUpRoutine_ = std::move(routine);
  return closeUpRoutine_;
}

// With no items every index fails, so every accessor returns its default.
bool UiComboBox::isValidIndex(int index) const { return index >= 1 && index <= itemCount(); }

}  // namespace toolkit
