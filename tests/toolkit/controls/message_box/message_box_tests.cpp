// The toolkit's message box and popup windows on real windows: button sets
// with their texts, places, focus and results; Enter, Esc and clicks; the
// text layout from measured sizes; the icon cells; the owner's skin; the
// modal loop (timers and posted messages run, input for other windows is
// dropped, WM_QUIT ends the box and then the outer loop); createPopupWindow
// and the close-by-kind hook.
//
// showMessageBox runs its own loop, so each box is driven from a thread
// timer that fires inside that loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "embedded.h"
#include "framework/gdiplus_owners.h"
#include "support/test_support.h"
#include "support/toolkit_environment.h"
#include "toolkit/controls/button.h"
#include "toolkit/core/element.h"
#include "toolkit/core/host.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/popup_window.h"
#include "toolkit/core/support.h"
#include "toolkit/core/toolkit_startup.h"
#include "toolkit/core/window_animation.h"
#include "toolkit_pictures.h"
#include "toolkit/controls/controls_startup.h"

using namespace toolkit;

namespace {

// Drives real message boxes from showMessageBox and popup windows from createPopupWindow, and
// checks what a user would meet: button texts, places, focus and results, the text layout, icon
// cells, frame shading, the owner's skin and the modal loop. showMessageBox blocks in its own
// loop, so runBox starts a thread timer whose callback, driverTick, calls a per-test BoxAction
// from inside that loop. runBox and driverTick share state only through the global driver pointer,
// and runBox learns the box window through the onBuilt option before any action runs. Registering
// testsupport::ToolkitEnvironment with gtest makes its SetUp run once before any test.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::ToolkitEnvironment);

// --- Driving a box from inside its loop ----------------------------------------

// Called on every tick (30 ms) once the box is visible, until it answers
// true; it then has to have started the box's closing.
using BoxAction = std::function<bool(HWND box, int tick)>;

// State of one runBox call, reached by driverTick through the global driver. It holds the box
// window once built, how many action calls have run, whether the action has answered true, and the
// ticks counted since then for the close timeout.
struct Driver {
  BoxAction action;
  HWND box = nullptr;
  int tick = 0;
  bool done = false;
  int ticksAfterDone = 0;
  bool timedOut = false;
};
// Points at the Driver of the innermost running runBox, or is null between boxes. A nested box
// replaces it, so the caller must restore it, because the timer callback has no other way to find
// its state.
Driver* driver = nullptr;

void CALLBACK driverTick(HWND, UINT, UINT_PTR, DWORD) {
  Driver* d = driver;
  // Ticks arrive before onBuilt has stored the box and after the window is gone, and both are
  // skipped.
  if (!d || !d->box || !IsWindow(d->box)) return;
  if (d->done) {
    // A box that does not close within 3 s after its last action fails the
    // test but does not hang it.
    if (++d->ticksAfterDone == 100) {
      d->timedOut = true;
      PostMessageA(d->box, WM_CLOSE, 0, 0);
    }
    return;
  }
  // An invisible box gets no action, and its tick count does not advance.
  if (!IsWindowVisible(d->box)) return;
  // An open animation dispatches messages between its frames: wait for its end.
  const UiHost* host = UiHost::ofWindow(d->box);
  if (!host || host->isAnimating()) return;
  // tick counts action calls only, so tick 0 is the first tick with the box visible and its
  // animation over. An action that answers false is called again 30 ms later.
  if (d->action(d->box, d->tick++)) d->done = true;
  // An action that never answers true is cut off after 200 calls, about 6 s, and the test is
  // marked as timed out.
  if (d->tick > 200 && !d->done) {
    d->done = true;
    d->timedOut = true;
    PostMessageA(d->box, WM_CLOSE, 0, 0);
  }
}

// Shows a box with the given options and returns showMessageBox's result. The caller's onBuilt is
// wrapped so that the window is recorded first and the caller's callback still runs. The timer is
// killed and driver cleared once the box returns, so a later tick cannot reach this Driver, which
// lives on the stack. boxOut gets the handle for checks made after the box has ended.
int runBox(HWND owner, const std::string& text, UiMessageBoxOptions options, BoxAction action,
           HWND* boxOut = nullptr) {
  Driver d;
  d.action = std::move(action);
  auto userBuilt = options.onBuilt;
  options.onBuilt = [&d, userBuilt](HWND box, int width, int height) {
    d.box = box;
    if (userBuilt) userBuilt(box, width, height);
  };
  driver = &d;
  // With a null window, SetTimer ignores id 0 and returns a fresh id. Its callback runs from
  // whichever loop dispatches the WM_TIMER, including the box's own.
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &driverTick);
  const int result = showMessageBox(owner, text, options);
  KillTimer(nullptr, timer);
  driver = nullptr;
  EXPECT_FALSE(d.timedOut) << "the box did not close";
  EXPECT_NE(d.box, nullptr);
  if (boxOut) *boxOut = d.box;
  return result;
}

UiHost* hostOf(HWND box) { return UiHost::ofWindow(box); }

// The box's buttons, rightmost first (their creation order).
std::vector<UiButton*> buttonsOf(HWND box) {
  std::vector<UiButton*> buttons;
  // A zero handle starts from the first element, passing the last handle found continues after it,
  // and a zero result ends the walk.
  for (UiHandle h = nextElementOfType(box, 0, kTypeButton, true); h;
       h = nextElementOfType(box, h, kTypeButton, true)) {
    buttons.push_back(dynamic_cast<UiButton*>(UiElement::fromHandle(h)));
  }
  return buttons;
}

// The box's text label: the last label of its host (the caption label
// comes first).
UiLabel* textLabelOf(HWND box) {
  UiLabel* last = nullptr;
  for (UiHandle h = nextElementOfType(box, 0, kTypeLabel, true); h;
       h = nextElementOfType(box, h, kTypeLabel, true)) {
    last = dynamic_cast<UiLabel*>(UiElement::fromHandle(h));
  }
  return last;
}

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

// Posts a move, press and release at one client point, so the host sees the hover before the
// press. The messages run when the box's loop next dispatches.
void clickAt(HWND box, int x, int y) {
  PostMessageA(box, WM_MOUSEMOVE, 0, point(x, y));
  PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, point(x, y));
  PostMessageA(box, WM_LBUTTONUP, 0, point(x, y));
}

