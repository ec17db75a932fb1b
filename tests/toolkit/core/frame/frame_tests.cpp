// UiHost::renderFrame on real windows: the clip regions, the inner frame
// lines, the soft border, the skin at the background alpha, the background
// modes, the corner styles, the average skin colour, skin borrowing and the
// window cross-fade.  Pixels are read from the host's back buffer.
#include <gtest/gtest.h>

#include "allocation_failures.h"
#include "frame_fixture.h"
#include "framework/gdi_owners.h"
#include "framework/gdiplus_owners.h"
#include "support/test_support.h"
#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/window_style.h"
#include "toolkit/core/support.h"

using namespace toolkit;

using namespace frametest;

namespace {

constexpr int W = 200;
constexpr int H = 150;
constexpr int kAlpha = 220;
constexpr COLORREF kSkin = RGB(40, 80, 160);

UiAttachOptions layeredOptions(UiCorners cornerStyle = UiCorners::Rounded) {
  UiAttachOptions options;
  options.backgroundColour = static_cast<int>(kSkin);
  options.captionStyle = 0;
  options.backgroundAlpha = kAlpha;
  options.cornerStyle = cornerStyle;
  options.blurBehind = 0;
  return options;
}

// Bounds of the round region of the window size with that inset and ellipse.
RECT regionBox(int inset, int ellipse) {
  const fw::GdiRegion region = createRoundRegion(nullptr, W, H, inset, ellipse, UiCorners::Rounded);
  RECT box{};
  GetRgnBox(region.get(), &box);
  return box;
}

uint32_t skinPixel() { return premultiplied(40, 80, 160, kAlpha); }
uint32_t black(int a) { return premultiplied(0, 0, 0, a); }
uint32_t white(int a) { return premultiplied(255, 255, 255, a); }

using FrameRender = FrameTest;

// Corner style 7 on a layered window, background colour only.  An element
// fills the whole window in red and the program's background painting fills
// everything in green: what each of them reaches shows the two clip regions.
TEST_F(FrameRender, CornerStyle7ClipsFrameLinesAndSoftBorder) {
  HWND window = makeWindow(W, H);
  UiHost& host = attachHost(window, layeredOptions());
  const uint32_t green = premultiplied(0, 255, 0, 255);

  // Colour only: the skin at the background alpha, the frame lines, the border.
  {
    struct Case {
      int x, y;
      uint32_t expected;
      const char* what;
    } cases[] = {
        {100, 75, skinPixel(), "inner skin"},
        {6, 75, over(black(102), skinPixel()), "left black frame line"},
        {7, 75, over(white(102), skinPixel()), "left white frame line"},
        {100, 6, over(black(102), skinPixel()), "top black frame line"},
        {100, 7, over(white(102), skinPixel()), "top white frame line"},
        {W - 7, 75, over(black(102), skinPixel()), "right black frame line"},
        {W - 8, 75, over(white(102), skinPixel()), "right white frame line"},
        {5, 75, black(60), "soft border 1"},
        {4, 75, black(35), "soft border 2"},
        {3, 75, black(15), "soft border 3"},
        {2, 75, black(5), "soft border 4"},
        {100, 4, black(35), "soft border 2, top"},
        {1, 75, 0, "outside"},
        {0, 0, 0, "corner"},
    };
    for (const Case& c : cases) {
      EXPECT_TRUE(pixelNear(bufferPixel(host, c.x, c.y), c.expected, 3)) << c.what;
    }
  }

  auto element = std::make_unique<SolidElement>(0xFFFF0000);
  ASSERT_NE(element->create(reinterpret_cast<UiHandle>(window), makeRect(0, 0, W, H), 3, 1), 0u);
  host.setOnPaintBackground(
      [](HWND, GpGraphics* graphics, int, int) { GdipGraphicsClear(graphics, 0xFF00FF00); });
  elements.push_back(std::move(element));
  host.renderFrame(std::nullopt, std::nullopt, -1);

  const uint32_t red = premultiplied(255, 0, 0, 255);
  // The last column and row inside each region, as GDI builds round regions.
  const RECT elementBox = regionBox(7, 3);
  const RECT backgroundBox = regionBox(6, 4);
  EXPECT_EQ(elementBox.left, 7);
  EXPECT_EQ(backgroundBox.left, 6);
  const int er = elementBox.right - 1, eb = elementBox.bottom - 1;
  const int br = backgroundBox.right - 1;
  struct Case {
    int x, y;
    uint32_t expected;
    const char* what;
  } cases[] = {
      {5, 75, black(60), "outside the background clip: border only"},
      {6, 75, over(black(102), green), "background clip, outside the element clip"},
      {7, 75, red, "element clip starts at 7"},
      {100, 7, red, "element clip, top"},
      {100, 6, over(black(102), green), "top line outside the element clip"},
      {er, 75, red, "element clip, right"},
      {er + 1, 75, over(black(102), green), "right of the element clip: background"},
      {100, eb, red, "element clip, bottom"},
      {br + 1, 75, 0, "right of the background clip"},
  };
  for (const Case& c : cases) {
    // The soft border may cross the pixels right of the regions: compare
    // its colour channels only where it is not drawn.
    const uint32_t p = bufferPixel(host, c.x, c.y);
    if (c.expected == 0) {
      EXPECT_EQ(greenOf(p), 0) << c.what;
    } else {
      EXPECT_TRUE(pixelNear(p, c.expected, 3)) << c.what;
    }
  }
  const HRGN shape = host.frame().clipShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(PtInRegion(shape, 7, 75));
  EXPECT_FALSE(PtInRegion(shape, 6, 75));
  EXPECT_FALSE(PtInRegion(shape, er + 1, 75));

  // The skin surface holds the background without the element.
  EXPECT_TRUE(pixelNear(dcPixel(host.skinSurface().dc(), 100, 75), green, 3));
}

// Any corner style other than 0 and 1 is rounded like 7; 0 is square with
// flat frame lines.
TEST_F(FrameRender, CornerStylesZeroSquareOthersRounded) {
  UiHost& seven = attachHost(makeWindow(W, H), layeredOptions(UiCorners::Rounded));
  UiHost& three = attachHost(makeWindow(W, H), layeredOptions(static_cast<UiCorners>(3)));
  UiHost& zero = attachHost(makeWindow(W, H), layeredOptions(UiCorners::Square));
  int differences = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (bufferPixel(seven, x, y) != bufferPixel(three, x, y)) ++differences;
  EXPECT_EQ(differences, 0);

  // Square: the corner pixels of every shape are set.
  EXPECT_TRUE(pixelNear(bufferPixel(zero, 6, 6), over(black(102), skinPixel()), 3));
  EXPECT_TRUE(pixelNear(bufferPixel(zero, 7, 7), over(white(102), skinPixel()), 3));
  EXPECT_TRUE(pixelNear(bufferPixel(zero, 5, 75), black(60), 3));
  EXPECT_TRUE(pixelNear(bufferPixel(zero, 6, 75), over(black(102), skinPixel()), 3));
  EXPECT_TRUE(PtInRegion(zero.frame().clipShape(), 7, 7));
  // Rounded: the same corner pixels hold no skin (only the soft border).
  EXPECT_LT(alphaOf(bufferPixel(seven, 6, 6)), 100);
  EXPECT_NE(bufferPixel(seven, 7, 7), bufferPixel(zero, 7, 7));
  EXPECT_FALSE(PtInRegion(seven.frame().clipShape(), 7, 7));
}

// The background modes with a 60 x 40 picture in red over a blue skin
// colour: where the picture lands, and the skin alpha everywhere inside.
TEST_F(FrameRender, BackgroundModesPlaceTheSkinImage) {
  const std::string picture = encodePng(60, 40, [](int, int) { return 0xFFC81E1Eu; });
  ASSERT_FALSE(picture.empty());
  const uint32_t image = premultiplied(200, 30, 30, kAlpha);
  const uint32_t skin = premultiplied(30, 30, 200, kAlpha);
  struct Case {
    int mode;
    uint32_t at15_15;   // top left, inside the picture of mode 0
    uint32_t at102_77;  // centre, inside the picture of mode 2
  } cases[] = {
      {0, image, skin},
      {1, image, image},
      {2, skin, image},
      {3, skin, skin},
  };
  for (const Case& c : cases) {
    UiAttachOptions options = layeredOptions();
    options.backgroundMode = c.mode;
    options.backgroundColour = static_cast<int>(RGB(30, 30, 200));
    options.backgroundImage = picture;
    UiHost& host = attachHost(makeWindow(W, H), options);
    ASSERT_NE(host.frame().skinImage(), nullptr);
    EXPECT_TRUE(pixelNear(bufferPixel(host, 15, 15), c.at15_15, 3)) << "mode " << c.mode;
    EXPECT_TRUE(pixelNear(bufferPixel(host, 102, 77), c.at102_77, 3)) << "mode " << c.mode;
    EXPECT_NEAR(alphaOf(bufferPixel(host, 150, 120)), kAlpha, 2) << "mode " << c.mode;
    if (c.mode == 0) {
      // The picture's last column and row dissolve into the skin colour.
      for (auto [x, y] : {std::pair{64, 15}, std::pair{15, 44}}) {
        const uint32_t p = bufferPixel(host, x, y);
        EXPECT_GT(blueOf(p), redOf(p)) << x << "," << y;
        EXPECT_NEAR(alphaOf(p), kAlpha, 2);
      }
      // Mid-way through the band: a mixture.
      const uint32_t mid = bufferPixel(host, 50, 15);
      EXPECT_GT(redOf(mid), 40);
      EXPECT_GT(blueOf(mid), 40);
    }
    if (c.mode == 2) {
      // All four edges fade: just inside the picture's top-left corner.
      const uint32_t p = bufferPixel(host, 71, 56);
      EXPECT_GT(blueOf(p), redOf(p));
    }
  }
}

// The skin colour: the average of a new picture unless a colour is given.
TEST_F(FrameRender, SkinColourIsTheAverageUnlessGiven) {
  // Left half (0, 0, 0), right half (200, 100, 50): average (100, 50, 25).
  const std::string halves = encodePng(10, 4, [](int x, int) { return x < 5 ? 0xFF000000u : 0xFFC86432u; });
  UiAttachOptions options = layeredOptions();
  options.backgroundColour = -1;
  options.backgroundImage = halves;
  UiHost& host = attachHost(makeWindow(W, H), options);
  EXPECT_EQ(host.frame().backgroundColour(), static_cast<int>(RGB(100, 50, 25)));

  const std::string plain = encodePng(7, 3, [](int, int) { return 0xFF0A6496u; });
  host.renderFrame(plain, -1, -1);
  EXPECT_EQ(host.frame().backgroundColour(), static_cast<int>(RGB(10, 100, 150)));
  host.renderFrame(plain, static_cast<int>(RGB(1, 2, 3)), -1);
  EXPECT_EQ(host.frame().backgroundColour(), static_cast<int>(RGB(1, 2, 3)));
  // No new picture: the colour stays.
  host.renderFrame(std::nullopt, std::nullopt, -1);
  EXPECT_EQ(host.frame().backgroundColour(), static_cast<int>(RGB(1, 2, 3)));

  // Bytes that are no picture: no image, black, and the frame is still drawn.
  host.renderFrame(std::string_view("no picture"), -1, -1);
  EXPECT_EQ(host.frame().skinImage(), nullptr);
  EXPECT_EQ(host.frame().backgroundColour(), 0);
  EXPECT_TRUE(pixelNear(bufferPixel(host, 100, 75), premultiplied(0, 0, 0, kAlpha), 2));
}

TEST(ImageAverageColour, SumsWithoutOverflowAndNeverDividesByZero) {
  EXPECT_EQ(imageAverageColour(nullptr, nullptr), 0u);
  // 4200 x 4200 white pixels: 255 x 17.6 million overflows 32 bits.
  const int side = 4200;
  const auto big =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, side, side, 0, PixelFormat32bppARGB, nullptr);
  ASSERT_TRUE(big);
  {
    const auto graphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, big.get());
    ASSERT_TRUE(graphics);
    GdipGraphicsClear(graphics.get(), 0xFFFFFFFF);
  }
  EXPECT_EQ(imageAverageColour(nullptr, big.get()), RGB(255, 255, 255));

  // Transparent pixels count as black.
  const auto clear =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 4, 4, 0, PixelFormat32bppARGB, nullptr);
  ASSERT_TRUE(clear);
  EXPECT_EQ(imageAverageColour(nullptr, clear.get()), 0u);
}

