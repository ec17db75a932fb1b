/*
 * Each Timer enters itself in a global id table. Expiries arrive as WM_TIMER on a hidden
 * message-only window, and timerWindowProc finds the timer by id and calls fire. Periods are
 * counted on clockNow, which uses a test clock when one is set. setPeriod starts a new numbering
 * grid on from the periods already ended. fire turns the ended count into the EventPeriods of the
 * event, keeping the outer value while events nest.
 */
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
  // Ids start at 1 and are never reused in a run, so a late WM_TIMER for a destroyed timer finds
  // nothing.
  return ++id;
}

// Clock units (100 ns) in a millisecond.
constexpr ULONGLONG kClockUnitsPerMs = 10000;

Timer::Clock& clockInPlace() {
  static auto* clock = new Timer::Clock;  // never destroyed, like the table above
  return *clock;
}

ULONGLONG clockNow() {
  const Timer::Clock& clock = clockInPlace();
  // A clock set by setClock takes the place of the system's.
  if (clock) return clock();
  ULONGLONG running = 0;
  QueryUnbiasedInterruptTime(&running);
  return running;
}

}  // namespace

LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcA(window, message, wParam, lParam);
  auto it = timers().find(static_cast<UINT_PTR>(wParam));
  // Expiries whose id is no longer in the table are ignored.
  if (it != timers().end()) it->second->fire();
  return 0;
}

HWND timerWindow() {
  static HWND window = nullptr;
  // A destroyed window is created again on the next use.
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
  // The timer is entered in the table before it is started, so its first expiry can find it.
  timers()[id_] = this;
  setPeriod(period);
}

Timer::~Timer() {
  setPeriod(0);
  timers().erase(id_);
}

Timer::Clock Timer::setClock(Clock clock) { return std::exchange(clockInPlace(), std::move(clock)); }

void Timer::setPeriod(int ms) {
  // The periods that have ended keep their numbers, counted or not.
  periodsBefore_ = std::max(periodsCounted_, periodsEnded());
  periodsCounted_ = periodsBefore_;
  HWND window = timerWindow();
  if (ms <= 0) {
    if (period_ > 0 && window) KillTimer(window, id_);
    period_ = 0;
    return;
  }
  // SetTimer with the same id replaces the earlier timer; if it fails, the timer stays stopped.
  if (window && SetTimer(window, id_, static_cast<UINT>(ms), nullptr)) {
    period_ = ms;
    gridStartedAt_ = clockNow();
  } else {
    period_ = 0;
  }
}

long long Timer::periodsEnded() const {
  if (period_ <= 0) return periodsBefore_;
  const ULONGLONG period = static_cast<ULONGLONG>(period_) * kClockUnitsPerMs;
  // Example: a period of 1000 ms reads 50 ms early, so 950 ms elapsed counts as 1 ended period; a
  // period of 100 ms reads 25 ms early.
  const ULONGLONG early = static_cast<ULONGLONG>(std::min(period_ / 4, 50)) * kClockUnitsPerMs;
  const ULONGLONG now = clockNow();
  // A clock that reads earlier than the grid's start counts as no time elapsed.
  const ULONGLONG elapsed = now > gridStartedAt_ ? now - gridStartedAt_ : 0;
  return periodsBefore_ + static_cast<long long>((elapsed + early) / period);
}

void Timer::fire() {
  if (period_ <= 0 || !onTimer_) return;
  if (depth_ > 0 && reentry_ == Reentry::Skip) return;
  const long long ended = periodsEnded();
  EventPeriods periods;
  // Example: with 5 counted and 8 ended, the count is 3 and last is 8; a nested event with no new
  // period gets a count of 0.
  periods.count = static_cast<int>(std::clamp(ended - periodsCounted_, 0LL, 1LL << 30));
  periods.last = periodsCounted_ = std::max(periodsCounted_, ended);

  const UINT_PTR id = id_;
  ++depth_;
  const std::optional<EventPeriods> outer = std::exchange(runningEvent_, periods);
  // A copy: the event may replace the routine or destroy this timer.
  std::function<void()> routine = onTimer_;
  routine();
  auto it = timers().find(id);
  // The event destroyed this timer, so its members must not be touched.
  if (it == timers().end() || it->second != this) return;
  --depth_;
  runningEvent_ = outer;
}

void Timer::stopAll() {
  // Stops the timers but leaves them in the table.
  for (auto& [id, timer] : timers()) timer->setPeriod(0);
}

}  // namespace fw
