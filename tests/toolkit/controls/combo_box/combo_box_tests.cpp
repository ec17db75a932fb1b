// Combo boxes in a real hosted window: the drop-down's size and place
// (below the box, above it at the bottom of the work area), opening by a
// press, Space and Enter, picking by a click and by keys, Esc and a change
// of activation, the order of the routines, a second press while open, two
// drop-downs one inside the other, WM_QUIT inside the loop, the item
// operations, the editable mode, and the body and arrow frames read back
// from the element bitmap.
//
// The drop-down runs its own loop inside the press, so every drop-down is
// driven by a script of steps on a thread timer that fires inside that
// loop.  Mouse and key messages are posted to the drop-down window, whose
// loop dispatches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/modal_script.h"
#include "support/test_support.h"
#include "support/toolkit_environment.h"
#include "support/ui_fixture.h"
#include "support/window_search.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/combo_drop_down.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/core/host.h"
#include "toolkit_pictures.h"

using namespace toolkit;
using uitest::closeTo;
using uitest::Colour;
using uitest::elementPixel;

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::ToolkitEnvironment);

const std::vector<std::string> kUnits = {"小时", "分", "秒"};

// --- The drop-down windows of this thread ---------------------------------------------

std::vector<HWND> dropDowns() {
  return testsupport::threadWindows({.title = kComboDropDownTitle, .shownOnly = false});
}

