/*
 * Groups elements by fade interval into lanes, each with one SetTimer timer on the host window
 * whose id is the lane's address. join and leave start and stop that timer with the first and last
 * member, and tick counts the lane's ticks and returns the members whose first tick has come.
 */
#include "toolkit/core/animation_clock.h"

#include <algorithm>

namespace toolkit {

UiAnimationClock::~UiAnimationClock() { clear(); }

bool UiAnimationClock::join(UiHandle element, HWND window, int interval) {
  // Leaving first keeps each element in at most one lane, which is why leave can stop at its first
  // match.
  leave(element);
  if (!element || !window || interval <= 0) return false;
  Lane* lane = laneFor(interval);
  const DWORD now = GetTickCount();
  // A new or stopped lane restarts its count from 0, and its first member is due at the very next
  // tick.
  if (lane->members.empty()) {
    if (!SetTimer(window, lane->id(), static_cast<UINT>(interval), nullptr)) return false;
    lane->window = window;
    lane->ticks = 0;
    lane->lastTickAt = now;
    lane->members.push_back({element, 1});
    return true;
  }
  // Unsigned arithmetic: the tick count wraps after 49.7 days.
  const DWORD sinceTick = now - lane->lastTickAt;
  // At 60 ms: joining 20 ms after a tick leaves 40 ms to the next, at least half an interval, so
  // wait 1; joining 40 ms after leaves only 20 ms, so wait 2, that is 80 ms.
  const unsigned long wait = sinceTick <= static_cast<DWORD>(interval) / 2 ? 1 : 2;
  lane->members.push_back({element, lane->ticks + wait});
  return true;
}

void UiAnimationClock::leave(UiHandle element) {
  for (const auto& lane : lanes_) {
    auto& members = lane->members;
    const auto it = std::find_if(members.begin(), members.end(),
                                 [element](const Member& m) { return m.element == element; });
    if (it == members.end()) continue;
    members.erase(it);
    if (members.empty()) stop(*lane);
    return;  // one membership at a time
  }
}

bool UiAnimationClock::contains(UiHandle element) const {
  for (const auto& lane : lanes_) {
    for (const Member& m : lane->members)
      if (m.element == element) return true;
  }
  return false;
}

bool UiAnimationClock::empty() const {
  return std::all_of(lanes_.begin(), lanes_.end(), [](const auto& lane) { return lane->members.empty(); });
}

UINT_PTR UiAnimationClock::timerIdFor(int interval) const {
  for (const auto& lane : lanes_)
    if (lane->interval == interval && !lane->members.empty()) return lane->id();
  return 0;
}

bool UiAnimationClock::ownsTimer(UINT_PTR timerId) const { return laneWithId(timerId) != nullptr; }

std::vector<UiHandle> UiAnimationClock::tick(UINT_PTR timerId) {
  std::vector<UiHandle> due;
  Lane* lane = laneWithId(timerId);
  // A late tick of a stopped timer finds its lane empty and steps nothing.
  if (!lane || lane->members.empty()) return due;
  ++lane->ticks;
  lane->lastTickAt = GetTickCount();
  for (const Member& m : lane->members)
    if (m.firstTick <= lane->ticks) due.push_back(m.element);
  return due;
}

void UiAnimationClock::clear() {
  for (const auto& lane : lanes_) {
    lane->members.clear();
    stop(*lane);
  }
}

UiAnimationClock::Lane* UiAnimationClock::laneWithId(UINT_PTR id) const {
  for (const auto& lane : lanes_)
    if (lane->id() == id) return lane.get();
  return nullptr;
}

UiAnimationClock::Lane* UiAnimationClock::laneFor(int interval) {
  for (const auto& lane : lanes_)
    if (lane->interval == interval) return lane.get();
  // Lanes are never removed, so an id stays known to ownsTimer after its timer stops.
  lanes_.push_back(std::make_unique<Lane>());
  lanes_.back()->interval = interval;
  return lanes_.back().get();
}

void UiAnimationClock::stop(Lane& lane) {
  if (lane.window) KillTimer(lane.window, lane.id());
  lane.window = nullptr;
}

}  // namespace toolkit