// A skin picture as big as a 32-bit process can hold: its average needs no
// full-size copy of its pixels, whose allocation would fail and throw out
// of the frame render.  Here every allocation of a few megabytes fails.
TEST(ImageAverageColour, NeedsNoFullSizeCopyOfThePicture) {
  const int side = 2000;  // a copy of 16 MB
  const auto big =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, side, side, 0, PixelFormat32bppARGB, nullptr);
  ASSERT_TRUE(big);
  {
    const auto graphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, big.get());
    ASSERT_TRUE(graphics);
    GdipGraphicsClear(graphics.get(), 0xFF0A6496u);
  }
  COLORREF average = 0;
  {
    const LargeAllocationsFail failing(4u << 20);
    EXPECT_NO_THROW(average = imageAverageColour(nullptr, big.get()));
  }
  EXPECT_EQ(average, RGB(10, 100, 150));
}

// Corner style 1: the picture itself, at its own size or as a nine-grid,
// over a transparent buffer; no frame, no border, the clip region kept.
TEST_F(FrameRender, CornerStyle1DrawsThePictureAsTheWindow) {
  // Left 20 columns transparent, the rest opaque green.
  const std::string shaped = encodePng(50, 40, [](int x, int) { return x < 20 ? 0x00000000u : 0xFF00C800u; });
  UiAttachOptions options = layeredOptions(UiCorners::PictureShaped);
  options.backgroundImage = shaped;
  UiHost& host = attachHost(makeWindow(W, H), options);
  EXPECT_EQ(alphaOf(bufferPixel(host, 10, 10)), 0);
  EXPECT_TRUE(pixelNear(bufferPixel(host, 30, 10), premultiplied(0, 200, 0, 255), 2));
  EXPECT_EQ(bufferPixel(host, 100, 75), 0u) << "nothing outside the picture";
  EXPECT_EQ(bufferPixel(host, 5, 75), 0u) << "no soft border";
  EXPECT_EQ(host.frame().clipShape(), nullptr);

  // A 30 x 30 picture of nine coloured cells with margins {10, 10, 20, 20}.
  auto cellColour = [](int cx, int cy) -> uint32_t {
    return 0xFF000000u | static_cast<uint32_t>((cx * 100) << 16) | static_cast<uint32_t>((cy * 100) << 8) |
           0x40u;
  };
  const std::string grid = encodePng(30, 30, [&](int x, int y) {
    return cellColour(x < 10 ? 0 : x < 20 ? 1 : 2, y < 10 ? 0 : y < 20 ? 1 : 2);
  });
  UiAttachOptions gridOptions = layeredOptions(UiCorners::PictureShaped);
  gridOptions.backgroundImage = grid;
  gridOptions.margins = std::array<int, 4>{10, 10, 20, 20};
  UiHost& gridHost = attachHost(makeWindow(W, H), gridOptions);
  struct Probe {
    int x, y, cx, cy;
  } probes[] = {{4, 4, 0, 0},      {100, 4, 1, 0},   {W - 5, 4, 2, 0},   {4, 75, 0, 1},       {100, 75, 1, 1},
                {W - 5, 75, 2, 1}, {4, H - 5, 0, 2}, {100, H - 5, 1, 2}, {W - 5, H - 5, 2, 2}};
  for (const Probe& p : probes) {
    EXPECT_TRUE(pixelNear(bufferPixel(gridHost, p.x, p.y), cellColour(p.cx, p.cy), 2)) << p.x << "," << p.y;
  }
}