// position is 1-based and counted from the right, and the click lands at the button's centre. For
// example, a button at (235, 114) sized 70 by 24 is hit at (270, 126).
void clickButton(HWND box, int position) {
  const std::vector<UiButton*> buttons = buttonsOf(box);
  ASSERT_GE(static_cast<int>(buttons.size()), position);
  const UiRect r = buttons[position - 1]->rect();
  clickAt(box, static_cast<int>(r.left + r.width / 2), static_cast<int>(r.top + r.height / 2));
}

void pressKey(HWND box, WPARAM key) {
  PostMessageA(box, WM_KEYDOWN, key, 1);
  // lParam 0xC0000001 sets the previous-state and transition bits with a repeat count of 1, as a
  // real key release carries.
  PostMessageA(box, WM_KEYUP, key, 0xC0000001);
}

// Expected buttons of one buttonSet value. texts and ids are listed from the rightmost button, so
// texts[i] and ids[i] belong to position i + 1.
struct ButtonSet {
  int set;
  std::vector<std::string> texts;  // rightmost first
  std::vector<int> ids;
};

const std::vector<ButtonSet>& buttonSets() {
  static const std::vector<ButtonSet> sets = {
      {0, {"确认"}, {0}},
      {1, {"取消", "确认"}, {1, 0}},
      {2, {"忽略", "重试", "放弃"}, {4, 3, 2}},
      {3, {"取消", "否(&N)", "是(&Y)"}, {1, 6, 5}},
      {4, {"否(&N)", "是(&Y)"}, {6, 5}},
      {5, {"取消", "重试"}, {1, 3}},
  };
  return sets;
}

// --- Button sets ---------------------------------------------------------------

TEST(MessageBoxButtons, EachSetShowsItsTextsRightToLeftAtTheirPlacesWithTheFocusOnTheRightmost) {
  for (const ButtonSet& expected : buttonSets()) {
    SCOPED_TRACE("button set " + std::to_string(expected.set));
    UiMessageBoxOptions options;
    options.buttonSet = expected.set;
    std::vector<std::string> used;
    options.buttonTextsUsed = &used;
    const int result = runBox(nullptr, "文本", options, [&](HWND box, int) {
      UiHost* host = hostOf(box);
      EXPECT_NE(host, nullptr);
      if (!host) return true;
      const RECT r = windowRect(box);
      // Every set keeps the default 320 by 150 window for this short text.
      EXPECT_EQ(r.right - r.left, 320);
      EXPECT_EQ(r.bottom - r.top, 150);
      const std::vector<UiButton*> buttons = buttonsOf(box);
      EXPECT_EQ(buttons.size(), expected.texts.size());
      for (std::size_t i = 0; i < buttons.size() && i < expected.texts.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        EXPECT_EQ(buttons[i]->caption(), expected.texts[i]);
        // Buttons are 70 wide with 5 pixels between them and 10 from the right edge, all at y 114.
        // Position 1 is at 320 - 75 - 10 = 235, and position 3 at 320 - 225 - 10 = 85.
        EXPECT_EQ(buttons[i]->rect(), makeRect(static_cast<float>(320 - 75 * position - 10), 114, 70, 24));
        // The tag still carries the id and the position.
        const std::string tag = buttons[i]->tagText();
        // The tag must end in |id|position: for the second button of set 1 that is |0|2.
        const std::string tail = "|" + std::to_string(expected.ids[i]) + "|" + std::to_string(position);
        EXPECT_TRUE(tag.size() > tail.size() && tag.compare(tag.size() - tail.size(), tail.size(), tail) == 0)
            << tag;
      }
      // Focus starts on the rightmost button, the first one created.
      EXPECT_EQ(host->focusElement(), buttons.empty() ? 0 : buttons[0]->handle());
      // Without onlyThatType the very next element comes, whatever its type.
      EXPECT_EQ(nextElementOfType(box, 0, kTypeButton, false), host->firstElement());
      if (!buttons.empty()) {
        EXPECT_EQ(nextElementOfType(box, buttons[0]->handle(), kTypeLabel, false), buttons[0]->nextSibling());
      }
      pressKey(box, VK_ESCAPE);
      return true;
    });
    // Esc closes every set with kMessageBoxCancel. used then holds the texts the box gave its
    // buttons, rightmost first.
    EXPECT_EQ(result, kMessageBoxCancel) << "Esc";
    EXPECT_EQ(used, expected.texts);
  }
}

TEST(MessageBoxButtons, AClickOnEachButtonReturnsItsId) {
  for (const ButtonSet& expected : buttonSets()) {
    // Each position of each set gets its own box, since a click ends the box.
    for (std::size_t i = 0; i < expected.ids.size(); ++i) {
      SCOPED_TRACE("button set " + std::to_string(expected.set) + ", position " + std::to_string(i + 1));
      UiMessageBoxOptions options;
      options.buttonSet = expected.set;
      const int position = static_cast<int>(i) + 1;
      const int result = runBox(nullptr, "文本", options, [&](HWND box, int) {
        clickButton(box, position);
        return true;
      });
      EXPECT_EQ(result, expected.ids[i]);
    }
  }
}

TEST(MessageBoxButtons, EnterPressesTheFocusedButtonAndEscAndCloseGiveCancel) {
  struct Case {
    int set;
    std::optional<int> defaultButton;
    WPARAM key;  // 0: WM_CLOSE (the caption's close button)
    int expected;
  };
  const Case cases[] = {
      {1, std::nullopt, VK_RETURN, kMessageBoxCancel},  // focus starts on "取消"
      {1, 2, VK_RETURN, kMessageBoxOk},
      {3, 3, VK_RETURN, kMessageBoxYes},
      {2, 2, VK_RETURN, kMessageBoxRetry},
      {4, std::nullopt, VK_RETURN, kMessageBoxNo},
      {0, std::nullopt, VK_RETURN, kMessageBoxOk},
      {0, std::nullopt, VK_ESCAPE, kMessageBoxCancel},  // even without a "取消"
      {4, 2, VK_ESCAPE, kMessageBoxCancel},
      {3, std::nullopt, 0, kMessageBoxCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set) + " default " + std::to_string(c.defaultButton.value_or(1)) +
                 " key " + std::to_string(c.key));
    UiMessageBoxOptions options;
    options.buttonSet = c.set;
    options.defaultButton = c.defaultButton;
    const int result = runBox(nullptr, "文本", options, [&](HWND box, int) {
      const std::vector<UiButton*> buttons = buttonsOf(box);
      // defaultButton is a 1-based position from the right, and without it focus is on position 1.
      const std::size_t focus = static_cast<std::size_t>(c.defaultButton.value_or(1)) - 1;
      EXPECT_LT(focus, buttons.size());
      if (focus < buttons.size()) {
        EXPECT_EQ(hostOf(box)->focusElement(), buttons[focus]->handle());
      }
      if (c.key) {
        pressKey(box, c.key);
      } else {
        PostMessageA(box, WM_CLOSE, 0, 0);
      }
      return true;
    });
    EXPECT_EQ(result, c.expected);
  }
}

