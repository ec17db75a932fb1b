// Toolkit support: colours, images from bytes, fonts, text conversion,
// window helpers and the tickets of UIM_INVALIDATE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "embedded.h"
#include "framework/gdi_owners.h"
#include "framework/gdiplus_owners.h"
#include "framework/handle_owners.h"
#include "toolkit/core/element_messages.h"
#include "toolkit/core/host_base.h"
#include "support/gdiplus_environment.h"
#include "toolkit/core/support.h"
#include "toolkit/core/surface.h"

using namespace toolkit;

namespace {

// Runs during static initialisation, before any test, so that the GDI+ environment is added in
// time; the returned pointer is not used again.
const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

// A w x h 32-bit bitmap with a distinct colour per pixel, saved as PNG bytes.
std::string encodePng(int w, int h) {
  // Stride 0 and a null scan0 let GDI+ allocate the pixels itself in the element pixel format.
  const auto bitmap =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, w, h, 0, kElementPixelFormat, nullptr);
  EXPECT_TRUE(bitmap);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      GdipBitmapSetPixel(bitmap.get(), x, y, 0xFF000000u | (x * 40) << 16 | (y * 40) << 8 | 7);
  CLSID png;
  CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
  IStream* opened = nullptr;
  // TRUE makes the stream free its HGLOBAL when released, and the ComStream owner does that
  // release.
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &opened), S_OK);
  const fw::ComStream stream(opened);
  EXPECT_EQ(GdipSaveImageToStream(bitmap.get(), stream.get(), &png, nullptr), Gdiplus::Ok);
  STATSTG stat{};
  // Stat reports how many bytes the encoder wrote. STATFLAG_NONAME spares the stream from
  // allocating a name that nobody frees.
  stream.get()->Stat(&stat, STATFLAG_NONAME);
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  LARGE_INTEGER zero{};
  // The save leaves the seek pointer at the end. Without rewinding, Read would return no bytes.
  stream.get()->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  stream.get()->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  // Trimmed to what Read really delivered, in case it came up short.
  bytes.resize(read);
  return bytes;
}

// The cast assumes a bitmap. A failed read leaves 0, which some expectations compare against.
Gdiplus::ARGB pixelOf(GpImage* image, int x, int y) {
  Gdiplus::ARGB colour = 0;
  GdipBitmapGetPixel(static_cast<GpBitmap*>(image), x, y, &colour);
  return colour;
}

}  // namespace

TEST(ColourToArgb, Cases) {
  struct Case {
    COLORREF colour;
    std::optional<int> alpha;
    Argb expected;
  };
  // A COLORREF is 0x00BBGGRR, so 0x123456 gives red 0x56, green 0x34 and blue 0x12, which makes
  // 0xFE563412.
  const Case cases[] = {
      {0x0000FF, 255, 0xFEFF0000u},           // red, opaque -> 254
      {0x000000, 210, 0xD2000000u},           // black
      {0xFFFFFF, 85, 0x55FFFFFFu},            // white
      {0x123456, std::nullopt, 0xFE563412u},  // omitted alpha -> 254, red and blue swapped
      {0xAA00FF00, 0, 0x0000FF00u},           // top byte of the colour ignored
      {0x0000FF, 0x1FF, 0xFEFF0000u},         // low byte 255 -> 254
      {0x0000FF, 0x180, 0x80FF0000u},         // only the low 8 bits count
  };
  for (const Case& c : cases) EXPECT_EQ(colourToArgb(c.colour, c.alpha), c.expected) << std::hex << c.colour;
  // The default alpha gives the top byte 254 for every colour tried.
  for (COLORREF colour : {0x0u, 0xFFFFFFu, 0x808080u}) EXPECT_EQ(colourToArgb(colour) >> 24, 254u);
}

TEST(MakeRect, HoldsItsFourValues) {
  const UiRect r = makeRect(1.5f, -2, 30, 40);
  EXPECT_EQ(r, (UiRect{1.5f, -2, 30, 40}));
}

TEST(ImageFromBytes, CompletePngDecodes) {
  const std::string png = encodePng(3, 2);
  UiImage image(png);
  ASSERT_TRUE(image);
  EXPECT_EQ(imageWidth(image.image()), 3u);
  EXPECT_EQ(imageHeight(image.image()), 2u);
  // Pixel (2, 1) was written as red 80, green 40, blue 7 by encodePng.
  EXPECT_EQ(pixelOf(image.image(), 2, 1), 0xFF000000u | 80 << 16 | 40 << 8 | 7);
  image.reset();
  EXPECT_FALSE(image);
  EXPECT_EQ(image.image(), nullptr);
  image.reset();  // empty: nothing to do
}

