// The host's caption elements: the caption label and the caption buttons.
//
//   createCaptionLabel   makes a UiLabel on window_ at (0, 11), width 0,
//                        height 18, showing `text` (colour
//                        colourToArgb(0xFFFFFF, 250), the default font, near
//                        alignment, trimming 3, text effect 3, automatic text
//                        colour on) and stores it in captionLabel_;
//   setCaptionLabelText  sets the label's text;
//   createCaptionButton  makes a UiCaptionButton of `kind` on window_ at
//                        `rect` and returns it (the slot owns it).
// captionText_ keeps the title the label shows.  layoutCaption, detach and
// the window procedure handle the objects through UiElement.
#include "toolkit/core/host.h"

#include "toolkit/controls/caption_button.h"
#include "toolkit/controls/label.h"

namespace toolkit {

void UiHost::createCaptionLabel(const std::string& text) {
  captionText_ = text;
  auto label = std::make_unique<UiLabel>();
  UiLabelOptions options;
  options.text = text;
  options.textColour = colourToArgb(0xFFFFFF, 250);
  options.wordWrap = 0;
  options.autoTextColour = 1;
  options.hAlign = 0;
  options.trimming = 3;
  options.textEffect = 3;
  if (label->create(reinterpret_cast<UiHandle>(window_), 0, 11, 0, 18, options)) captionLabel_ = std::move(label);
}

void UiHost::setCaptionLabelText(const std::string& text) {
  captionText_ = text;
  if (auto* label = dynamic_cast<UiLabel*>(captionLabel_.get())) label->text(text);
}

std::unique_ptr<UiElement> UiHost::createCaptionButton(int kind, const UiRect& rect) {
  auto button = std::make_unique<UiCaptionButton>();
  if (!button->create(reinterpret_cast<UiHandle>(window_), static_cast<int>(rect.left),
                      static_cast<int>(rect.top), static_cast<int>(rect.width),
                      static_cast<int>(rect.height), kind)) {
    return nullptr;
  }
  return button;
}

}  // namespace toolkit
