// Compositing from the elements' premultiplied pictures: the pixels against
// GDI+ drawing the same bitmaps, when a picture is converted, the clip
// (window shape, redrawn rectangles, children inside their parent, elements
// that draw themselves), and what a layered host pushes to the screen.
#include <gtest/gtest.h>

#include "framework/gdiplus_owners.h"
#include "tests/toolkit/core/compositing/compositing_fixture.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/frame_drawing.h"

using namespace toolkit;
using namespace compositetest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

// An element of one colour, recoloured by drawing into its bitmap directly.
class SolidElement : public UiElement {
 public:
  explicit SolidElement(Argb colour) : colour_(colour) {}
  LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
    if ((message == WM_PAINT || message == UIM_RERENDER) && graphics())
      GdipGraphicsClear(graphicsForDrawing(), colour_);
    return -1;
  }
  void fill(Argb colour) {
    colour_ = colour;
    GdipGraphicsClear(graphicsForDrawing(), colour);
  }

 private:
  Argb colour_;
};

// An element that draws itself into the back buffer through the composite
// record: it fills far more than its own rectangle, and the clip decides.
class SelfDrawnElement : public UiElement {
 public:
  LRESULT handleMessage(UINT message, WPARAM, LPARAM lParam) override {
    if (message != UIM_COMPOSITE) return -1;
    const auto* item = reinterpret_cast<const UiCompositeItem*>(lParam);
    if (const auto brush = fw::gdipMake<fw::GdipSolidFill>(GdipCreateSolidFill, 0xFFFFFF00))
      GdipFillRectangle(item->graphics, brush.get(), 0, 0, 1000, 1000);
    return 1;
  }
};

// What GDI+ draws on its own: the skin, then `draw` on a graphics clipped
// to the window shape and `clip` (host client coordinates).
template <class Draw>
void reference(UiSurface& out, const HostedWindow& w, const UiRect& clip, Draw draw) {
  out.create(nullptr, w.width, w.height, UiSurface::Graphics::Attached);
  BitBlt(out.dc(), 0, 0, w.width, w.height, w.host->skinSurface().dc(), 0, 0, SRCCOPY);
  GpGraphics* g = out.graphics();
  const fw::GdipRegion shape = regionFromHrgn(w.host->frame().clipShape());
  setClipRegion(g, shape.get(), Gdiplus::CombineModeReplace);
  GdipSetClipRect(g, clip.left, clip.top, clip.width, clip.height, Gdiplus::CombineModeIntersect);
  draw(g);
  out.flush();
}

void drawChild(GpGraphics* g, UiElement& parent, UiElement& child) {
  const auto saved = fw::gdipMake<fw::GdipRegion>(GdipCreateRegion);
  GdipGetClip(g, saved.get());
  const UiRect p = parent.rect();
  GdipSetClipRect(g, p.left, p.top, p.width, p.height, Gdiplus::CombineModeIntersect);
  drawImageRect(g, child.bitmap(), child.rect());
  GdipSetClipRegion(g, saved.get(), Gdiplus::CombineModeReplace);
}

// Opaque pictures come out exactly as GDI+ drew them before; a cross-fade
// and a disabled element use GdiAlphaBlend's constant alpha, which rounds
// the scaled alpha where GDI+'s colour matrix truncates it: within 2.
TEST(Compositing, PicturesBlendAsGdiPlusDrawsTheBitmaps) {
  for (int backgroundAlpha : {220, -1}) {
    SCOPED_TRACE(backgroundAlpha == -1 ? "plain host" : "layered host");
    HostedWindow w(compositingLook(backgroundAlpha));
    PatternElement a, b, child;
    ASSERT_NE(a.create(w.parent(), makeRect(20, 30, 90, 40), 60), 0u);
    ASSERT_NE(b.create(w.parent(), makeRect(80, 50, 90, 50)), 0u);
    // The child reaches 20 px past its parent's right edge.
    ASSERT_NE(child.create(b.handle(), makeRect(140, 80, 50, 30)), 0u);
    ASSERT_TRUE(waitForTheClock(*w.host));

    w.host->invalidateRect(w.whole(), UiRedrawQueue::kAppend);
    UiSurface expected;
    reference(expected, w, w.whole(), [&](GpGraphics* g) {
      drawImageRect(g, a.bitmap(), a.rect());
      drawImageRect(g, b.bitmap(), b.rect());
      drawChild(g, b, child);
    });
    EXPECT_TRUE(sameInside(w.host->backBuffer(), expected, RECT{0, 0, w.width, w.height}, 0));

    // Mid-fade: the old look at what the new one leaves, the new one over it.
    a.sendEvent(UIM_MOUSEENTER, 0, 0);
    a.stopTimer();  // the steps are taken by hand
    ASSERT_NE(a.previousFrame(), nullptr);
    for (int alpha : {51, 102, 153, 204}) {
      SCOPED_TRACE(alpha);
      a.fadeAlpha(alpha);
      w.host->invalidateRect(a.rect(), UiRedrawQueue::kAppend);
      reference(expected, w, a.rect(), [&](GpGraphics* g) {
        drawImageAlpha(g, a.previousFrame(), a.rect(), 255 - alpha);
        drawImageAlpha(g, a.bitmap(), a.rect(), alpha);
        drawImageRect(g, b.bitmap(), b.rect());
        drawChild(g, b, child);
      });
      EXPECT_TRUE(sameInside(w.host->backBuffer(), expected, pixelRect(a.rect()), 2));
    }

    // Disabled: at half its opacity, without cross-fade.
    a.fadeAlpha(255);
    a.disabled(1);
    ASSERT_EQ(a.opacity(), 127);
    w.host->invalidateRect(a.rect(), UiRedrawQueue::kAppend);
    reference(expected, w, a.rect(), [&](GpGraphics* g) {
      drawImageAlpha(g, a.bitmap(), a.rect(), 127);
      drawImageRect(g, b.bitmap(), b.rect());
      drawChild(g, b, child);
    });
    EXPECT_TRUE(sameInside(w.host->backBuffer(), expected, pixelRect(a.rect()), 2));
  }
}

