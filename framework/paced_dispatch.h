#pragma once
// PacedDispatch: message dispatching for a loop that would otherwise look
// at the queue far more often than anyone can notice.
//
// Under Wine every look at the queue, an empty one too, is a round trip to
// its server (about 0.1 ms): a countdown pass that looked before each of a
// hundred tasks spent more on looking than on the tasks.  Paced, the loop
// still serves clicks, commands and painting within the interval.
#include <windows.h>

namespace fw {

class PacedDispatch {
 public:
  explicit PacedDispatch(DWORD intervalMs) : intervalMs_(intervalMs) {}

  // A new loop begins: its first call looks, however soon it comes.
  void restart() { looked_ = false; }

  // processEvents, when this is the first call since the start or a
  // restart, or the last look ended at least the interval ago; otherwise
  // nothing.  The result is processEvents' (false when nothing was looked
  // at).
  bool operator()();

 private:
  DWORD intervalMs_;
  DWORD lastLook_ = 0;  // GetTickCount at the end of the last look
  bool looked_ = false;
};

}  // namespace fw