// The shown drop-down on top (windows are listed top first).
HWND shownDropDown() {
  for (HWND w : dropDowns())
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

UiListView* listOf(HWND dropDown) {
  const UiHost* host = dropDown ? UiHost::ofWindow(dropDown) : nullptr;
  if (!host) return nullptr;
  for (UiHandle h = host->firstElement(); h; h = UiElement::nextLinked(h))
    if (auto* list = dynamic_cast<UiListView*>(UiElement::fromHandle(h))) return list;
  return nullptr;
}

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The middle of a row of the drop-down's list, in the drop-down's client
// coordinates (found by the list's own hit test); (-1, -1) when no point
// hits the row.
POINT rowPoint(const UiListView& list, int row) {
  const UiRect& b = list.rect();
  const int x = static_cast<int>(b.left + b.width / 2);
  int first = -1, last = -1;
  for (int y = static_cast<int>(b.top); y < static_cast<int>(b.top + b.height); ++y) {
    if (list.hitTest(x, y, false).row != row) continue;
    if (first < 0) first = y;
    last = y;
  }
  if (first < 0) return POINT{-1, -1};
  return POINT{x, (first + last) / 2};
}

void pointAt(HWND window, POINT at) {
  const RECT r = windowRect(window);
  SetCursorPos(r.left + at.x, r.top + at.y);
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

void clickAt(HWND window, POINT at) {
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

using testsupport::postKey;

// --- Scripts run inside the drop-down's loop --------------------------------------------

using testsupport::act;
using testsupport::Step;
using testsupport::waitFor;
using testsupport::waitMs;

// Runs `open` (which opens a drop-down and returns when it has closed) with
// the steps driving it.
void runScript(const std::function<void()>& open, std::vector<Step> steps, DWORD limitMs = 10000) {
  testsupport::runModalScript(
      "the drop-down", open, std::move(steps),
      [] {
        for (HWND w : dropDowns()) PostMessageA(w, WM_CLOSE, 0, 0);
      },
      limitMs);
}

Step dropDownShown() {
  return [] { return listOf(shownDropDown()) != nullptr; };
}
// Hovers over a row of the shown drop-down and waits until it is current.
std::vector<Step> hoverRow(int row) {
  return {act([row] {
            HWND w = shownDropDown();
            pointAt(w, rowPoint(*listOf(w), row));
          }),
          waitFor([row] { return listOf(shownDropDown())->currentRow() == row; })};
}
Step clickCurrentRow() {
  return act([] {
    HWND w = shownDropDown();
    UiListView* list = listOf(w);
    clickAt(w, rowPoint(*list, list->currentRow()));
  });
}
Step key(UINT code) {
  return act([code] { postKey(shownDropDown(), code); });
}

// --- The owner: a hosted window with the unit chooser ------------------------------------

// An interactive element that counts the presses it gets.
class Spot : public UiElement {
 public:
  LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_LBUTTONDOWN) ++presses;
    return -1;
  }
  int presses = 0;
};

class ComboBoxTest : public ::testing::Test {
 protected:
  static constexpr int kOwnerWidth = 480, kOwnerHeight = 320;
  // The program's unit chooser: 80 x 24 at (350, 256).
  static constexpr int kComboLeft = 350, kComboTop = 256, kComboWidth = 80, kComboHeight = 24;

  void SetUp() override {
    // The real pointer rests away from where the lists open: one left over
    // a list's place by an earlier test would hover a row of the next list.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    openOwner(40, 40);
  }

  void openOwner(int left, int top) {
    ownerLeft = left;
    ownerTop = top;
    testsupport::registerWindowClass("ComboOwnerWindow", &DefWindowProcA, CS_DBLCLKS);
    owner = CreateWindowExA(0, "ComboOwnerWindow", "owner", WS_POPUP | WS_VISIBLE, left, top, kOwnerWidth,
                            kOwnerHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    host = std::make_unique<UiHost>();
    UiAttachOptions options;
    options.captionStyle = 0;
    options.backgroundColour = static_cast<int>(RGB(200, 210, 220));
    options.animationsEnabled = 0;
    ASSERT_TRUE(host->attach(owner, options));
    spot.create(parent(), makeRect(20, 20, 100, 60), kTypeLabel, 1, 1);
    SetForegroundWindow(owner);
    testsupport::pumpFor(30);
  }

  void TearDown() override {
    for (HWND w : dropDowns()) DestroyWindow(w);
    for (auto& box : boxes) box->destroy();
    spot.destroy();
    host.reset();
    if (IsWindow(owner)) DestroyWindow(owner);
    testsupport::pumpFor(20);
  }

  UiHandle parent() const { return reinterpret_cast<UiHandle>(owner); }

  // A combo box with routines that log what they are called with.
  UiComboBox& makeCombo(const std::vector<std::string>& items, UiComboBoxOptions options = {},
                        int left = kComboLeft, int top = kComboTop) {
    boxes.push_back(std::make_unique<UiComboBox>());
    UiComboBox& box = *boxes.back();
    EXPECT_NE(box.create(parent(), left, top, kComboWidth, kComboHeight, items, options), 0u);
    const std::string name = "box" + std::to_string(boxes.size());
    box.setOnDropDown([this, name] { log.push_back(name + " drop-down"); });
    box.setOnCloseUp([this, name] { log.push_back(name + " close-up"); });
    box.setOnSelect([this, name](int index) { log.push_back(name + " select " + std::to_string(index)); });
    testsupport::pumpFor(10);
    return box;
  }

  // The middle of an element, in the owner's client coordinates.
  static LPARAM middleOf(const UiElement& element) {
    const UiRect& b = element.rect();
    return MAKELPARAM(static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
  }

  // Opens the drop-down with a left press on the box, runs the steps inside
  // it, and releases the button once it has closed.
  void pressAndRun(UiComboBox& box, std::vector<Step> steps) {
    const LPARAM at = middleOf(box);
    runScript([&] { SendMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, at); }, std::move(steps));
    SendMessageA(owner, WM_LBUTTONUP, 0, at);
    testsupport::pumpFor(10);
  }

  int ownerLeft = 0, ownerTop = 0;
  HWND owner = nullptr;
  std::unique_ptr<UiHost> host;
  Spot spot;
  std::vector<std::unique_ptr<UiComboBox>> boxes;
  std::vector<std::string> log;
};

// --- Size and place ----------------------------------------------------------------------

TEST(ComboDropDownPlace, HeightFollowsTheItemsUpToTheMostAndAnEmptyListGetsTheMost) {
  const struct {
    int items;
    int height;
  } cases[] = {{0, 130}, {1, 24}, {3, 60}, {6, 114}, {7, 130}, {40, 130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    EXPECT_EQ(comboDropDownHeight(c.items), c.height);
  }
}

TEST(ComboDropDownPlace, BelowTheBoxUnlessItWouldPassTheWorkAreasBottomEdge) {
  const RECT owner{100, 200, 580, 520};
  const UiRect box = makeRect(350, 256, 80, 24);
  // Below: from the box's bottom edge (200 + 256 + 24 = 480), 60 high.
  const UiWorkArea tall{0, 0, 1024, 768};
  const RECT below = placeComboDropDown(owner, box, 3, tall);
  EXPECT_EQ(below.left, 450);
  EXPECT_EQ(below.top, 480);
  EXPECT_EQ(below.right, 530);
  EXPECT_EQ(below.bottom, 540);
  // Ending exactly on the bottom edge still fits.
  EXPECT_EQ(placeComboDropDown(owner, box, 3, UiWorkArea{0, 0, 1024, 540}).top, 480);
  // One pixel more and it opens above, its bottom edge on the box's top edge.
  const RECT above = placeComboDropDown(owner, box, 3, UiWorkArea{0, 0, 1024, 539});
  EXPECT_EQ(above.top, 456 - 60);
  EXPECT_EQ(above.bottom, 456);
  // The bottom edge is the work area's top plus its height (a task bar at
  // the top of the screen moves it down).
  EXPECT_EQ(placeComboDropDown(owner, box, 3, UiWorkArea{0, 40, 1024, 500}).top, 480);
  EXPECT_EQ(placeComboDropDown(owner, box, 3, UiWorkArea{0, 40, 1024, 499}).top, 396);
}

TEST_F(ComboBoxTest, TheDropDownOpensBelowTheBoxAsATopmostLayeredToolPopupSizedByItsItems) {
  const struct {
    int items;
    int height;
  } cases[] = {{0, 130}, {3, 60}, {6, 114}, {7, 130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    std::vector<std::string> items;
    for (int i = 1; i <= c.items; ++i) items.push_back("项" + std::to_string(i));
    UiComboBox& box = makeCombo(items);
    RECT seen{};
    DWORD style = 0, exStyle = 0;
    int alpha = 0, rows = -1;
    pressAndRun(box, {dropDownShown(), act([&] {
                        HWND w = shownDropDown();
                        seen = windowRect(w);
                        style = static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE));
                        exStyle = static_cast<DWORD>(GetWindowLongA(w, GWL_EXSTYLE));
                        alpha = UiHost::ofWindow(w)->backgroundAlpha();
                        rows = listOf(w)->rowCount();
                      }),
                      key(VK_ESCAPE)});
    EXPECT_EQ(seen.left, ownerLeft + kComboLeft);
    EXPECT_EQ(seen.top, ownerTop + kComboTop + kComboHeight);
    EXPECT_EQ(seen.right - seen.left, kComboWidth);
    EXPECT_EQ(seen.bottom - seen.top, c.height);
    EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU), static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
              static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    EXPECT_EQ(alpha, kComboDropDownAlpha);
    EXPECT_EQ(rows, c.items);
    EXPECT_TRUE(dropDowns().empty());
    EXPECT_FALSE(box.droppedDown());
  }
}

TEST_F(ComboBoxTest, NearTheBottomOfTheWorkAreaTheDropDownOpensAboveTheBox) {
  const UiWorkArea work = getWorkArea();
  DestroyWindow(owner);
  host.reset();
  spot.destroy();
  // The box's bottom edge 20 pixels above the work area's bottom edge.
  openOwner(100, work.top + work.height - kComboTop - kComboHeight - 20);
  UiComboBox& box = makeCombo(kUnits);
  RECT seen{};
  pressAndRun(box, {dropDownShown(), act([&] { seen = windowRect(shownDropDown()); }), key(VK_ESCAPE)});
  EXPECT_EQ(seen.left, ownerLeft + kComboLeft);
  EXPECT_EQ(seen.bottom, ownerTop + kComboTop);
  EXPECT_EQ(seen.bottom - seen.top, 60);
}

// --- Opening, picking, closing ------------------------------------------------------------

TEST_F(ComboBoxTest, PickingARowByClickMakesItTheSelectionAfterDropDownAndCloseUp) {
  UiComboBox& box = makeCombo(kUnits);
  ASSERT_EQ(box.selectedIndex(), 1);
  ASSERT_EQ(box.text(), "小时");
  int currentAtOpen = 0;
  std::vector<Step> steps = {dropDownShown(),
                             act([&] { currentAtOpen = listOf(shownDropDown())->currentRow(); })};
  for (Step& s : hoverRow(2)) steps.push_back(std::move(s));
  steps.push_back(clickCurrentRow());
  pressAndRun(box, std::move(steps));
  EXPECT_EQ(currentAtOpen, 1) << "the row of the current text is current when the list opens";
  EXPECT_EQ(box.text(), "分");
  EXPECT_EQ(box.selectedIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"box1 drop-down", "box1 close-up", "box1 select 2"}));
  EXPECT_TRUE(dropDowns().empty());
  EXPECT_FALSE(box.droppedDown());
}

