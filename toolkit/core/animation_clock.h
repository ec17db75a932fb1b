#pragma once
// UiAnimationClock: the one clock the fading elements of a host advance on.
//
// Every element that fades at the same interval ticks from one timer on
// the host window, so that one tick steps them all and the host
// recomposites what the tick changed and pushes the window once, however
// many elements fade.  The host turns a tick into WM_TIMER (element
// handle, 0) for each element due, as the element's own timer would.
//
// The timer runs only while the clock has members.  The first member
// starts it, so a lone fade keeps its exact rhythm.  An element that joins
// while it runs is first stepped at the first tick at least half an
// interval away: its first step comes after half to one and a half
// intervals, one on average, and a fade keeps its length.
#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiAnimationClock {
 public:
  UiAnimationClock() = default;
  // Stops the timers that still run.
  ~UiAnimationClock();
  UiAnimationClock(const UiAnimationClock&) = delete;
  UiAnimationClock& operator=(const UiAnimationClock&) = delete;

  // The element ticks every `interval` ms from now on, on a timer of
  // `window` (the host window); an earlier membership ends first.  False,
  // with nothing changed but that end, for no element, no window or an
  // interval of 0 or less.
  bool join(UiHandle element, HWND window, int interval);
  // The element ticks no more; the timer stops with its last member.
  void leave(UiHandle element);
  bool contains(UiHandle element) const;
  bool empty() const;
  // The id of the timer of the members ticking every `interval` ms, 0 when
  // none runs.  Timer ids of the clock never equal an element or host
  // handle.
  UINT_PTR timerIdFor(int interval) const;
  // Whether the id is one of the clock's timers, running or stopped (a
  // tick already posted may still arrive after its timer stopped).
  bool ownsTimer(UINT_PTR timerId) const;
  // One tick of that timer: the members due, in the order they joined.
  std::vector<UiHandle> tick(UINT_PTR timerId);
  // Stops every timer and forgets every member.
  void clear();

 private:
  struct Member {
    UiHandle element = 0;
    unsigned long firstTick = 0;  // the lane tick that steps it first
  };
  // The members of one interval and their timer, whose id is the lane's
  // address.  Lanes live as long as the clock, so that a late tick of a
  // stopped timer is still recognised.
  struct Lane {
    HWND window = nullptr;
    int interval = 0;
    unsigned long ticks = 0;  // since the timer started
    DWORD lastTickAt = 0;     // GetTickCount of the last tick or of the start
    std::vector<Member> members;
    UINT_PTR id() const { return reinterpret_cast<UINT_PTR>(this); }
  };
  Lane* laneWithId(UINT_PTR id) const;
  Lane* laneFor(int interval);
  static void stop(Lane& lane);

  std::vector<std::unique_ptr<Lane>> lanes_;
};

}  // namespace toolkit
