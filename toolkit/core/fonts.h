#pragma once
// Fonts and text conversion between the ANSI code page and UTF-16.
#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// 12-pixel regular font of the first family GDI+ can make among "宋体" and
// systemFontFace(); when neither exists, of GDI+'s generic sans-serif
// family.  Empty only when GDI+ cannot make any font at all.
fw::GdipFont createDefaultFont();
// The same rule over any list of faces (createDefaultFont passes "宋体" and
// systemFontFace()).
fw::GdipFont createDefaultFontFrom(const std::vector<std::string>& faces);

// Face name of a system font (which: 1 menu, 2 caption (default),
// 3 message).  "Tahoma", a face no font can be made of, and a failed call
// all give "宋体".
std::string systemFontFace(int which = 2);

// A font of the family `name` (ANSI), `size` pixels, GDI+ FontStyle bits
// `style` (1 bold, 2 italic, 4 underline, 8 strikeout).  An unknown family
// is replaced by the family of defaultFont.  Empty when no family can be
// made.
fw::GdipFont createFontByName(std::string_view name, float size, int style = 0);

// Family name of a font as ANSI text ("" for nullptr).
std::string fontFamilyName(GpFont* font);

// ANSI <-> UTF-16.  The system always uses CP_ACP.
std::wstring ansiToWide(std::string_view text, UINT codePage = CP_ACP);
std::string wideToAnsi(std::wstring_view text, UINT codePage = CP_ACP);

// GdipMeasureString of the whole text in `layout` (0,0,0,0 = unbounded)
// with `format` (may be nullptr); true when it succeeded, `bounds` gets the
// bounding rectangle.
bool measureString(GpGraphics* graphics, std::string_view text, GpFont* font, GpStringFormat* format,
                   const RectF& layout, RectF* bounds);

// GdipGetFontHeight(font, graphics); 0 on failure.
float queryFontHeight(GpGraphics* graphics, GpFont* font);

// A new font like `current` with the family, pixel size or style bits that
// are given replaced (the family of defaultFont and 12 px regular stand in
// for a missing current font).  Empty when GDI+ can make no font.
fw::GdipFont deriveFont(GpFont* current, std::optional<std::string> name, std::optional<float> size,
                        std::optional<int> style);

// Style bits and pixel size (truncated) of a font; 0 for none.
int fontStyleOf(GpFont* font);
int fontSizeOf(GpFont* font);

}  // namespace toolkit
