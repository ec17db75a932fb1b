// The open and close animations on real windows: the frames and their
// alphas, read from the animation surface after every push; timers served
// between frames; a second close during the close animation ignored.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame_fixture.h"
#include "support/test_support.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/window_animation.h"
#include "toolkit/core/window_style.h"

using namespace toolkit;

using namespace frametest;

namespace {

constexpr int W = 180;
constexpr int H = 140;
constexpr UINT_PTR kTestTimer = 4711;

struct Frame {
  int index;
  int alpha;
  uint32_t centre;      // pixel at the window's centre
  uint32_t nearTop;     // pixel at (W / 2, 10)
  uint32_t nearBottom;  // pixel at (W / 2, H - 10)
  int hostAnimating;
  size_t timers;  // test timer ticks seen so far
  DWORD tick;
};

class Animations : public FrameTest {
 protected:
  void SetUp() override {
    UiAttachOptions options;
    options.backgroundColour = static_cast<int>(RGB(40, 80, 160));
    options.captionStyle = 0;
    options.backgroundAlpha = 220;
    options.blurBehind = 0;
    window = makeWindow(W, H);
    host = &attachHost(window, options);
    frames.clear();
    timersSeen.clear();
    destroyCount = 0;
    setAnimationFrameObserver([this](HWND w, HDC dc, int index, int alpha) {
      if (w != window) return;
      frames.push_back({index, alpha, dcPixel(dc, W / 2, H / 2), dcPixel(dc, W / 2, 10),
                        dcPixel(dc, W / 2, H - 10), host->isAnimating(), testTimerTicks(), GetTickCount()});
      if (onFrame) onFrame(index);
    });
  }
  void TearDown() override {
    setAnimationFrameObserver(nullptr);
    FrameTest::TearDown();
  }
  static size_t testTimerTicks() {
    return static_cast<size_t>(std::count(timersSeen.begin(), timersSeen.end(), kTestTimer));
  }
  std::vector<int> indices() const {
    std::vector<int> out;
    for (const Frame& f : frames) out.push_back(f.index);
    return out;
  }
  std::vector<int> alphas() const {
    std::vector<int> out;
    for (const Frame& f : frames) out.push_back(f.alpha);
    return out;
  }
  // The back buffer's centre at a constant alpha.
  uint32_t centreAt(int alpha) const {
    const uint32_t full = bufferPixel(*host, W / 2, H / 2);
    auto scale = [alpha](int c) { return static_cast<uint32_t>(c * alpha / 255); };
    return (scale(alphaOf(full)) << 24) | (scale(redOf(full)) << 16) | (scale(greenOf(full)) << 8) |
           scale(blueOf(full));
  }

  HWND window = nullptr;
  UiHost* host = nullptr;
  std::vector<Frame> frames;
  std::function<void(int)> onFrame;
};

TEST_F(Animations, OpenType1FadesInTenFramesOf20ms) {
  SetTimer(window, kTestTimer, 5, nullptr);
  const DWORD start = GetTickCount();
  host->show(1);
  const DWORD elapsed = GetTickCount() - start;
  KillTimer(window, kTestTimer);

  std::vector<int> expectedIndices, expectedAlphas;
  for (int k = 0; k <= 11; ++k) expectedIndices.push_back(k);
  expectedAlphas = {0, 0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 255};
  EXPECT_EQ(indices(), expectedIndices);
  EXPECT_EQ(alphas(), expectedAlphas);
  for (const Frame& f : frames) {
    EXPECT_TRUE(pixelNear(f.centre, centreAt(f.alpha), 2)) << "frame " << f.index;
    EXPECT_EQ(f.hostAnimating, 1) << "frame " << f.index;
  }
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[1].centre, 0u) << "the first frame is fully transparent";
  EXPECT_GE(elapsed, 190u);
  EXPECT_GE(frames.back().tick - frames[1].tick, 170u);
  // The timer was served between frames, not only before or after.
  EXPECT_GT(frames[10].timers, frames[1].timers);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(host->isAnimating(), 0);
}

// A resize between frames renews the back buffer; the animation goes on
// with the new one to its last frame.
TEST_F(Animations, ResizeDuringTheOpenAnimationDoesNotCutItShort) {
  onFrame = [this](int index) {
    if (index == 3) SetWindowPos(window, nullptr, 0, 0, W + 20, H + 20, SWP_NOMOVE | SWP_NOZORDER);
  };
  host->show(1);
  onFrame = nullptr;
  std::vector<int> expectedIndices;
  for (int k = 0; k <= 11; ++k) expectedIndices.push_back(k);
  EXPECT_EQ(indices(), expectedIndices);
  EXPECT_EQ(host->size(), (UiSize{W + 20, H + 20}));
  EXPECT_EQ(host->isAnimating(), 0);
}

// A full render between two frames (a skin change, a resize) leaves the
// animation in charge: the host stays animating and nothing is pushed but
// the animation's own frames.
TEST_F(Animations, RenderFrameDuringTheOpenAnimationKeepsItAnimating) {
  size_t pushesBefore = 0, pushesAfter = 0;
  bool animatingAfter = false;
  onFrame = [&](int index) {
    if (index != 3) return;
    pushesBefore = layeredPushCount();
    host->renderFrame();
    pushesAfter = layeredPushCount();
    animatingAfter = host->isAnimating();
  };
  host->show(1);
  onFrame = nullptr;
  EXPECT_TRUE(animatingAfter);
  EXPECT_EQ(pushesAfter, pushesBefore) << "no push of the whole frame in the middle of the fade";
  ASSERT_EQ(frames.size(), 12u);
  for (const Frame& f : frames) EXPECT_EQ(f.hostAnimating, 1) << "frame " << f.index;
  EXPECT_EQ(host->isAnimating(), 0);
}

