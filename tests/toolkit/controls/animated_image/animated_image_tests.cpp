// UiAnimatedImage: GIF frames shown for their own delays (the frame on the
// element bitmap and the period of its timer at every tick), zero and
// missing delays, stopping and hiding, still pictures without a frame
// timer, the draw modes, pictures that do not decode, and reloading a
// picture by a second create.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "resources/embedded.h"
#include "tests/toolkit/controls/animated_image/gif_writer.h"
#include "support/ui_fixture.h"
#include "toolkit/controls/animated_image.h"
#include "toolkit/core/paint.h"

using namespace toolkit;
using namespace uitest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

constexpr COLORREF kLight = RGB(235, 235, 220);
const COLORREF kFrameColours[] = {RGB(220, 0, 0), RGB(0, 200, 0), RGB(0, 0, 230)};

std::string threeFrameGif(int d0, int d1, int d2) {
  return giftest::makeGif(16, 16, {{kFrameColours[0], d0}, {kFrameColours[1], d1}, {kFrameColours[2], d2}});
}

std::string solidGif(COLORREF colour, int width, int height) {
  return giftest::makeGif(width, height, {{colour, 0}}, false);
}

bool isColour(const Colour& c, COLORREF expected) { return c.a > 200 && closeTo(c, rgba(expected, c.a), 8); }

// The index of the frame colour at the image's centre; -1 for any other.
int frameOnScreen(const UiElement& image) {
  const Colour c = elementPixel(image, static_cast<int>(image.rect().width) / 2,
                                static_cast<int>(image.rect().height) / 2);
  for (int i = 0; i < 3; ++i)
    if (isColour(c, kFrameColours[i])) return i;
  return -1;
}

// Milliseconds on a fine clock.
double nowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t{};
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// An image that counts its timer ticks and notes, after each, the frame
// it shows, the period its timer runs with and when.
class CountingImage : public UiAnimatedImage {
 public:
  struct Tick {
    int frame;                  // frameOnScreen after the tick
    std::optional<UINT> period;  // the timer's period after the tick
    double at;
  };

  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = UiAnimatedImage::handleMessage(message, wParam, lParam);
    if (message == WM_TIMER) {
      ++ticks;
      log.push_back({frameOnScreen(*this), timerPeriod(), nowMs()});
    }
    return result;
  }

  // Plays on until `count` ticks have come (false when they did not come
  // within 20 s, however slow the machine).
  bool playFor(int count) {
    return testsupport::pumpUntil([&] { return ticks >= count; }, 20000);
  }

  int ticks = 0;
  std::vector<Tick> log;
};

// What the ticks show of a playing image: at each tick the next frame in
// turn, and the timer running for the delay (ms) of the frame now shown.
// A timer never fires before its period: the next tick came no sooner.
// (How much later it came depends on the machine, and is not checked.)
void expectFramesForTheirDelays(const CountingImage& image, const std::vector<UINT>& delays) {
  const std::vector<CountingImage::Tick>& log = image.log;
  for (std::size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i + 1));
    const int frame = log[i].frame;
    ASSERT_GE(frame, 0) << "only frame colours are shown";
    if (i > 0) {
      EXPECT_EQ(frame, (log[i - 1].frame + 1) % static_cast<int>(delays.size())) << "frames in turn";
    }
    EXPECT_EQ(log[i].period, std::optional<UINT>(delays[frame])) << "frame " << frame;
    // The clock is read a little after the tick's own paint, which takes
    // a millisecond or two.
    if (i + 1 < log.size() && log[i].period) EXPECT_GE(log[i + 1].at - log[i].at, *log[i].period - 5.0);
  }
}

class AnimatedImageTest : public HostedWindowTest {};

