// Drawing helpers of the frame rendering.
#include "toolkit/core/frame_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "toolkit/core/compositing.h"
#include "toolkit/core/element.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {
// This tolerance lets fadeImageEdges treat a rectangle only a rounding error wider than the depth
// as too narrow for a full band.
constexpr float kTolerance = 1e-7f;
// Bytes of the band imageAverageColour reads at a time.
constexpr std::size_t kAverageBandBytes = 256 * 1024;
}  // namespace

// --- Helpers -------------------------------------------------------------------

COLORREF imageAverageColour(HDC referenceDC, GpImage* image) {
  if (!image) return 0;
  const unsigned width = imageWidth(image);
  const unsigned height = imageHeight(image);
  if (width == 0 || height == 0) return 0;
  HBITMAP made = nullptr;
  // Background 0: transparent pixels count as black.
  if (GdipCreateHBITMAPFromBitmap(reinterpret_cast<GpBitmap*>(image), &made, 0) != Gdiplus::Ok || !made) {
    return 0;
  }
  // The owner deletes the HBITMAP on every return path below.
  const fw::GdiBitmap bitmap(made);
  // The bitmap is read a band of rows at a time: a skin picture big enough
  // to fill the memory of a 32-bit process must not need a third copy.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // This is the number of rows per band, at least one. For a width of 1000, rowBytes is 4000 and
  // 262144 / 4000 gives 65 rows; a row wider than the whole band still reads one row at a time.
  const unsigned bandRows = static_cast<unsigned>(std::max<std::size_t>(1, kAverageBandBytes / rowBytes));
  // The buffer never exceeds the image itself: a 1000x10 image allocates 40000 bytes, not a full
  // band.
  const std::size_t bandBytes = rowBytes * std::min(bandRows, height);
  // With nothrow, a failed allocation leaves band null; then no DC is made and the result is 0
  // instead of an exception.
  std::unique_ptr<std::uint8_t[]> band(new (std::nothrow) std::uint8_t[bandBytes]);
  const fw::CreatedDC dc(band ? CreateCompatibleDC(referenceDC) : nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A positive height makes the DIB bottom-up, so GetDIBits counts start scans from the bottom
  // row; the sum does not depend on row order.
  info.bmiHeader.biHeight = static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // 64-bit sums: a 32-bit sum overflows from about 8.4 million pixels on.
  std::uint64_t blue = 0, green = 0, red = 0;
  // When the DC (or the band) is missing, read starts false and the loop never runs.
  bool read = static_cast<bool>(dc);
  for (unsigned first = 0; read && first < height; first += bandRows) {
    // The last band may be short: with height 150 and 65 rows per band, the bands have 65, 65 and
    // 20 rows.
    const unsigned rows = std::min(bandRows, height - first);
    // The bitmap stays out of the DC: GetDIBits wants it unselected.
    read = GetDIBits(dc.get(), bitmap.get(), first, rows, band.get(), &info, DIB_RGB_COLORS) ==
           static_cast<int>(rows);
    if (!read) break;
    const std::uint8_t* pixel = band.get();
    // Each 32-bit pixel is laid out as blue, green, red and then an unused byte, which is skipped;
    // 32-bit rows need no padding, so rowBytes * rows covers the band exactly.
    for (std::size_t i = 0; i < rowBytes * rows; i += 4) {
      blue += pixel[i];
      green += pixel[i + 1];
      red += pixel[i + 2];
    }
  }
  if (!read) return 0;
  // pixels is never 0 here because both sides were checked, and the integer division truncates
  // each channel mean.
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
  return RGB(static_cast<BYTE>(red / pixels), static_cast<BYTE>(green / pixels),
             static_cast<BYTE>(blue / pixels));
}

void drawImageUnscaled(GpGraphics* graphics, GpImage* image, const UiRect& rect, bool centred) {
  if (!graphics || !image) return;
  const float width = static_cast<float>(imageWidth(image));
  const float height = static_cast<float>(imageHeight(image));
  float x = rect.left;
  float y = rect.top;
  if (centred) {
    // The offset halves the size difference. An image 100 wide in a rect 60 wide at left 10 lands
    // at x = -10, and a smaller image lands inside the rect.
    x = std::round(rect.left - (width - rect.width) / 2);
    y = std::round(rect.top - (height - rect.height) / 2);
  }
  GdipDrawImageRect(graphics, image, x, y, width, height);
}

UiRect ltrbToRect(const std::array<int, 4>& ltrb) {
  return makeRect(static_cast<float>(ltrb[0]), static_cast<float>(ltrb[1]),
                  static_cast<float>(ltrb[2] - ltrb[0]), static_cast<float>(ltrb[3] - ltrb[1]));
}

void drawNineGrid(GpGraphics* graphics, GpImage* image, const UiRect& destination, const UiRect& centre,
                  std::optional<int> alpha) {
  if (!graphics || !image) return;
  const float w = static_cast<float>(imageWidth(image));
  const float h = static_cast<float>(imageHeight(image));
  const float left = centre.left;
  const float top = centre.top;
  // The right and bottom margins are what lies outside centre. For a 30-px wide image with
  // centre.left 10 and width 10, sx is {0, 10, 20, 30}; into a destination 100 wide at 0, dx is
  // {0, 10, 90, 100}.
  const float right = w - centre.left - centre.width;
  const float bottom = h - centre.top - centre.height;
  // Source and destination lines: x0 < x1 < x2 < x3, y likewise.
  const float sx[4] = {0, left, w - right, w};
  const float sy[4] = {0, top, h - bottom, h};
  const float dx[4] = {destination.left, destination.left + left,
                       destination.left + destination.width - right, destination.left + destination.width};
  const float dy[4] = {destination.top, destination.top + top, destination.top + destination.height - bottom,
                       destination.top + destination.height};

  fw::GdipImageAttributes attributes;
  // Only alpha values 0..254 build a matrix that scales the alpha channel, for example 128 gives
  // 128/255 ≈ 0.502; no value, or a value outside that range, draws with null attributes.
  if (alpha && *alpha >= 0 && *alpha < 255) {
    Gdiplus::ColorMatrix matrix{};
    matrix.m[0][0] = 1.0f;
    matrix.m[1][1] = 1.0f;
    matrix.m[2][2] = 1.0f;
    matrix.m[3][3] = static_cast<float>(*alpha) / 255.0f;
    matrix.m[4][4] = 1.0f;
    attributes = fw::gdipMake<fw::GdipImageAttributes>(GdipCreateImageAttributes);
    // If GDI+ cannot make the attributes, attributes.get() stays null and the cells are drawn
    // opaque.
    if (attributes) {
      GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                        nullptr, Gdiplus::ColorMatrixFlagsDefault);
    }
  }
  // Row by row, left to right.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Nine calls are made, each mapping source cell [sx, sy] onto destination cell [dx, dy] in
      // pixel units.
      GdipDrawImageRectRect(graphics, image, dx[column], dy[row], dx[column + 1] - dx[column],
                            dy[row + 1] - dy[row], sx[column], sy[row], sx[column + 1] - sx[column],
                            sy[row + 1] - sy[row], Gdiplus::UnitPixel, attributes.get(), nullptr, nullptr);
    }
  }
}