TEST(MessageBoxButtons, OpenAndCloseAnimationsPlayAroundTheBox) {
  HWND box = nullptr;
  int openFrames = 0, closeFrames = 0;
  bool shown = false;
  setAnimationFrameObserver([&](HWND window, HDC, int, int) {
    // Only this box's frames count. Until the action sets shown they belong to the opening
    // animation, and the action sets it before pressing Enter, so every later frame counts as
    // closing.
    if (window != box || !box) return;
    (shown ? closeFrames : openFrames)++;
  });
  UiMessageBoxOptions options;
  options.buttonSet = 1;
  options.openAnimation = 1;
  options.closeAnimation = 1;
  options.onBuilt = [&](HWND b, int, int) { box = b; };
  const int result = runBox(nullptr, "文本", options, [&](HWND, int) {
    shown = true;
    pressKey(box, VK_RETURN);
    return true;
  });
  setAnimationFrameObserver(nullptr);
  // Set 1 starts with focus on its rightmost button, so Enter answers cancel.
  EXPECT_EQ(result, kMessageBoxCancel);
  EXPECT_GT(openFrames, 1);
  EXPECT_GT(closeFrames, 1);
}

TEST(MessageBoxButtons, OwnTextsReplaceTheSetsTexts) {
  UiMessageBoxOptions options;
  options.buttonTexts = std::vector<std::string>{"我错了"};
  int count = 0;
  std::string caption;
  const int result = runBox(nullptr, "增加时间请不要填负数或者零！！！", options, [&](HWND box, int) {
    const std::vector<UiButton*> buttons = buttonsOf(box);
    count = static_cast<int>(buttons.size());
    if (!buttons.empty()) caption = buttons[0]->caption();
    clickButton(box, 1);
    return true;
  });
  EXPECT_EQ(count, 1);
  EXPECT_EQ(caption, "我错了");
  // A single own text gives one button with that caption, and clicking it answers kMessageBoxOk.
  EXPECT_EQ(result, kMessageBoxOk);

  // More texts than the set has ids: the extra buttons answer position - 1.
  options.buttonTexts = std::vector<std::string>{"一", "二", "三"};
  const int third = runBox(nullptr, "文本", options, [&](HWND box, int) {
    clickButton(box, 3);
    return true;
  });
  // The third button answers 3 - 1 = 2.
  EXPECT_EQ(third, 2);
}

TEST(MessageBoxButtons, ButtonsFollowTheBoxWhenItIsResized) {
  UiMessageBoxOptions options;
  options.buttonSet = 2;
  runBox(nullptr, "文本", options, [&](HWND box, int tick) {
    // On the first action the window is grown to 400 by 200 without repainting, and the action
    // answers false. The check then runs on the next tick, after the host has taken the new size.
    if (tick == 0) {
      const RECT r = windowRect(box);
      MoveWindow(box, r.left, r.top, 400, 200, FALSE);
      return false;
    }
    const std::vector<UiButton*> buttons = buttonsOf(box);
    EXPECT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const int position = static_cast<int>(i) + 1;
      // The layout is the same, taken from the new edges: position 1 is at 400 - 85 = 315, and y
      // 164 is 200 - 36, just as 114 is 150 - 36.
      EXPECT_EQ(buttons[i]->rect(), makeRect(static_cast<float>(400 - 75 * position - 10), 164, 70, 24));
    }
    // After the move a click at the new place still answers.
    clickButton(box, 2);
    return true;
  });
}

// --- Text layout ------------------------------------------------------------

struct Layout {
  // What layoutOf reads from one box: its screen rectangle, the text label's rectangle, the
  // buttons' rectangles rightmost first, and the text's size as measureString gives it on the
  // box's own back buffer.
  RECT window{};
  UiRect text;
  std::vector<UiRect> buttons;
  RectF measured{};
};

// Shows a box with set 1 and no beep for the text and optional icon, records its Layout on the
// first action and closes it with Esc. The measured size comes from the host's graphics and
// defaultFont, and the layout tests derive their expected rectangles from it.
Layout layoutOf(const std::string& text, int iconType = 0) {
  Layout layout;
  UiMessageBoxOptions options;
  options.iconType = iconType;
  options.beep = 0;
  options.buttonSet = 1;
  runBox(nullptr, text, options, [&](HWND box, int) {
    layout.window = windowRect(box);
    if (UiLabel* label = textLabelOf(box)) {
      layout.text = label->rect();
      EXPECT_EQ(label->text(), text);
      EXPECT_NE(label->wordWrap(), 0);
    }
    for (UiButton* b : buttonsOf(box)) layout.buttons.push_back(b->rect());
    EXPECT_TRUE(measureString(hostOf(box)->backBuffer().graphics(), text, defaultFont, nullptr, RectF{},
                              &layout.measured));
    pressKey(box, VK_ESCAPE);
    return true;
  });
  return layout;
}