TEST_F(AnimatedImageTest, EachGifFrameStaysOnScreenForItsOwnDelay) {
  open(kLight);
  UiAnimatedImageOptions o;
  o.playing = 1;
  CountingImage image;
  ASSERT_NE(image.create(parent(), 10, 10, 32, 32, threeFrameGif(10, 20, 30), o), 0u);
  EXPECT_EQ(image.typeId(), kTypeAnimatedImage);
  EXPECT_TRUE(image.interactive());
  EXPECT_EQ(image.animInterval(), 0);
  ASSERT_EQ(image.frameCount(), 3);
  EXPECT_EQ(image.frameDelays(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(frameOnScreen(image), 0) << "the first frame at once";
  EXPECT_EQ(image.timerPeriod(), std::optional<UINT>(100)) << "for its own delay";

  ASSERT_TRUE(image.playFor(7));
  expectFramesForTheirDelays(image, {100, 200, 300});
}

TEST_F(AnimatedImageTest, ZeroDelaysBecome100MsWithTheFixAndStayZeroWithout) {
  open(kLight);
  UiAnimatedImageOptions o;
  o.playing = 1;
  o.fixZeroDelays = 1;
  CountingImage fixed;
  ASSERT_NE(fixed.create(parent(), 10, 10, 32, 32, threeFrameGif(0, 0, 0), o), 0u);
  EXPECT_EQ(fixed.frameDelays(), (std::vector<int>{10, 10, 10}));
  ASSERT_TRUE(fixed.playFor(6));
  expectFramesForTheirDelays(fixed, {100, 100, 100});
  fixed.playing(0);

  // Without the fix the timer is asked for 0 ms: the system's shortest
  // period applies.
  o.fixZeroDelays = 0;
  CountingImage raw;
  ASSERT_NE(raw.create(parent(), 60, 10, 32, 32, threeFrameGif(0, 0, 0), o), 0u);
  EXPECT_EQ(raw.frameDelays(), (std::vector<int>{0, 0, 0}));
  ASSERT_TRUE(raw.playFor(6));
  expectFramesForTheirDelays(raw, {0, 0, 0});

  // The fix belongs to create: delays read by imageBytes stay as they are.
  fixed.imageBytes(threeFrameGif(0, 5, 0), 0);
  EXPECT_EQ(fixed.frameDelays(), (std::vector<int>{0, 5, 0}));
}

TEST_F(AnimatedImageTest, AGifWithoutDelaysPlaysAtTheDefaultDelay) {
  open(kLight);
  // A still GIF: one frame along the time dimension.  Wine's GDI+ gives no
  // delay property for it, which leaves the frame without a delay.
  UiAnimatedImageOptions o;
  o.playing = 1;
  CountingImage image;
  ASSERT_NE(image.create(parent(), 10, 10, 32, 32, solidGif(kFrameColours[1], 16, 16), o), 0u);
  ASSERT_EQ(image.frameCount(), 1);
  if (!image.frameDelays().empty()) GTEST_SKIP() << "this GDI+ gives the still GIF a delay";
  EXPECT_EQ(frameOnScreen(image), 1);
  ASSERT_TRUE(image.playFor(5));
  for (const CountingImage::Tick& tick : image.log) {
    EXPECT_EQ(tick.period, std::optional<UINT>(kDefaultFrameDelay * 10));
    EXPECT_EQ(tick.frame, 1);
  }
  for (std::size_t i = 0; i + 1 < image.log.size(); ++i)
    EXPECT_GE(image.log[i + 1].at - image.log[i].at, kDefaultFrameDelay * 10 - 5.0) << "tick " << i + 1;
}

TEST_F(AnimatedImageTest, StoppingShowsFrameZeroAndEndsTheTicksAndHidingAdvancesUnseen) {
  open(kLight);
  UiAnimatedImageOptions o;
  o.playing = 1;
  CountingImage image;
  ASSERT_NE(image.create(parent(), 10, 10, 32, 32, threeFrameGif(5, 5, 5), o), 0u);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return frameOnScreen(image) == 2; }, 10000));

  const int ticksAtStop = image.ticks;
  EXPECT_EQ(image.playing(0), 0);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return frameOnScreen(image) == 0 && !image.timerPeriod(); }, 10000))
      << "back to frame 0, and the timer stopped";
  testsupport::pumpFor(100);  // a tick already on its way comes now; no later one can
  EXPECT_LE(image.ticks - ticksAtStop, 1) << "at most one more tick";
  EXPECT_EQ(frameOnScreen(image), 0);

  // Playing again starts from frame 0.
  image.playing(1);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return frameOnScreen(image) == 1; }, 10000));

  // Hidden, the index runs on without drawing; shown again, it is wrapped.
  image.visible(0);
  const int shownWhenHidden = frameOnScreen(image);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return image.frameIndex() > image.frameCount(); }, 10000));
  EXPECT_EQ(frameOnScreen(image), shownWhenHidden) << "the bitmap keeps its last picture";
  image.visible(1);
  EXPECT_EQ(image.shownFrame(), 0);
  EXPECT_EQ(frameOnScreen(image), 0);
  EXPECT_LT(image.frameIndex(), image.frameCount());
}

