/*
 * Shared helpers for the frame and animation tests. Windows use one class whose procedure records
 * WM_TIMER ids and WM_DESTROY counts in globals that outlive each test, so a test that reads them
 * clears them first. Pictures are encoded to PNG bytes in memory through GDI+. Pixels are read
 * straight from the DIB selected into a device context. Channel arithmetic works on premultiplied
 * 0xAARRGGBB. The fixture owns the hosts and windows it attaches and tears them down after each
 * test.
 */
#include "frame_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "framework/gdiplus_owners.h"
#include "framework/handle_owners.h"
#include "support/gdiplus_environment.h"
#include "support/test_support.h"
#include "toolkit/core/support.h"

using namespace toolkit;

namespace frametest {

namespace {

// Kept only so that the call runs during static initialisation, before any test starts.
const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

// Every message goes on to DefWindowProcA, whose WM_CLOSE handling destroys the window; the close
// tests count the WM_DESTROY that follows.
LRESULT CALLBACK ownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) timersSeen.push_back(wParam);
  if (message == WM_DESTROY) ++destroyCount;
  return DefWindowProcA(window, message, wParam, lParam);
}

// The buffer is sized in bytes rather than in codecs because it also holds the strings the entries
// point to. Returns false when no encoder has the MIME type image/png.
bool pngEncoder(CLSID& clsid) {
  UINT count = 0, bytes = 0;
  if (GdipGetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<unsigned char> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (GdipGetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && std::wstring(codecs[i].MimeType) == L"image/png") {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<UINT_PTR> timersSeen;
int destroyCount = 0;

HWND makeWindow(int width, int height, const char* title) {
  testsupport::registerWindowClass("FrameTestWindow", &ownProc);
  return CreateWindowExA(0, "FrameTestWindow", title, WS_POPUP, 20, 20, width, height, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

std::string encodePng(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  // Rows run top-down with a stride of width * 4. The bitmap below wraps this buffer, and is
  // declared after it so that it is destroyed first.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
  const auto bitmap =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, width, height, width * 4, PixelFormat32bppARGB,
                                   reinterpret_cast<BYTE*>(pixels.data()));
  // An empty string signals any failure; the tests assert that the result is not empty.
  if (!bitmap) return {};
  std::string bytes;
  CLSID clsid{};
  IStream* opened = nullptr;
  if (pngEncoder(clsid) && CreateStreamOnHGlobal(nullptr, TRUE, &opened) == S_OK) {
    const fw::ComStream stream(opened);
    if (GdipSaveImageToStream(bitmap.get(), stream.get(), &clsid, nullptr) == Gdiplus::Ok) {
      STATSTG stat{};
      stream.get()->Stat(&stat, STATFLAG_NONAME);
      LARGE_INTEGER zero{};
      // Saving leaves the stream positioned at its end, so it is rewound before reading. The
      // result is trimmed to the bytes actually read.
      stream.get()->Seek(zero, STREAM_SEEK_SET, nullptr);
      bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
      ULONG read = 0;
      stream.get()->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
      bytes.resize(read);
    }
  }
  return bytes;
}

uint32_t dcPixel(HDC dc, int x, int y) {
  // Flushes pending GDI drawing into the bits before they are read.
  GdiFlush();
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION dib{};
  // A missing DIB or a point outside it reads as 0, the same as a fully transparent pixel.
  if (!bitmap || GetObjectA(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return 0;
  const int w = dib.dsBm.bmWidth;
  const int h = dib.dsBm.bmHeight;
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  const auto* bits = static_cast<const uint32_t*>(dib.dsBm.bmBits);
  // Assumes a bottom-up DIB: for h = 150, y = 0 reads row 149.
  return bits[(h - 1 - y) * w + x];  // bottom-up rows
}

uint32_t bufferPixel(const UiHost& host, int x, int y) { return dcPixel(host.backBuffer().dc(), x, y); }

int alphaOf(uint32_t p) { return static_cast<int>(p >> 24); }
int redOf(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int greenOf(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blueOf(uint32_t p) { return static_cast<int>(p & 0xFF); }

uint32_t premultiplied(int r, int g, int b, int a) {
  // Rounds to the nearest value: red 40 at alpha 220 gives (8800 + 127) / 255 = 35.
  auto m = [a](int c) { return static_cast<uint32_t>((c * a + 127) / 255); };
  return (static_cast<uint32_t>(a) << 24) | (m(r) << 16) | (m(g) << 8) | m(b);
}

uint32_t over(uint32_t top, uint32_t bottom) {
  const int a = alphaOf(top);
  // The top channel adds unscaled because it is already premultiplied. For example, black(102)
  // over a red of 35 gives 0 + (35 * 153 + 127) / 255 = 21.
  auto mix = [a](int t, int b) { return static_cast<uint32_t>(t + (b * (255 - a) + 127) / 255); };
  return (mix(alphaOf(top), alphaOf(bottom)) << 24) | (mix(redOf(top), redOf(bottom)) << 16) |
         (mix(greenOf(top), greenOf(bottom)) << 8) | mix(blueOf(top), blueOf(bottom));
}

::testing::AssertionResult pixelNear(uint32_t actual, uint32_t expected, int tolerance) {
  // Checks alpha too, and stops at the first channel that is out of tolerance.
  const int shifts[4] = {24, 16, 8, 0};
  for (int shift : shifts) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[96];
      wsprintfA(text, "pixel %08X, expected %08X (+-%d)", actual, expected, tolerance);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// Destroys the windows first and pumps messages so their destruction runs, then clears the
// elements and finally the hosts.
void FrameTest::TearDown() {
  for (HWND w : windows)
    if (IsWindow(w)) DestroyWindow(w);
  testsupport::pumpFor(10);
  elements.clear();
  hosts.clear();
}

// The window is recorded before attaching, so it is destroyed even when attach fails. That failure
// is only an expectation, and the host is still returned.
UiHost& FrameTest::attachHost(HWND window, const UiAttachOptions& options) {
  windows.push_back(window);
  hosts.push_back(std::make_unique<UiHost>());
  EXPECT_TRUE(hosts.back()->attach(window, options));
  return *hosts.back();
}

}  // namespace frametest