// A plain window gets the round window region, one pixel larger while it is
// maximised; the frame is opaque (no soft border).
TEST_F(FrameRender, PlainWindowGetsTheRoundRegion) {
  UiAttachOptions options = layeredOptions();
  options.backgroundAlpha = -1;
  HWND window = makeWindow(W, H);
  UiHost& host = attachHost(window, options);
  const fw::GdiRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(window, region.get()), ERROR);
  RECT box{};
  GetRgnBox(region.get(), &box);
  auto boxOf = [](int left, int top, int right, int bottom) {
    const fw::GdiRegion r(CreateRoundRectRgn(left, top, right, bottom, 5, 5));
    RECT b{};
    GetRgnBox(r.get(), &b);
    return b;
  };
  const RECT plainBox = boxOf(6, 6, W - 5, H - 5);
  EXPECT_TRUE(EqualRect(&box, &plainBox)) << box.left << "," << box.right;
  EXPECT_EQ(alphaOf(bufferPixel(host, 100, 75)), 254);
  EXPECT_EQ(bufferPixel(host, 5, 75), 0u);

  ShowWindow(window, SW_MAXIMIZE);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(window) != FALSE; }, 10000))
      << "the window did not maximise";
  host.renderFrame(std::nullopt, std::nullopt, -1);
  ASSERT_NE(GetWindowRgn(window, region.get()), ERROR);
  GetRgnBox(region.get(), &box);
  const int w = host.size().width, h = host.size().height;
  const RECT zoomedBox = boxOf(5, 5, w - 4, h - 4);
  EXPECT_TRUE(EqualRect(&box, &zoomedBox)) << box.left << "," << box.right;
}

