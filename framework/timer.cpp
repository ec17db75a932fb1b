#include "framework/timer.h"

#include <algorithm>
#include <map>
#include <utility>

namespace fw {

namespace {

const char kTimerClass[] = "TallowickFrameworkTimers";

std::map<UINT_PTR, Timer*>& timers() {
  // Never destroyed: windows and timers may be static objects of the
  // program, whose destructors run after this table's would have.
  static auto* map = new std::map<UINT_PTR, Timer*>;
  return *map;
}

UINT_PTR nextId() {
  static UINT_PTR id = 0;
  return ++id;
}

LONGLONG performanceCount() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

LONGLONG performanceFrequency() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return frequency;
}

// The expiries of the innermost timer event running.
int runningEventExpiries = 1;

}  // namespace

LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcA(window, message, wParam, lParam);
  auto it = timers().find(static_cast<UINT_PTR>(wParam));
  if (it != timers().end()) it->second->fire();
  return 0;
}

HWND timerWindow() {
  static HWND window = nullptr;
  if (window && IsWindow(window)) return window;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = timerWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kTimerClass;
  RegisterClassExA(&wc);  // fails harmlessly when already registered
  window = CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  return window;
}

Timer::Timer(std::string name, std::function<void()> onTimer, int period, Reentry reentry)
    : name_(std::move(name)), onTimer_(std::move(onTimer)), id_(nextId()), reentry_(reentry) {
  timers()[id_] = this;
  setPeriod(period);
}

Timer::~Timer() {
  setPeriod(0);
  timers().erase(id_);
}

void Timer::setPeriod(int ms) {
  HWND window = timerWindow();
  if (ms <= 0) {
    if (period_ > 0 && window) KillTimer(window, id_);
    period_ = 0;
    return;
  }
  if (window && SetTimer(window, id_, static_cast<UINT>(ms), nullptr)) {
    period_ = ms;
    startedAt_ = performanceCount();
    periodsCounted_ = 0;
  } else {
    period_ = 0;
  }
}

int Timer::expiriesOfRunningEvent() { return runningEventExpiries; }

void Timer::fire() {
  if (period_ <= 0 || !onTimer_) return;
  if (depth_ > 0 && reentry_ == Reentry::Skip) return;
  // The periods ended by now on the timer's grid.  The grid is read a
  // little early (a quarter period, at most 50 ms): it was started just
  // after the system's, and an expiry must never be counted late and so
  // merged into the next one.
  const long long periodTicks = performanceFrequency() * period_ / 1000;
  const long long early = performanceFrequency() * std::min(period_ / 4, 50) / 1000;
  const long long ended = (performanceCount() - startedAt_ + early) / std::max(periodTicks, 1LL);
  const int expiries = static_cast<int>(std::clamp(ended - periodsCounted_, 0LL, 1LL << 30));
  periodsCounted_ = std::max(periodsCounted_, ended);

  const UINT_PTR id = id_;
  ++depth_;
  const int outerExpiries = std::exchange(runningEventExpiries, expiries);
  // A copy: the event may replace the routine or destroy this timer.
  std::function<void()> routine = onTimer_;
  routine();
  runningEventExpiries = outerExpiries;
  auto it = timers().find(id);
  if (it != timers().end() && it->second == this) --depth_;
}

void Timer::stopAll() {
  for (auto& [id, timer] : timers()) timer->setPeriod(0);
}

}  // namespace fw
