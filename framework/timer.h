#pragma once
// Named periodic timers.  Their expiries arrive on a hidden window of the
// framework's own (never as timer ids of a form window, which a toolkit host
// may own), so they keep running inside nested message loops.
#include <windows.h>

#include <functional>
#include <string>

namespace fw {

class Timer {
 public:
  // What becomes of an expiry that falls due while the timer's own event
  // runs (the event dispatched messages: a nested loop, a box).
  enum class Reentry {
    Skip,  // dropped: the running event goes on alone
    Nest,  // the event runs again, inside the running one
  };

  Timer(std::string name, std::function<void()> onTimer, int period = 0, Reentry reentry = Reentry::Skip);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }

  // The period in milliseconds; 0 while stopped.
  int period() const { return period_; }
  // 0 (or less) stops the timer; a positive period starts it, or restarts
  // it from now with the new period.
  void setPeriod(int ms);

  void setOnTimer(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }

  // True while this timer's event runs.
  bool inEvent() const { return depth_ > 0; }

  // How many of its periods the timer event running now stands for.  The
  // system delivers an expiry only when the thread looks at its queue, and
  // merges into one the expiries that fell due while it did not (a busy or
  // starved program): the count is the periods that ended since the
  // timer's last event, on the timer's own grid from when it was started;
  // 0 when the one before already counted this one.  1 when no timer event
  // runs (an event called by hand).
  static int expiriesOfRunningEvent();

  // Stops every timer (used when the program ends).
  static void stopAll();

 private:
  friend LRESULT CALLBACK timerWindowProc(HWND, UINT, WPARAM, LPARAM);
  void fire();

  std::string name_;
  std::function<void()> onTimer_;
  int period_ = 0;
  UINT_PTR id_ = 0;
  Reentry reentry_ = Reentry::Skip;
  int depth_ = 0;                 // events of this timer running, one inside the other
  LONGLONG startedAt_ = 0;        // QueryPerformanceCounter when the period was set
  long long periodsCounted_ = 0;  // periods since then that events stood for
};

// The framework's hidden timer window (created on first use).
HWND timerWindow();

// Its window procedure: every WM_TIMER of the window fires the timer of that
// id.  Expiries come through the window procedure, not a timer procedure,
// whose faults the system would swallow instead of reporting them.
LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace fw