// A host with a skin source window shows that window's picture and colour
// and never releases them; once the source is gone it draws its own.
TEST_F(FrameRender, SkinSourceWindowIsBorrowedNotOwned) {
  const std::string picture = encodePng(60, 40, [](int, int) { return 0xFFC81E1Eu; });
  UiAttachOptions ownerOptions = layeredOptions();
  ownerOptions.backgroundImage = picture;
  ownerOptions.backgroundColour = static_cast<int>(RGB(9, 8, 7));
  HWND ownerWindow = makeWindow(W, H);
  UiHost& owner = attachHost(ownerWindow, ownerOptions);

  UiAttachOptions borrowerOptions = layeredOptions();
  borrowerOptions.skinSourceWindow = ownerWindow;
  borrowerOptions.backgroundColour = static_cast<int>(RGB(1, 1, 1));
  HWND borrowerWindow = makeWindow(W, H);
  UiHost& borrower = attachHost(borrowerWindow, borrowerOptions);
  EXPECT_EQ(borrower.frame().skinImage(), owner.frame().skinImage());
  EXPECT_EQ(borrower.frame().backgroundColour(), static_cast<int>(RGB(9, 8, 7)));
  EXPECT_TRUE(pixelNear(bufferPixel(borrower, 15, 15), premultiplied(200, 30, 30, kAlpha), 3));

  // Giving the borrower's window back leaves the owner's picture alone.
  DestroyWindow(borrowerWindow);
  EXPECT_EQ(imageWidth(owner.frame().skinImage()), 60u);
  owner.renderFrame(std::nullopt, std::nullopt, -1);
  EXPECT_TRUE(pixelNear(bufferPixel(owner, 15, 15), premultiplied(200, 30, 30, kAlpha), 3));

  // A second borrower outlives its source: the gone picture is dropped, not
  // drawn nor released; new bytes give it a picture of its own.
  HWND second = makeWindow(W, H);
  UiHost& late = attachHost(second, borrowerOptions);
  EXPECT_EQ(late.frame().skinImage(), owner.frame().skinImage());
  DestroyWindow(ownerWindow);
  late.renderFrame(std::nullopt, std::nullopt, -1);
  EXPECT_EQ(late.frame().skinImage(), nullptr);
  const std::string own = encodePng(20, 20, [](int, int) { return 0xFF1EC81Eu; });
  late.renderFrame(own, -1, -1);
  ASSERT_NE(late.frame().skinImage(), nullptr);
  EXPECT_EQ(imageWidth(late.frame().skinImage()), 20u);
  EXPECT_EQ(late.frame().backgroundColour(), static_cast<int>(RGB(30, 200, 30)));
}

