#pragma once
// UiRedrawQueue: the dirty rectangles of one host, composited and pushed to
// the screen front first.  Fed by UIM_INVALIDATE through
// UiHost::invalidateRect.
//
// add flushes at once unless a flush is already running further up the
// stack; rectangles added during a flush are taken by that same flush, and
// a layered host is pushed once per flush, with the area the flush redrew.
#include <windows.h>

#include <deque>
#include <functional>
#include <vector>

#include "toolkit/core/compositing.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// One queued rectangle (host client coordinates) and the mode it came with.
struct UiRedrawItem {
  UiRect rect;
  int mode = 0;
};

class UiRedrawQueue {
 public:
  // Modes of add (the wParam of UIM_INVALIDATE).
  static constexpr int kAppend = 0;  // queue at the end, then flush
  static constexpr int kNow = 1;     // composite and push at once, not queued
  static constexpr int kFirst = 2;   // queue at the front, then flush
  // Any other mode queues nothing and only flushes.

  // Where each rectangle is composited: asked afresh for every rectangle,
  // since compositing one may resize the window and renew its surfaces.
  using TargetSource = std::function<UiCompositeTarget()>;
  void setTargetSource(TargetSource source) { targetSource_ = std::move(source); }

  // Drops every queued rectangle; not flushing afterwards.
  void clear();
  void add(const UiRect& rect, int mode);
  // True when no flush runs.
  bool isIdle() const { return !flushing_; }
  // Composites and drops the queued rects, front first, then pushes a
  // layered host once (unless a hold of its pending push defers it).
  void flush();

  // The queued rectangles, front first.
  std::vector<UiRect> pending() const;

 private:
  UiCompositeTarget target() const { return targetSource_ ? targetSource_() : UiCompositeTarget{}; }

  TargetSource targetSource_;
  std::deque<UiRedrawItem> items_;
  bool flushing_ = false;
};

}  // namespace toolkit
