#pragma once
// Named periodic timers.  Their expiries arrive on a hidden window of the
// framework's own (never as timer ids of a form window, which a toolkit host
// may own), so they keep running inside nested message loops.
#include <windows.h>

#include <functional>
#include <optional>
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

  // The clock every timer counts its periods on, in 100-ns units: the time
  // the system has been running, which does not go on while the computer
  // sleeps or hibernates (QueryUnbiasedInterruptTime, brought up to date at
  // the system's clock tick, about every 16 ms).  Tests put a clock of their
  // own in place; an empty one puts the system's back.  Returns the one in
  // place before.
  using Clock = std::function<ULONGLONG()>;
  static Clock setClock(Clock clock);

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

  // The timer's periods are numbered from 1 for the timer's whole life: a
  // new period starts a grid of its own from now, numbered on from the
  // periods that had ended.  How many have ended by now, on the clock above.
  // The grid is read a quarter period (at most 50 ms) early: it was started
  // just after the system's, the clock is brought up to date only now and
  // then, and an expiry must never be counted late and so merged into the
  // next one.
  long long periodsEnded() const;

  // The periods an event stands for.  The system delivers an expiry only
  // when the thread looks at its queue, and merges into one the expiries
  // that fell due while it did not (a busy or starved program): an event
  // stands for every period that ended since the periods the timer's last
  // event stood for.
  struct EventPeriods {
    long long last = 0;  // the number of the last of them
    int count = 0;       // how many; 0 when the event before already counted them
  };
  // Those of this timer's event that runs now (the innermost, when its
  // events nest); none while no event of this timer runs (an event called
  // by hand).
  std::optional<EventPeriods> runningEventPeriods() const { return runningEvent_; }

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
  ULONGLONG gridStartedAt_ = 0;   // the clock when the period was set
  long long periodsBefore_ = 0;   // the periods numbered before that grid
  long long periodsCounted_ = 0;  // the last period an event stood for
  std::optional<EventPeriods> runningEvent_;
};

// The framework's hidden timer window (created on first use).
HWND timerWindow();

// Its window procedure: every WM_TIMER of the window fires the timer of that
// id.  Expiries come through the window procedure, not a timer procedure,
// whose faults the system would swallow instead of reporting them.
LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace fw
