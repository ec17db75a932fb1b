#pragma once
// Owners of GDI+ objects: graphics, brushes, pens, paths, images and
// bitmaps, fonts and font families, string formats, regions, image
// attributes and matrices.  Each gives its object back with the matching
// GdipDelete... or GdipDispose... call when it goes (see owner.h); no other
// file pairs these makes with their releases.
//
// An owner is typed by what it holds, the type a make writes through its
// out-parameter; a solid fill or a line gradient is deleted as any brush, a
// bitmap as any image.
#include <utility>

#include "framework/gdiplus_flat.h"
#include "framework/owner.h"

namespace fw {

template <typename Object, auto Delete>
struct GdipTraits {
  using Handle = Object*;
  static void close(Object* object) { Delete(object); }
};

using GdipGraphics = Owner<GdipTraits<GpGraphics, GdipDeleteGraphics>>;
using GdipSolidFill = Owner<GdipTraits<GpSolidFill, GdipDeleteBrush>>;
using GdipLineGradient = Owner<GdipTraits<GpLineGradient, GdipDeleteBrush>>;
using GdipPen = Owner<GdipTraits<GpPen, GdipDeletePen>>;
using GdipPath = Owner<GdipTraits<GpPath, GdipDeletePath>>;
using GdipImage = Owner<GdipTraits<GpImage, GdipDisposeImage>>;
using GdipBitmap = Owner<GdipTraits<GpBitmap, GdipDisposeImage>>;
using GdipFont = Owner<GdipTraits<GpFont, GdipDeleteFont>>;
using GdipFontFamily = Owner<GdipTraits<GpFontFamily, GdipDeleteFontFamily>>;
using GdipStringFormat = Owner<GdipTraits<GpStringFormat, GdipDeleteStringFormat>>;
using GdipRegion = Owner<GdipTraits<GpRegion, GdipDeleteRegion>>;
using GdipImageAttributes = Owner<GdipTraits<GpImageAttributes, GdipDisposeImageAttributes>>;
using GdipMatrix = Owner<GdipTraits<GpMatrix, GdipDeleteMatrix>>;

// Runs a GDI+ call that makes an object through its last parameter and
// returns the object's owner:
//   const GdipPen pen = gdipMake<GdipPen>(GdipCreatePen1, colour, width, unit);
// Empty unless the call reports Ok: a call that failed may have left
// anything in its out-parameter, even an object it deleted again.
template <typename Owned, typename Make, typename... Args>
Owned gdipMake(Make make, Args&&... args) {
  typename Owned::Handle made = nullptr;
  if (make(std::forward<Args>(args)..., &made) != Gdiplus::Ok) return Owned();
  return Owned(made);
}

}  // namespace fw
