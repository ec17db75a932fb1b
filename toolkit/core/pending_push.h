#pragma once
// UiPendingPush: what of a layered host's back buffer the window does not
// show yet, as one bounding rectangle in host client coordinates, and
// whether pushes wait for the end of a batch of work.
//
// Every composite adds the rectangle it redrew; whatever replaces the
// whole frame (a full render, a resize, a window animation pushing frames
// of its own) adds everything.  A push then sends only that area
// (UpdateLayeredWindowIndirect with a dirty rectangle) and clears it.
// While a hold is taken (a tick of the animation clock, a move that
// recomposites two rectangles), pushes are gathered into the one push
// made when the last hold ends.
#include <windows.h>

namespace toolkit {

class UiPendingPush {
 public:
  // A part of the back buffer changed (host client coordinates); an empty
  // rectangle adds nothing.
  void add(const RECT& area);
  // The whole back buffer changed, or the window shows something else.
  void addAll() { whole_ = true; }
  bool empty() const { return !whole_ && IsRectEmpty(&area_); }
  bool whole() const { return whole_; }
  // The bounding rectangle of what was added (meaningless when whole()).
  const RECT& area() const { return area_; }
  // After a push: the window shows the whole back buffer.
  void clear();

  void hold() { ++holds_; }
  // Ends one hold; true when no hold is left.
  bool release();
  bool held() const { return holds_ > 0; }

 private:
  RECT area_{};
  bool whole_ = false;
  int holds_ = 0;
};

}  // namespace toolkit
