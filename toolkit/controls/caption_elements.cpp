/*
 * Supplies the core with the standard caption elements. The factory creates a UiLabel for the
 * title and a UiCaptionButton for each button, both on the host window at the given rectangle, and
 * registerCaptionElements installs one static instance as the core's caption factory.
 */
#include "toolkit/controls/caption_elements.h"

#include "toolkit/controls/caption_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/core/caption_factory.h"

namespace toolkit {

namespace {

class StandardCaptionFactory : public UiCaptionFactory {
 public:
  // White text with a glow, shaded to the skin, cut with an ellipsis.
  std::unique_ptr<UiElement> createLabel(HWND window, const UiRect& rect, const std::string& text) override {
    auto label = std::make_unique<UiLabel>();
    UiLabelOptions options;
    options.text = text;
    options.textColour = colourToArgb(0xFFFFFF, 250);
    options.wordWrap = 0;
    options.autoTextColour = 1;
    options.hAlign = 0;
    options.trimming = 3;
    options.textEffect = 3;
    // The float rectangle is truncated to int, and a failed create gives nullptr rather than a
    // half-made label.
    if (!label->create(reinterpret_cast<UiHandle>(window), static_cast<int>(rect.left),
                       static_cast<int>(rect.top), static_cast<int>(rect.width),
                       static_cast<int>(rect.height), options)) {
      return nullptr;
    }
    return label;
  }

  void setLabelText(UiElement& label, const std::string& text) override {
    // An element that is not a UiLabel keeps its text.
    if (auto* captionLabel = dynamic_cast<UiLabel*>(&label)) captionLabel->text(text);
  }

  std::unique_ptr<UiElement> createButton(HWND window, int kind, const UiRect& rect) override {
    auto button = std::make_unique<UiCaptionButton>();
    if (!button->create(reinterpret_cast<UiHandle>(window), static_cast<int>(rect.left),
                        static_cast<int>(rect.top), static_cast<int>(rect.width),
                        static_cast<int>(rect.height), kind)) {
      return nullptr;
    }
    return button;
  }
};

}  // namespace

void registerCaptionElements() {
  // As a function-local static, the factory lives for the whole run, so the pointer held by the
  // core stays valid; a second call registers the same object again.
  static StandardCaptionFactory factory;
  setCaptionFactory(&factory);
}

}  // namespace toolkit