// The picture is converted when the bitmap changed, not on every
// composite, and not on the steps of a fade: a fade blends the picture it
// kept of the old look.
TEST(Compositing, APictureIsConvertedOnceAfterEachChange) {
  HostedWindow w(compositingLook(220));
  PatternElement e;
  ASSERT_NE(e.create(w.parent(), makeRect(20, 30, 90, 40), 60), 0u);
  ASSERT_TRUE(waitForTheClock(*w.host));
  const auto conversionsSince = [start = UiElementPicture::conversionCount()] {
    return UiElementPicture::conversionCount() - start;
  };

  for (int i = 0; i < 3; ++i) w.host->invalidateRect(e.rect(), UiRedrawQueue::kAppend);
  EXPECT_EQ(conversionsSince(), 0u) << "nothing changed";

  e.paint(255);  // a repaint composites at once
  EXPECT_EQ(conversionsSince(), 1u);
  w.host->invalidateRect(e.rect(), UiRedrawQueue::kAppend);
  EXPECT_EQ(conversionsSince(), 1u);

  // A hover fade: the new look is converted once; its four steps none.
  const uint32_t before = bufferPixel(*w.host, 60, 50);
  e.timerMessages = 0;
  e.sendEvent(UIM_MOUSEENTER, 0, 0);
  EXPECT_EQ(conversionsSince(), 2u);
  ASSERT_NE(e.previousPicture(), nullptr);
  ASSERT_TRUE(waitForTheClock(*w.host));
  EXPECT_EQ(e.timerMessages, 4);
  EXPECT_EQ(conversionsSince(), 2u);
  EXPECT_EQ(e.previousPicture(), nullptr) << "dropped with the fade";
  EXPECT_NE(bufferPixel(*w.host, 60, 50), before) << "the new look shows";

  // Drawing into the bitmap outside a paint: the graphics was handed out
  // for drawing, so the next composite converts.
  GdipGraphicsClear(e.graphicsForDrawing(), 0xFF00FF00);
  w.host->invalidateRect(e.rect(), UiRedrawQueue::kAppend);
  EXPECT_EQ(conversionsSince(), 3u);
  EXPECT_EQ(bufferPixel(*w.host, 60, 50), 0xFF00FF00u);
}

