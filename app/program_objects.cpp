#include "app/program_objects.h"

#include "app/hot_keys.h"
#include "app/window_picker.h"
#include "framework/runtime.h"

namespace app {

namespace {

// The one object, made by initGlobals and released by freeGlobals alone.
ProgramObjects* current = nullptr;

std::function<void()>& freedObserver() {
  static std::function<void()> observer;
  return observer;
}

void releaseGlobals() {
  delete current;
  current = nullptr;
  resetPicker();
  resetHotKeys();
}

}  // namespace

void initGlobals() {
  releaseGlobals();
  // The toolkit's own globals (toolkit_globals.h) are plain variables that
  // the toolkit start-up fills; nothing to allocate for them here.
  current = new ProgramObjects();
}

void freeGlobals() {
  releaseGlobals();
  if (freedObserver()) freedObserver()();
}

ProgramObjects& program() {
  if (!current) fw::fatalError(fw::kErrorIndexOutOfRange, "全局对象尚未创建");
  return *current;
}

bool hasProgramObjects() { return current != nullptr; }

std::function<void()> setGlobalsFreedObserver(std::function<void()> observer) {
  std::function<void()> previous = std::move(freedObserver());
  freedObserver() = std::move(observer);
  return previous;
}

}  // namespace app
