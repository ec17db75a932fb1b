#include "app/main_window_layout.h"

#include <string>
#include <vector>

#include "app/add_tasks.h"
#include "app/globals.h"
#include "app/options.h"
#include "app/program.h"
#include "app/task_commands.h"
#include "app/tray.h"
#include "app/window_picker.h"
#include "embedded.h"
#include "toolkit/controls/caption_button.h"

namespace app {

using namespace toolkit;

namespace {

// Places, in the main window's client coordinates.
constexpr int kInfoLabelTops[] = {246, 276, 306, 336, 366};
constexpr int kInfoEditTops[] = {240, 270, 300, 330, 360};
struct Place {
  int left, top;
};
constexpr Place kOptionPlaces[] = {{232, 325}, {232, 345}, {232, 365}, {310, 365}};
constexpr int kOptionWidth = 168;
constexpr int kOptionHeight = 22;

// Frame kind 4 of drawFrame: a dashed one-pixel frame.
constexpr int kDashedFrame = 4;
// Text effect 4: a glow behind the text.
constexpr int kGlow = 4;
// Rounded corners of the two buttons (a corner style other than 0 and 1).
constexpr int kButtonCorners = 7;

// The main window as the parent of its top-level controls.
UiHandle hostParent() { return reinterpret_cast<UiHandle>(mainHost->window()); }

// A bound routine that ignores what it is called with.
UiBoundHandler ignoringArguments(void (*routine)()) {
  return [routine](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { routine(); };
}

UiGroupBoxOptions groupBoxOptions() {
  UiGroupBoxOptions options;
  options.borderColour = kDashedFrame;
  options.roundCorners = 0;
  options.captionAlign = kCaptionAlignLeft;
  options.visible = 1;
  return options;
}

UiLabelOptions infoLabelOptions(const char* text) {
  UiLabelOptions options;
  options.text = text;
  options.hAlign = 0;
  options.border = 0;
  options.visible = 1;
  return options;
}

UiEditBoxOptions infoEditOptions() {
  UiEditBoxOptions options;
  options.text = "";
  options.backColour = colourToArgb(0xFFFFFF, 0);
  options.multiLine = 0;
  options.mode = kEditNormal;
  options.border = kDashedFrame;
  options.visible = 1;
  return options;
}

UiButtonOptions addButtonOptions() {
  UiButtonOptions options;
  options.textEffect = kGlow;
  options.roundCorners = kButtonCorners;
  return options;
}

void createGroupBox(int index, int left, int top, int width, int height, const char* caption) {
  groupBox(index).create(hostParent(), left, top, width, height, caption, groupBoxOptions());
}

void createTaskList() {
  UiListViewOptions options;
  options.viewMode = kListReport;
  options.iconLayout = 0;
  options.headerHidden = 0;
  options.gridLines = kGridHorizontal | kGridVertical;
  options.backColour = colourToArgb(0xFFFFFF, 0);
  options.visible = 1;
  taskListView->create(hostParent(), 16, 46, 443, 184, options);
  taskListView->setOnRightClick(onTaskListRightClick);
  for (size_t i = 0; i < std::size(kTaskColumnTitles); ++i)
    taskListView->insertColumn(std::nullopt, kTaskColumnTitles[i], kTaskColumnWidths[i]);
}

void createPicker() {
  UiAnimatedImageOptions options;
  options.playing = 0;
  options.backColour = 0;
  options.fixZeroDelays = 0;
  options.drawMode = kDrawCentred;
  options.borderColour = static_cast<int>(colourToArgb(0xC06000, 210));
  options.visible = 1;
  pickerImage->create(hostParent(), 10, 246, 32, 32, res::pickerPicture(), options);
  pickerImage->bindEvent(WM_LBUTTONDOWN, ignoringArguments(onPickerPressed));
  pickerImage->bindEvent(WM_LBUTTONUP, ignoringArguments(onPickerReleased));
}

void createUnitCombo() {
  const std::vector<std::string> units(std::begin(kUnitItems), std::end(kUnitItems));
  UiComboBoxOptions options;
  options.selectedIndex = 1;
  options.editable = 0;
  unitCombo->create(hostParent(), 350, 256, 80, 24, units, options);
}

void createLockNotice() {
  UiLabelOptions options;
  options.text = kLockNoticeText;
  options.fontName = "宋体";
  options.hAlign = 1;
  options.textEffect = kGlow;
  options.border = 0;
  options.visible = 0;
  lockNotice().create(hostParent(), 57, 100, 248, 64, options);
}

void createOptionBoxes() {
  for (int box = 1; box <= kOptionCount; ++box) {
    const Place& at = kOptionPlaces[box - 1];
    UiButtonOptions options;
    options.visible = 1;
    optionCheck(box).create(hostParent(), at.left, at.top, kOptionWidth, kOptionHeight,
                            kOptionCaptions[box - 1], options);
  }
  for (int box = 1; box <= kOptionCount; ++box)
    optionCheck(box).bindEvent(UIM_CLICK, [box](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { onOptionClicked(box); });
}

void createContactLink() {
  UiLabelOptions options;
  options.text = kContactText;
  options.textColour = colourToArgb(0xFF0000, 255);
  contactLink->create(hostParent(), 380, 345, 168, 22, options);
  contactLink->url(kContactAddress);
}

void addRoutineItem(UiPopupMenu& menu, const char* text, void (*routine)()) {
  if (!*text) {
    menu.addItem("", {.type = kMenuItemSeparator});
    return;
  }
  menu.addItem(text, {.notifyByCommand = 0, .commandOrRoutine = UiMenuRoutine(routine)});
}

}  // namespace

void buildMainWindowControls() {
  if (!mainHost || !mainHost->attached()) return;
  const UiHandle window = hostParent();
  mainHost->setOnClick(onHostElementClicked);

  createGroupBox(1, 10, 30, 453, 208, kTaskGroupCaption);
  createTaskList();
  createPicker();
  for (int i = 1; i <= 5; ++i)
    mainLabel(i).create(window, 50, kInfoLabelTops[i - 1], 65, 20, infoLabelOptions(kInfoCaptions[i - 1]));
  for (int i = 1; i <= 5; ++i) infoEdit(i).create(window, 120, kInfoEditTops[i - 1], 112, 25, infoEditOptions());
  createGroupBox(2, 232, 240, 232, 87, kTimeGroupCaption);
  mainLabel(6).create(window, 239, 259, 65, 20, infoLabelOptions(kTimeCaption));
  // The time field starts empty: it shows "1" only after the first add.
  infoEdit(6).create(window, 269, 256, 80, 24, infoEditOptions());
  createUnitCombo();
  addButton(1).create(window, 239, 285, 80, 32, kAddButtonCaption, addButtonOptions());
  addButton(1).autoTextColour(1);
  addButton(2).create(window, 359, 285, 80, 32, kBatchButtonCaption, addButtonOptions());
  // Created after the task list, so that it is drawn over it when shown.
  createLockNotice();
  addButton(2).autoTextColour(1);
  addButton(1).bindEvent(UIM_CLICK, ignoringArguments(addAndStartTask));
  addButton(2).bindEvent(UIM_CLICK, ignoringArguments(batchAddTasks));
  // The fourth box overlaps the third and, like the contact link, reaches
  // past the window's right edge: the host clips them.
  createOptionBoxes();
  // Created after the option boxes: drawn over the second one and hit first.
  createContactLink();
}

void buildPopupMenus() {
  // Filled once per start-up; a window set up again starts from empty menus.
  for (UiPopupMenu* menu : {taskMenu, trayMenu, skinMenu})
    if (menu) menu->clear();
  if (!taskMenu || !trayMenu || !skinMenu) return;

  const std::pair<const char*, void (*)()> task[] = {
      {kTaskMenuItems[0], endSelectedTask},           {kTaskMenuItems[1], endAllTasks},
      {kTaskMenuItems[2], nullptr},                   {kTaskMenuItems[3], deleteSelectedTask},
      {kTaskMenuItems[4], clearAllTasks},             {kTaskMenuItems[5], nullptr},
      {kTaskMenuItems[6], addTimeToSelectedTask},     {kTaskMenuItems[7], reduceTimeOfSelectedTask},
      {kTaskMenuItems[8], nullptr},                   {kTaskMenuItems[9], openSelectedTaskLocation},
      {kTaskMenuItems[10], showEstimatedEndTime},
  };
  for (const auto& [text, routine] : task) addRoutineItem(*taskMenu, text, routine);

  const std::pair<const char*, void (*)()> tray[] = {
      {kTrayMenuItems[0], endAllTasks}, {kTrayMenuItems[1], nullptr},        {kTrayMenuItems[2], clearAllTasks},
      {kTrayMenuItems[3], nullptr},     {kTrayMenuItems[4], restoreFromTray}, {kTrayMenuItems[5], exitProgram},
  };
  for (const auto& [text, routine] : tray) addRoutineItem(*trayMenu, text, routine);

  const Skin skins[] = {Skin::Default, Skin::RainGlass, Skin::Castle, Skin::Kuiba};
  for (size_t i = 0; i < std::size(skins); ++i) {
    const Skin skin = skins[i];
    skinMenu->addItem(kSkinMenuItems[i], {.notifyByCommand = 0, .commandOrRoutine = UiMenuRoutine([skin] {
                                            applySkin(skin);
                                          })});
  }
}

int captionButtonKindOf(UiHandle element) {
  const UiElement* found = UiElement::fromHandle(element);
  if (!found || found->typeId() != kTypeCaptionButton) return -1;
  const auto* button = dynamic_cast<const UiCaptionButton*>(found);
  return button ? button->kind() : -1;
}

void onHostElementClicked(HWND, UiHandle element, WPARAM, LPARAM, int) {
  if (captionButtonKindOf(element) == kCaptionSkin && skinMenu) skinMenu->popup(mainWindow().handle());
}

void onTaskListRightClick(UiHandle, int) {
  if (taskListView && taskMenu && taskListView->currentRow() > 0) taskMenu->popup(mainWindow().handle());
}

}  // namespace app