TEST(MessageBoxLayout, AShortTextSitsInTheDefaultRectangleFourPixelsLower) {
  const UiWorkArea work = getWorkArea();
  const Layout plain = layoutOf("无效进程！");
  ASSERT_LT(plain.measured.Height, 30.0f);
  // Without an icon the text is 30 from the left and 260 wide, so 30 + 260 + 30 = 320. y 47 is 4
  // below the 43 that a tall text keeps.
  EXPECT_EQ(plain.text, makeRect(30, 47, 260, 50));
  EXPECT_EQ(plain.window.right - plain.window.left, 320);
  EXPECT_EQ(plain.window.bottom - plain.window.top, 150);
  // The box is centred in the work area and truncated to an int after a float division.
  EXPECT_EQ(plain.window.left, static_cast<int>(work.left + (work.width - 320) / 2.0f));
  EXPECT_EQ(plain.window.top, static_cast<int>(work.top + (work.height - 150) / 2.0f));

  const Layout withIcon = layoutOf("无效进程！", kMessageBoxIconHand);
  // An icon moves the text to x 85 and narrows it to 200, so it ends at 285.
  EXPECT_EQ(withIcon.text, makeRect(85, 47, 200, 50));
}

TEST(MessageBoxLayout, ALongTextWidensTheBoxAndCentresItAgain) {
  std::string text;
  for (int i = 0; i < 5; ++i) text += "请勿重复添加";
  const UiWorkArea work = getWorkArea();
  const Layout layout = layoutOf(text);
  const float tw = layout.measured.Width;
  ASSERT_GT(tw, 260.0f);
  ASSERT_LT(layout.measured.Height, 30.0f);
  // A text wider than 260 makes the box its measured width plus 60, truncated: a measured 300.4
  // gives 360.
  const int width = static_cast<int>(tw + 60);
  EXPECT_EQ(layout.window.right - layout.window.left, width);
  EXPECT_EQ(layout.window.bottom - layout.window.top, 150);
  EXPECT_EQ(layout.window.left, static_cast<int>(work.left + (work.width - (tw + 60)) / 2));
  // The label is the measured width plus 10, truncated, and still starts at x 30.
  EXPECT_EQ(layout.text, makeRect(30, 47, static_cast<float>(static_cast<int>(tw + 10)), 50));
  // The buttons stand at the grown box's right edge.
  ASSERT_EQ(layout.buttons.size(), 2u);
  // The buttons keep 85 and 160 from the grown right edge, as in the default box, where 320 - 85 =
  // 235.
  EXPECT_EQ(layout.buttons[0], makeRect(static_cast<float>(width - 85), 114, 70, 24));
  EXPECT_EQ(layout.buttons[1], makeRect(static_cast<float>(width - 160), 114, 70, 24));

  // With an icon the margin is 120 pixels.
  const Layout withIcon = layoutOf(text, kMessageBoxIconAsterisk);
  EXPECT_EQ(withIcon.window.right - withIcon.window.left, static_cast<int>(withIcon.measured.Width + 120));
  EXPECT_EQ(withIcon.text.left, 85);
  EXPECT_EQ(withIcon.text.width, static_cast<float>(static_cast<int>(withIcon.measured.Width + 10)));
}

TEST(MessageBoxLayout, ATallTextHeightensTheBoxAndKeepsTheTextAtTheTop) {
  const std::string text = "第一行\n第二行\n第三行\n第四行\n第五行";
  const UiWorkArea work = getWorkArea();
  const Layout layout = layoutOf(text);
  const float th = layout.measured.Height;
  ASSERT_GT(th, 50.0f);
  ASSERT_LT(layout.measured.Width, 260.0f);
  // A text taller than 50 makes the box its measured height plus 100, truncated, so 120.7 gives
  // 220, and the box is centred again vertically.
  const int height = static_cast<int>(th + 100);
  EXPECT_EQ(layout.window.right - layout.window.left, 320);
  EXPECT_EQ(layout.window.bottom - layout.window.top, height);
  EXPECT_EQ(layout.window.top, static_cast<int>(work.top + (work.height - (th + 100)) / 2));
  // The label starts at y 43 and is the measured height plus 5, while the buttons stay 36 above
  // the bottom.
  EXPECT_EQ(layout.text, makeRect(30, 43, 260, static_cast<float>(static_cast<int>(th + 5))));
  ASSERT_FALSE(layout.buttons.empty());
  EXPECT_EQ(layout.buttons[0].top, static_cast<float>(height - 36));
}

// A text that fits the default text rectangle but not the label's inner
// rectangle (2 pixels in on every side) grows the box too: no line or
// character is cut.  The cases are found by measuring, as the box does.
TEST(MessageBoxLayout, ATextWiderOrTallerThanTheLabelsInnerRectangleGrowsTheBox) {
  const auto bitmap =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 8, 8, 0, kElementPixelFormat, nullptr);
  ASSERT_TRUE(bitmap);
  fw::GdipGraphics graphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap.get());
  ASSERT_TRUE(graphics);
  GpGraphics* const g = graphics.get();
  auto measure = [&](const std::string& text) {
    RectF r{};
    measureString(g, text, defaultFont, nullptr, RectF{}, &r);
    return r;
  };
  // Width: 256 < measured <= 260 (the default text width).
  std::string wide;
  // Looks for a text just wider than the label's inner width, 260 - 4, but within 260, by putting
  // narrow 'i' characters before a run of wide ones. The first hit leaves both loops.
  for (int wides = 0; wides < 30 && wide.empty(); ++wides) {
    for (int narrows = 0; narrows < 12; ++narrows) {
      const std::string text = std::string(static_cast<std::size_t>(narrows), 'i') + [&] {
        std::string t;
        for (int i = 0; i < wides; ++i) t += "汉";
        return t;
      }();
      const float w = measure(text).Width;
      if (w > 256.0f && w <= 260.0f) {
        wide = text;
        break;
      }
    }
  }
  // Height: three lines measure between 46 and 50 (the default height).
  const std::string tall = "第一行\n第二行\n第三行";
  const float tallHeight = measure(tall).Height;
  // The measuring graphics is released before any box opens, and only the measured values are
  // kept.
  graphics.reset();

  ASSERT_FALSE(wide.empty()) << "no text of that width in this font";
  const Layout wideLayout = layoutOf(wide);
  // The 2 pixels on each side take 4 from the label's width.
  EXPECT_GE(wideLayout.text.width - 4, wideLayout.measured.Width) << "the label's inner width holds the text";
  EXPECT_GE(wideLayout.window.right - wideLayout.window.left, 320) << "never narrower than the default";

  ASSERT_GT(tallHeight, 46.0f);
  ASSERT_LE(tallHeight, 50.0f);
  const Layout tallLayout = layoutOf(tall);
  EXPECT_GE(tallLayout.text.height - 4, tallLayout.measured.Height)
      << "the label's inner height holds the lines";
  EXPECT_GE(tallLayout.window.bottom - tallLayout.window.top, 150) << "never lower than the default";
}

