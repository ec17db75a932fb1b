/*
 * Holds the text state of one element and draws with it. createFont and createFormat build the
 * font and format at creation, while setFont, derivedFont and setFormat replace them later.
 * measure turns the text into a rounded pixel size, and draw paints it in the colour colourOn
 * picks. font_ points either at ownFont_ or at the shared defaultFont, and only ownFont_ is
 * released by the part.
 */
#include "toolkit/core/text_part.h"

#include <cmath>
#include <utility>

#include "toolkit/core/element.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/string_format.h"
#include "toolkit/core/toolkit_globals.h"

namespace toolkit {

namespace {
// lround rounds half away from zero, so a width of 12.5 becomes 13 and 12.4 becomes 12.
int roundedPixels(REAL value) { return static_cast<int>(std::lround(value)); }
}  // namespace

Argb autoTextColourFor(const UiElement& element, Argb colour) {
  // For 0x80FF0000 on a dark skin the alpha is 128, so the result is colourToArgb(white, 128),
  // which is 0x80FFFFFF.
  const int alpha = static_cast<int>((colour >> 24) & 0xFF);
  const bool dark = isBackgroundDark(element.hostWindow(), element.rect());
  return colourToArgb(dark ? RGB(255, 255, 255) : RGB(0, 0, 0), alpha);
}

void UiTextPart::createFont(const std::optional<std::string>& name, std::optional<int> size,
                            std::optional<int> style) {
  // release also drops the format, so createFormat must come after createFont.
  release();
  if (!name && !size && !style) {
    font_ = defaultFont;
    return;
  }
  const std::string family = name ? *name : fontFamilyName(defaultFont);
  ownFont_ = createFontByName(family, static_cast<float>(size.value_or(12)), style.value_or(0));
  font_ = ownFont_.get();
}

void UiTextPart::createFormat(int flags, int alignment, int trimming, int hotkeyPrefix) {
  UiStringFormat format;
  // The part takes the handle over; the wrapper must not delete it.
  if (!format.create(flags, 0, false)) return;
  format.alignment(alignment, true);
  format.trimming(trimming, true);
  format.hotkeyPrefix(hotkeyPrefix, true);
  setFormat(format.handle());
}

void UiTextPart::release() {
  releaseFont();
  releaseFormat();
}

void UiTextPart::releaseFont() {
  ownFont_.reset();
  font_ = nullptr;
}

void UiTextPart::releaseFormat() { format_.reset(); }

bool UiTextPart::setFont(fw::GdipFont font) {
  if (!font) return false;
  ownFont_ = std::move(font);
  font_ = ownFont_.get();
  return true;
}

fw::GdipFont UiTextPart::derivedFont(std::optional<std::string> name, std::optional<float> size,
                                     std::optional<int> style) const {
  return deriveFont(font_, std::move(name), size, style);
}

std::string UiTextPart::fontName() const { return fontFamilyName(font_); }
int UiTextPart::fontStyle() const { return fontStyleOf(font_); }
int UiTextPart::fontSize() const { return fontSizeOf(font_); }

void UiTextPart::setFormat(GpStringFormat* format) {
  // Resetting with the pointer already held would delete the format still in use.
  if (format != format_.get()) format_.reset(format);
}

int UiTextPart::alignment() const {
  Gdiplus::StringAlignment current = Gdiplus::StringAlignmentNear;
  if (format_) GdipGetStringFormatAlign(format_.get(), &current);
  return static_cast<int>(current);
}

void UiTextPart::setAlignment(int alignment) {
  if (format_) GdipSetStringFormatAlign(format_.get(), static_cast<Gdiplus::StringAlignment>(alignment));
}

int UiTextPart::trimming() const {
  Gdiplus::StringTrimming current = Gdiplus::StringTrimmingNone;
  if (format_) GdipGetStringFormatTrimming(format_.get(), &current);
  return static_cast<int>(current);
}

void UiTextPart::setTrimming(int trimming) {
  if (format_) GdipSetStringFormatTrimming(format_.get(), static_cast<Gdiplus::StringTrimming>(trimming));
}

void UiTextPart::measure(GpGraphics* graphics, const std::string& text, const RectF& layout) {
  // Zeroed first so that each early return leaves a 0 x 0 size.
  width_ = 0;
  height_ = 0;
  if (!graphics || !font_) return;
  RectF bounds;
  if (!measureString(graphics, text, font_, format_.get(), layout, &bounds)) return;
  width_ = roundedPixels(bounds.Width);
  height_ = roundedPixels(bounds.Height);
}

float UiTextPart::lineHeight(GpGraphics* graphics) const { return queryFontHeight(graphics, font_); }

Argb UiTextPart::colourOn(const UiElement& element) const {
  return autoColour ? autoTextColourFor(element, colour) : colour;
}

void UiTextPart::draw(GpGraphics* graphics, const UiRect& rect, const std::string& text,
                      const UiElement& element) const {
  // The text goes to drawText as wide characters. The colour is chosen again at every draw, so
  // automatic colour follows the skin behind the element.
  drawText(graphics, rect, ansiToWide(text), font_, colourOn(element), format_.get(), effect, effectColour);
}

}  // namespace toolkit
