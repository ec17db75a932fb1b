/*
 * Builds the main window's controls and its three popup menus on the host's window. Each creator
 * fetches its object from program(), fills an options struct, creates the control at a fixed
 * client rectangle, and binds its routines. Creation order is drawing order: a later control is
 * drawn over an earlier one and receives clicks first. buildPopupMenus clears the menus and
 * refills them, turning empty item texts into separators. The last two routines open the skin menu
 * and the task menu.
 */
#include "app/main_window_layout.h"

#include <string>
#include <vector>

#include "app/add_tasks.h"
#include "app/options.h"
#include "app/program.h"
#include "app/program_objects.h"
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
// Each field sits 6 pixels above its caption: the first caption is at 246 and 20 high, the first
// field at 240 and 25 high.
constexpr int kInfoFieldTops[] = {240, 270, 300, 330, 360};
// The top-left corner of an option box.
struct Place {
  int left, top;
};
// Shared size of all four option boxes. The fourth box at left 310 spans 310 to 478, so it covers
// the third box, which spans 232 to 400.
constexpr int kOptionWidth = 168;
constexpr int kOptionHeight = 22;

// Frame kind 4 of drawFrame: a dashed one-pixel frame.
constexpr int kDashedFrame = 4;
// Text effect 4: a glow behind the text.
constexpr int kGlow = 4;
// Rounded corners of the two buttons (a corner style other than 0 and 1).
constexpr int kButtonCorners = 7;

// The main window as the parent of its top-level controls.
UiHandle hostParent() { return reinterpret_cast<UiHandle>(program().mainHost().window()); }