// --- Icons ----------------------------------------------------------------------

// Straight ARGB of one back-buffer pixel of a host (stored premultiplied;
// only opaque pixels are compared, where both forms agree).
Argb bufferPixel(const UiHost& host, int x, int y) {
  // GdiFlush makes pending GDI drawing reach the DIB bits before they are read directly.
  GdiFlush();
  DIBSECTION dib{};
  // Returns 0 when the back buffer is not a DIB section with reachable bits.
  if (GetObjectA(host.backBuffer().bitmap(), sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return 0;
  const int w = dib.dsBm.bmWidth;
  const int h = std::abs(dib.dsBmih.biHeight);
  // A positive biHeight means a bottom-up DIB whose row 0 is the bottom line, so y is mirrored: y
  // 0 in a 150-row buffer is row 149.
  const int row = dib.dsBmih.biHeight > 0 ? h - 1 - y : y;
  return static_cast<const std::uint32_t*>(dib.dsBm.bmBits)[row * w + x];
}

// Compares all four 8-bit channels, alpha included, each within the tolerance.
bool channelsClose(Argb a, Argb b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

// Which cells of the icon strip the box at (30, 40) shows: a cell matches
// when every opaque pixel of it is found in the back buffer.
std::vector<int> matchingCells(const UiHost& host) {
  UiImage strip(res::messageBoxIcons());
  std::vector<int> cells;
  if (!strip) return cells;
  auto* bitmap = reinterpret_cast<GpBitmap*>(strip.image());
  // The strip holds five 40-pixel cells side by side across 200 pixels, and each one is compared
  // with the buffer starting at (30, 40).
  for (int cell = 0; cell < 200; cell += 40) {
    int opaque = 0;
    bool all = true;
    for (int y = 0; y < 40 && all; ++y) {
      for (int x = 0; x < 40; ++x) {
        Gdiplus::ARGB value = 0;
        GdipBitmapGetPixel(bitmap, cell + x, y, &value);
        // Non-opaque pixels are skipped, since the buffer holds them premultiplied and blended
        // over the background.
        if ((value >> 24) != 0xFF) continue;
        ++opaque;
        if (!channelsClose(bufferPixel(host, 30 + x, 40 + y), value, 3)) {
          all = false;
          break;
        }
      }
    }
    // A cell counts only if all its opaque pixels matched and it has more than 100 of them.
    if (all && opaque > 100) cells.push_back(cell);
  }
  return cells;
}

TEST(MessageBoxIcon, EachIconTypeShowsItsCellOfTheStrip) {
  struct Case {
    int iconType;
    std::vector<int> cells;
  };
  // Icon type 2 expects the same cell as 16, and type 0 expects none.
  const Case cases[] = {
      {16, {0}}, {48, {40}}, {32, {80}}, {64, {120}}, {128, {160}}, {2, {0}}, {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("icon type " + std::to_string(c.iconType));
    UiMessageBoxOptions options;
    options.iconType = c.iconType;
    options.beep = 0;
    std::vector<int> seen;
    std::string iconProperty;
    runBox(nullptr, "", options, [&](HWND box, int) {
      EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(box, kPopupKindProperty)), kPopupKindMessageBox);
      EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(box, kMessageBoxIconProperty)), c.iconType);
      seen = matchingCells(*hostOf(box));
      pressKey(box, VK_ESCAPE);
      return true;
    });
    EXPECT_EQ(seen, c.cells);
  }
}

TEST(MessageBoxFrame, TheFrameStripLightensTheTopTheStretchedMiddleAndTheBottom) {
  // A tall box, so that the middle piece (drawn upside down from the 21 rows
  // above row 97) covers a long stretch.
  const std::string text = "一\n二\n三\n四\n五\n六\n七\n八\n九\n十";
  std::vector<std::pair<int, int>> reds;  // (inside the frame, outside it)
  int height = 0;
  runBox(nullptr, text, {}, [&](HWND box, int) {
    const UiHost& host = *hostOf(box);
    height = host.size().height;
    // Three heights are sampled: one in the top piece, the middle of the stretched piece, and 25
    // above the bottom.
    for (int y : {60, 103 + (height - 145) / 2, height - 25}) {
      reds.push_back({static_cast<int>((bufferPixel(host, 10, y) >> 16) & 0xFF),
                      static_cast<int>((bufferPixel(host, 3, y) >> 16) & 0xFF)});
    }
    pressKey(box, VK_ESCAPE);
    return true;
  });
  ASSERT_GT(height, 200);
  ASSERT_EQ(reds.size(), 3u);
  // At each height, the red channel at x 10 must exceed the one at x 3 by more than 20.
  for (const auto& [inside, outside] : reds) EXPECT_GT(inside, outside + 20);
}

// The middle piece is the 21 rows above row 97 upside down: it starts at
// the brightest row, where the top piece ends, and darkens from there on,
// without a seam at the join nor a dip below it.
TEST(MessageBoxFrame, TheUpsideDownMiddlePieceJoinsTheTopPieceWithoutASeam) {
  const std::string text = "一\n二\n三\n四\n五\n六\n七\n八\n九\n十";
  std::vector<int> reds;  // at x = 10 from y = 100 on
  int middleEnd = 0;
  runBox(nullptr, text, {}, [&](HWND box, int) {
    const UiHost& host = *hostOf(box);
    // The stretched middle ends at 103 plus the box's height beyond 145.
    middleEnd = 103 + (host.size().height - 145);
    for (int y = 100; y < middleEnd; ++y)
      reds.push_back(static_cast<int>((bufferPixel(host, 10, y) >> 16) & 0xFF));
    pressKey(box, VK_ESCAPE);
    return true;
  });
  ASSERT_GT(middleEnd, 200);
  const auto at = [&](int y) { return reds[static_cast<std::size_t>(y - 100)]; };
  // At the join, y 103, red is within 2 of the row above.
  EXPECT_LE(std::abs(at(103) - at(102)), 2) << "the join at y 103";
  int brightest = 0;
  for (int y = 103; y < middleEnd; ++y) brightest = std::max(brightest, at(y));
  EXPECT_LE(brightest, at(103) + 1) << "the middle piece is brightest at its top";
}