// The image reads its bytes from the memory and the stream it keeps: they
// live exactly as long as the image, whatever becomes of the bytes given.
TEST(ImageFromBytes, ImageOutlivesTheBytesItWasMadeFrom) {
  const UiImage image(encodePng(3, 2));  // the bytes go with this statement
  ASSERT_TRUE(image);
  EXPECT_EQ(pixelOf(image.image(), 2, 1), 0xFF000000u | 80 << 16 | 40 << 8 | 7);
}

TEST(ImageFromBytes, SignaturelessPngDecodesOnlyWithSignatureAdded) {
  const std::string png = encodePng(5, 4);
  ASSERT_GT(png.size(), 8u);
  // The first 8 bytes are the PNG signature. Dropping them leaves a stream that needs it restored.
  const std::string bare = png.substr(8);
  // Without the second argument, the signature is not put back and decoding fails.
  EXPECT_FALSE(UiImage(bare, false));

  const UiImage image(bare, true);
  ASSERT_TRUE(image);
  EXPECT_EQ(imageWidth(image.image()), 5u);
  EXPECT_EQ(imageHeight(image.image()), 4u);
}

TEST(ImageFromBytes, CaptionButtonPictureNeedsTheSignature) {
  // The embedded sprite is stored without the signature, so it decodes only with it added.
  EXPECT_FALSE(UiImage(res::captionButtons()));
  UiImage sprite(res::captionButtons(), true);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(imageWidth(sprite.image()), 729u);
  EXPECT_EQ(imageHeight(sprite.image()), 20u);
}

TEST(ImageFromBytes, UndecodableBytesFail) {
  for (const std::string& bytes :
       {std::string(), std::string("not an image at all"), encodePng(2, 2).substr(0, 20)}) {
    const UiImage image(bytes);
    EXPECT_FALSE(image);
    EXPECT_EQ(image.image(), nullptr);
  }
}

TEST(UiImageTest, MovesOwnership) {
  UiImage a(encodePng(2, 2));
  ASSERT_TRUE(a);
  GpImage* raw = a.image();
  UiImage b(std::move(a));
  // The moved-from image holds nothing, so its destructor has nothing to release.
  EXPECT_FALSE(a);
  EXPECT_EQ(b.image(), raw);
  UiImage c;
  c = std::move(b);
  EXPECT_EQ(c.image(), raw);
  c.reset();
  EXPECT_FALSE(c);
}

TEST(CloneImageArea, CutsTheRectangle) {
  UiImage source(encodePng(4, 3));
  ASSERT_TRUE(source);
  // Rect (1, 1, 2, 2) gives a 2 x 2 bitmap whose (0, 0) is the source's (1, 1) and whose (1, 1) is
  // the source's (2, 2).
  const fw::GdipBitmap part = cloneImageArea(source.image(), makeRect(1, 1, 2, 2));
  ASSERT_TRUE(part);
  EXPECT_EQ(imageWidth(part.get()), 2u);
  EXPECT_EQ(imageHeight(part.get()), 2u);
  EXPECT_EQ(pixelOf(part.get(), 0, 0), pixelOf(source.image(), 1, 1));
  EXPECT_EQ(pixelOf(part.get(), 1, 1), pixelOf(source.image(), 2, 2));
  // A 5 x 5 rect at (3, 2) runs past the 4 x 3 source, so nothing is cloned.
  EXPECT_FALSE(cloneImageArea(source.image(), makeRect(3, 2, 5, 5)));  // outside
  EXPECT_FALSE(cloneImageArea(nullptr, makeRect(0, 0, 1, 1)));
}

