#include "app/globals.h"

#include "framework/runtime.h"

namespace app {

using namespace toolkit;

HWND windowUnderCursor = nullptr;
bool highlightDrawn = false;
HWND highlightedWindow = nullptr;
UiHost* mainHost = nullptr;
std::array<UiLabel*, kMainLabelCount> mainLabels{};
std::array<UiButton*, kAddButtonCount> addButtons{};
long long pendingTaskSeconds = 0;
std::string pendingTaskStatus;
WNDPROC previousWindowProc = nullptr;

namespace {

std::function<void()>& freedObserver() {
  static std::function<void()> observer;
  return observer;
}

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

void releaseGlobals() {
  windowUnderCursor = nullptr;
  highlightDrawn = false;
  highlightedWindow = nullptr;
  delete mainHost;
  mainHost = nullptr;
  releaseArray(mainLabels);
  releaseArray(addButtons);
  pendingTaskSeconds = 0;
  std::string().swap(pendingTaskStatus);
  previousWindowProc = nullptr;
}

template <class T, size_t N>
T& member(const std::array<T*, N>& items, long long index) {
  T* item = fw::at1(items, index);
  if (!item) fw::fatalError(fw::kErrorIndexOutOfRange, "全局对象尚未创建");
  return *item;
}

}  // namespace

void initGlobals() {
  releaseGlobals();
  windowUnderCursor = nullptr;
  highlightDrawn = false;
  highlightedWindow = nullptr;
  // The toolkit's own globals (toolkit_globals.h) are plain variables that
  // the toolkit start-up fills; nothing to allocate for them here.
  mainHost = new UiHost();
  allocateArray(mainLabels);
  allocateArray(addButtons);
  pendingTaskSeconds = 0;
  pendingTaskStatus.clear();
  previousWindowProc = nullptr;
}

void freeGlobals() {
  releaseGlobals();
  if (freedObserver()) freedObserver()();
}

UiLabel& mainLabel(long long index) { return member(mainLabels, index); }

UiButton& addButton(long long index) { return member(addButtons, index); }

std::function<void()> setGlobalsFreedObserver(std::function<void()> observer) {
  std::function<void()> previous = std::move(freedObserver());
  freedObserver() = std::move(observer);
  return previous;
}

}  // namespace app