// --- The owner -------------------------------------------------------------------

TEST(MessageBoxOwner, AHostedOwnerLendsItsSkinAndTheBoxIsCentredOverIt) {
  // The owner sits at (40, 30), 472 by 402, and gets a host with distinct skin values so that each
  // can be recognised in the box's host.
  HWND owner = createPopupWindow(std::nullopt, std::string("主窗口"), 40, 30, 472, 402);
  ASSERT_NE(owner, nullptr);
  UiHost ownerHost;
  UiAttachOptions attach;
  attach.backgroundColour = static_cast<int>(RGB(200, 80, 40));
  attach.backgroundAlpha = 220;
  attach.cornerStyle = UiCorners::Square;
  attach.backgroundMode = 2;
  attach.margins = std::array<int, 4>{1, 2, 3, 4};
  attach.animationsEnabled = 0;
  ASSERT_TRUE(ownerHost.attach(owner, attach));
  ownerHost.show(0);

  UiMessageBoxOptions options;
  options.centreOnOwner = 1;
  RECT boxRect{};
  HWND source = nullptr;
  int alpha = 0, mode = 0, resizable = -1, animations = -1;
  UiCorners corner = UiCorners::Rounded;
  std::array<int, 4> margins{};
  runBox(owner, "无效进程！", options, [&](HWND box, int) {
    boxRect = windowRect(box);
    UiHost* host = hostOf(box);
    source = host->skinSourceWindow();
    alpha = host->backgroundAlpha();
    corner = host->cornerStyle();
    mode = host->backgroundMode();
    resizable = host->resizable();
    animations = host->animationsEnabled();
    margins = host->margins();
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    pressKey(box, VK_RETURN);
    return true;
  });
  EXPECT_EQ(source, owner);
  EXPECT_EQ(alpha, 220);
  EXPECT_EQ(corner, UiCorners::Square);
  EXPECT_EQ(mode, 2);
  // With the borrowed skin the box is still expected not to be resizable, with animations off.
  EXPECT_EQ(resizable, 0);
  EXPECT_EQ(animations, 0);
  EXPECT_EQ(margins, (std::array<int, 4>{1, 2, 3, 4}));
  // Centred over the owner: 40 + (472 - 320) / 2 = 116 and 30 + (402 - 150) / 2 = 156.
  EXPECT_EQ(boxRect.left, static_cast<int>(40 + (472 - 320) / 2.0f));
  EXPECT_EQ(boxRect.top, static_cast<int>(30 + (402 - 150) / 2.0f));
  DestroyWindow(owner);
  // Lets the owner's destruction messages run before the next test.
  testsupport::pumpFor(20);
}

TEST(MessageBoxOwner, WithoutAHostedOwnerTheBoxHasTheBlueBackground) {
  int colour = 0, alpha = 0, style = 0;
  runBox(nullptr, "文本", {}, [&](HWND box, int) {
    UiHost* host = hostOf(box);
    colour = host->frame().backgroundColour();
    alpha = host->backgroundAlpha();
    style = host->captionStyle();
    pressKey(box, VK_ESCAPE);
    return true;
  });
  // Without a hosted owner the box uses RGB(0, 136, 255) at alpha 210, with a title and a close
  // button.
  EXPECT_EQ(colour, static_cast<int>(RGB(0, 136, 255)));
  EXPECT_EQ(alpha, 210);
  EXPECT_EQ(style, kCaptionTitle | kCaptionClose);
}

// --- The modal loop ----------------------------------------------------------------

struct Received {
  UINT message;
  WPARAM wParam;
};
// Filled by otherProc and cleared by the loop test before it counts.
std::vector<Received> otherLog;