TEST(DrawImagePart, DrawsSourceIntoDestination) {
  UiImage source(encodePng(4, 3));
  const auto target =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 8, 8, 0, kElementPixelFormat, nullptr);
  ASSERT_TRUE(target);
  {
    // The graphics lives only in this block, so it is released before the target's pixels are
    // read.
    const auto graphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, target.get());
    // Nearest-neighbour sampling with a half-pixel offset makes a 1 x 1 draw copy the exact source
    // pixel instead of blending its neighbours.
    GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeNearestNeighbor);
    GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
    // Source pixel (3, 2) goes to target (5, 5).
    drawImagePart(graphics.get(), source.image(), makeRect(5, 5, 1, 1), makeRect(3, 2, 1, 1));
    // With no source rect the whole image is drawn, so target (1, 2) matches source (1, 2).
    drawImagePart(graphics.get(), source.image(), makeRect(0, 0, 4, 3));  // whole image
  }
  EXPECT_EQ(pixelOf(target.get(), 5, 5), pixelOf(source.image(), 3, 2));
  EXPECT_EQ(pixelOf(target.get(), 1, 2), pixelOf(source.image(), 1, 2));
  // (6, 6) lies outside both draws and keeps the new bitmap's zero.
  EXPECT_EQ(pixelOf(target.get(), 6, 6), 0u);
}

TEST(Fonts, DefaultFontIsTwelvePixels) {
  const fw::GdipFont font = createDefaultFont();
  ASSERT_TRUE(font);
  REAL size = 0;
  GdipGetFontSize(font.get(), &size);
  EXPECT_FLOAT_EQ(size, 12.0f);
  Gdiplus::Unit unit{};
  GdipGetFontUnit(font.get(), &unit);
  EXPECT_EQ(unit, Gdiplus::UnitPixel);
  EXPECT_FALSE(fontFamilyName(font.get()).empty());
}

TEST(Fonts, DefaultFontFallsBackToGenericSansSerif) {
  // Neither face exists, so the font must come from GDI+'s generic sans-serif family, still at 12.
  const fw::GdipFont font = createDefaultFontFrom({"NoSuchFaceAtAll", "NoSuchFaceEither"});
  ASSERT_TRUE(font);
  const auto generic = fw::gdipMake<fw::GdipFontFamily>(GdipGetGenericFontFamilySansSerif);
  ASSERT_TRUE(generic);
  WCHAR name[LF_FACESIZE] = {};
  GdipGetFamilyName(generic.get(), name, LANG_NEUTRAL);
  EXPECT_EQ(fontFamilyName(font.get()), wideToAnsi(name));
  REAL size = 0;
  GdipGetFontSize(font.get(), &size);
  EXPECT_FLOAT_EQ(size, 12.0f);
}

TEST(Fonts, UnknownFamilyTakesTheDefaultFamily) {
  // The family falls back, but the size 14 and style 1 asked for are kept.
  const fw::GdipFont font = createFontByName("NoSuchFaceAtAll", 14, 1);
  ASSERT_TRUE(font);
  REAL size = 0;
  GdipGetFontSize(font.get(), &size);
  EXPECT_FLOAT_EQ(size, 14.0f);
  INT style = 0;
  GdipGetFontStyle(font.get(), &style);
  EXPECT_EQ(style, 1);
  EXPECT_EQ(fontFamilyName(font.get()), fontFamilyName(defaultFont));
}

// The system's message font under another face for as long as it lives
// (the system's settings, not saved, put back at the end).
class MessageFontFace {
 public:
  // set_ becomes true only when both the read and the write of the metrics succeed. The destructor
  // restores the saved metrics only in that case.
  explicit MessageFontFace(const std::string& face) {
    saved_.cbSize = sizeof saved_;
    set_ = SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0) != FALSE;
    NONCLIENTMETRICSA changed = saved_;
    lstrcpynA(changed.lfMessageFont.lfFaceName, face.c_str(), LF_FACESIZE);
    // The last argument is 0, so the change is not written to the user profile.
    set_ = set_ && SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, 0) != FALSE;
  }
  ~MessageFontFace() {
    if (set_) SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
  }
  MessageFontFace(const MessageFontFace&) = delete;
  MessageFontFace& operator=(const MessageFontFace&) = delete;

  // The face the system now gives for its message font.
  std::string face() const {
    NONCLIENTMETRICSA now{};
    now.cbSize = sizeof now;
    // Empty when the face was never set or the metrics cannot be read.
    if (!set_ || !SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof now, &now, 0)) return {};
    return now.lfMessageFont.lfFaceName;
  }

 private:
  NONCLIENTMETRICSA saved_{};
  bool set_ = false;
};