fw::GdiRegion createRoundRegion(HWND, int width, int height, int inset, int ellipse, UiCorners corners) {
  // Square corners pass a zero ellipse. For example, width 200 and inset 6 give the box (6, 6,
  // 195, ...).
  const int e = corners == UiCorners::Square ? 0 : ellipse;
  return fw::GdiRegion(CreateRoundRectRgn(inset, inset, width - inset + 1, height - inset + 1, e, e));
}

fw::GdipRegion regionFromHrgn(HRGN region) {
  if (!region) return {};
  return fw::gdipMake<fw::GdipRegion>(GdipCreateRegionHrgn, region);
}

void setRoundWindowRegion(HWND window, int width, int height, int inset, int ellipse, UiCorners corners) {
  if (IsZoomed(window)) --inset;
  fw::GdiRegion region = createRoundRegion(window, width, height, inset, ellipse, corners);
  // The system owns the region once the window has taken it.
  if (region && SetWindowRgn(window, region.get(), TRUE)) (void)region.release();
}

void fadeImageEdges(GpGraphics* graphics, const UiRect& rect, COLORREF colour, int depth, bool top, bool left,
                    bool bottom, bool right, int offset) {
  if (!graphics) return;
  const float d = static_cast<float>(depth);
  // The band depth is depth, unless the rect is not wider than depth (within the tolerance); then
  // it is half the width. For example, width 10 and depth 16 give dx = 5, so opposite bands meet
  // in the middle.
  const int dx = static_cast<int>(rect.width - d > kTolerance ? d : rect.width / 2);
  const int dy = static_cast<int>(rect.height - d > kTolerance ? d : rect.height / 2);
  // m is the rect shifted right and down by offset, and only the bottom and right bands use it.
  const UiRect m = makeRect(rect.left + offset, rect.top + offset, rect.width, rect.height);
  const Argb opaque = colourToArgb(colour, 255);
  const Argb clear = colourToArgb(colour, 0);
  if (top) {
    // The top and left bands run from the opaque colour at the outer edge to clear at depth dy or
    // dx inwards.
    fillGradient(graphics, makeRect(rect.left, rect.top, rect.width, static_cast<float>(dy)), opaque, clear,
                 1);
  }
  if (left) {
    fillGradient(graphics, makeRect(rect.left, rect.top, static_cast<float>(dx), rect.height), opaque, clear,
                 0);
  }
  if (bottom) {
    // The bottom band starts dy above m's bottom and is dy + 1 tall, so it reaches one pixel past
    // m; the right band below does the same horizontally.
    fillGradient(graphics, makeRect(m.left, m.top + m.height - dy, m.width, static_cast<float>(dy + 1)),
                 clear, opaque, 1);
  }
  if (right) {
    fillGradient(graphics, makeRect(m.left + m.width - dx, m.top, static_cast<float>(dx + 1), m.height),
                 clear, opaque, 0);
  }
}

