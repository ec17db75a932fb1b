/*
 * Test helpers that build, decode and save images through the GDI+ flat API, and that write the
 * skin setting and skin files into a given folder. plainJpeg fills a new bitmap with one colour
 * and encodes it as JPEG bytes. decodePicture turns encoded bytes back into a Picture of 32-bit
 * ARGB pixels, and savePng encodes a Picture as a PNG file. All three go through an in-memory
 * HGLOBAL stream and copy the encoded bytes out with streamBytes. Each image function calls
 * ensureGdiplus first, so GDI+ is started before any GDI+ call.
 */
#include "pictures.h"

#include <objidl.h>
#include <gdiplus.h>

#include "app/settings.h"

using namespace Gdiplus::DllExports;

namespace apptest {

namespace {

// image/jpeg and image/png
const CLSID kJpegEncoder = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
const CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Copies what was written to an HGLOBAL-backed stream into a string, taking the length from Stat
// rather than from the memory block. Any failure gives an empty string, which callers treat as no
// image.
std::string streamBytes(IStream* stream) {
  HGLOBAL memory = nullptr;
  if (GetHGlobalFromStream(stream, &memory) != S_OK) return std::string();
  STATSTG stat{};
  if (stream->Stat(&stat, STATFLAG_NONAME) != S_OK) return std::string();
  const size_t size = static_cast<size_t>(stat.cbSize.QuadPart);
  const char* data = static_cast<const char*>(GlobalLock(memory));
  std::string bytes = data ? std::string(data, size) : std::string();
  GlobalUnlock(memory);
  return bytes;
}

}  // namespace

// Starts GDI+ on the first call only. The token is not kept, so GDI+ stays started for the rest of
// the process.
void ensureGdiplus() {
  static bool started = false;
  if (started) return;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  started = true;
}

std::string plainJpeg(int width, int height, COLORREF colour) {
  ensureGdiplus();
  Gdiplus::GpBitmap* bitmap = nullptr;
  // A stride of 0 with a null buffer lets GDI+ allocate and own the pixel memory.
  if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Gdiplus::Ok)
    return std::string();
  Gdiplus::GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(bitmap, &g);
  // COLORREF keeps red in the low byte, but ARGB wants 0xAARRGGBB, so the channels are moved and
  // alpha is forced to opaque: RGB(255,128,0) becomes 0xFFFF8000.
  const Gdiplus::ARGB argb = 0xFF000000u | (static_cast<Gdiplus::ARGB>(GetRValue(colour)) << 16) |
                             (static_cast<Gdiplus::ARGB>(GetGValue(colour)) << 8) | GetBValue(colour);
  GdipGraphicsClear(g, argb);
  GdipDeleteGraphics(g);
  IStream* stream = nullptr;
  std::string bytes;
  // With a null HGLOBAL and TRUE, the stream allocates its own memory and frees it on Release,
  // which happens only after streamBytes has copied it.
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK) {
    if (GdipSaveImageToStream(bitmap, stream, &kJpegEncoder, nullptr) == Gdiplus::Ok)
      bytes = streamBytes(stream);
    stream->Release();
  }
  GdipDisposeImage(bitmap);
  return bytes;
}

Picture decodePicture(const std::string& bytes) {
  ensureGdiplus();
  Picture picture;
  IStream* stream = nullptr;
  // At least one byte is allocated so that empty input still gets a block; decoding it then fails
  // and an empty Picture is returned.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
  if (!memory) return picture;
  void* data = GlobalLock(memory);
  if (!bytes.empty()) memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  // Once this succeeds, the stream owns the block and frees it on Release; only on failure is it
  // freed here.
  if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
    GlobalFree(memory);
    return picture;
  }
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap) {
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap, &w);
    GdipGetImageHeight(bitmap, &h);
    Gdiplus::Rect rect(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    Gdiplus::BitmapData locked{};
    // Locking as PixelFormat32bppARGB converts whatever format was decoded, so pixels always hold
    // 0xAARRGGBB values.
    if (GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &locked) ==
        Gdiplus::Ok) {
      picture.width = static_cast<int>(w);
      picture.height = static_cast<int>(h);
      picture.pixels.resize(static_cast<size_t>(w) * h);
      // Rows are copied one by one because Stride may differ from width*4. With w=3, row y lands
      // at pixels[3y] to pixels[3y+2].
      for (UINT y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(locked.Scan0) +
                                                                 static_cast<ptrdiff_t>(y) * locked.Stride);
        std::copy(row, row + w, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * w);
      }
      GdipBitmapUnlockBits(bitmap, &locked);
    }
    GdipDisposeImage(bitmap);
  }
  stream->Release();
  return picture;
}

bool savePng(const Picture& picture, const std::string& path) {
  ensureGdiplus();
  // Non-positive sizes are rejected before they reach the stride and the bitmap.
  if (picture.width <= 0 || picture.height <= 0) return false;
  // The copy gets its alpha forced to 0xFF, so 0x00112233 is saved as 0xFF112233. The bitmap uses
  // this buffer directly, so the buffer must outlive GdipDisposeImage.
  std::vector<std::uint32_t> opaque(picture.pixels);
  for (auto& p : opaque) p |= 0xFF000000u;
  Gdiplus::GpBitmap* bitmap = nullptr;
  // Precondition: pixels holds width*height values in rows of width*4 bytes.
  if (GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4, PixelFormat32bppARGB,
                                reinterpret_cast<BYTE*>(opaque.data()), &bitmap) != Gdiplus::Ok)
    return false;
  IStream* stream = nullptr;
  std::string bytes;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK) {
    if (GdipSaveImageToStream(bitmap, stream, &kPngEncoder, nullptr) == Gdiplus::Ok) bytes = streamBytes(stream);
    stream->Release();
  }
  GdipDisposeImage(bitmap);
  return !bytes.empty() && writeBytes(path, bytes);
}

// CREATE_ALWAYS replaces any existing file. The call succeeds only if every byte reached the file.
bool writeBytes(const std::string& path, const std::string& bytes) {
  HANDLE f =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
  return ok && written == bytes.size();
}

// A null skin leaves the settings file untouched.
void writeSkinSetting(const std::string& dir, const char* skin) {
  if (!skin) return;
  WritePrivateProfileStringA(app::kSkinSection, app::kSkinKey, skin, app::settingsPath(dir).c_str());
}

void writeSkinFile(const std::string& dir, const std::string& fileName, const std::string& bytes) {
  // CreateDirectoryA's result is not checked, so an existing folder does not stop the write.
  const std::string folder = dir + "\\" + app::kSkinFolder;
  CreateDirectoryA(folder.c_str(), nullptr);
  writeBytes(folder + "\\" + fileName, bytes);
}

}  // namespace apptest
