#pragma once
// Scripts that drive a toolkit modal loop (a popup menu, a combo box's
// drop-down) from inside it: the call that opens the popup runs the loop
// and returns only when the popup has closed, so the test's steps run on a
// thread timer that fires inside that loop.
#include <windows.h>

#include <functional>
#include <vector>

namespace testsupport {

// A step answers true when it is done; the next one runs on the same tick.
using Step = std::function<bool()>;

Step act(std::function<void()> action);
Step waitFor(std::function<bool()> condition);
// For what must not happen: a fixed time.
Step waitMs(DWORD ms);

// Runs `show` (which opens a popup and returns when it has closed) with
// `steps` ticking every 15 ms inside its loop, and fails the test when the
// popup (`name`: "the menu") closes before the last step is done.  After
// `limitMs` `giveUp` runs once (it should close the popup), so that a popup
// that does not close fails the test but does not hang it.
void runModalScript(const char* name, const std::function<void()>& show, std::vector<Step> steps,
                    const std::function<void()>& giveUp, DWORD limitMs = 10000);

}  // namespace testsupport
