// The host's queue of dirty rectangles.
#include "toolkit/core/redraw_queue.h"

namespace toolkit {

void UiRedrawQueue::clear() {
  items_.clear();
  flushing_ = false;
}

void UiRedrawQueue::add(const UiRect& rect, int mode) {
  switch (mode) {
    case kNow:
      compositeRect(target(), rect, true);
      return;
    case kFirst:
      items_.push_front(UiRedrawItem{rect, mode});
      break;
    case kAppend:
      items_.push_back(UiRedrawItem{rect, mode});
      break;
    default:
      break;
  }
  if (!flushing_) flush();
}

void UiRedrawQueue::flush() {
  flushing_ = true;
  while (!items_.empty()) {
    // Taken off before compositing: what the elements queue meanwhile
    // (also at the front) comes after it in this same loop.
    UiRedrawItem item = items_.front();
    items_.pop_front();
    const UiCompositeTarget now = target();
    // A plain host blits each rectangle; a layered one is pushed once below.
    compositeRect(now, item.rect, !now.layered);
  }
  // A layered host: one push for the batch, of the area it redrew.
  pushPending(target());
  flushing_ = false;
}

std::vector<UiRect> UiRedrawQueue::pending() const {
  std::vector<UiRect> rects;
  for (const UiRedrawItem& item : items_) rects.push_back(item.rect);
  return rects;
}

}  // namespace toolkit