TEST(Fonts, SystemFontFace) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  // Indexes 1, 2 and 3 of systemFontFace map to the menu, caption and message fonts, in that
  // order.
  const LOGFONTA* faces[] = {&metrics.lfMenuFont, &metrics.lfCaptionFont, &metrics.lfMessageFont};
  for (int which = 1; which <= 3; ++which) {
    const std::string raw = faces[which - 1]->lfFaceName;
    const std::string face = systemFontFace(which);
    // A system face of Tahoma is always reported as 宋体.
    if (raw == "Tahoma") {
      EXPECT_EQ(face, "宋体") << which;
    } else if (face != "宋体") {
      EXPECT_EQ(face, raw) << which;
      EXPECT_TRUE(createFontByName(face, 12));
    }
  }
  // The argument defaults to 2, the caption font.
  EXPECT_EQ(systemFontFace(), systemFontFace(2));

  // The message font set to a face that GDI+ has here (its generic
  // sans-serif family), which is not 宋体, and to one it does not have.
  const auto generic = fw::gdipMake<fw::GdipFontFamily>(GdipGetGenericFontFamilySansSerif);
  ASSERT_TRUE(generic);
  WCHAR name[LF_FACESIZE] = {};
  ASSERT_EQ(GdipGetFamilyName(generic.get(), name, LANG_NEUTRAL), Gdiplus::Ok);
  const std::string known = wideToAnsi(name);
  ASSERT_FALSE(known.empty());
  // The known face must differ from 宋体, or the two cases below could not be told apart.
  ASSERT_NE(known, "宋体");
  const struct {
    const char* what;
    std::string face;
    std::string expected;
  } cases[] = {
      {"a face GDI+ has is taken as it is", known, known},
      {"a face GDI+ does not have gives 宋体", "NoSuchFaceAtAll", "宋体"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const MessageFontFace face(k.face);
    // This checks the system first, so a failure here points at the environment and not at
    // systemFontFace.
    ASSERT_EQ(face.face(), k.face) << "the system did not take the face";
    EXPECT_EQ(systemFontFace(3), k.expected);
  }
}

TEST(Text, AnsiWideRoundTrip) {
  // Code page 936 is given explicitly for the Chinese text. The plain ASCII cases use the default
  // code page.
  EXPECT_EQ(ansiToWide("宋体", 936), std::wstring(L"\u5b8b\u4f53"));
  EXPECT_EQ(wideToAnsi(L"\u5b8b\u4f53", 936), "宋体");
  EXPECT_EQ(ansiToWide("abc"), L"abc");
  EXPECT_EQ(ansiToWide(""), L"");
  EXPECT_EQ(wideToAnsi(L""), "");
  const std::string mixed = "剩余时间：12秒后结束进程";
  // The mixed text includes digits and a full-width colon, and must survive the round trip byte
  // for byte.
  EXPECT_EQ(wideToAnsi(ansiToWide(mixed, 936), 936), mixed);
}

TEST(Text, MeasureStringAndFontHeight) {
  const auto bitmap =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 10, 10, 0, kElementPixelFormat, nullptr);
  const auto drawing = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap.get());
  GpGraphics* const graphics = drawing.get();
  RectF one, two;
  // A zero layout rect and a null format measure one unbounded line.
  ASSERT_TRUE(measureString(graphics, "添加", defaultFont, nullptr, RectF(0, 0, 0, 0), &one));
  ASSERT_TRUE(measureString(graphics, "添加并启动", defaultFont, nullptr, RectF(0, 0, 0, 0), &two));
  EXPECT_GT(one.Width, 0);
  EXPECT_GT(two.Width, one.Width);
  // Both strings are one line in the same font, so their heights agree within half a pixel.
  EXPECT_NEAR(one.Height, two.Height, 0.5);
  const float height = queryFontHeight(graphics, defaultFont);
  EXPECT_GT(height, 10.0f);
  // A null font measures as 0 height and fails measureString.
  EXPECT_EQ(queryFontHeight(graphics, nullptr), 0.0f);
  EXPECT_FALSE(measureString(graphics, "x", nullptr, nullptr, RectF(0, 0, 0, 0), &one));
}

