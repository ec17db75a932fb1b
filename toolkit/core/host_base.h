#pragma once
// The part of a host that its elements use.  UiHost derives from it; the
// elements reach it through their `host_` handle (UiHostBase::fromHandle),
// so a handle of a host that no longer exists is never dereferenced.
#include <windows.h>

#include <string>

#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiHostBase {
 public:
  UiHostBase();
  virtual ~UiHostBase();
  UiHostBase(const UiHostBase&) = delete;
  UiHostBase& operator=(const UiHostBase&) = delete;

  // The host's handle: the value of the window property "Vu_Wnd_Control"
  // of the hosted window (and of hostOfWindow) and the id of the host's own
  // timer.  Valid from construction to destruction.
  UiHandle hostHandle() const { return reinterpret_cast<UiHandle>(this); }

  // The live host with that handle, nullptr for 0 or an unknown handle.
  static UiHostBase* fromHandle(UiHandle handle);

  // The host's top-level element list, linked through the elements'
  // prevSibling_ / nextSibling_.  UiElement maintains it.
  UiHandle firstElement = 0;
  UiHandle lastElement = 0;
  // Element with the keyboard focus, 0 = none.
  UiHandle focusElement = 0;
  // 1 = element fades and window animations run; 0 makes every fade jump
  // to its target.
  int animationsEnabled = 1;
  // 1 while attach, detach or a window animation runs.
  int animating = 0;

  // Sets or removes the tooltip of an element (UiElement::applyTooltip).
  virtual void setTooltip(UiHandle element, const std::string& text);
};

}  // namespace toolkit
