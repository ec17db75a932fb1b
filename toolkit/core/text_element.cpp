/*
 * Gives each text element its text properties by storing them in one UiTextPart. Colour and effect
 * setters only repaint, while font and format setters hand a new object to the part, then measure
 * again and repaint.
 */
#include "toolkit/core/text_element.h"

#include <utility>

namespace toolkit {

Argb UiTextElement::textColour(Argb value) { return storeAndRepaint(text_.colour, value); }

int UiTextElement::textEffect(int value) { return storeAndRepaint(text_.effect, value); }

Argb UiTextElement::effectColour(Argb value) { return storeAndRepaint(text_.effectColour, value); }

bool UiTextElement::autoTextColour(bool value) {
  text_.autoColour = value;
  repaint();
  return text_.autoColour;
}

std::string UiTextElement::fontName(const std::string& name) {
  // derivedFont keeps the current size and style. A family GDI+ cannot make gives an empty font,
  // which font() refuses, so the getter returns the old name.
  font(text_.derivedFont(name, std::nullopt, std::nullopt));
  return fontName();
}

int UiTextElement::fontStyle(int style) {
  font(text_.derivedFont(std::nullopt, std::nullopt, style));
  return fontStyle();
}

int UiTextElement::fontSize(int size) {
  font(text_.derivedFont(std::nullopt, static_cast<float>(size), std::nullopt));
  return fontSize();
}

GpFont* UiTextElement::font(fw::GdipFont font) {
  // A font that could not be made (empty) leaves the current one.
  if (text_.setFont(std::move(font))) {
    measureText();
    repaint();
  }
  return text_.font();
}

GpStringFormat* UiTextElement::stringFormat(GpStringFormat* handle) {
  text_.setFormat(handle);
  measureText();
  repaint();
  return text_.format();
}

void UiTextElement::releaseFont() { text_.releaseFont(); }

}  // namespace toolkit