TEST(Windows, HostOfWindowAndWindowIcon) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SupportTestWindow";
  wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_WARNING));
  wc.hIconSm = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_INFORMATION));
  RegisterClassExA(&wc);
  HWND window = CreateWindowExA(0, "SupportTestWindow", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  // Before the property is set, the host reads as 0, and a null window does too.
  EXPECT_EQ(hostOfWindow(window), 0u);
  EXPECT_EQ(hostOfWindow(nullptr), 0u);
  // The host is whatever value the "Vu_Wnd_Control" property holds.
  SetPropA(window, "Vu_Wnd_Control", reinterpret_cast<HANDLE>(0x1234));
  EXPECT_EQ(hostOfWindow(window), 0x1234u);

  // With no icon set on the window, the class icons are returned: the large one for true, the
  // small one for false.
  EXPECT_EQ(windowIcon(window, true), wc.hIcon);
  EXPECT_EQ(windowIcon(window, false), wc.hIconSm);
  HICON own = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_ERROR));
  // An icon set through WM_SETICON takes precedence over the class icon.
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(own));
  EXPECT_EQ(windowIcon(window, true), own);
  RemovePropA(window, "Vu_Wnd_Control");
  DestroyWindow(window);
  EXPECT_EQ(hostOfWindow(window), 0u);  // gone
}

// A surface owns its DC, DIB and graphics; pixel reads (x, y) with y
// downwards although GDI stores the rows bottom-up; a move hands everything
// over and a reset gives it back to GDI.
TEST(Surface, OwnsItsObjectsAndReadsPixelsTopDown) {
  UiSurface surface;
  EXPECT_FALSE(surface);
  // The width of 20 and height of 10 make x = 20 in the checks below one past the last column.
  ASSERT_TRUE(surface.create(nullptr, 20, 10, UiSurface::Graphics::Attached));
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface.size(), (UiSize{20, 10}));
  ASSERT_NE(surface.graphics(), nullptr);
  EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_BITMAP), surface.bitmap());

  GdipGraphicsClear(surface.graphics(), 0xFF0000FF);
  RECT top{0, 0, 20, 2};
  const fw::GdiObject<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
  // Flushing first makes pending GDI+ drawing land before GDI writes to the same DC, so it cannot
  // cover the red rows afterwards.
  surface.flush();
  FillRect(surface.dc(), &top, red.get());
  // FillRect does not set alpha, so only the low 24 bits are compared. Red appears as 0xFF0000 in
  // the DIB's 0x00RRGGBB order.
  EXPECT_EQ(surface.pixel(5, 0) & 0xFFFFFF, 0xFF0000u) << "row 0 is the top row";
  // Row 9 is the bottom row and still holds the GDI+ clear colour.
  EXPECT_EQ(surface.pixel(5, 9), 0xFF0000FFu);
  EXPECT_EQ(surface.pixel(20, 0), 0u) << "outside";

  const HBITMAP bitmap = surface.bitmap();
  UiSurface moved(std::move(surface));
  EXPECT_FALSE(surface);
  EXPECT_EQ(moved.bitmap(), bitmap);
  moved.reset();
  EXPECT_FALSE(moved);
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(bitmap), 0u) << "the DIB is deleted";
}

TEST(Globals, OsMajorVersion) { EXPECT_GE(readOsMajorVersion(), 5); }

TEST(InvalidationTicket, IsReadOnceAndAValueNeverHandedOutReadsAsNothing) {
  UiHostBase host;
  // Tickets are nonzero and differ from one another.
  const LPARAM first = host.keepInvalidation(makeRect(1, 2, 3, 4));
  const LPARAM second = host.keepInvalidation(makeRect(5, 6, 7, 8));
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(host.pendingInvalidations(), 2u);
  EXPECT_EQ(invalidateModeOf(kInvalidateFirst), 2);
  // The tickets are taken in the reverse order from the one they were kept in.
  EXPECT_EQ(host.takeInvalidation(second), makeRect(5, 6, 7, 8));
  EXPECT_EQ(host.takeInvalidation(first), makeRect(1, 2, 3, 4));
  EXPECT_EQ(host.pendingInvalidations(), 0u);
  // A ticket read already, or any value another program may post (an
  // address among them), is nothing: no memory is read through it.
  const UiRect onTheStack = makeRect(9, 9, 9, 9);
  for (LPARAM junk :
       {first, second, LPARAM{0}, LPARAM{0x1234}, LPARAM{-1}, reinterpret_cast<LPARAM>(&onTheStack)}) {
    SCOPED_TRACE(junk);
    // Each of these, including the two tickets already taken, yields nothing.
    EXPECT_FALSE(host.takeInvalidation(junk).has_value());
  }
}
