#pragma once
// Where a host gets its caption elements from.  The core knows the caption
// label and the caption buttons only as UiElement objects; the controls
// layer registers the factory that makes them (registerCaptionElements in
// toolkit/controls) at the toolkit's start-up.  Without a factory a host
// has no caption elements: its caption layout still places their slots.
#include <memory>
#include <string>

#include "toolkit/core/element.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiCaptionFactory {
 public:
  virtual ~UiCaptionFactory() = default;
  // The caption label on the hosted window at `rect` (host client
  // coordinates) showing `text`; nullptr when it cannot be made.
  virtual std::unique_ptr<UiElement> createLabel(HWND window, const UiRect& rect,
                                                 const std::string& text) = 0;
  // Shows a new title in a label made by createLabel.
  virtual void setLabelText(UiElement& label, const std::string& text) = 0;
  // The caption button of `kind` (a UiCaptionStyle button bit) at `rect`.
  virtual std::unique_ptr<UiElement> createButton(HWND window, int kind, const UiRect& rect) = 0;
};

// Registers the factory every host uses from then on (nullptr: none).  The
// factory must live as long as hosts make caption elements.
void setCaptionFactory(UiCaptionFactory* factory);
UiCaptionFactory* captionFactory();

}  // namespace toolkit