TEST_F(AnimatedImageTest, StillPicturesStartNoFrameTimer) {
  open(kLight);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {{"PNG", std::string(res::pickerPicture())},
                        {"JPEG", std::string(res::defaultSkin())}};
  int left = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiAnimatedImageOptions o;
    o.playing = 1;
    CountingImage image;
    ASSERT_NE(image.create(parent(), left, 10, 40, 40, c.bytes, o), 0u);
    left += 50;
    EXPECT_TRUE(image.hasPicture());
    EXPECT_EQ(image.frameCount(), 0);
    image.repaint();
    testsupport::pumpFor(300);
    EXPECT_FALSE(image.timerPeriod().has_value());
    EXPECT_EQ(image.ticks, 0);
    EXPECT_EQ(image.playing(), 1);
    EXPECT_GT(inkBounds(image, [](const Colour& p) { return p.a > 100; }).width, 10)
        << "the picture is drawn";
    image.destroy();
  }

  // The picker: its PNG centred with a one-pixel frame in the picker's blue.
  const Argb blue = colourToArgb(0xC06000, 210);
  UiAnimatedImageOptions o;
  o.drawMode = kDrawCentred;
  o.borderColour = static_cast<int>(blue);
  UiAnimatedImage picker;
  ASSERT_NE(picker.create(parent(), 10, 80, 36, 36, res::pickerPicture(), o), 0u);
  for (int i : {0, 17, 35}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(closeTo(elementPixel(picker, 0, i), fromArgb(blue), 2));
    EXPECT_TRUE(closeTo(elementPixel(picker, 35, i), fromArgb(blue), 2));
    EXPECT_TRUE(closeTo(elementPixel(picker, i, 0), fromArgb(blue), 2));
  }
}

TEST_F(AnimatedImageTest, TheThreeDrawModesPlaceThePicture) {
  open(kLight);
  const COLORREF red = RGB(200, 0, 0);
  const std::string picture = solidGif(red, 20, 10);
  const int w = 60, h = 40;
  struct Case {
    int mode;
    UiRect ink;
  };
  const Case cases[] = {
      {kDrawStretched, {0, 0, float(w), float(h)}},
      {kDrawCentred, {20, 15, 20, 10}},
      {kDrawTopLeft, {0, 0, 20, 10}},
      {7, {0, 0, 20, 10}},  // any other value: top-left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    UiAnimatedImageOptions o;
    o.drawMode = c.mode;
    UiAnimatedImage image;
    ASSERT_NE(image.create(parent(), 10, 10, w, h, picture, o), 0u);
    EXPECT_EQ(image.drawMode(), c.mode);
    const UiRect ink = inkBounds(image, [&](const Colour& p) { return isColour(p, red); });
    // A stretched picture is interpolated: its outermost pixels soften.
    const float slack = c.mode == kDrawStretched ? 2.0f : 0.0f;
    EXPECT_NEAR(ink.left, c.ink.left, slack);
    EXPECT_NEAR(ink.top, c.ink.top, slack);
    EXPECT_NEAR(ink.width, c.ink.width, 2 * slack);
    EXPECT_NEAR(ink.height, c.ink.height, 2 * slack);
    image.destroy();
  }
}

