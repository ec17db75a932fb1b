#include "toolkit/controls/hyperlink.h"

#include <cctype>

#include "toolkit/controls/shell_open.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

constexpr int kFontStyleUnderline = 4;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isOpenableLinkTarget(std::string_view target) {
  // A quote, a blank or a control character could end the address where
  // the shell or the program it starts reads it and make the rest a
  // further argument: such a target is no address.
  for (char c : target) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == ' ' || byte < 0x20 || byte == 0x7F) return false;
  }
  // The shell would run a program, open a file or reach a share for any
  // other target: a link opens addresses only.
  for (std::string_view scheme : {"http:", "https:", "mailto:"}) {
    if (startsWithNoCase(target, scheme)) return true;
  }
  return false;
}

UiHyperlink::UiHyperlink() {
  // Entering fades the hover look in over two steps, leaving fades it out
  // over four.
  setFadeStarts({.enter = 153, .leave = 51});
}

// --- Creation ------------------------------------------------------------------------

void UiHyperlink::onCreated() {
  normalColour_ = textColour();
  url_.clear();
  webLink_ = true;
  visitedColour_ = colourToArgb(0x000080, 210);
  hoverColour_ = colourToArgb(0xC06000, 210);
  wordWrap(0);
  vAlign(kVAlignCentre);
  // Always one left-aligned line, whatever alignment the label was given.
  textPart().createFormat(0x1000, 0, 0, 0);
  measureText();
  setTypeId(kTypeHyperlink);
  animInterval(kFadeInterval);
  interactive(1);
}

// --- Properties ----------------------------------------------------------------------

std::string UiHyperlink::url(std::string text) {
  url_ = std::move(text);
  return url_;
}

bool UiHyperlink::isWebLink(int flag) {
  webLink_ = flag == 1;
  return webLink_;
}

Argb UiHyperlink::normalColour(Argb colour) {
  normalColour_ = colour;
  textColour(normalColour_);
  return normalColour_;
}

Argb UiHyperlink::hoverColour(Argb colour) {
  hoverColour_ = colour;
  return hoverColour_;
}

Argb UiHyperlink::visitedColour(Argb colour) {
  visitedColour_ = colour;
  if (visited_) textColour(visitedColour_);
  return visitedColour_;
}

// --- Behaviour -----------------------------------------------------------------------

void UiHyperlink::renderLook(int startAlpha) {
  const bool hovered = visualState() == kStateHot;
  // The start alpha first: the paint below then keeps the old look as the
  // picture the fade starts from.
  fadeAlpha(startAlpha);
  const int style = textPart().fontStyle();
  const int wanted = hovered ? (style | kFontStyleUnderline) : (style & ~kFontStyleUnderline);
  if (wanted != style) {
    textPart().setFont(textPart().derivedFont(std::nullopt, std::nullopt, wanted));
    measureText();
  }
  textPart().colour = hovered ? hoverColour_ : visited_ ? visitedColour_ : normalColour_;
  paint();
}

void UiHyperlink::open() {
  if (url_.empty()) {
    // Nothing to open: the link only turns visited (its colour shows once
    // the pointer leaves).
    visited_ = true;
    return;
  }
  const std::string target = webLink_ ? url_ : "mailto:" + url_;
  if (!isOpenableLinkTarget(target)) return;
  visited_ = true;
  // A target the shell cannot open is not reported.
  shellOpen(target, nullptr);
  textColour(visitedColour_);
}

LRESULT UiHyperlink::preHandleMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_DESTROY:
      visited_ = false;
      url_.clear();
      break;
    case UIM_MOUSEENTER:
    case UIM_MOUSELEAVE:
      showInteraction(message);
      break;
    case UIM_CLICK:
      open();
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
