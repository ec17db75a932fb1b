#include "toolkit/core/text_element.h"

#include <utility>

namespace toolkit {

Argb UiTextElement::textColour(std::optional<Argb> value) { return storeAndRepaint(text_.colour, value); }

int UiTextElement::textEffect(std::optional<int> value) { return storeAndRepaint(text_.effect, value); }

Argb UiTextElement::effectColour(std::optional<Argb> value) {
  return storeAndRepaint(text_.effectColour, value);
}

int UiTextElement::autoTextColour(std::optional<int> value) {
  if (value) {
    text_.autoColour = *value != 0;
    repaint();
  }
  return text_.autoColour ? 1 : 0;
}

std::string UiTextElement::fontName(std::optional<std::string> name) {
  if (name) font(text_.derivedFont(*name, std::nullopt, std::nullopt));
  return text_.fontName();
}

int UiTextElement::fontStyle(std::optional<int> style) {
  if (style) font(text_.derivedFont(std::nullopt, std::nullopt, *style));
  return text_.fontStyle();
}

int UiTextElement::fontSize(std::optional<int> size) {
  if (size) font(text_.derivedFont(std::nullopt, static_cast<float>(*size), std::nullopt));
  return text_.fontSize();
}

GpFont* UiTextElement::font() { return text_.font(); }

GpFont* UiTextElement::font(fw::GdipFont font) {
  // A font that could not be made (empty) leaves the current one.
  if (text_.setFont(std::move(font))) {
    measureText();
    repaint();
  }
  return text_.font();
}

GpStringFormat* UiTextElement::stringFormat(std::optional<GpStringFormat*> handle) {
  if (handle) {
    text_.setFormat(*handle);
    measureText();
    repaint();
  }
  return text_.format();
}

void UiTextElement::releaseFont() { text_.releaseFont(); }

}  // namespace toolkit
