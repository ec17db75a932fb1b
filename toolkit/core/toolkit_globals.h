#pragma once
// The toolkit's process-wide objects.  The toolkit start-up fills them; they
// live until the process ends (never released).
#include "framework/gdiplus_flat.h"

namespace toolkit {

extern ULONG_PTR gdiplusToken;        // from GdiplusStartup
extern int osMajorVersion;            // major Windows version
extern GpFont* defaultFont;           // shared default font; text parts draw with it, never own it
extern HCURSOR defaultCursor;         // cursor of "Vu_ZovizaDE" and of every host
extern GpImage* captionButtonSprite;  // 729 x 20 caption-button picture
extern HICON toolkitClassIcon;        // icon of "Vu_ZovizaDE"

// The major version number of the running Windows (RtlGetVersion, which
// no compatibility shim lies about).
int readOsMajorVersion();

}  // namespace toolkit
