/*
 * Creates, hands out and releases the program's global UI objects, which are held through plain
 * pointers and fixed arrays of pointers. initGlobals first releases whatever is already there and
 * then allocates every object, so it can run more than once without leaking the earlier set.
 * freeGlobals releases everything the same way and then runs the observer, if one is set. The
 * accessors give 1-based access to the arrays through fw::at1 and end the program with a fatal
 * error when they find an empty slot.
 */
#include "app/globals.h"

#include "framework/runtime.h"

namespace app {

using namespace toolkit;

HWND windowUnderCursor = nullptr;
std::array<UiEditBox*, kInfoEditCount> infoEdits{};
bool highlightDrawn = false;
HWND highlightedWindow = nullptr;
UiPopupMenu* trayMenu = nullptr;
UiListView* taskListView = nullptr;
UiMemoryBlocks* memoryBlocks = nullptr;
std::array<UiCheckBox*, kOptionCount> optionChecks{};
UiHost* mainHost = nullptr;
UiAnimatedImage* pickerImage = nullptr;
std::array<UiGroupBox*, kGroupBoxCount> groupBoxes{};
std::array<UiLabel*, kMainLabelCount> mainLabels{};
UiComboBox* unitCombo = nullptr;
std::array<UiButton*, kAddButtonCount> addButtons{};
UiHyperlink* contactLink = nullptr;
UiPopupMenu* skinMenu = nullptr;
UiPopupMenu* taskMenu = nullptr;
long long pendingTaskSeconds = 0;
std::string pendingTaskStatus;
std::vector<WindowRecord> windowRecords;
std::vector<HotKeyRecord> hotKeyRecords;
WNDPROC previousWindowProc = nullptr;

namespace {

// A function-local static, so the observer exists on first use. It stays empty until
// setGlobalsFreedObserver stores one, and freeGlobals calls it only when it is set.
std::function<void()>& freedObserver() {
  static std::function<void()> observer;
  return observer;
}

// Overwrites each slot without deleting what was there, so the array must be released first;
// initGlobals does this through releaseGlobals.
template <class T, size_t N>
void allocateArray(std::array<T*, N>& items) {
  for (T*& item : items) item = new T();
}

// Releases each member in order.
template <class T, size_t N>
void releaseArray(std::array<T*, N>& items) {
  for (T*& item : items) {
    delete item;
    item = nullptr;
  }
}

// Deleting a null pointer does nothing in C++, so releasing twice is harmless; the null reset is
// what makes the second pass find nothing.
template <class T>
void release(T*& item) {
  delete item;
  item = nullptr;
}

// Returns every global to the state it starts in. Containers are swapped with empty temporaries so
// that their storage is freed, not just their contents.
void releaseGlobals() {
  windowUnderCursor = nullptr;
  releaseArray(infoEdits);
  highlightDrawn = false;
  highlightedWindow = nullptr;
  release(trayMenu);
  release(taskListView);
  release(memoryBlocks);
  releaseArray(optionChecks);
  release(mainHost);
  release(pickerImage);
  releaseArray(groupBoxes);
  releaseArray(mainLabels);
  release(unitCombo);
  releaseArray(addButtons);
  release(contactLink);
  release(skinMenu);
  release(taskMenu);
  pendingTaskSeconds = 0;
  std::string().swap(pendingTaskStatus);
  std::vector<WindowRecord>().swap(windowRecords);
  std::vector<HotKeyRecord>().swap(hotKeyRecords);
  previousWindowProc = nullptr;
}

// A null slot means initGlobals has not run, or freeGlobals has already released the array; the
// code treats it as fatal rather than returning a dangling reference.
template <class T, size_t N>
T& member(const std::array<T*, N>& items, long long index) {
  T* item = fw::at1(items, index);
  if (!item) fw::fatalError(fw::kErrorIndexOutOfRange, "全局对象尚未创建");
  return *item;
}

}  // namespace

void initGlobals() {
  // Releases any objects from an earlier call before allocating new ones.
  releaseGlobals();
  windowUnderCursor = nullptr;
  allocateArray(infoEdits);
  highlightDrawn = false;
  highlightedWindow = nullptr;
  trayMenu = new UiPopupMenu();
  taskListView = new UiListView();
  memoryBlocks = new UiMemoryBlocks();
  allocateArray(optionChecks);
  // The toolkit's own globals (toolkit_globals.h) are plain variables that
  // the toolkit start-up fills; nothing to allocate for them here.
  mainHost = new UiHost();
  pickerImage = new UiAnimatedImage();
  allocateArray(groupBoxes);
  allocateArray(mainLabels);
  unitCombo = new UiComboBox();
  allocateArray(addButtons);
  contactLink = new UiHyperlink();
  skinMenu = new UiPopupMenu();
  taskMenu = new UiPopupMenu();
  pendingTaskSeconds = 0;
  pendingTaskStatus.clear();
  windowRecords.clear();
  hotKeyRecords.clear();
  previousWindowProc = nullptr;
}

void freeGlobals() {
  releaseGlobals();
  // Runs after the release, so the observer sees every pointer already set to null.
  if (freedObserver()) freedObserver()();
}

UiLabel& mainLabel(long long index) { return member(mainLabels, index); }

UiButton& addButton(long long index) { return member(addButtons, index); }

UiEditBox& infoEdit(long long index) { return member(infoEdits, index); }

UiCheckBox& optionCheck(long long index) { return member(optionChecks, index); }

UiGroupBox& groupBox(long long index) { return member(groupBoxes, index); }

// The lock notice is mainLabels slot 7 (kLockNoticeLabel), the last label.
UiLabel& lockNotice() { return member(mainLabels, kLockNoticeLabel); }

// Returns the old observer so that a caller can put it back later; the static is reassigned right
// after the move leaves it in a valid state.
std::function<void()> setGlobalsFreedObserver(std::function<void()> observer) {
  std::function<void()> previous = std::move(freedObserver());
  freedObserver() = std::move(observer);
  return previous;
}

}  // namespace app
