#include "framework/paced_dispatch.h"

#include "framework/events.h"

namespace fw {

bool PacedDispatch::operator()() {
  if (looked_ && GetTickCount() - lastLook_ < intervalMs_) return false;
  const bool quitting = processEvents();
  // Counted from the end of the look: a dispatch that ran a modal loop
  // does not make the next look due at once.
  looked_ = true;
  lastLook_ = GetTickCount();
  return quitting;
}

}  // namespace fw
