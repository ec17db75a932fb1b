/*
 * Drives a modal loop from a thread timer. runModalScript installs its Script as the global one,
 * sets a 15 ms timer and calls show. While show blocks in its own loop, the timer's callback runs
 * the steps in order; a step returns true once it is done. On time-out, giveUp runs once. The
 * previous script is saved and restored around the call.
 */
#include "support/modal_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

namespace testsupport {

namespace {

struct Script {
  std::vector<Step> steps;
  std::function<void()> giveUp;
  std::size_t next = 0;
  DWORD started = 0;
  DWORD limitMs = 0;
  bool timedOut = false;
  bool busy = false;
};
Script* script = nullptr;

void CALLBACK scriptTick(HWND, UINT, UINT_PTR, DWORD) {
  Script* s = script;
  // busy stops a step that pumps messages from running the script again inside the same tick.
  if (!s || s->busy) return;
  // The unsigned difference stays right when GetTickCount wraps.
  if (GetTickCount() - s->started > s->limitMs) {
    if (!s->timedOut) {
      s->timedOut = true;
      if (s->giveUp) s->giveUp();
    }
    return;
  }
  s->busy = true;
  while (s->next < s->steps.size() && s->steps[s->next]()) ++s->next;
  s->busy = false;
}

}  // namespace

Step act(std::function<void()> action) {
  return [action = std::move(action)] {
    action();
    return true;
  };
}

Step waitFor(std::function<bool()> condition) { return condition; }

Step waitMs(DWORD ms) {
  // One reading of the clock a call, and the start as read: a start even
  // one millisecond after "now" makes the unsigned difference huge, and the
  // wait would end at once.
  auto start = std::make_shared<std::optional<DWORD>>();
  return [start, ms] {
    const DWORD now = GetTickCount();
    if (!*start) *start = now;
    return now - **start >= ms;
  };
}

void runModalScript(const char* name, const std::function<void()>& show, std::vector<Step> steps,
                    const std::function<void()>& giveUp, DWORD limitMs) {
  Script s;
  s.steps = std::move(steps);
  s.giveUp = giveUp;
  s.started = GetTickCount();
  s.limitMs = limitMs;
  Script* saved = script;
  script = &s;
  // With no window, the callback runs whenever the modal loop dispatches this thread's WM_TIMER.
  const UINT_PTR timer = SetTimer(nullptr, 0, 15, &scriptTick);
  show();
  KillTimer(nullptr, timer);
  script = saved;
  EXPECT_FALSE(s.timedOut) << name << " did not close in time";
  // A script closed by the dialog before its last step shows as steps left unrun.
  EXPECT_EQ(s.next, s.steps.size()) << name << " closed before step " << s.next << " was done";
}

}  // namespace testsupport
