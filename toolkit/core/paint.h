#pragma once
// Drawing routines shared by every element class and by the host's frame
// rendering: rounded paths, solid and gradient fills, frames, lines,
// clipping, the colour tests that let text switch between black and white on
// a skin, and text with a glow behind it.  All coordinates are floats in the
// coordinates of the graphics drawn on; all colours are Argb values.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// Frame kinds of drawFrame.  Any other kind value is itself the Argb colour
// of a flat one-pixel frame.
constexpr uint32_t kFrameNone = 0;
constexpr uint32_t kFrameSunken = 1;
constexpr uint32_t kFrameRaised = 2;
constexpr uint32_t kFrameFlat = 3;
constexpr uint32_t kFrameDashed = 4;

// Default colours of the flat and the dashed frame.
constexpr Argb kFrameFlatColour = 0xFE646464;    // colourToArgb(0x646464, 255)
constexpr Argb kFrameDashedColour = 0x78000000;  // colourToArgb(0, 120)

// Text effects of drawText: a soft glow (the halo is blurred) or a sharp
// one-pixel outline behind the text.  Other values draw the text alone.
constexpr int kTextEffectGlow = 3;
constexpr int kTextEffectOutline = 4;

// Automatic glow colours: behind dark text white of alpha 85, behind light
// text black of alpha 75.
constexpr Argb kGlowForDarkText = 0x55FFFFFF;
constexpr Argb kGlowForLightText = 0x4B000000;

// --- Geometry and clipping -------------------------------------------------

// Adds the four values to the rect's left, top, width and height.
void adjustRect(float dLeft, float dTop, float dWidth, float dHeight, UiRect& rect);

// A closed path of four 90-degree arcs of diameter x diameter at the corners
// of `rect`; empty when GDI+ makes none.
fw::GdipPath createRoundPath(const UiRect& rect, float diameter,
                             Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);

void setClipPath(GpGraphics* graphics, GpPath* path, Gdiplus::CombineMode combineMode);
// Combine mode 0 replaces the clip, 1 intersects with it.
void setClipRect(GpGraphics* graphics, const UiRect& rect, Gdiplus::CombineMode combineMode);
void resetClip(GpGraphics* graphics);

// --- Fills, pens and lines ---------------------------------------------------

// New GDI+ objects; empty when GDI+ makes none.
fw::GdipSolidFill createSolidBrush(Argb colour);
fw::GdipPen createPen(Argb colour, float width = 1.0f, Gdiplus::Unit unit = Gdiplus::UnitWorld);

// Fills (left, top, width - 1, height - 1) with the colour.
void fillRect(GpGraphics* graphics, const UiRect& rect, Argb colour);
// Fills the rounded path of the rect (diameter truncated toward zero).
void fillRoundRect(GpGraphics* graphics, const UiRect& rect, float diameter, Argb colour);
// Outlines the rounded path of the rect with a pen of the colour and width.
void drawRoundRect(GpGraphics* graphics, const UiRect& rect, float diameter, Argb colour, float width = 1.0f);
// Linear gradient over (left, top, width - 1, height - 1); mode 0 runs
// left (colour1) to right, mode 1 top (colour1) to bottom.
void fillGradient(GpGraphics* graphics, const UiRect& rect, Argb colour1, Argb colour2, int mode = 1);
void drawLine(GpGraphics* graphics, Argb colour, float x1, float y1, float x2, float y2, float width = 1.0f);
// Draws a frame of the given kind (kFrame...) around the rect.  `colour`
// replaces the default colour of the flat and the dashed frame.
void drawFrame(GpGraphics* graphics, const UiRect& rect, uint32_t kind,
               std::optional<Argb> colour = std::nullopt, float width = 1.0f);

// --- Colour tests ----------------------------------------------------------

// Splits an Argb into its bytes; returns the alpha.
int splitArgb(Argb argb, int& alpha, int& red, int& green, int& blue);
// True when the luminance 0.299 R + 0.587 G + 0.114 B is below 192 (alpha
// ignored).
bool isDarkColour(Argb argb);
// isBackgroundDark, which reads a host's skin surface, is in paint_context.h.

// --- Text ------------------------------------------------------------------

// Draws the UTF-16 text (up to its first NUL) in `rect` with the font,
// colour and format.  kTextEffectGlow and kTextEffectOutline first draw a
// halo in `effectColour` behind it (0 = the automatic colour for the text
// colour).  An empty text draws nothing.
void drawText(GpGraphics* graphics, const UiRect& rect, const std::wstring& text, GpFont* font, Argb colour,
              GpStringFormat* format, int effect, Argb effectColour = 0);
// The halo alone: five copies of the text, scaled down by `scale` and back up
// into (left - 4, top - 4, width + 7, height + 7).  Scale 3 blurs them into a
// soft glow, scale 1 leaves a sharp outline.
void drawGlowText(GpGraphics* graphics, const UiRect& rect, const std::wstring& text, GpFont* font,
                  GpStringFormat* format, Argb glowColour, float scale = 3.0f);

}  // namespace toolkit