// One clip per composite: the window shape and the redrawn rectangle, for
// the blends and for an element drawing itself with GDI+; children inside
// their parent.  The shape still holds for the elements after a parent
// with children.
TEST(Compositing, ClipIsTheWindowShapeTheRectAndTheParents) {
  HostedWindow w(compositingLook(220));
  // The self-drawn element lies under the others; its fill shows wherever
  // the clip lets it and no other element covers it.
  SelfDrawnElement selfDrawn;
  SolidElement parent(0xFFFF0000), child(0xFFFFFFFF), corner(0xFF00FF00);
  ASSERT_NE(selfDrawn.create(w.parent(), makeRect(100, 90, 30, 30), kTypeButton, 1), 0u);
  ASSERT_NE(parent.create(w.parent(), makeRect(20, 20, 60, 60), kTypeButton, 1), 0u);
  ASSERT_NE(child.create(parent.handle(), makeRect(60, 30, 60, 20), kTypeButton, 1), 0u);
  ASSERT_NE(corner.create(w.parent(), makeRect(0, 0, 20, 20), kTypeButton, 1), 0u);
  const HRGN shape = w.host->frame().clipShape();
  ASSERT_NE(shape, nullptr);

  const UiRect dirty = makeRect(0, 0, 140, 110);
  w.host->invalidateRect(dirty, UiRedrawQueue::kAppend);
  constexpr uint32_t kSkin = 0, kFill = 0xFFFFFF00;
  struct Probe {
    int x, y;
    uint32_t expected;
    const char* what;
  } probes[] = {
      {70, 40, 0xFFFFFFFF, "child inside its parent"},
      {90, 40, kFill, "child cut at its parent's edge"},
      {10, 10, 0xFF00FF00, "corner element inside the window shape"},
      {3, 3, kSkin, "corner element outside the window shape"},
      {110, 100, kFill, "self-drawn element"},
      {135, 60, kFill, "self-drawn element's fill inside the rect"},
      {150, 60, kSkin, "self-drawn element's fill outside the rect"},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    const uint32_t expected = p.expected == kSkin ? w.host->skinSurface().pixel(p.x, p.y) : p.expected;
    EXPECT_EQ(bufferPixel(*w.host, p.x, p.y), expected);
  }
  // Every pixel of the rect outside the window shape shows the skin.
  for (int y = 0; y < 110; ++y) {
    for (int x = 0; x < 140; ++x) {
      if (PtInRegion(shape, x, y)) continue;
      ASSERT_EQ(bufferPixel(*w.host, x, y), w.host->skinSurface().pixel(x, y)) << x << "," << y;
    }
  }
  // The frame render cuts the same way (and draws the self-drawn element
  // from its empty bitmap).
  w.host->renderFrame(std::nullopt, std::nullopt, 0);
  EXPECT_EQ(bufferPixel(*w.host, 3, 3), w.host->skinSurface().pixel(3, 3));
  EXPECT_EQ(bufferPixel(*w.host, 90, 40), w.host->skinSurface().pixel(90, 40));
  EXPECT_EQ(bufferPixel(*w.host, 70, 40), 0xFFFFFFFFu);
}

// A layered host pushes the area that changed; after a frame rendered
// without a push, the next push sends the whole frame.  Read back from the
// screen, where a layered window shows its premultiplied colour over
// black.
TEST(Compositing, ALayeredHostPushesWhatTheScreenDoesNotShowYet) {
  HostedWindow w(compositingLook(220));
  SolidElement e(0xFFFF0000);
  ASSERT_NE(e.create(w.parent(), makeRect(20, 20, 40, 40), kTypeButton, 1), 0u);
  w.host->invalidateRect(w.whole(), UiRedrawQueue::kAppend);
  const auto shows = [&](int x, int y) {
    return testsupport::pumpUntil(
        [&] {
          return channelDistance(screenPixel(60 + x, 60 + y), bufferPixel(*w.host, x, y) & 0xFFFFFF) <= 1;
        },
        10000);
  };
  ASSERT_TRUE(shows(100, 100)) << "the skin";
  ASSERT_TRUE(shows(30, 30)) << "the element";
  const uint32_t oldSkin = screenPixel(160, 160);

  // A small change: one push, and the screen shows it.
  e.fill(0xFF00FFFF);
  size_t pushes = layeredPushCount();
  w.host->invalidateRect(e.rect(), UiRedrawQueue::kAppend);
  EXPECT_EQ(layeredPushCount() - pushes, 1u);
  EXPECT_TRUE(shows(30, 30)) << "the element recoloured";

  // A frame in a new skin colour, rendered only: the screen keeps the old
  // one until the next push, which sends the whole frame.
  pushes = layeredPushCount();
  w.host->renderFrame(std::nullopt, static_cast<int>(RGB(20, 160, 40)), 2);
  EXPECT_EQ(layeredPushCount(), pushes);
  e.fill(0xFFFFFFFF);
  w.host->invalidateRect(e.rect(), UiRedrawQueue::kAppend);
  EXPECT_EQ(layeredPushCount() - pushes, 1u);
  EXPECT_NE(bufferPixel(*w.host, 100, 100) & 0xFFFFFF, oldSkin);
  EXPECT_TRUE(shows(100, 100)) << "the new skin away from the element";
  EXPECT_TRUE(shows(30, 30));

  // A move recomposites the old and the new place and pushes once.
  pushes = layeredPushCount();
  e.move(120, 60);
  EXPECT_EQ(layeredPushCount() - pushes, 1u);
  EXPECT_TRUE(shows(30, 30)) << "the old place";
  EXPECT_TRUE(shows(130, 70)) << "the new place";
  EXPECT_EQ(bufferPixel(*w.host, 130, 70), 0xFFFFFFFFu);
}

}  // namespace