void drawWindowBorder(GpGraphics* graphics, const UiRect& rect, UiCorners corners, COLORREF colour) {
  static constexpr float kRoundDiameters[4] = {10, 12, 15, 18};
  static constexpr float kSquareDiameters[4] = {1, 4, 7, 11};
  static constexpr int kAlphas[4] = {60, 35, 15, 5};
  UiRect r = rect;
  for (int i = 0; i < 4; ++i) {
    drawRoundRect(graphics, r, corners == UiCorners::Square ? kSquareDiameters[i] : kRoundDiameters[i],
                  colourToArgb(colour, kAlphas[i]), 1.0f);
    // Each ring grows one pixel on every side: a 100x50 rect at (10, 10) becomes 102x52 at (9, 9)
    // for the next ring.
    r = makeRect(r.left - 1, r.top - 1, r.width + 2, r.height + 2);
  }
}

// --- The element tree ----------------------------------------------------------

namespace {

// `within`: the pixels the chain may cover, its parent's rectangle cut by
// the grandparents' (dc coordinates).
void paintChain(UiHandle first, HDC dc, const RECT& within, bool rerender) {
  UiHandle current = first;
  while (current) {
    // A handle that is still linked but no longer resolves to an element is skipped by following
    // its link.
    UiElement* element = UiElement::fromHandle(current);
    if (!element) {
      // Destroyed but still linked: step over it.
      current = UiElement::nextLinked(current);
      continue;
    }
    if (element->visible()) {
      // The re-render runs before the blend, so the picture blended below is the freshly rendered
      // one.
      if (rerender) element->sendEvent(UIM_RERENDER, 0, 0);
      // A handler may have destroyed the element.
      if (!UiElement::isLive(current)) {
        current = UiElement::nextLinked(current);
        continue;
      }
      const RECT placed = pixelRect(element->rect());
      // An element with no picture blends nothing, but its children are still walked.
      if (const UiSurface* picture = element->picture()) {
        blendPicture(dc, *picture, POINT{placed.left, placed.top}, picture->size(), element->opacity(),
                     within);
      }
      if (element->firstChild()) {
        RECT inner{};
        // The children are confined to the part of within that this element covers.
        IntersectRect(&inner, &within, &placed);
        paintChain(element->firstChild(), dc, inner, rerender);
        // A child's handler may have destroyed this element, so its sibling link is not read
        // through the stale pointer.
        if (!UiElement::isLive(current)) {
          current = UiElement::nextLinked(current);
          continue;
        }
      }
    }
    // An invisible element is passed over together with its whole subtree, which therefore gets no
    // UIM_RERENDER either.
    current = element->nextSibling();
  }
}

}  // namespace

void paintElementTree(UiHandle first, HDC dc, HRGN shape, bool rerender) {
  if (!dc) return;
  BITMAP target{};
  // The size of the bitmap selected into dc bounds the top chain; if the query fails, target stays
  // zero and within is empty.
  GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(target), &target);
  SelectClipRgn(dc, shape);
  paintChain(first, dc, RECT{0, 0, target.bmWidth, target.bmHeight}, rerender);
  // Afterwards the dc has no clip region, whatever it had before the call.
  SelectClipRgn(dc, nullptr);
}

}  // namespace toolkit