// A bound routine that ignores what it is called with.
UiBoundHandler ignoringArguments(void (*routine)()) {
  // Captures the routine pointer by value and discards all five event arguments.
  return [routine](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { routine(); };
}

// The settings both group boxes share.
UiGroupBoxOptions groupBoxOptions() {
  UiGroupBoxOptions options;
  options.borderColour = kDashedFrame;
  options.roundCorners = 0;
  options.captionAlign = kCaptionAlignLeft;
  options.visible = 1;
  return options;
}

// A borderless, left-aligned, visible caption; the text comes from the static caption tables.
UiLabelOptions captionOptions(const char* text) {
  UiLabelOptions options;
  options.text = text;
  options.hAlign = 0;
  options.border = 0;
  options.visible = 1;
  return options;
}

// Every field starts empty, single-line and normal mode, with the same frame kind as the group
// boxes.
UiEditBoxOptions fieldOptions() {
  UiEditBoxOptions options;
  options.text = "";
  options.backColour = colourToArgb(0xFFFFFF, 0);
  options.multiLine = 0;
  options.mode = kEditNormal;
  options.border = kDashedFrame;
  options.visible = 1;
  return options;
}

// Only the text effect and the corners are set; every other setting keeps the UiButtonOptions
// default.
UiButtonOptions addButtonOptions() {
  UiButtonOptions options;
  options.textEffect = kGlow;
  options.roundCorners = kButtonCorners;
  return options;
}

// A report-style list with both grid lines, placed inside the task group box (10,30 453x208
// encloses 16,46 443x184).
void createTaskList() {
  UiListView& list = program().taskListView();
  UiListViewOptions options;
  options.viewMode = kListReport;
  options.iconLayout = 0;
  options.headerHidden = 0;
  options.gridLines = kGridHorizontal | kGridVertical;
  options.backColour = colourToArgb(0xFFFFFF, 0);
  options.visible = 1;
  list.create(hostParent(), 16, 46, 443, 184, options);
  list.setOnRightClick(onTaskListRightClick);
  // Both column tables have six entries, and index i pairs a title with its width.
  for (size_t i = 0; i < std::size(kTaskColumnTitles); ++i)
    list.insertColumn(std::nullopt, kTaskColumnTitles[i], kTaskColumnWidths[i]);
}

// A still 32x32 image; the press and release events go to the picker routines.
void createPicker() {
  UiAnimatedImage& picker = program().pickerImage();
  UiAnimatedImageOptions options;
  options.playing = 0;
  options.backColour = 0;
  options.fixZeroDelays = 0;
  options.drawMode = kDrawCentred;
  options.borderColour = static_cast<int>(colourToArgb(0xC06000, 210));
  options.visible = 1;
  picker.create(hostParent(), 10, 246, 32, 32, res::pickerPicture(), options);
  picker.bindEvent(WM_LBUTTONDOWN, ignoringArguments(onPickerPressed));
  picker.bindEvent(WM_LBUTTONUP, ignoringArguments(onPickerReleased));
}

// The five captions, then the five fields, top to bottom.
void createInformationFields() {
  // Pairs each caption with its field, held by reference, so that the two loops below can walk
  // them by index.
  ProgramObjects& objects = program();
  const struct {
    UiLabel& label;
    UiEditBox& field;
  } rows[] = {
      {objects.windowHandleLabel(), objects.windowHandleField()},
      {objects.processIdLabel(), objects.processIdField()},
      {objects.imagePathLabel(), objects.imagePathField()},
      {objects.processNameLabel(), objects.processNameField()},
      {objects.threadIdLabel(), objects.threadIdField()},
  };
  // Keeps the rows in step with kInfoCaptions; the two position tables also have five entries
  // each.
  static_assert(std::size(rows) == std::size(kInfoCaptions));
  // All captions are created first, then all fields, so the fields are later in drawing order.
  for (size_t i = 0; i < std::size(rows); ++i)
    rows[i].label.create(hostParent(), 50, kInfoLabelTops[i], 65, 20, captionOptions(kInfoCaptions[i]));
  for (size_t i = 0; i < std::size(rows); ++i)
    rows[i].field.create(hostParent(), 120, kInfoFieldTops[i], 112, 25, fieldOptions());
}

void createUnitCombo() {
  // Copies the three unit texts into the strings that the combo box's create takes.
  const std::vector<std::string> units(std::begin(kUnitItems), std::end(kUnitItems));
  UiComboBoxOptions options;
  options.selectedIndex = 1;
  options.editable = 0;
  program().unitCombo().create(hostParent(), 350, 256, 80, 24, units, options);
}

// Created hidden; toggleWindowLock uses its visibility as the lock state.
void createLockNotice() {
  UiLabelOptions options;
  options.text = kLockNoticeText;
  options.fontName = "宋体";
  options.hAlign = 1;
  options.textEffect = kGlow;
  options.border = 0;
  options.visible = 0;
  program().lockNotice().create(hostParent(), 57, 100, 248, 64, options);
}

// Each entry ties a box to the OptionBox it reports and to its place. The static_assert keeps the
// caption order the same as the entries.
void createOptionBoxes() {
  ProgramObjects& objects = program();
  const struct {
    UiCheckBox& box;
    OptionBox option;
    Place at;
  } boxes[] = {
      {objects.closeWhenDoneBox(), OptionBox::CloseWhenDone, {232, 325}},
      {objects.shutDownWhenDoneBox(), OptionBox::ShutDownWhenDone, {232, 345}},
      {objects.alwaysOnTopBox(), OptionBox::AlwaysOnTop, {232, 365}},
      // Overlaps the third box.
      {objects.minimiseToTrayBox(), OptionBox::MinimiseToTray, {310, 365}},
  };
  static_assert(std::size(boxes) == std::size(kOptionCaptions));
  for (size_t i = 0; i < std::size(boxes); ++i) {
    UiButtonOptions options;
    options.visible = 1;
    boxes[i].box.create(hostParent(), boxes[i].at.left, boxes[i].at.top, kOptionWidth, kOptionHeight,
                        kOptionCaptions[i], options);
  }
  // Captures the OptionBox by value, so each box reports its own option.
  for (const auto& [box, option, at] : boxes)
    box.bindEvent(UIM_CLICK, [option](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { onOptionClicked(option); });
}

// Shows the contact text in red and sets the link's url.
void createContactLink() {
  UiHyperlink& link = program().contactLink();
  UiLabelOptions options;
  options.text = kContactText;
  options.textColour = colourToArgb(0xFF0000, 255);
  link.create(hostParent(), 380, 345, 168, 22, options);
  link.url(kContactAddress);
}

// text must not be null. An empty text gives a separator whatever the routine is, which is why the
// separator entries carry nullptr. Other items call their routine directly rather than sending a
// command.
void addRoutineItem(UiPopupMenu& menu, const char* text, void (*routine)()) {
  if (!*text) {
    menu.addItem("", {.type = kMenuItemSeparator});
    return;
  }
  menu.addItem(text, {.notifyByCommand = 0, .commandOrRoutine = UiMenuRoutine(routine)});
}

}  // namespace

// Creates nothing unless the objects exist and the host is attached; setUpMainWindow attaches the
// host only when the objects exist.
void buildMainWindowControls() {
  if (!hasProgramObjects() || !program().mainHost().attached()) return;
  ProgramObjects& objects = program();
  const UiHandle window = hostParent();
  // The click callback is set before any control exists.
  objects.mainHost().setOnClick(onHostElementClicked);

  objects.taskGroupBox().create(window, 10, 30, 453, 208, kTaskGroupCaption, groupBoxOptions());
  createTaskList();
  createPicker();
  createInformationFields();
  objects.timeGroupBox().create(window, 232, 240, 232, 87, kTimeGroupCaption, groupBoxOptions());
  objects.timeLabel().create(window, 239, 259, 65, 20, captionOptions(kTimeCaption));
  // The time field starts empty: it shows "1" only after the first add.
  objects.timeField().create(window, 269, 256, 80, 24, fieldOptions());
  createUnitCombo();
  objects.addAndStartButton().create(window, 239, 285, 80, 32, kAddButtonCaption, addButtonOptions());
  objects.addAndStartButton().autoTextColour(1);
  objects.batchAddButton().create(window, 359, 285, 80, 32, kBatchButtonCaption, addButtonOptions());
  // Created after the task list, so that it is drawn over it when shown.
  createLockNotice();
  objects.batchAddButton().autoTextColour(1);
  objects.addAndStartButton().bindEvent(UIM_CLICK, ignoringArguments(addAndStartTask));
  objects.batchAddButton().bindEvent(UIM_CLICK, ignoringArguments(batchAddTasks));
  // The fourth box overlaps the third and, like the contact link, reaches
  // past the window's right edge: the host clips them.
  createOptionBoxes();
  // Created after the option boxes: drawn over the second one and hit first.
  createContactLink();
}

// Clearing first means a second call does not add the items twice.
void buildPopupMenus() {
  if (!hasProgramObjects()) return;
  UiPopupMenu& taskMenu = program().taskMenu();
  UiPopupMenu& trayMenu = program().trayMenu();
  UiPopupMenu& skinMenu = program().skinMenu();
  // Filled once per start-up; a window set up again starts from empty menus.
  for (UiPopupMenu* menu : {&taskMenu, &trayMenu, &skinMenu}) menu->clear();

  // The nullptr entries at indices 2, 5 and 8 line up with the empty separator texts.
  const std::pair<const char*, void (*)()> task[] = {
      {kTaskMenuItems[0], endSelectedTask},           {kTaskMenuItems[1], endAllTasks},
      {kTaskMenuItems[2], nullptr},                   {kTaskMenuItems[3], deleteSelectedTask},
      {kTaskMenuItems[4], clearAllTasks},             {kTaskMenuItems[5], nullptr},
      {kTaskMenuItems[6], addTimeToSelectedTask},     {kTaskMenuItems[7], reduceTimeOfSelectedTask},
      {kTaskMenuItems[8], nullptr},                   {kTaskMenuItems[9], openSelectedTaskLocation},
      {kTaskMenuItems[10], showEstimatedEndTime},
  };
  for (const auto& [text, routine] : task) addRoutineItem(taskMenu, text, routine);

  const std::pair<const char*, void (*)()> tray[] = {
      {kTrayMenuItems[0], endAllTasks}, {kTrayMenuItems[1], nullptr},        {kTrayMenuItems[2], clearAllTasks},
      {kTrayMenuItems[3], nullptr},     {kTrayMenuItems[4], restoreFromTray}, {kTrayMenuItems[5], exitProgram},
  };
  for (const auto& [text, routine] : tray) addRoutineItem(trayMenu, text, routine);

  // Ordered to match kSkinMenuItems; each lambda captures its own skin by value.
  const Skin skins[] = {Skin::Default, Skin::RainGlass, Skin::Castle, Skin::Kuiba};
  for (size_t i = 0; i < std::size(skins); ++i) {
    const Skin skin = skins[i];
    skinMenu.addItem(kSkinMenuItems[i],
                     {.notifyByCommand = 0, .commandOrRoutine = UiMenuRoutine([skin] { applySkin(skin); })});
  }
}

// Returns -1 when the handle names no live element or the type id does not match; the dynamic_cast
// is a second check on the type.
int captionButtonKindOf(UiHandle element) {
  const UiElement* found = UiElement::fromHandle(element);
  if (!found || found->typeId() != kTypeCaptionButton) return -1;
  const auto* button = dynamic_cast<const UiCaptionButton*>(found);
  return button ? button->kind() : -1;
}

// Only the skin caption button does something here: it opens the skin menu on the main window.
void onHostElementClicked(HWND, UiHandle element, WPARAM, LPARAM, int) {
  if (captionButtonKindOf(element) == kCaptionSkin && hasProgramObjects())
    program().skinMenu().popup(mainWindow().handle());
}

// The task menu opens only when currentRow is above 0, because its commands act on that row.
void onTaskListRightClick(UiHandle, int) {
  if (hasProgramObjects() && program().taskListView().currentRow() > 0)
    program().taskMenu().popup(mainWindow().handle());
}

}  // namespace app