// A plain window is layered only for its open animation.  Cut short by a
// detach, the animation still takes the style away again.
TEST_F(Animations, OpenAnimationCutShortByADetachLeavesAPlainWindowUnlayered) {
  HWND plain = makeWindow(W, H, "plain");
  UiAttachOptions options;
  options.backgroundColour = static_cast<int>(RGB(40, 80, 160));
  options.captionStyle = 0;
  UiHost& plainHost = attachHost(plain, options);
  ASSERT_FALSE(hasWindowStyle(plain, WS_EX_LAYERED, StyleWord::Extended));
  bool layeredDuring = false;
  setAnimationFrameObserver([&](HWND w, HDC, int index, int) {
    if (w != plain || index != 3) return;
    layeredDuring = hasWindowStyle(plain, WS_EX_LAYERED, StyleWord::Extended);
    plainHost.detach(plain);
  });
  plainHost.show(1);
  setAnimationFrameObserver(nullptr);
  EXPECT_TRUE(layeredDuring);
  EXPECT_FALSE(plainHost.attached());
  EXPECT_FALSE(hasWindowStyle(plain, WS_EX_LAYERED, StyleWord::Extended));
}

TEST_F(Animations, CloseType1FadesOutFifteenFramesOf10ms) {
  host->show(0);
  host->setCloseAnimation(1);
  SetTimer(window, kTestTimer, 5, nullptr);
  const DWORD start = GetTickCount();
  SendMessageA(window, WM_CLOSE, 0, 0);
  const DWORD elapsed = GetTickCount() - start;

  std::vector<int> expectedIndices, expectedAlphas{255};
  for (int k = 0; k <= 16; ++k) expectedIndices.push_back(k);
  for (int k = 1; k <= 15; ++k) expectedAlphas.push_back(255 - 17 * k);
  expectedAlphas.push_back(0);
  EXPECT_EQ(indices(), expectedIndices);
  EXPECT_EQ(alphas(), expectedAlphas);
  ASSERT_EQ(frames.size(), 17u);
  for (const Frame& f : frames) {
    if (f.index == 16) {
      EXPECT_EQ(f.centre, 0u) << "the last push is transparent";
    } else if (f.index > 0) {
      EXPECT_EQ(f.hostAnimating, 1);
      // The back buffer is gone after the close; compare with frame 0.
      const uint32_t full = frames[0].centre;
      auto scale = [&](int c) { return static_cast<uint32_t>(c * f.alpha / 255); };
      const uint32_t expected = (scale(alphaOf(full)) << 24) | (scale(redOf(full)) << 16) |
                                (scale(greenOf(full)) << 8) | scale(blueOf(full));
      EXPECT_TRUE(pixelNear(f.centre, expected, 2)) << "frame " << f.index;
    }
  }
  EXPECT_TRUE(pixelNear(frames[0].centre, premultiplied(40, 80, 160, 220), 3));
  EXPECT_GE(elapsed, 140u);
  EXPECT_GT(frames[15].timers, frames[1].timers);
  // Hidden, then the window's own procedure destroyed it.
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(destroyCount, 1);
}

TEST_F(Animations, SecondCloseDuringTheCloseAnimationIsIgnored) {
  host->show(0);
  host->setCloseAnimation(1);
  onFrame = [this](int index) {
    if (index == 3) PostMessageA(window, WM_CLOSE, 0, 0);
    if (index == 5) SendMessageA(window, WM_CLOSE, 0, 0);
  };
  SendMessageA(window, WM_CLOSE, 0, 0);
  onFrame = nullptr;
  std::vector<int> expectedIndices;
  for (int k = 0; k <= 16; ++k) expectedIndices.push_back(k);
  EXPECT_EQ(indices(), expectedIndices);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(destroyCount, 1);
}

TEST_F(Animations, CloseType0HidesAtOnce) {
  host->show(0);
  host->setCloseAnimation(0);
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(IsWindow(window));
}

// Open type 2 is the bottom wipe (no zoom); 5 the top wipe.  Frame 2 shows
// one step (14 rows) of the revealed block at alpha 25 and its soft edge of
// 100 rows; the far side of the window is still empty.
TEST_F(Animations, OpenWipesRevealFromTheirEdge) {
  struct Case {
    int type;
    bool fromBottom;
  } cases[] = {{2, true}, {6, true}, {5, false}};
  for (const Case& c : cases) {
    frames.clear();
    ShowWindow(window, SW_HIDE);
    host->show(c.type, 10);
    ASSERT_EQ(frames.size(), 12u) << "type " << c.type;
    const Frame& f = frames[2];
    EXPECT_EQ(f.alpha, 25);
    const uint32_t revealed = c.fromBottom ? f.nearBottom : f.nearTop;
    const uint32_t hidden = c.fromBottom ? f.nearTop : f.nearBottom;
    EXPECT_TRUE(pixelNear(revealed, centreAt(25), 2)) << "type " << c.type;
    EXPECT_EQ(hidden, 0u) << "type " << c.type;
    EXPECT_TRUE(pixelNear(frames.back().centre, centreAt(255), 2));
  }
}

// The zoom of close type 2: 20 frames, alpha 243 down to 15, and the
// picture swells, then shrinks toward the centre.
TEST_F(Animations, CloseType2Zooms) {
  host->show(0);
  host->setCloseAnimation(2);
  SendMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(frames.size(), 22u);
  EXPECT_EQ(frames[1].alpha, 243);
  EXPECT_EQ(frames[20].alpha, 15);
  // At frame 20 the picture is 24 px smaller than the window: the top rows
  // are empty, the centre still drawn.
  EXPECT_EQ(frames[20].nearTop, 0u);
  EXPECT_GT(alphaOf(frames[20].centre), 0);
}

}  // namespace