TEST_F(ComboBoxTest, PickingTheSelectedItemAgainStillCallsTheSelectRoutine) {
  UiComboBox& box = makeCombo(kUnits, {.selectedIndex = 3});
  std::vector<Step> steps = {dropDownShown()};
  for (Step& s : hoverRow(3)) steps.push_back(std::move(s));
  steps.push_back(clickCurrentRow());
  pressAndRun(box, std::move(steps));
  EXPECT_EQ(box.selectedIndex(), 3);
  EXPECT_EQ(box.text(), "秒");
  EXPECT_EQ(log, (std::vector<std::string>{"box1 drop-down", "box1 close-up", "box1 select 3"}));
}

TEST_F(ComboBoxTest, UpDownAndEnterPickARowFromTheKeyboard) {
  UiComboBox& box = makeCombo(kUnits);
  pressAndRun(box, {dropDownShown(), key(VK_DOWN), key(VK_DOWN), key(VK_DOWN),
                    waitFor([] { return listOf(shownDropDown())->currentRow() == 3; }), key(VK_UP),
                    waitFor([] { return listOf(shownDropDown())->currentRow() == 2; }), key(VK_RETURN)});
  EXPECT_EQ(box.selectedIndex(), 2);
  EXPECT_EQ(box.text(), "分");
  EXPECT_EQ(log, (std::vector<std::string>{"box1 drop-down", "box1 close-up", "box1 select 2"}));
}

