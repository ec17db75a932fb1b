/*
 * Finds the toolkit's popups among this thread's windows and closes them from thread timers that
 * fire inside the popups' own modal loops. popupsUp keeps the visible windows whose kind property
 * matches and whose host has finished animating. readPopup reads the caption, the text label and
 * the button captions from one of them. runPopup and BoxWatcher each reach their static timer
 * callback through a single pointer. So only one of each can be active at a time, and the pointer
 * is set before its timer starts and cleared after the timer is killed.
 */
#include "support/popup_watch.h"

#include <gtest/gtest.h>

#include "toolkit/controls/button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/popup_window.h"
#include "toolkit/core/host.h"
#include "toolkit/core/support.h"

namespace apptest {

using namespace toolkit;

namespace {

struct PopupSearch {
  int kind;
  std::vector<HWND> found;
};

// Always returns TRUE, so the enumeration goes on and every matching window is collected.
BOOL CALLBACK collectPopup(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<PopupSearch*>(param);
  if (!IsWindowVisible(window) ||
      reinterpret_cast<INT_PTR>(GetPropA(window, kPopupKindProperty)) != search->kind)
    return TRUE;
  const UiHost* host = UiHost::ofWindow(window);
  // A window with no host, or one still animating, is skipped and checked again on a later tick.
  if (host && !host->isAnimating()) search->found.push_back(window);
  return TRUE;
}

// The shown popups of `kind` of this thread whose host has finished its
// opening animation.
std::vector<HWND> popupsUp(int kind) {
  PopupSearch search{kind, {}};
  EnumThreadWindows(GetCurrentThreadId(), &collectPopup, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

SeenPopup readPopup(HWND window) {
  SeenPopup seen;
  seen.window = window;
  // GW_OWNER gives the window that the popup belongs to.
  seen.owner = GetWindow(window, GW_OWNER);
  if (const UiHost* host = UiHost::ofWindow(window)) seen.caption = host->captionText();
  // A box's text label is its last label (the caption label comes first).
  for (UiHandle h = nextElementOfType(window, 0, kTypeLabel, true); h;
       h = nextElementOfType(window, h, kTypeLabel, true)) {
    if (auto* label = dynamic_cast<UiLabel*>(UiElement::fromHandle(h))) seen.text = label->text();
  }
  for (UiHandle h = nextElementOfType(window, 0, kTypeButton, true); h;
       h = nextElementOfType(window, h, kTypeButton, true)) {
    if (auto* button = dynamic_cast<UiButton*>(UiElement::fromHandle(h)))
      seen.buttons.push_back(button->caption());
  }
  return seen;
}

struct PopupWatch {
  int kind = 0;
  std::function<bool(const SeenPopup&)> whileOpen;
  std::optional<SeenPopup> seen;
  bool done = false;
  int ticks = 0;
  bool timedOut = false;
};
// The watch of the runPopup call in progress. The timer callback has no other way to reach it.
PopupWatch* watch = nullptr;

void CALLBACK watchTick(HWND, UINT, UINT_PTR, DWORD) {
  PopupWatch* w = watch;
  if (!w) return;
  // Counted before `done` is checked, so a popup already asked to close still times out if it
  // lingers. The close is then posted again on every later tick.
  if (++w->ticks > 400) {  // 12 s: the popup never closed
    w->timedOut = true;
    if (w->seen && IsWindow(w->seen->window)) PostMessageA(w->seen->window, WM_CLOSE, 0, 0);
    return;
  }
  if (w->done) return;
  const std::vector<HWND> up = popupsUp(w->kind);
  if (up.empty()) return;
  // The popup is read once, on the first tick it is up, and whileOpen sees that same snapshot on
  // every later tick.
  if (!w->seen) w->seen = readPopup(up.front());
  if (!w->whileOpen || w->whileOpen(*w->seen)) {
    w->done = true;
    // Posted rather than sent, so the close is handled in the popup's loop after this callback
    // returns. `done` stops any further closes.
    PostMessageA(up.front(), WM_CLOSE, 0, 0);
  }
}

}  // namespace

std::optional<SeenPopup> runPopup(int kind, const std::function<void()>& open,
                                  const std::function<bool(const SeenPopup&)>& whileOpen) {
  PopupWatch w;
  w.kind = kind;
  w.whileOpen = whileOpen;
  watch = &w;
  // A thread timer with no window is dispatched by any message loop on this thread, including the
  // popup's, which is how the watch runs while open() blocks.
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &watchTick);
  open();
  KillTimer(nullptr, timer);
  watch = nullptr;
  EXPECT_FALSE(w.timedOut) << "the popup did not close";
  return w.seen;
}

BoxWatcher::BoxWatcher() {
  // Setting active_ before the timer starts lets the first tick find this watcher.
  active_ = this;
  timer_ = SetTimer(nullptr, 0, 30, &BoxWatcher::tick);
}

BoxWatcher::~BoxWatcher() {
  KillTimer(nullptr, timer_);
  active_ = nullptr;
}

void CALLBACK BoxWatcher::tick(HWND, UINT, UINT_PTR, DWORD) {
  if (!active_) return;
  for (HWND window : popupsUp(kPopupKindMessageBox)) {
    bool seen = false;
    // A box that has been read stays up until its posted WM_CLOSE is handled. Matching by HWND
    // keeps it from being recorded twice.
    for (const SeenPopup& box : active_->boxes_) seen = seen || box.window == window;
    if (seen) continue;  // closing
    active_->boxes_.push_back(readPopup(window));
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
}

}  // namespace apptest
