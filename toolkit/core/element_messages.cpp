#include "toolkit/core/element_messages.h"

#include <unordered_set>

namespace toolkit {

namespace {
// Copies handed out with posted UIM_INVALIDATE messages and not yet read.
std::unordered_set<UiRect*>& postedRects() {
  // Never destroyed: objects with static storage use it while they end.
  static auto* rects = new std::unordered_set<UiRect*>;
  return *rects;
}
}  // namespace

LPARAM makePostedRect(const UiRect& rect) {
  auto* copy = new UiRect(rect);
  postedRects().insert(copy);
  return reinterpret_cast<LPARAM>(copy);
}

UiRect invalidateRectOf(WPARAM wParam, LPARAM lParam) {
  if (!lParam) return {};
  auto* rect = reinterpret_cast<UiRect*>(lParam);
  if (wParam & kInvalidatePostedRect) {
    auto& rects = postedRects();
    auto it = rects.find(rect);
    if (it == rects.end()) return {};
    const UiRect value = *rect;
    rects.erase(it);
    delete rect;
    return value;
  }
  return *rect;
}

std::size_t pendingPostedRects() { return postedRects().size(); }

}  // namespace toolkit