TEST_F(ComboBoxTest, EscOrAChangeOfActivationClosesWithoutAPickAndTheClickElsewhereIsDropped) {
  const struct {
    const char* name;
    std::function<void(HWND dropDown)> close;
  } cases[] = {
      {"Esc", [](HWND w) { postKey(w, VK_ESCAPE); }},
      {"activation",
       [this](HWND) {
         // A click on the owner: its press is posted to it, where the
         // drop-down's loop must drop it, and it takes the activation.
         const UiRect& b = spot.rect();
         clickAt(owner, POINT{static_cast<int>(b.left + 10), static_cast<int>(b.top + 10)});
         SetForegroundWindow(owner);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    spot.presses = 0;
    SetForegroundWindow(owner);
    testsupport::pumpFor(20);
    UiComboBox& box = makeCombo(kUnits, {.selectedIndex = 2});
    std::vector<Step> steps = {dropDownShown()};
    for (Step& s : hoverRow(3)) steps.push_back(std::move(s));
    steps.push_back(act([&] { c.close(shownDropDown()); }));
    pressAndRun(box, std::move(steps));
    testsupport::pumpFor(30);
    EXPECT_EQ(box.selectedIndex(), 2);
    EXPECT_EQ(box.text(), "分");
    const std::string name = "box" + std::to_string(boxes.size());
    EXPECT_EQ(log, (std::vector<std::string>{name + " drop-down", name + " close-up"}));
    EXPECT_EQ(spot.presses, 0) << "the press on another window reached it while the list was open";
    EXPECT_TRUE(dropDowns().empty());
  }
}

TEST_F(ComboBoxTest, AnEmptyListClosesWithoutAPickOnAClickInside) {
  UiComboBox& box = makeCombo({});
  box.text("自定");
  pressAndRun(box, {dropDownShown(), act([] {
                      HWND w = shownDropDown();
                      const RECT r = windowRect(w);
                      const POINT at{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
                      pointAt(w, at);
                      clickAt(w, at);
                    })});
  EXPECT_EQ(box.text(), "自定");
  EXPECT_EQ(log, (std::vector<std::string>{"box1 drop-down", "box1 close-up"}));
}

TEST_F(ComboBoxTest, ASecondPressWhileTheListIsOpenIsIgnored) {
  UiComboBox& box = makeCombo(kUnits);
  std::size_t openWhileOpen = 0;
  pressAndRun(box, {dropDownShown(), act([&] { box.sendEvent(WM_LBUTTONDOWN, 0, middleOf(box)); }),
                    waitMs(60), act([&] { openWhileOpen = dropDowns().size(); }), key(VK_ESCAPE)});
  EXPECT_EQ(openWhileOpen, 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"box1 drop-down", "box1 close-up"}));
}

TEST_F(ComboBoxTest, SpaceAndEnterOpenTheFocusedBoxAndAreConsumedOtherKeysAreNot) {
  UiComboBox& box = makeCombo(kUnits);
  host->setFocus(box.handle(), true);
  for (UINT code : {VK_SPACE, VK_RETURN}) {
    SCOPED_TRACE(code);
    log.clear();
    LRESULT answer = -1;
    runScript([&] { answer = box.handleMessage(WM_KEYDOWN, code, 0); }, {dropDownShown(), key(VK_ESCAPE)});
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"box1 drop-down", "box1 close-up"}));
  }
  // Through the host: the key reaches the focused box, which opens.
  log.clear();
  runScript([&] { SendMessageA(owner, WM_KEYDOWN, VK_SPACE, 0); }, {dropDownShown(), key(VK_ESCAPE)});
  EXPECT_EQ(log, (std::vector<std::string>{"box1 drop-down", "box1 close-up"}));
  log.clear();
  for (UINT other : {static_cast<UINT>('A'), static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_ESCAPE)}) {
    EXPECT_EQ(box.handleMessage(WM_KEYDOWN, other, 0), -1);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(dropDowns().empty());
}