// With the icon bit the window's small icon is drawn at (11, 11).
TEST_F(FrameRender, CaptionIconIsDrawnAt11) {
  HWND window = makeWindow(W, H);
  // A 16 x 16 icon of one opaque colour.
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = 16;
  header.bV5Height = 16;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_RGB;
  void* bits = nullptr;
  const fw::GdiBitmap colour(CreateDIBSection(fw::WindowDC(nullptr).get(),
                                              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                              nullptr, 0));
  ASSERT_TRUE(colour);
  for (int i = 0; i < 256; ++i) static_cast<uint32_t*>(bits)[i] = 0xFFE01020u;
  const fw::GdiBitmap mask(CreateBitmap(16, 16, 1, 1, nullptr));
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  const fw::Icon icon(CreateIconIndirect(&info));  // copies the two bitmaps
  ASSERT_TRUE(icon);
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()));
  UiAttachOptions options = layeredOptions();
  options.captionStyle = kCaptionIcon;
  UiHost& host = attachHost(window, options);
  const uint32_t p = bufferPixel(host, 18, 18);
  EXPECT_GT(redOf(p), 150);
  EXPECT_LT(greenOf(p), 60);
  // Outside the icon: the skin.
  EXPECT_TRUE(pixelNear(bufferPixel(host, 30, 30), skinPixel(), 3));
  DestroyWindow(window);
}