// Logs only the input, timer, posted, hover and paint messages that the loop test counts, and
// hands every message to DefWindowProcA.
LRESULT CALLBACK otherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
      message == WM_MOUSEMOVE || message == WM_TIMER || message == WM_APP + 5 || message == WM_MOUSELEAVE ||
      message == WM_PAINT) {
    otherLog.push_back({message, wParam});
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND makeOtherWindow() {
  testsupport::registerWindowClass("MsgBoxOtherWindow", &otherProc);
  return CreateWindowExA(0, "MsgBoxOtherWindow", "other", WS_POPUP | WS_VISIBLE, 500, 400, 120, 80, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Counts one message in otherLog over the half-open index range from, to.
int countOf(UINT message, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int n = 0;
  for (std::size_t i = from; i < otherLog.size() && i < to; ++i) n += otherLog[i].message == message;
  return n;
}

TEST(MessageBoxLoop, TimersPaintingAndPostedMessagesRunWhileInputForOtherWindowsIsDropped) {
  HWND other = makeOtherWindow();
  ASSERT_NE(other, nullptr);
  testsupport::pumpFor(30);
  otherLog.clear();
  // Timer id 77 fires every 20 ms with no callback, so its WM_TIMER reaches otherProc.
  SetTimer(other, 77, 20, nullptr);
  std::size_t atClose = 0;
  const int result = runBox(other, "文本", {}, [&](HWND box, int tick) {
    if (tick == 0) {
      // Posted on the first tick, so they sit in the queue while the box's loop runs.
      PostMessageA(other, WM_KEYDOWN, 'A', 1);
      PostMessageA(other, WM_CHAR, 'a', 1);
      PostMessageA(other, WM_MOUSEMOVE, 0, point(5, 5));
      PostMessageA(other, WM_LBUTTONDOWN, MK_LBUTTON, point(5, 5));
      PostMessageA(other, WM_LBUTTONUP, 0, point(5, 5));
      PostMessageA(other, WM_APP + 5, 42, 0);
      InvalidateRect(other, nullptr, TRUE);
      return false;
    }
    // At least 12 ticks with the box open, and until the other window's
    // timer has fired 8 times inside its loop (a box that waits longer
    // than the driver's limit fails the test).
    if (tick < 12 || countOf(WM_TIMER) < 8) return false;
    // Messages after this index may come from the box's closing, so the counts below stop here.
    atClose = otherLog.size();
    clickButton(box, 1);  // input for the box itself still works
    return true;
  });
  KillTimer(other, 77);
  EXPECT_EQ(result, kMessageBoxOk);
  EXPECT_GE(countOf(WM_TIMER, 0, atClose), 8) << "the other window's timer kept firing";
  EXPECT_EQ(countOf(WM_APP + 5, 0, atClose), 1);
  EXPECT_GE(countOf(WM_PAINT, 0, atClose), 1);
  EXPECT_GE(countOf(WM_MOUSELEAVE, 0, atClose), 2) << "the owner drops its hover state";
  // The input was dropped, not kept for later.
  testsupport::pumpFor(60);
  EXPECT_EQ(countOf(WM_KEYDOWN), 0);
  EXPECT_EQ(countOf(WM_CHAR), 0);
  EXPECT_EQ(countOf(WM_MOUSEMOVE), 0);
  EXPECT_EQ(countOf(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(countOf(WM_LBUTTONUP), 0);
  // Once the box is gone the other window gets its input again.
  PostMessageA(other, WM_KEYDOWN, 'B', 1);
  // Runs messages until the new key arrives, which shows the window's input is delivered again.
  testsupport::pumpUntil([] { return countOf(WM_KEYDOWN) >= 1; });
  EXPECT_EQ(countOf(WM_KEYDOWN), 1);
  DestroyWindow(other);
}

// Whether the box still had its host when its WM_DESTROY came.
HWND watchedBox = nullptr;
int destroyedWithHost = -1;

// A WH_CALLWNDPROC hook sees each sent message before the window procedure. On the watched box's
// WM_DESTROY it records 1 if a host is still attached, and 0 if not.
LRESULT CALLBACK watchDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message && message->hwnd == watchedBox && message->message == WM_DESTROY) {
    destroyedWithHost = UiHost::ofWindow(watchedBox) != nullptr ? 1 : 0;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Guards the test's own GetMessageA loop: without a WM_QUIT within 3 s, exit code 99 ends it and
// fails the exit-code check.
void CALLBACK postFallbackQuit(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }

TEST(MessageBoxLoop, AQuitEndsTheBoxInOrderAndThenTheProgramsLoop) {
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, &watchDestroy, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  destroyedWithHost = -1;
  std::vector<UiHandle> elements;
  HWND box = nullptr;
  UiMessageBoxOptions options;
  options.buttonSet = 3;
  const int result = runBox(
      nullptr, "文本", options,
      [&](HWND b, int) {
        watchedBox = b;
        for (UiButton* button : buttonsOf(b)) elements.push_back(button->handle());
        if (UiLabel* label = textLabelOf(b)) elements.push_back(label->handle());
        // WM_QUIT posted inside the box's loop must end the box with cancel and still reach the
        // outer loop.
        PostQuitMessage(7);
        return true;
      },
      &box);
  UnhookWindowsHookEx(hook);
  watchedBox = nullptr;

  EXPECT_EQ(result, kMessageBoxCancel);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(destroyedWithHost, 1) << "the window went while its host still held it";
  EXPECT_EQ(elements.size(), 4u);
  // The three buttons of set 3 and the text label must all be released along with the box.
  for (UiHandle h : elements) EXPECT_FALSE(UiElement::isLive(h));

  // The program's own loop sees the quit with its exit code.
  const UINT_PTR fallback = SetTimer(nullptr, 0, 3000, &postFallbackQuit);
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  KillTimer(nullptr, fallback);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
}

TEST(MessageBoxLoop, ANestedBoxReturnsToTheOuterBox) {
  int inner = -1;
  const int outer = runBox(nullptr, "外层", {}, [&](HWND box, int) {
    // The inner box runs inside the outer box's loop (from its timer).
    UiMessageBoxOptions options;
    options.buttonSet = 4;
    // runBox clears the global driver when it returns, so the outer Driver is saved and put back
    // before the outer box's next tick.
    Driver* saved = driver;
    inner = runBox(box, "内层", options, [&](HWND innerBox, int) {
      clickButton(innerBox, 2);
      return true;
    });
    driver = saved;
    clickButton(box, 1);
    return true;
  });
  // Set 4's second button from the right answers kMessageBoxYes.
  EXPECT_EQ(inner, kMessageBoxYes);
  EXPECT_EQ(outer, kMessageBoxOk);
}

// --- createPopupWindow and the hook --------------------------------------------------

TEST(PopupWindow, DefaultsCentreTheWindowInTheWorkArea) {
  const UiWorkArea work = getWorkArea();
  ASSERT_GT(work.width, 0);
  // Only the width is given, so the height defaults to 250 and both coordinates centre the window.
  HWND w = createPopupWindow(std::nullopt, std::string("标题"), std::nullopt, std::nullopt, 200);
  ASSERT_NE(w, nullptr);
  const RECT r = windowRect(w);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 250);
  EXPECT_EQ(r.left, static_cast<int>(work.left + (work.width - 200) / 2.0));
  EXPECT_EQ(r.top, static_cast<int>(work.top + (work.height - 250) / 2.0));
  char name[64] = {};
  GetClassNameA(w, name, sizeof(name));
  EXPECT_STREQ(name, "Vu_ZovizaDE");
  char title[64] = {};
  GetWindowTextA(w, title, sizeof(title));
  EXPECT_STREQ(title, "标题");
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_CLIPCHILDREN),
            static_cast<LONG>(WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_CLIPCHILDREN));
  EXPECT_FALSE(IsWindowVisible(w));
  // The big icon is the toolkit's class icon, and a small icon is set as well.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_BIG, 0)), toolkitClassIcon);
  EXPECT_NE(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_SMALL, 0)), nullptr);
  DestroyWindow(w);

  // Given everything: used as given, and shown.
  HWND shown = createPopupWindow(std::nullopt, std::string("x"), 12, 34, 100, 60, std::nullopt, WS_POPUP,
                                 WS_EX_TOOLWINDOW, 1);
  ASSERT_NE(shown, nullptr);
  const RECT s = windowRect(shown);
  EXPECT_EQ(s.left, 12);
  EXPECT_EQ(s.top, 34);
  EXPECT_EQ(s.right - s.left, 100);
  EXPECT_EQ(s.bottom - s.top, 60);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_TRUE(GetWindowLongA(shown, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(setTopmost(shown));
  EXPECT_TRUE(GetWindowLongA(shown, GWL_EXSTYLE) & WS_EX_TOPMOST);
  DestroyWindow(shown);

  // An unknown class gives no window.
  EXPECT_EQ(createPopupWindow(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, std::string("NoSuchClassHere")),
            nullptr);
}

std::vector<std::pair<HWND, Received>> hookLog;

// Records WM_CLOSE and WM_SYSKEYDOWN and swallows WM_CLOSE, so a window the hook closes stays
// alive for the later cases.
LRESULT CALLBACK recorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_SYSKEYDOWN) {
    hookLog.push_back({window, {message, wParam}});
    if (message == WM_CLOSE) return 0;  // recorded, not destroyed
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Kind 0 leaves kPopupKindProperty unset, so the window is an outsider to the hook.
HWND makeRecorder(int kind) {
  testsupport::registerWindowClass("MsgBoxRecorder", &recorderProc);
  HWND w = createPopupWindow(std::nullopt, std::nullopt, 0, 0, 50, 50, std::string("MsgBoxRecorder"));
  if (w && kind) SetPropA(w, kPopupKindProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kind)));
  return w;
}