TEST_F(ComboBoxTest, EachDropDownKeepsItsOwnPickWhenOneOpensInsideAnother) {
  UiComboBox& first = makeCombo(kUnits, {}, 20, 100);
  UiComboBox& second = makeCombo(kUnits, {}, 200, 100);
  std::vector<Step> steps = {dropDownShown(), act([&] {
                               // The second box is pressed while the first one's list is
                               // open: its drop-down runs inside the first one's loop.
                               HWND firstList = shownDropDown();
                               runScript([&] { second.sendEvent(WM_LBUTTONDOWN, 0, middleOf(second)); },
                                         [firstList] {
                                           // The first list closes when the second one takes
                                           // the activation.
                                           std::vector<Step> inner = {
                                               waitFor([firstList] { return !IsWindow(firstList); }),
                                               dropDownShown()};
                                           for (Step& s : hoverRow(3)) inner.push_back(std::move(s));
                                           inner.push_back(clickCurrentRow());
                                           return inner;
                                         }());
                             }),
                             act([] {
                               for (HWND w : dropDowns()) PostMessageA(w, WM_CLOSE, 0, 0);
                             })};
  pressAndRun(first, std::move(steps));
  EXPECT_EQ(second.selectedIndex(), 3);
  EXPECT_EQ(second.text(), "秒");
  EXPECT_EQ(first.selectedIndex(), 1) << "the second drop-down's pick reached the first box";
  EXPECT_EQ(first.text(), "小时");
  EXPECT_EQ(std::count(log.begin(), log.end(), "box1 select 3"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "box2 select 3"), 1);
  EXPECT_TRUE(dropDowns().empty());
}

void CALLBACK postFallbackQuit(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }

TEST_F(ComboBoxTest, AQuitInsideTheLoopDestroysTheDropDownAndReachesTheProgramsLoopWithItsCode) {
  UiComboBox& box = makeCombo(kUnits);
  HWND dropDown = nullptr;
  UiHandle list = 0;
  // No pumping afterwards: that would take the quit.
  runScript([&] { SendMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, middleOf(box)); },
            {dropDownShown(), act([&] {
               dropDown = shownDropDown();
               list = listOf(dropDown)->handle();
               PostQuitMessage(7);
             })});
  EXPECT_FALSE(IsWindow(dropDown));
  EXPECT_FALSE(UiElement::isLive(list));
  EXPECT_FALSE(box.droppedDown());
  EXPECT_EQ(box.selectedIndex(), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "box1 select 1"), 0);
  // The program's own loop sees the quit with its exit code.
  const UINT_PTR fallback = SetTimer(nullptr, 0, 3000, &postFallbackQuit);
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  KillTimer(nullptr, fallback);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
}

