#pragma once
// Owners of single GDI+ and GDI objects: each deletes its object with the
// function that matches it when it goes out of scope.
#include <memory>

#include "framework/gdiplus_flat.h"

namespace toolkit {

struct GdipRegionDeleter {
  void operator()(GpRegion* region) const { GdipDeleteRegion(region); }
};
struct GdipImageDeleter {
  void operator()(GpImage* image) const { GdipDisposeImage(image); }
};
struct GdipPathDeleter {
  void operator()(GpPath* path) const { GdipDeletePath(path); }
};
struct GdipImageAttributesDeleter {
  void operator()(GpImageAttributes* attributes) const { GdipDisposeImageAttributes(attributes); }
};
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

using UiRegionPtr = std::unique_ptr<GpRegion, GdipRegionDeleter>;
using UiImagePtr = std::unique_ptr<GpImage, GdipImageDeleter>;
using UiPathPtr = std::unique_ptr<GpPath, GdipPathDeleter>;
using UiImageAttributesPtr = std::unique_ptr<GpImageAttributes, GdipImageAttributesDeleter>;
using UiHrgnPtr = std::unique_ptr<std::remove_pointer_t<HRGN>, GdiObjectDeleter>;

// A bitmap of the element pixel format wrapped as an image owner.
inline UiImagePtr ownImage(GpBitmap* bitmap) { return UiImagePtr(reinterpret_cast<GpImage*>(bitmap)); }

}  // namespace toolkit
