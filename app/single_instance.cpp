#include "app/single_instance.h"

#include "app/process_control.h"
#include "app/window_records.h"
#include "framework/files.h"
#include "framework/handle_owners.h"
#include "framework/runtime.h"

namespace app {

bool claimSingleInstance(const std::string& name) {
  const std::string eventName = name.empty() ? kSingleInstanceName : name;
  // Creating and testing in one call: two instances started together
  // cannot both see the name free.  The handle stays open on purpose: it
  // is what marks this instance as running.
  fw::KernelHandle event(CreateEventA(nullptr, FALSE, FALSE, eventName.c_str()));
  // An event we may not open is another instance's (one started by another
  // user, or elevated).  Any other failure leaves no way to guard: this
  // instance runs rather than refusing to start at all.
  if (!event) return GetLastError() != ERROR_ACCESS_DENIED;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
  // Ours: open until the process ends.
  (void)event.release();
  return true;
}

void ensureSingleInstance(const std::string& name, bool showNotice, std::optional<std::string> text,
                          std::optional<UINT> type, bool activateOther) {
  if (claimSingleInstance(name)) return;
  if (showNotice)
    showSystemMessageBox(text.value_or(kDefaultInstanceNotice), type, std::string(kInstanceNoticeCaption));
  if (activateOther) {
    // The other instance, not this one, which shares its name.
    for (const DWORD pid : processIdsByName(fw::exeName(), false)) {
      if (pid == currentProcessId()) continue;
      if (const HWND window = findVisibleWindowOfProcess(pid)) {
        bringWindowToFront(window, false);
        break;
      }
    }
  }
  fw::endProgram(0);
}

namespace {

std::function<void()>& guardReplacement() {
  static std::function<void()> guard;
  return guard;
}

}  // namespace

void guardProgramInstance() {
  if (guardReplacement()) {
    guardReplacement()();
    return;
  }
  static bool running = false;
  if (running) return;
  ensureSingleInstance(kSingleInstanceName, true, std::string(kSecondInstanceNotice), MB_OK, false);
  running = true;
}

std::function<void()> setProgramInstanceGuard(std::function<void()> guard) {
  std::function<void()> previous = std::move(guardReplacement());
  guardReplacement() = std::move(guard);
  return previous;
}

int showSystemMessageBox(const std::string& text, std::optional<UINT> type,
                         std::optional<std::string> caption, std::optional<HWND> owner) {
  const HWND parent = owner ? *owner : findVisibleWindowOfProcess(currentProcessId());
  const int pressed = MessageBoxA(parent, text.c_str(), caption.value_or("友情提醒").c_str(),
                                  type.value_or(MB_ICONINFORMATION));
  return pressed - 1;
}

std::optional<HWND> findWindowOfProcessName(const std::string& name) {
  const DWORD pid = findProcessIdByName(name, false);
  if (pid == 0) return std::nullopt;
  return findVisibleWindowOfProcess(pid);
}

void bringWindowToFront(HWND window, bool topmost) {
  ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace app
