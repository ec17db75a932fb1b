#pragma once
// The GDI+ flat API as the toolkit uses it: the Gp* object types and the
// GdipXxx functions in the global namespace.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

using Gdiplus::GpStatus;
using Gdiplus::GpImage;
using Gdiplus::GpBitmap;
using Gdiplus::GpGraphics;
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpFontCollection;
using Gdiplus::GpStringFormat;
using Gdiplus::GpBrush;
using Gdiplus::GpSolidFill;
using Gdiplus::GpLineGradient;
using Gdiplus::GpPen;
using Gdiplus::GpPath;
using Gdiplus::GpRegion;
using Gdiplus::GpMatrix;
using Gdiplus::GpImageAttributes;
using Gdiplus::RectF;
using Gdiplus::PointF;
using Gdiplus::REAL;
using namespace Gdiplus::DllExports;

namespace toolkit {

// The pixel format of every element bitmap (32 bpp, straight alpha).
inline constexpr Gdiplus::PixelFormat kElementPixelFormat = 0x26200A;

}  // namespace toolkit
