/*
 * Makes, decodes and saves test pictures through the GDI+ flat API, and writes the files a skin
 * test reads. plainJpeg and savePng both encode into an in-memory stream and copy its bytes out
 * with streamBytes. decodePicture copies bytes into a moveable global block, hands that block to a
 * stream, and reads the decoded bitmap back as 32-bit ARGB rows. Each picture routine calls
 * ensureGdiplus first, so GDI+ is up before its first use whichever routine runs first.
 */
#include "support/pictures.h"

#include "app/settings.h"
#include "framework/gdiplus_owners.h"
#include "framework/handle_owners.h"

namespace apptest {

namespace {

// image/jpeg and image/png
const CLSID kJpegEncoder = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
const CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Copies a stream that lives on a global memory block: the block gives the bytes and Stat gives
// the stream's length. Empty on any failure.
std::string streamBytes(IStream* stream) {
  HGLOBAL memory = nullptr;
  if (GetHGlobalFromStream(stream, &memory) != S_OK) return std::string();
  STATSTG stat{};
  if (stream->Stat(&stat, STATFLAG_NONAME) != S_OK) return std::string();
  const size_t size = static_cast<size_t>(stat.cbSize.QuadPart);
  const fw::GlobalMemoryLock lock(memory);
  return lock ? std::string(static_cast<const char*>(lock.data()), size) : std::string();
}

}  // namespace

// GDI+ is started at most once per process, and a failed start is not tried again.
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
  // Stride 0 with no buffer lets GDI+ allocate the pixels itself.
  const auto bitmap = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, width, height, 0,
                                                   PixelFormat32bppARGB, nullptr);
  if (!bitmap) return std::string();
  // COLORREF keeps red in the low byte, while ARGB wants it in bits 16-23 with alpha 0xFF on top.
  // Example: RGB(0x12,0x34,0x56), stored as 0x00563412, becomes 0xFF123456.
  const Gdiplus::ARGB argb = 0xFF000000u | (static_cast<Gdiplus::ARGB>(GetRValue(colour)) << 16) |
                             (static_cast<Gdiplus::ARGB>(GetGValue(colour)) << 8) | GetBValue(colour);
  // The graphics owner is a temporary, so it is released at the end of this statement, after the
  // clear and before the encoding.
  GdipGraphicsClear(fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap.get()).get(), argb);
  IStream* opened = nullptr;
  std::string bytes;
  // A null block with fDeleteOnRelease TRUE makes the stream allocate and free its own memory. If
  // any step fails, the result stays empty.
  if (CreateStreamOnHGlobal(nullptr, TRUE, &opened) == S_OK) {
    const fw::ComStream stream(opened);
    if (GdipSaveImageToStream(bitmap.get(), stream.get(), &kJpegEncoder, nullptr) == Gdiplus::Ok)
      bytes = streamBytes(stream.get());
  }
  return bytes;
}

Picture decodePicture(const std::string& bytes) {
  ensureGdiplus();
  Picture picture;
  // Asking for at least 1 byte means empty input still gets a valid block.
  fw::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1));
  if (!memory) return picture;
  {
    // The lock is scoped so that the block is unlocked before the stream takes it over.
    const fw::GlobalMemoryLock lock(memory.get());
    if (!lock) return picture;
    if (!bytes.empty()) memcpy(lock.data(), bytes.data(), bytes.size());
  }
  IStream* opened = nullptr;
  if (CreateStreamOnHGlobal(memory.get(), TRUE, &opened) != S_OK) return picture;
  // The stream frees the block when it goes (fDeleteOnRelease).
  (void)memory.release();
  const fw::ComStream stream(opened);
  if (const auto bitmap = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromStream, stream.get())) {
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap.get(), &w);
    GdipGetImageHeight(bitmap.get(), &h);
    Gdiplus::Rect rect(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    Gdiplus::BitmapData locked{};
    // Asking for PixelFormat32bppARGB whatever the file's own format makes GDI+ convert, so each
    // pixel arrives as 0xAARRGGBB.
    if (GdipBitmapLockBits(bitmap.get(), &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &locked) ==
        Gdiplus::Ok) {
      // The size is set only when the lock succeeds, so a failed read leaves an empty picture.
      picture.width = static_cast<int>(w);
      picture.height = static_cast<int>(h);
      picture.pixels.resize(static_cast<size_t>(w) * h);
      // Rows are copied one at a time because Stride may include padding or be negative. Scan0 + y
      // * Stride always finds row y.
      for (UINT y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(locked.Scan0) +
                                                                 static_cast<ptrdiff_t>(y) * locked.Stride);
        std::copy(row, row + w, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * w);
      }
      GdipBitmapUnlockBits(bitmap.get(), &locked);
    }
  }
  return picture;
}

bool savePng(const Picture& picture, const std::string& path) {
  ensureGdiplus();
  // pixels must hold width * height values, because the bitmap reads that many from the buffer.
  if (picture.width <= 0 || picture.height <= 0) return false;
  std::vector<std::uint32_t> opaque(picture.pixels);
  // Example: 0x00FF0000 (alpha 0) becomes 0xFFFF0000, solid red rather than transparent.
  for (auto& p : opaque) p |= 0xFF000000u;
  // The bitmap uses `opaque` in place with a packed stride of width * 4. `opaque` is declared
  // first, so it outlives the bitmap.
  const auto bitmap = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, picture.width, picture.height,
                                                   picture.width * 4, PixelFormat32bppARGB,
                                                   reinterpret_cast<BYTE*>(opaque.data()));
  if (!bitmap) return false;
  IStream* opened = nullptr;
  std::string bytes;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &opened) == S_OK) {
    const fw::ComStream stream(opened);
    if (GdipSaveImageToStream(bitmap.get(), stream.get(), &kPngEncoder, nullptr) == Gdiplus::Ok)
      bytes = streamBytes(stream.get());
  }
  // A failed encoding gives empty bytes, so the function returns false without creating the file.
  return !bytes.empty() && writeBytes(path, bytes);
}

bool writeBytes(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS replaces an existing file. Share mode 0 keeps other openers out while the write
  // runs.
  const fw::KernelHandle f(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // A short write counts as a failure.
  return ok && written == bytes.size();
}

void writeSkinSetting(const std::string& dir, const char* skin) {
  if (!skin) return;
  WritePrivateProfileStringA(app::kSkinSection, app::kSkinKey, skin, app::settingsPath(dir).c_str());
}

void writeSkinFile(const std::string& dir, const std::string& fileName, const std::string& bytes) {
  // CreateDirectoryA failing because the folder already exists is harmless here. A failed write is
  // not reported.
  const std::string folder = dir + "\\" + app::kSkinFolder;
  CreateDirectoryA(folder.c_str(), nullptr);
  writeBytes(folder + "\\" + fileName, bytes);
}

}  // namespace apptest