TEST(PopupWindowHook, ClosesByKindOnDeactivationAndEsc) {
  HWND menuRoot = makeRecorder(kPopupKindMenu);
  HWND menuSub = makeRecorder(kPopupKindMenu);
  HWND dropDown = makeRecorder(kPopupKindDropDown);
  HWND box = makeRecorder(kPopupKindMessageBox);
  HWND outsider = makeRecorder(0);
  ASSERT_TRUE(menuRoot && menuSub && dropDown && box && outsider);
  // Both menus name menuRoot as their root, so closing a whole menu shows up as a WM_CLOSE to the
  // root.
  SetPropA(menuRoot, kMenuRootProperty, menuRoot);
  SetPropA(menuSub, kMenuRootProperty, menuRoot);

  struct Case {
    const char* name;
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<std::pair<HWND, Received>> expected;
    // The expected return of popupWindowHook: -1 for most cases, and 0 for the Alt+F1 case.
    LRESULT answer = -1;
  };
  const auto close = [](HWND w) { return std::pair<HWND, Received>{w, {WM_CLOSE, 0}}; };
  const Case cases[] = {
      {"drop-down deactivated", dropDown, WM_ACTIVATE, 0, 0, {close(dropDown)}},
      {"drop-down activated", dropDown, WM_ACTIVATE, WA_ACTIVE, 0, {}},
      {"box deactivated", box, WM_ACTIVATE, 0, 0, {}},
      {"sub-menu loses to an outsider",
       menuSub,
       WM_ACTIVATE,
       0,
       reinterpret_cast<LPARAM>(outsider),
       {close(menuRoot)}},
      {"sub-menu loses to nothing", menuSub, WM_ACTIVATE, 0, 0, {close(menuRoot)}},
      {"sub-menu loses to its root", menuSub, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(menuRoot), {}},
      // A menu's letters come as characters (the menu tests choose items
      // with them); a key code is never taken for a letter.
      {"menu letter key", menuSub, WM_KEYDOWN, 'C', 0, {}},
      {"menu F1 key", menuSub, WM_KEYDOWN, VK_F1, 0, {}},
      {"menu character without a host", menuSub, WM_CHAR, 'c', 0, {}},
      {"menu Alt+F1 goes to DefWindowProc alone", menuSub, WM_SYSKEYDOWN, VK_F1, 1 << 29, {}, 0},
      {"menu Esc", menuSub, WM_KEYDOWN, VK_ESCAPE, 0, {close(menuSub)}},
      {"drop-down Esc", dropDown, WM_KEYDOWN, VK_ESCAPE, 0, {close(dropDown)}},
      {"box Esc", box, WM_KEYDOWN, VK_ESCAPE, 0, {close(box)}},
      {"box letter", box, WM_KEYDOWN, 'C', 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pump drains earlier messages so the log holds only this case's effects. The pump
    // after the call lets posted closes arrive.
    testsupport::pumpFor(10);
    hookLog.clear();
    EXPECT_EQ(popupWindowHook(c.window, c.message, c.wParam, c.lParam), c.answer);
    testsupport::pumpFor(20);
    ASSERT_EQ(hookLog.size(), c.expected.size());
    for (std::size_t i = 0; i < hookLog.size(); ++i) {
      EXPECT_EQ(hookLog[i].first, c.expected[i].first);
      EXPECT_EQ(hookLog[i].second.message, c.expected[i].second.message);
      EXPECT_EQ(hookLog[i].second.wParam, c.expected[i].second.wParam);
    }
  }

  // WM_DESTROY takes the kind's properties away.
  SetPropA(menuSub, kMenuSubProperty, menuSub);
  SetPropA(menuSub, kMenuActiveProperty, menuSub);
  SetPropA(menuSub, kMenuEventProperty, menuSub);
  SetPropA(box, kMessageBoxIconProperty, reinterpret_cast<HANDLE>(16));
  // WM_DESTROY returns -1 through both entry points and clears the window's kind-specific
  // properties, while menuRoot keeps its own.
  EXPECT_EQ(popupWindowHookCallback(menuSub, WM_DESTROY, 0, 0), -1);
  EXPECT_EQ(popupWindowHook(box, WM_DESTROY, 0, 0), -1);
  for (const char* property :
       {kMenuRootProperty, kMenuSubProperty, kMenuActiveProperty, kMenuEventProperty, kPopupKindProperty}) {
    EXPECT_EQ(GetPropA(menuSub, property), nullptr) << property;
  }
  EXPECT_EQ(GetPropA(box, kMessageBoxIconProperty), nullptr);
  EXPECT_EQ(GetPropA(box, kPopupKindProperty), nullptr);
  EXPECT_NE(GetPropA(menuRoot, kMenuRootProperty), nullptr);

  for (HWND w : {menuRoot, menuSub, dropDown, box, outsider}) DestroyWindow(w);
}

}  // namespace