// Mode 0 pushes, attach's -1 does not, mode 1 cross-fades from the old frame
// on the host's timer.
TEST_F(FrameRender, ModesPushOrCrossFade) {
  HWND window = makeWindow(W, H);
  UiHost& host = attachHost(window, layeredOptions());
  ShowWindow(window, SW_SHOWNORMAL);
  size_t before = layeredPushCount();
  host.renderFrame(std::nullopt, std::nullopt, -1);
  EXPECT_EQ(layeredPushCount(), before);
  host.renderFrame(std::nullopt, std::nullopt, 0);
  EXPECT_EQ(layeredPushCount(), before + 1);
  EXPECT_EQ(host.isAnimating(), 0);

  before = layeredPushCount();
  host.renderFrame(std::nullopt, static_cast<int>(RGB(200, 0, 0)), 1);
  EXPECT_EQ(host.isAnimating(), 1);
  ASSERT_NE(host.frame().windowFadeSurface().dc(), nullptr);
  // The fade surface holds the old frame, the back buffer the new one.
  EXPECT_TRUE(pixelNear(dcPixel(host.frame().windowFadeSurface().dc(), 100, 75), skinPixel(), 3));
  EXPECT_TRUE(pixelNear(bufferPixel(host, 100, 75), premultiplied(200, 0, 0, kAlpha), 3));
  EXPECT_TRUE(testsupport::pumpUntil([&] { return host.isAnimating() == 0; }, 10000));
  EXPECT_EQ(host.frame().windowFadeSurface().dc(), nullptr);
  EXPECT_GE(layeredPushCount() - before, 5u);
}

// A host asked for blur behind renders, shows and closes normally where
// desktop composition is off or DWM says no (as under Wine).
TEST_F(FrameRender, BlurBehindWithoutCompositionBreaksNothing) {
  const int savedVersion = osMajorVersion;
  osMajorVersion = 6;
  UiAttachOptions options = layeredOptions();
  options.blurBehind = 1;
  HWND window = makeWindow(W, H);
  UiHost& host = attachHost(window, options);
  EXPECT_EQ(host.blurBehind(), 1);
  EXPECT_EQ(enableBlur(window, 6, 6, W - 5, H - 5, 6, UiCorners::Rounded), 0);
  host.show(1, 20);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(pixelNear(bufferPixel(host, 100, 75), skinPixel(), 3));
  host.setCloseAnimation(3);
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  osMajorVersion = savedVersion;
}

}  // namespace