TEST_F(AnimatedImageTest, BytesThatDoNotDecodeDrawOnlyTheBackgroundAndTheFrame) {
  open(kLight);
  const Argb back = colourToArgb(RGB(250, 240, 0), 200);
  const Argb frame = colourToArgb(RGB(0, 0, 160), 220);
  const int w = 40, h = 30;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {{"undecodable", "this is no picture"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiAnimatedImageOptions o;
    o.playing = 1;
    o.backColour = back;
    o.borderColour = static_cast<int>(frame);
    CountingImage image;
    ASSERT_NE(image.create(parent(), 10, 10, w, h, c.bytes, o), 0u);
    EXPECT_FALSE(image.hasPicture());
    EXPECT_EQ(image.frameCount(), 0);
    EXPECT_EQ(image.imageBytes(), c.bytes);
    // The fill covers all but the last column and row; the frame goes over
    // it on the element's edges.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        const bool filled = x < w - 1 && y < h - 1;
        const Colour expected =
            edge ? (filled ? over(fromArgb(back), fromArgb(frame)) : fromArgb(frame)) : fromArgb(back);
        const auto same = closeTo(elementPixel(image, x, y), expected, 3);
        if (!same) {
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << same.message();
          return;
        }
      }
    testsupport::pumpFor(100);
    EXPECT_EQ(image.ticks, 0);
    image.destroy();
  }
}

TEST_F(AnimatedImageTest, ASecondCreateReloadsThePictureUnderTheSameHandle) {
  open(kLight);
  const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
  const std::string redPicture = solidGif(red, 8, 8);
  const std::string bluePicture = solidGif(blue, 8, 8);
  auto centreIs = [](const UiElement& e, COLORREF colour) {
    return isColour(elementPixel(e, 16, 16), colour);
  };

  UiAnimatedImage image;
  const UiHandle handle = image.create(parent(), 10, 10, 32, 32, redPicture);
  ASSERT_NE(handle, 0u);
  EXPECT_TRUE(centreIs(image, red));

  // The new picture and settings are taken, but nothing is painted until
  // the caller repaints.
  UiAnimatedImageOptions o;
  o.drawMode = kDrawTopLeft;
  EXPECT_EQ(image.create(parent(), 10, 10, 32, 32, bluePicture, o), handle);
  EXPECT_EQ(image.imageBytes(), bluePicture);
  EXPECT_EQ(image.drawMode(), kDrawTopLeft);
  EXPECT_TRUE(centreIs(image, red));
  image.repaint();
  ASSERT_TRUE(testsupport::pumpUntil([&] { return isColour(elementPixel(image, 2, 2), blue); }, 1000));
  EXPECT_FALSE(centreIs(image, blue)) << "top-left at its own size";

  // The picker's way: emptied while dragging, then created again with the
  // first bytes and repainted.
  EXPECT_EQ(image.imageBytes(std::string_view()), "");
  ASSERT_TRUE(testsupport::pumpUntil([&] { return elementPixel(image, 2, 2).a == 0; }, 1000));
  EXPECT_FALSE(image.hasPicture());
  EXPECT_EQ(image.create(parent(), 10, 10, 32, 32, redPicture), handle);
  image.repaint();
  ASSERT_TRUE(testsupport::pumpUntil([&] { return centreIs(image, red); }, 1000));
  EXPECT_EQ(image.drawMode(), kDrawStretched) << "every setting replaced";
}

}  // namespace
