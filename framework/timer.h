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
  Timer(std::string name, std::function<void()> onTimer, int period = 0);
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

  // True while this timer's event runs.  Expiries that fall due meanwhile
  // (through a nested message loop) are skipped.
  bool inEvent() const { return inEvent_; }

  // Stops every timer (used when the program ends).
  static void stopAll();

 private:
  friend LRESULT CALLBACK timerWindowProc(HWND, UINT, WPARAM, LPARAM);
  void fire();

  std::string name_;
  std::function<void()> onTimer_;
  int period_ = 0;
  UINT_PTR id_ = 0;
  bool inEvent_ = false;
};

// The framework's hidden timer window (created on first use).
HWND timerWindow();

// Its window procedure: every WM_TIMER of the window fires the timer of that
// id.  Expiries come through the window procedure, not a timer procedure,
// whose faults the system would swallow instead of reporting them.
LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace fw
