/*
 * Grows one bounding rectangle from the added areas and counts holds, which never go below zero.
 */
#include "toolkit/core/pending_push.h"

namespace toolkit {

void UiPendingPush::add(const RECT& area) {
  if (IsRectEmpty(&area)) return;
  if (IsRectEmpty(&area_)) {
    area_ = area;
  } else {
    UnionRect(&area_, &area_, &area);
  }
}

void UiPendingPush::clear() {
  area_ = RECT{};
  whole_ = false;
}

bool UiPendingPush::release() {
  // Extra releases leave the count at zero.
  if (holds_ > 0) --holds_;
  return holds_ == 0;
}

}  // namespace toolkit
