/*
 * Makes GDI+ fonts from ANSI family names, with fallbacks, and converts text between an ANSI code
 * page and UTF-16. Every family lookup goes through familyFromName, which widens the name first,
 * and every font is made in pixel units by fontOfFamily. createDefaultFont tries kSongTi and then
 * the system caption face before GDI+'s generic sans-serif family. createFontByName and deriveFont
 * fall back to the family of defaultFont, so that fallback only works once defaultFont holds a
 * font. The measuring helpers widen their ANSI text before calling GDI+.
 */
#include "toolkit/core/fonts.h"

#include "toolkit/core/toolkit_globals.h"

namespace toolkit {

namespace {

constexpr char kSongTi[] = "宋体";

// The name is widened with the default ANSI code page, and the nullptr collection means the
// installed fonts; callers test the result for truth before using it.
fw::GdipFontFamily familyFromName(std::string_view name) {
  const std::wstring wide = ansiToWide(name);
  return fw::gdipMake<fw::GdipFontFamily>(GdipCreateFontFamilyFromName, wide.c_str(), nullptr);
}

fw::GdipFont fontOfFamily(const fw::GdipFontFamily& family, float size, int style) {
  // The size is in pixels (UnitPixel), not points, so 12.0f is a 12-pixel font.
  return fw::gdipMake<fw::GdipFont>(GdipCreateFont, family.get(), size, style, Gdiplus::UnitPixel);
}

}  // namespace

fw::GdipFont createDefaultFont() { return createDefaultFontFrom({kSongTi, systemFontFace()}); }

fw::GdipFont createDefaultFontFrom(const std::vector<std::string>& faces) {
  fw::GdipFontFamily family;
  // The first face that yields a family wins and the later ones are not tried; an empty list goes
  // straight to the generic family.
  for (const std::string& face : faces) {
    family = familyFromName(face);
    if (family) break;
  }
  if (!family) {
    // Neither face exists here: GDI+'s generic sans-serif family rather than
    // no default font at all.
    family = fw::gdipMake<fw::GdipFontFamily>(GdipGetGenericFontFamilySansSerif);
  }
  // Only when even the generic family cannot be made does the caller get an empty font.
  if (!family) return {};
  return fontOfFamily(family, 12.0f, Gdiplus::FontStyleRegular);
}

std::string systemFontFace(int which) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof(metrics);
  // The first call passes the full record size; the retry below shrinks cbSize by one int.
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    // Older systems know only the record without iPaddedBorderWidth.
    metrics.cbSize = sizeof(metrics) - sizeof(int);
    // When both sizes fail, kSongTi is the answer without any further check.
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return kSongTi;
  }
  // Any value other than 1 or 3 selects the caption font, so both 0 and 2 give the caption face.
  const LOGFONTA& logFont = which == 1   ? metrics.lfMenuFont
                            : which == 3 ? metrics.lfMessageFont
                                         : metrics.lfCaptionFont;
  // strnlen stops at LF_FACESIZE, so a face name that fills the array without a terminator is
  // still read in bounds.
  std::string face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
  if (face == "Tahoma") face = kSongTi;
  if (face.empty()) return kSongTi;
  // The face is proved by actually making a 12-pixel regular font of it, so a returned name is one
  // GDI+ can use.
  const fw::GdipFontFamily family = familyFromName(face);
  if (!family) return kSongTi;
  if (!fontOfFamily(family, 12.0f, Gdiplus::FontStyleRegular)) return kSongTi;
  return face;
}

fw::GdipFont createFontByName(std::string_view name, float size, int style) {
  fw::GdipFontFamily family = familyFromName(name);
  // Only an unknown name falls back; with defaultFont null, an unknown name gives an empty font.
  if (!family && defaultFont) family = familyFromName(fontFamilyName(defaultFont));
  if (!family) return {};
  return fontOfFamily(family, size, style);
}

std::string fontFamilyName(GpFont* font) {
  if (!font) return {};
  const auto family = fw::gdipMake<fw::GdipFontFamily>(GdipGetFamily, font);
  if (!family) return {};
  WCHAR name[LF_FACESIZE] = {};
  if (GdipGetFamilyName(family.get(), name, LANG_NEUTRAL) != Gdiplus::Ok) return {};
  return wideToAnsi(name);
}

std::wstring ansiToWide(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  // The first call, with no output buffer, only counts the UTF-16 units needed; the second fills a
  // string of exactly that length.
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string wideToAnsi(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  // It uses the same two passes as ansiToWide: measure with a null buffer, then convert into a
  // string of n bytes.
  const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  if (n <= 0) return {};
  std::string ansi(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), ansi.data(), n, nullptr,
                      nullptr);
  return ansi;
}

bool measureString(GpGraphics* graphics, std::string_view text, GpFont* font, GpStringFormat* format,
                   const RectF& layout, RectF* bounds) {
  const std::wstring wide = ansiToWide(text);
  RectF result;
  const GpStatus status =
      GdipMeasureString(graphics, wide.c_str(), -1, font, &layout, format, &result, nullptr, nullptr);
  if (bounds) *bounds = result;
  return status == Gdiplus::Ok;
}

float queryFontHeight(GpGraphics* graphics, GpFont* font) {
  REAL height = 0;
  if (GdipGetFontHeight(font, graphics, &height) != Gdiplus::Ok) return 0;
  return height;
}

fw::GdipFont deriveFont(GpFont* current, std::optional<std::string> name, std::optional<float> size,
                        std::optional<int> style) {
  // The family is looked up even when name is given; it is only used when name is empty.
  std::string family = current ? fontFamilyName(current) : fontFamilyName(defaultFont);
  REAL currentSize = 12;
  INT currentStyle = 0;
  if (current) {
    GdipGetFontSize(current, &currentSize);
    GdipGetFontStyle(current, &currentStyle);
  }
  // For example, a 14-px bold current font with size 20 and no name or style gives a 20-px bold
  // font of the same family.
  return createFontByName(name ? *name : family, size ? *size : currentSize, style ? *style : currentStyle);
}

int fontStyleOf(GpFont* font) {
  INT style = 0;
  if (font) GdipGetFontStyle(font, &style);
  return style;
}

int fontSizeOf(GpFont* font) {
  REAL size = 0;
  if (font) GdipGetFontSize(font, &size);
  // The size is cut toward zero, so 12.7 px gives 12.
  return static_cast<int>(size);
}

}  // namespace toolkit
