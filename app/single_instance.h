#pragma once
// The guard that lets one instance of the program run, and the small window
// helpers it uses.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace app {

// The guard's fixed event name (session-local).
inline constexpr char kSingleInstanceName[] = "Local\\Tallowick.SingleInstance.5b8e2c41";
// The program's own call: the notice, shown as a plain OK box.
inline constexpr char kSecondInstanceNotice[] = "请勿重复运行！！！";
// The notice when the caller gives none.
inline constexpr char kDefaultInstanceNotice[] = "对不起,该进程已打开!";
inline constexpr char kInstanceNoticeCaption[] = "友情提醒:";

// Marks this process as the running instance under `name` (the fixed name
// when empty): a named event, kept open for the life of the process.  False
// when the name is already held (another instance, or an earlier claim of
// this one), and when the name's event may not be opened (another user's
// or an elevated instance).  True, unguarded, when no event can be made for
// another reason (the name belongs to an object of another kind).
bool claimSingleInstance(const std::string& name);

// The single-instance guard.  When another instance holds `name`: with
// `showNotice` the notice `text` (default kDefaultInstanceNotice) is shown
// in a system message box of `type` (default MB_ICONINFORMATION) with the
// caption "友情提醒:"; with `activateOther` the other instance's window is
// brought to the front; then this program ends with exit code 0.  Otherwise
// this process becomes the running instance and the call returns.
void ensureSingleInstance(const std::string& name, bool showNotice, std::optional<std::string> text,
                          std::optional<UINT> type, bool activateOther);

// The program's own guard, as the start window's created event runs it:
// the fixed name, the notice kSecondInstanceNotice in a plain OK box, no
// activation of the running instance.  It runs once per process: once this
// process is the running instance, a further call returns at once (tests
// set the main window up many times in one process).
void guardProgramInstance();

// Replaces what guardProgramInstance does (tests whose children run the
// whole program must not hold the program's name themselves); an empty
// function restores the real guard.  Returns the previous replacement.
std::function<void()> setProgramInstanceGuard(std::function<void()> guard);

// MessageBoxA; the result is the pressed button's id minus 1.  The owner,
// when not given, is this process's first visible top-level window.
int showSystemMessageBox(const std::string& text, std::optional<UINT> type = std::nullopt,
                         std::optional<std::string> caption = std::nullopt,
                         std::optional<HWND> owner = std::nullopt);

// The first visible top-level window of the first process named `name`
// (ASCII case ignored): none when no process has that name, nullptr when
// it has no visible window.
std::optional<HWND> findWindowOfProcessName(const std::string& name);

// Restores and activates `window`, topmost or not.
void bringWindowToFront(HWND window, bool topmost);

}  // namespace app
