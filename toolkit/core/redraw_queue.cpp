// The host's queue of dirty rectangles.
#include "toolkit/core/redraw_queue.h"

#include "toolkit/core/compositing.h"
#include "toolkit/core/host.h"

namespace toolkit {

void UiRedrawQueue::init(HWND window, UiHandle host, GpGraphics* graphics) {
  window_ = window;
  host_ = host;
  graphics_ = graphics;
}

void UiRedrawQueue::clear() {
  items_.clear();
  flushing_ = false;
}

void UiRedrawQueue::add(const UiRect& rect, int mode) {
  switch (mode) {
    case kNow:
      compositeRect(window_, rect, host_, graphics_, true);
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
  UiHost* host = UiHost::fromHostHandle(host_);
  const bool plain = !host || host->backgroundAlpha_ == -1;
  while (!items_.empty()) {
    // Taken off before compositing: what the elements queue meanwhile
    // (also at the front) comes after it in this same loop.
    UiRedrawItem item = items_.front();
    items_.pop_front();
    compositeRect(window_, item.rect, host_, graphics_, plain);
  }
  host = UiHost::fromHostHandle(host_);
  if (host && !plain && !host->animating) pushLayered(window_, host->bufferDC_, host->size_);
  flushing_ = false;
}

std::vector<UiRect> UiRedrawQueue::pending() const {
  std::vector<UiRect> rects;
  for (const UiRedrawItem& item : items_) rects.push_back(item.rect);
  return rects;
}

}  // namespace toolkit
