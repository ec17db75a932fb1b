#pragma once
// The countdown: once a second every task counts down, and a task whose time
// is up has its process ended.  When a tick removes the last due task, the
// all-done rule may end the program (and power the computer off first).
#include "app/countdown_pass.h"

namespace app {

// The periodic event of "时钟1".  A tick served while a pass is running
// (inside a command that the pass dispatched, such as a box left open or a
// batch add) runs a pass of its own over the rows listed then, counting
// also the second the interrupted pass still owes them, and carries out what
// it asks for as any tick does; the interrupted pass goes on with what is
// left of its own tasks when the command returns.  A tick counts a second
// for each period of the countdown timer that its event stands for (the
// system merges the expiries of a program too busy to look at its queue;
// time the computer spends asleep is no period), one when called by hand.
// A row listed by an add pays only for the periods that ended after it was
// listed, and at least one second.
void onCountdownTimer();

// An add has just listed a task in `row`: the ticks to come charge it only
// for the periods of the countdown timer that end from now on (and at
// least one second).
void noteTaskListed(int row);

// How long a countdown pass goes on between two looks at the message queue
// (milliseconds); it looks before its first task in any case.
inline constexpr DWORD kCountdownDispatchIntervalMs = 10;

// While one lives, the all-done action waits.  An add holds it while it
// dispatches events before its rows are listed: a tick served there runs its
// pass (due tasks are ended and their rows removed), but should that pass
// leave the list all done, the user's new task is not yet in it.  When the
// last hold ends, the rule is decided again on the list as it then is, with
// the option boxes as they are then: empty after a due task's removal, the
// program ends (powering the computer off first) as the options say; with a
// row listed, it runs on.  The end a due task on this program's own process
// asks for waits the same way.
class CountdownHold {
 public:
  CountdownHold();
  ~CountdownHold();
  CountdownHold(const CountdownHold&) = delete;
  CountdownHold& operator=(const CountdownHold&) = delete;
};

// What the countdown does once the all-done rule says the program is to end
// (by default systemAllDoneHandlers: the framework's shut-down seam and its
// end of the program).  Tests put recorders here so that the test program
// runs on; an empty member falls back to the default one.  Returns the
// handlers in place before.
AllDoneHandlers setAllDoneHandlers(AllDoneHandlers handlers);

// The result of the last pass that onCountdownTimer ran; for tests.
const CountdownPassResult& lastCountdownResult();

}  // namespace app