// A box destroyed while its own list is open (the list's loop runs the
// whole program): the drop-down ends without touching the box, and a box
// created again starts closed, opens again and gets no pick of the old list.
TEST_F(ComboBoxTest, ABoxDestroyedWhileItsListIsOpenIsNotLeftDroppedDown) {
  const struct {
    const char* what;
    bool createdAgainInside;
  } cases[] = {{"created again after the list closed", false}, {"created again while it is open", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    UiComboBox& box = makeCombo(kUnits);
    const std::string name = "box" + std::to_string(boxes.size());
    std::vector<Step> steps = {dropDownShown(), act([&] {
                                 box.destroy();
                                 if (c.createdAgainInside)
                                   box.create(parent(), kComboLeft, kComboTop, kComboWidth, kComboHeight,
                                              kUnits);
                               })};
    for (Step& s : hoverRow(3)) steps.push_back(std::move(s));
    steps.push_back(clickCurrentRow());
    pressAndRun(box, std::move(steps));
    ASSERT_FALSE(box.droppedDown());
    EXPECT_EQ(log, (std::vector<std::string>{name + " drop-down"})) << "a routine ran for a box that is gone";
    if (!c.createdAgainInside) {
      ASSERT_NE(box.create(parent(), kComboLeft, kComboTop, kComboWidth, kComboHeight, kUnits), 0u);
    }
    EXPECT_EQ(box.selectedIndex(), 1);
    EXPECT_EQ(box.text(), "小时");

    log.clear();
    pressAndRun(box, {dropDownShown(), key(VK_ESCAPE)});
    EXPECT_EQ(log, (std::vector<std::string>{name + " drop-down", name + " close-up"}));
    EXPECT_FALSE(box.droppedDown());
  }
}

// Counts its living copies: a routine that holds one can tell whether the
// routine object that runs it still exists.
struct Witness {
  static int alive;
  Witness() { ++alive; }
  Witness(const Witness&) { ++alive; }
  ~Witness() { --alive; }
};
int Witness::alive = 0;
int aliveWhileRunning = -1;

// A routine that replaces itself while it runs is not destroyed under its
// own feet: the box calls copies of its routines.
TEST_F(ComboBoxTest, ARoutineThatRemovesItselfKeepsRunningToItsEnd) {
  const struct {
    const char* routine;
    void (*arm)(UiComboBox& box);
  } cases[] = {
      {"drop-down",
       [](UiComboBox& box) {
         box.setOnDropDown([&box, w = Witness()] {
           box.setOnDropDown(nullptr);
           aliveWhileRunning = Witness::alive;
         });
       }},
      {"close-up",
       [](UiComboBox& box) {
         box.setOnCloseUp([&box, w = Witness()] {
           box.setOnCloseUp(nullptr);
           aliveWhileRunning = Witness::alive;
         });
       }},
      {"select",
       [](UiComboBox& box) {
         box.setOnSelect([&box, w = Witness()](int) {
           box.setOnSelect(nullptr);
           aliveWhileRunning = Witness::alive;
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    UiComboBox& box = makeCombo(kUnits);
    c.arm(box);
    ASSERT_EQ(Witness::alive, 1);
    aliveWhileRunning = -1;
    std::vector<Step> steps = {dropDownShown()};
    for (Step& s : hoverRow(2)) steps.push_back(std::move(s));
    steps.push_back(clickCurrentRow());
    pressAndRun(box, std::move(steps));
    EXPECT_GE(aliveWhileRunning, 1) << "the routine was destroyed while it ran";
    EXPECT_EQ(Witness::alive, 0);
    EXPECT_EQ(box.selectedIndex(), 2);
  }
}

// --- Items ---------------------------------------------------------------------------------

TEST_F(ComboBoxTest, SelectedIndexTakesOnlyValidIndicesAndCallsNoRoutine) {
  UiComboBox& box = makeCombo(kUnits);
  for (int invalid : {0, 4, -1}) {
    SCOPED_TRACE(invalid);
    EXPECT_EQ(box.selectedIndex(invalid), 1);
    EXPECT_EQ(box.text(), "小时");
  }
  EXPECT_EQ(box.selectedIndex(3), 3);
  EXPECT_EQ(box.text(), "秒");
  EXPECT_TRUE(log.empty());
  // Any text may be shown; the selection stays.
  EXPECT_EQ(box.text("自定"), "自定");
  EXPECT_EQ(box.selectedIndex(), 3);
  EXPECT_FALSE(box.isValidIndex(0));
  EXPECT_TRUE(box.isValidIndex(3));
  EXPECT_FALSE(box.isValidIndex(4));
}

TEST_F(ComboBoxTest, RemovingItemsMovesTheSelectionAndItsText) {
  const struct {
    const char* name;
    int selected;
    std::vector<int> removals;
    std::vector<std::string> itemsAfter;
    int selectionAfter;
    std::string textAfter;
  } cases[] = {
      {"the selected first item", 1, {1}, {"分", "秒"}, 1, "分"},
      {"the selected last item", 3, {3}, {"小时", "分"}, 2, "分"},
      {"the selected middle item", 2, {2}, {"小时", "秒"}, 1, "小时"},
      {"an item before the selected one", 3, {1}, {"分", "秒"}, 3, "秒"},
      {"an item after the selected one", 1, {3}, {"小时", "分"}, 1, "小时"},
      {"every item, the selected one last", 1, {3, 2, 1}, {}, 0, ""},
      {"every item from the front", 1, {1, 1, 1}, {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiComboBox& box =
        makeCombo(kUnits, {.selectedIndex = c.selected, .itemValues = std::vector<int>{10, 20, 30}});
    for (int index : c.removals) EXPECT_TRUE(box.removeItem(index));
    EXPECT_EQ(box.items(), c.itemsAfter);
    EXPECT_EQ(box.itemValues().size(), c.itemsAfter.size());
    EXPECT_EQ(box.selectedIndex(), c.selectionAfter);
    EXPECT_EQ(box.text(), c.textAfter);
    EXPECT_FALSE(box.removeItem(0));
    EXPECT_FALSE(box.removeItem(box.itemCount() + 1));
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, InsertSetAndClearKeepTextsAndValuesParallel) {
  UiComboBox& box = makeCombo(kUnits, {.selectedIndex = 2, .itemValues = std::vector<int>{3600, 60, 1}});
  // Before a position; count + 1 appends; other positions do nothing.
  box.insertItem(1, "天", 86400);
  box.insertItem(5, "毫秒", -1);
  box.insertItem(0, "x", 5);
  box.insertItem(7, "y", 6);
  box.addItem("周");
  EXPECT_EQ(box.items(), (std::vector<std::string>{"天", "小时", "分", "秒", "毫秒", "周"}));
  EXPECT_EQ(box.itemValues(), (std::vector<int>{86400, 3600, 60, 1, -1, 0}));
  // Inserting does not move the selection nor the text.
  EXPECT_EQ(box.selectedIndex(), 2);
  EXPECT_EQ(box.text(), "分");

  EXPECT_EQ(box.itemData(1), 86400);
  EXPECT_EQ(box.itemData(0), 0);
  EXPECT_EQ(box.itemData(7), 0);
  EXPECT_TRUE(box.setItemData(6, 604800));
  EXPECT_FALSE(box.setItemData(7, 9));
  EXPECT_EQ(box.itemData(6), 604800);
  EXPECT_EQ(box.itemText(0), "");
  EXPECT_EQ(box.itemText(7), "");

  // The selected item's new text shows; another item's does not.
  EXPECT_TRUE(box.setItemText(2, "时"));
  EXPECT_EQ(box.text(), "时");
  EXPECT_TRUE(box.setItemText(3, "分钟"));
  EXPECT_EQ(box.text(), "时");
  EXPECT_FALSE(box.setItemText(0, "z"));

  EXPECT_EQ(box.clearItems(), "");
  EXPECT_EQ(box.itemCount(), 0);
  EXPECT_TRUE(box.itemValues().empty());
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(box.selectedIndex(), 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, AShortValueListReadsZeroForTheMissingValues) {
  UiComboBox& shortList = makeCombo(kUnits, {.itemValues = std::vector<int>{7}});
  EXPECT_EQ(shortList.itemValues().size(), 3u);
  EXPECT_EQ(shortList.itemData(1), 7);
  EXPECT_EQ(shortList.itemData(2), 0);
  EXPECT_EQ(shortList.itemData(3), 0);
  EXPECT_TRUE(shortList.setItemData(3, 9));
  EXPECT_EQ(shortList.itemData(3), 9);
  UiComboBox& longList = makeCombo(kUnits, {.itemValues = std::vector<int>{1, 2, 3, 4}});
  EXPECT_EQ(longList.itemValues(), (std::vector<int>{1, 2, 3}));
  UiComboBox& none = makeCombo(kUnits);
  EXPECT_EQ(none.itemValues(), (std::vector<int>{0, 0, 0}));
}

// --- Editable mode -------------------------------------------------------------------------

TEST_F(ComboBoxTest, TypingChangesOnlyTheTextAndTheNextDropDownPreselectsTheMatchingRow) {
  UiComboBox& box = makeCombo({"5", "10", "15"}, {.editable = 1});
  ASSERT_NE(box.editBox().handle(), 0u);
  EXPECT_EQ(box.editBox().parent(), box.handle());
  EXPECT_EQ(box.editBox().text(), "5");
  // The edit box covers the text area.
  const UiRect& e = box.editBox().rect();
  EXPECT_EQ(e.left, kComboLeft + 2);
  EXPECT_EQ(e.top, kComboTop + 4);
  EXPECT_EQ(e.width, kComboWidth - 24);
  EXPECT_EQ(e.height, kComboHeight - 8);

  // The focus given to the box goes on to its edit box; the box counts as
  // focused.
  host->setFocus(box.handle(), false);
  testsupport::pumpFor(10);
  EXPECT_EQ(host->focusElement(), box.editBox().handle());
  EXPECT_TRUE(box.isFocused());

  // Typing: the last character replaced, then a new one.
  PostMessageA(owner, WM_KEYDOWN, VK_END, 0);
  PostMessageA(owner, WM_KEYDOWN, VK_BACK, 0);
  for (char c : std::string("15")) PostMessageA(owner, WM_CHAR, static_cast<WPARAM>(c), 0);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return box.text() == "15"; }, 3000)) << box.text();
  EXPECT_EQ(box.editBox().text(), "15");
  EXPECT_EQ(box.selectedIndex(), 1);
  EXPECT_TRUE(log.empty());

  int currentAtOpen = 0;
  std::vector<Step> steps = {dropDownShown(),
                             act([&] { currentAtOpen = listOf(shownDropDown())->currentRow(); })};
  for (Step& s : hoverRow(2)) steps.push_back(std::move(s));
  steps.push_back(clickCurrentRow());
  // Pressed on the arrow, beside the edit box.
  const LPARAM arrow = MAKELPARAM(kComboLeft + kComboWidth - 10, kComboTop + kComboHeight / 2);
  runScript([&] { SendMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, arrow); }, std::move(steps));
  SendMessageA(owner, WM_LBUTTONUP, 0, arrow);
  EXPECT_EQ(currentAtOpen, 3);
  EXPECT_EQ(box.selectedIndex(), 2);
  EXPECT_EQ(box.text(), "10");
  EXPECT_EQ(box.editBox().text(), "10");
  EXPECT_EQ(box.editBox().caret().character, 2) << "the caret goes to the end of the picked text";

  // Programmatic text goes to the edit box.
  box.text("20");
  EXPECT_EQ(box.editBox().text(), "20");
}

TEST_F(ComboBoxTest, AnEditableBoxPassesMovesDisablingAndOpacityToItsEditBox) {
  UiComboBox& box = makeCombo(kUnits, {.editable = 1});
  box.move(10, 30, 120, 28);
  const UiRect& e = box.editBox().rect();
  EXPECT_EQ(e.left, 12);
  EXPECT_EQ(e.top, 34);
  EXPECT_EQ(e.width, 96);
  EXPECT_EQ(e.height, 20);
  box.disabled(1);
  EXPECT_TRUE(box.editBox().disabled());
  box.disabled(0);
  EXPECT_FALSE(box.editBox().disabled());
  box.opacity(128);
  EXPECT_EQ(box.editBox().opacity(), 128);
}

// --- Looks ---------------------------------------------------------------------------------

// A pixel of a sprite sheet (straight ARGB).
Colour spritePixel(GpImage* sheet, int x, int y) {
  Gdiplus::ARGB value = 0;
  GdipBitmapGetPixel(reinterpret_cast<GpBitmap*>(sheet), x, y, &value);
  return uitest::fromArgb(value);
}

// Checks the body frame (x 0 normal, 20 hot) and the arrow frame (x 0
// closed, 15 open) in the 80 x 24 box's bitmap.  The body's left column
// and bottom rows keep their size (element y 12 is frame y 14); its middle
// column is one colour, stretched; all of it at alpha 244.  The arrow
// frame stands at (60, 6): the 19 x 22 box 22 pixels in from the right,
// (24 - 22) / 2 from the top, the frame centred in it; its middle pixel
// (7, 6) is opaque in both frames.
void expectFrames(const UiComboBox& box, int bodyX, int arrowX) {
  GpImage* body = comboBodySprite().image();
  GpImage* arrow = comboArrowSprite().image();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(arrow, nullptr);
  const struct {
    int x, y, spriteX, spriteY;
  } bodyPoints[] = {{0, 12, 0, 14}, {50, 12, 7, 14}, {50, 22, 7, 24}};
  for (const auto& p : bodyPoints) {
    SCOPED_TRACE(testing::Message() << "body pixel " << p.x << "," << p.y);
    Colour expected = spritePixel(body, bodyX + p.spriteX, p.spriteY);
    expected.a = expected.a * 244 / 255;
    EXPECT_TRUE(closeTo(elementPixel(box, p.x, p.y), expected, 3));
  }
  SCOPED_TRACE("arrow pixel");
  Colour expected = spritePixel(arrow, arrowX + 7, 6);
  ASSERT_GE(expected.a, 250);
  EXPECT_TRUE(closeTo(elementPixel(box, 67, 12), expected, 3));
}

TEST_F(ComboBoxTest, BodyAndArrowShowTheNormalHotAndOpenFrames) {
  UiComboBox& box = makeCombo({"", "", ""}, {});  // no text over the pixels read
  // The sprites' frames differ where they are read.
  {
    const Colour normalBorder = spritePixel(comboBodySprite().image(), 0, 14);
    const Colour hotBorder = spritePixel(comboBodySprite().image(), 20, 14);
    ASSERT_FALSE(closeTo(normalBorder, hotBorder, 10));
    const Colour closedArrow = spritePixel(comboArrowSprite().image(), 7, 6);
    const Colour openArrow = spritePixel(comboArrowSprite().image(), 22, 6);
    ASSERT_FALSE(closeTo(closedArrow, openArrow, 10));
  }
  {
    SCOPED_TRACE("closed, normal");
    expectFrames(box, 0, 0);
    EXPECT_EQ(box.visualState(), kStateNormal);
  }
  {
    SCOPED_TRACE("hot");
    const LPARAM at = middleOf(box);
    SetCursorPos(ownerLeft + LOWORD(at), ownerTop + HIWORD(at));
    SendMessageA(owner, WM_MOUSEMOVE, 0, at);
    expectFrames(box, 20, 0);
    EXPECT_EQ(box.visualState(), kStateHot);
  }
  {
    SCOPED_TRACE("open");
    pressAndRun(box, {dropDownShown(), act([&] { expectFrames(box, 20, 15); }), key(VK_ESCAPE)});
  }
  {
    SCOPED_TRACE("closed again, still under the pointer");
    expectFrames(box, 20, 0);
  }
  {
    SCOPED_TRACE("left");
    box.sendEvent(UIM_MOUSELEAVE, 0, 0);
    expectFrames(box, 0, 0);
  }
}

TEST_F(ComboBoxTest, TheTextStandsLeftOfTheArrowInTheTextColour) {
  UiComboBox& box = makeCombo(kUnits, {.textColour = colourToArgb(RGB(200, 0, 0), 255)});
  // Red ink: pixels much redder than the body's greys and blues.
  const UiRect ink = uitest::inkBounds(
      box, [](const Colour& c) { return c.a > 200 && c.r > 150 && c.g < 100 && c.b < 100; });
  ASSERT_GT(ink.width, 0) << "no text drawn";
  EXPECT_GE(ink.left, 4);
  EXPECT_LT(ink.left + ink.width, kComboWidth - 20);
  const float h = queryFontHeight(box.graphics(), defaultFont);
  const float top = (kComboHeight - h - 3) / 2 + 2;
  EXPECT_GE(ink.top, top - 1);
  EXPECT_LE(ink.top + ink.height, top + h + 1);
  // An empty text draws no ink.
  box.text("");
  testsupport::pumpFor(20);
  EXPECT_EQ(
      uitest::inkBounds(box, [](const Colour& c) { return c.a > 200 && c.r > 150 && c.g < 100 && c.b < 100; })
          .width,
      0);
}

}  // namespace
