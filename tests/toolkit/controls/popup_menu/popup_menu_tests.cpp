// Popup menus in real windows: the menu window at the cursor with its
// properties and items; commands to the owner and routines; sub-menus by
// hover and by click, Esc one level at a time, the flip to the left; a click
// on another window; disabled items and separators; letters chosen by the
// typed character; WM_QUIT inside the loop; timers while a menu is open; the
// items' looks read back from their bitmaps.
//
// UiPopupMenu::popup runs its own loop, so every menu is driven by a script
// of steps on a thread timer that fires inside that loop.  The pointer is
// put where a step needs it (SetCursorPos, which the sub-menu logic reads)
// and the same move is posted to the menu window; keys are posted to the
// menu window, whose loop translates them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/handle_owners.h"
#include "support/clipboard.h"
#include "support/modal_script.h"
#include "support/test_support.h"
#include "support/toolkit_environment.h"
#include "support/ui_fixture.h"
#include "support/window_search.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/controls_startup.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/controls/edit_context_menu.h"
#include "toolkit/controls/menu_item.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/host.h"
#include "toolkit/core/paint_context.h"
#include "toolkit_pictures.h"

using namespace toolkit;
using uitest::closeTo;
using uitest::Colour;
using uitest::elementPixel;

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::ToolkitEnvironment);

// --- The menu windows of this thread -------------------------------------------------

std::vector<HWND> menuWindows() {
  return testsupport::threadWindows({.title = kMenuWindowTitle, .shownOnly = false});
}

HWND rootMenu() {
  for (HWND w : menuWindows())
    if (GetPropA(w, kMenuRootProperty) == w) return w;
  return nullptr;
}

HWND submenuOf(HWND menu) {
  HWND sub = menu ? static_cast<HWND>(GetPropA(menu, kMenuSubProperty)) : nullptr;
  return sub && IsWindow(sub) ? sub : nullptr;
}

// Shown and done with its open animation.
bool ready(HWND menu) {
  const UiHost* host = menu ? UiHost::ofWindow(menu) : nullptr;
  return host && IsWindowVisible(menu) && !host->isAnimating();
}

std::vector<UiMenuItem*> itemsOf(HWND menu) {
  std::vector<UiMenuItem*> items;
  const UiHost* host = UiHost::ofWindow(menu);
  if (!host) return items;
  for (UiHandle h = host->firstElement(); h; h = UiElement::nextLinked(h))
    if (auto* item = dynamic_cast<UiMenuItem*>(UiElement::fromHandle(h))) items.push_back(item);
  return items;
}

// Item `index` (1-based) of a menu window.
// Whether the item's last paint showed it highlighted.
bool highlighted(const UiMenuItem* item) { return item->visualState() == kStateHot; }

UiMenuItem* itemOf(HWND menu, int index) {
  const std::vector<UiMenuItem*> items = itemsOf(menu);
  return index >= 1 && index <= static_cast<int>(items.size()) ? items[index - 1] : nullptr;
}

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The pointer onto the middle of an element of a hosted window.
void pointAt(HWND window, const UiElement& element) {
  const RECT r = windowRect(window);
  const UiRect& b = element.rect();
  const int x = static_cast<int>(b.left + b.width / 2);
  const int y = static_cast<int>(b.top + b.height / 2);
  SetCursorPos(r.left + x, r.top + y);
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

void clickOn(HWND window, const UiElement& element) {
  pointAt(window, element);
  const RECT r = windowRect(window);
  POINT p{};
  GetCursorPos(&p);
  const LPARAM at = MAKELPARAM(p.x - r.left, p.y - r.top);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
}

using testsupport::postKey;

// --- Scripts run inside the menu's loop ---------------------------------------------------

using testsupport::act;
using testsupport::Step;
using testsupport::waitFor;
using testsupport::waitMs;

// Runs `show` (which pops a menu up and returns when it has closed) with
// the steps driving it.
void runScript(const std::function<void()>& show, std::vector<Step> steps, DWORD limitMs = 10000) {
  testsupport::runModalScript(
      "the menu", show, std::move(steps),
      [] {
        for (HWND w : menuWindows()) PostMessageA(w, WM_CLOSE, 0, 0);
      },
      limitMs);
  EXPECT_TRUE(menuWindows().empty()) << "a menu window is left";
}

Step rootReady() {
  return [] { return ready(rootMenu()); };
}

// --- The owner: a hosted window with two spots and a button ------------------------------

// An interactive element that records the messages it gets.
class Spot : public UiElement {
 public:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back({wParam, lParam});
    return -1;
  }
  std::vector<std::pair<WPARAM, LPARAM>> commands;
};

struct CommandSeen {
  WPARAM id = 0;
  LPARAM element = 0;
  bool menuVisible = true;
  HWND foreground = nullptr;
};

class PopupMenuTest : public ::testing::Test {
 protected:
  static constexpr int kOwnerLeft = 40, kOwnerTop = 40;

  void SetUp() override { openOwner(); }

  void openOwner() {
    testsupport::registerWindowClass("MenuOwnerWindow", &DefWindowProcA, CS_DBLCLKS);
    owner = CreateWindowExA(0, "MenuOwnerWindow", "owner", WS_POPUP | WS_VISIBLE, kOwnerLeft, kOwnerTop, 300,
                            200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    host = std::make_unique<UiHost>();
    UiAttachOptions options;
    options.captionStyle = 0;
    options.backgroundColour = static_cast<int>(RGB(200, 210, 220));
    options.animationsEnabled = 0;
    ASSERT_TRUE(host->attach(owner, options));
    const UiHandle parent = reinterpret_cast<UiHandle>(owner);
    spotA.create(parent, makeRect(20, 20, 100, 60), kTypeLabel, 1, 1);
    spotB.create(parent, makeRect(160, 20, 100, 60), kTypeLabel, 1, 1);
    button.create(parent, 20, 120, 100, 30, "添加并启动");
    button.bindEvent(UIM_CLICK, [this](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { ++buttonClicks; });
    host->setOnWindowMessage([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == WM_COMMAND) {
        bool visible = false;
        for (HWND w : menuWindows()) visible = visible || IsWindowVisible(w);
        commands.push_back({wParam, lParam, visible, GetForegroundWindow()});
      }
      if (message >= WM_KEYFIRST && message <= WM_KEYLAST) ++keysSeen;
      if (message == WM_LBUTTONDOWN) ++pressesSeen;
      if (message == WM_TIMER && wParam == kOwnerTimer) ++ownerTicks;
      if (message == WM_APP + 7) ++postedSeen;
      return -1;
    });
    SetForegroundWindow(owner);
    testsupport::pumpFor(30);
  }

  void TearDown() override {
    for (HWND w : menuWindows()) DestroyWindow(w);
    spotA.destroy();
    spotB.destroy();
    button.destroy();
    host.reset();
    if (IsWindow(owner)) DestroyWindow(owner);
    testsupport::pumpFor(20);
  }

  void popup(UiPopupMenu& menu, std::vector<Step> steps, std::optional<int> x = std::nullopt,
             std::optional<int> y = std::nullopt) {
    runScript([&] { menu.popup(owner, x, y); }, std::move(steps));
  }

  // The pointer onto the middle of an element of the owner.
  void cursorOver(const UiElement& element) {
    const UiRect& b = element.rect();
    SetCursorPos(kOwnerLeft + static_cast<int>(b.left + b.width / 2),
                 kOwnerTop + static_cast<int>(b.top + b.height / 2));
    testsupport::pumpFor(20);
  }

  static constexpr UINT_PTR kOwnerTimer = 4711;

  HWND owner = nullptr;
  std::unique_ptr<UiHost> host;
  Spot spotA, spotB;
  UiButton button;
  int buttonClicks = 0;
  int keysSeen = 0;
  int pressesSeen = 0;
  int ownerTicks = 0;
  int postedSeen = 0;
  std::vector<CommandSeen> commands;
};

// A menu of every kind of item: 1 a routine item, 2 a separator, 3 a
// disabled item, 4 a checked item, 5 a sub-menu item.
struct SampleMenu {
  SampleMenu() {
    sub.addItem("子项一", {.commandOrRoutine = [this] { ++subCalls; }});
    sub.addItem("子项二", {.notifyByCommand = 1, .commandOrRoutine = 502});
    menu.addItem("打开(&O)", {.commandOrRoutine = [this] { ++calls; }});
    menu.addItem("", {.type = kMenuItemSeparator});
    menu.addItem("禁用项(&D)", {.state = kMenuItemDisabled, .commandOrRoutine = [this] { ++disabledCalls; }});
    menu.addItem("勾选项", {.state = kMenuItemChecked, .notifyByCommand = 1, .commandOrRoutine = 404});
    menu.addItem("更多(&M)", {.type = kMenuItemSubmenu, .commandOrRoutine = &sub});
  }
  UiPopupMenu menu;
  UiPopupMenu sub;
  int calls = 0;
  int subCalls = 0;
  int disabledCalls = 0;
};

// --- The menu window --------------------------------------------------------------------

TEST_F(PopupMenuTest, AMenuOpensAtTheCursorAsALayeredToolPopupWithItsItemsInPlace) {
  SampleMenu sample;
  cursorOver(spotA);
  POINT cursor{};
  GetCursorPos(&cursor);
  const UiSize size = popupMenuSize(sample.menu.items(), 0);
  std::vector<UiHandle> items;
  popup(sample.menu,
        {rootReady(), act([&] {
           HWND menu = rootMenu();
           const RECT r = windowRect(menu);
           EXPECT_EQ(r.left, cursor.x);
           EXPECT_EQ(r.top, cursor.y);
           EXPECT_EQ(r.right - r.left, size.width);
           EXPECT_EQ(r.bottom - r.top, size.height);
           char name[64] = {};
           GetClassNameA(menu, name, sizeof(name));
           EXPECT_STREQ(name, "Vu_ZovizaDE");
           const LONG exStyle = GetWindowLongA(menu, GWL_EXSTYLE);
           EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
           EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
           EXPECT_TRUE(exStyle & WS_EX_LAYERED);
           EXPECT_FALSE(GetWindowLongA(menu, GWL_STYLE) & WS_SYSMENU);
           EXPECT_EQ(GetWindow(menu, GW_OWNER), owner);
           EXPECT_EQ(GetForegroundWindow(), menu);
           // The chain's properties: the root names itself, and
           // keeps the owner's element under the cursor, which
           // now has the owner's focus.
           EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(menu, kPopupKindProperty)), 1);
           EXPECT_EQ(GetPropA(menu, kMenuRootProperty), menu);
           EXPECT_EQ(reinterpret_cast<UiHandle>(GetPropA(menu, kMenuEventProperty)), spotA.handle());
           EXPECT_EQ(host->focusElement(), spotA.handle());
           UiHost* menuHost = UiHost::ofWindow(menu);
           EXPECT_EQ(menuHost->backgroundAlpha(), 240);
           EXPECT_EQ(menuHost->cornerStyle(), UiCorners::PictureShaped);
           EXPECT_EQ(menuHost->captionStyle(), 0);
           EXPECT_TRUE(menuHost->captionButtons().empty());

           // Items 8 pixels in, separators 33 pixels in and
           // 3 high, top to bottom.
           const std::vector<UiMenuItem*> shown = itemsOf(menu);
           ASSERT_EQ(shown.size(), 5u);
           const float w = static_cast<float>(size.width);
           const UiRect expected[] = {makeRect(8, 8, w - 16, 22), makeRect(33, 30, w - 40, 3),
                                      makeRect(8, 33, w - 16, 22), makeRect(8, 55, w - 16, 22),
                                      makeRect(8, 77, w - 16, 22)};
           for (std::size_t i = 0; i < shown.size(); ++i) {
             SCOPED_TRACE("item " + std::to_string(i + 1));
             EXPECT_EQ(shown[i]->rect(), expected[i]);
             EXPECT_EQ(shown[i]->typeId(), kTypeMenuItem);
             EXPECT_EQ(shown[i]->itemRecord().text, sample.menu.items()[i].text);
             EXPECT_EQ(shown[i]->animInterval(), 0) << "items never cross-fade";
             items.push_back(shown[i]->handle());
           }
           // The disabled item is dimmed to half its opacity.
           EXPECT_TRUE(shown[2]->disabled());
           EXPECT_EQ(shown[2]->opacity(), 127);
           EXPECT_FALSE(shown[3]->disabled());
           // The letters after "&" are the window's mnemonics.
           EXPECT_EQ(UiHost::ofWindow(menu)->input().mnemonics().size(), 3u);

           // notifySiblings reaches every other item.
           std::vector<LPARAM> peers;
           for (UiMenuItem* item : shown)
             item->bindEvent(UIM_PEERNOTIFY,
                             [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM l) { peers.push_back(l); });
           shown[0]->notifySiblings();
           EXPECT_EQ(peers, std::vector<LPARAM>(4, static_cast<LPARAM>(shown[0]->handle())));
           postKey(menu, VK_ESCAPE);
         })});
  EXPECT_EQ(items.size(), 5u);
  for (UiHandle h : items) EXPECT_FALSE(UiElement::isLive(h)) << "the items went with the window";
  EXPECT_EQ(sample.calls, 0);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(host->focusElement(), spotA.handle());
}

TEST_F(PopupMenuTest, GivenCoordinatesAreUsedAsTheyAreAndTheCursorFlipsAtTheWorkAreasEdges) {
  SampleMenu sample;
  const UiSize size = popupMenuSize(sample.menu.items(), 0);
  const UiWorkArea work = getWorkArea();
  ASSERT_GT(work.width, size.width + 40);
  const int right = work.left + work.width;
  const int bottom = work.top + work.height;

  // Given: as given, even where the menu passes the edges.
  const POINT given{right - size.width / 2, bottom - size.height / 2};
  popup(sample.menu, {rootReady(), act([&] {
                        const RECT r = windowRect(rootMenu());
                        EXPECT_EQ(r.left, given.x);
                        EXPECT_EQ(r.top, given.y);
                        postKey(rootMenu(), VK_ESCAPE);
                      })},
        given.x, given.y);

  // At the cursor near the bottom right corner: to the left of and above it.
  SetCursorPos(right - 10, bottom - 10);
  POINT cursor{};
  GetCursorPos(&cursor);
  popup(sample.menu, {rootReady(), act([&] {
                        const RECT r = windowRect(rootMenu());
                        EXPECT_EQ(r.left, cursor.x - size.width);
                        EXPECT_EQ(r.top, cursor.y - size.height + 5);
                        postKey(rootMenu(), VK_ESCAPE);
                      })});
}

// --- Commands ------------------------------------------------------------------------------

TEST_F(PopupMenuTest, AClickSendsTheCommandWithTheElementUnderTheCursorToTheOwnerAfterTheMenuIsHidden) {
  UiPopupMenu menu;
  buildEditContextMenu(menu);
  cursorOver(spotB);
  popup(menu, {rootReady(), act([&] { clickOn(rootMenu(), *itemOf(rootMenu(), kEditMenuPaste)); })});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, static_cast<WPARAM>(kEditCommandPaste));
  EXPECT_EQ(commands[0].element, static_cast<LPARAM>(spotB.handle()));
  EXPECT_FALSE(commands[0].menuVisible) << "the menu is hidden before the command";
  EXPECT_EQ(commands[0].foreground, owner) << "the owner is in the foreground again";
  // The owner's host hands the command to its focused element: the one
  // that was under the cursor.
  EXPECT_EQ(host->focusElement(), spotB.handle());
  ASSERT_EQ(spotB.commands.size(), 1u);
  EXPECT_EQ(spotB.commands[0].first, static_cast<WPARAM>(kEditCommandPaste));
  EXPECT_EQ(spotB.commands[0].second, static_cast<LPARAM>(spotB.handle()));
  EXPECT_TRUE(spotA.commands.empty());
}

TEST_F(PopupMenuTest, ARoutineItemCallsItsRoutineOnceWithTheMenuHiddenAndSendsNoCommand) {
  UiPopupMenu menu;
  int calls = 0;
  bool visibleDuringCall = true;
  menu.addItem("结束该进程", {.commandOrRoutine = [&] {
                 ++calls;
                 visibleDuringCall = IsWindowVisible(rootMenu()) != FALSE;
               }});
  menu.addItem("其他", {.commandOrRoutine = [&] { calls += 100; }});
  cursorOver(spotA);
  popup(menu, {rootReady(), act([&] { clickOn(rootMenu(), *itemOf(rootMenu(), 1)); })});
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(visibleDuringCall);
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(spotA.commands.empty());
}

TEST_F(PopupMenuTest, ARoutineMayEndTheMenuAndTheProgramsWindowUnderIt) {
  // The program's "退出": the routine destroys the owner, and the root
  // menu it owns goes with it while the item's click is still running.
  SampleMenu sample;
  UiPopupMenu menu;
  std::vector<UiHandle> items;
  menu.addItem("退出", {.commandOrRoutine = [&] {
                 for (UiMenuItem* item : itemsOf(rootMenu())) items.push_back(item->handle());
                 menu.clear();
                 DestroyWindow(owner);
               }});
  menu.addItem("更多", {.type = kMenuItemSubmenu, .commandOrRoutine = &sample.sub});
  cursorOver(spotA);
  popup(menu, {rootReady(), act([&] { clickOn(rootMenu(), *itemOf(rootMenu(), 1)); })});
  EXPECT_FALSE(IsWindow(owner));
  EXPECT_EQ(items.size(), 2u);
  for (UiHandle h : items) EXPECT_FALSE(UiElement::isLive(h));
  EXPECT_TRUE(menu.items().empty());
}

// --- Sub-menus ---------------------------------------------------------------------------------

TEST_F(PopupMenuTest, RestingOnASubmenuItemOpensItsSubmenuBesideItAndRestingOnAnotherItemClosesIt) {
  SampleMenu sample;
  cursorOver(spotA);
  HWND root = nullptr;
  HWND sub = nullptr;
  UiMenuItem* more = nullptr;
  DWORD hoverStart = 0;
  DWORD openedAfter = 0;
  DWORD closedAfter = 0;
  const UiSize subSize = popupMenuSize(sample.sub.items(), 0);
  popup(sample.menu, {rootReady(), act([&] {
                        root = rootMenu();
                        more = itemOf(root, 5);
                        pointAt(root, *more);
                        hoverStart = GetTickCount();
                      }),
                      waitFor([&] { return highlighted(more); }), waitMs(300), act([&] {
                        // (A late tick proves nothing here; openedAfter
                        // below says it for every run.)
                        if (GetTickCount() - hoverStart < 450) {
                          EXPECT_EQ(submenuOf(root), nullptr) << "opened before 500 ms";
                        }
                      }),
                      waitFor([&] { return ready(submenuOf(root)); }), act([&] {
                        openedAfter = GetTickCount() - hoverStart;
                        sub = submenuOf(root);
                        // Beside its item: 10 pixels into the parent's right edge, 7
                        // pixels above the item.
                        const RECT parent = windowRect(root);
                        const RECT r = windowRect(sub);
                        EXPECT_EQ(r.left, parent.right - 10);
                        EXPECT_EQ(r.top, parent.top + static_cast<int>(more->rect().top) - 7);
                        EXPECT_EQ(r.right - r.left, subSize.width);
                        EXPECT_EQ(r.bottom - r.top, subSize.height);
                        EXPECT_EQ(GetPropA(sub, kMenuRootProperty), root);
                        EXPECT_EQ(GetWindow(sub, GW_OWNER), root);
                        EXPECT_EQ(reinterpret_cast<UiHandle>(GetPropA(root, kMenuActiveProperty)),
                                  more->handle());
                        EXPECT_EQ(GetPropA(sub, kMenuEventProperty), nullptr);
                        EXPECT_EQ(GetForegroundWindow(), sub);
                        EXPECT_TRUE(more->isFocused());
                        EXPECT_TRUE(highlighted(more));
                        // Into the sub-menu: its item stays highlighted, also after the
                        // parent has seen the pointer leave.
                        pointAt(sub, *itemOf(sub, 1));
                      }),
                      waitFor([&] { return highlighted(itemOf(sub, 1)); }),
                      // The leave ends the parent's hover; Wine reports it
                      // some 200 ms after the pointer has gone.
                      waitFor([&] { return UiHost::ofWindow(root)->input().hoverElement() == 0; }), act([&] {
                        EXPECT_TRUE(highlighted(more));
                        EXPECT_TRUE(IsWindow(sub));
                        // Back onto another item of the parent, and resting there.
                        pointAt(root, *itemOf(root, 1));
                        hoverStart = GetTickCount();
                      }),
                      waitFor([&] { return !IsWindow(sub); }), act([&] {
                        closedAfter = GetTickCount() - hoverStart;
                        EXPECT_FALSE(highlighted(more));
                        EXPECT_TRUE(highlighted(itemOf(root, 1)));
                        EXPECT_EQ(GetPropA(root, kMenuSubProperty), nullptr);
                        EXPECT_TRUE(IsWindowVisible(root));
                      }),
                      waitMs(400), act([&] {
                        // The re-check finds nothing to open: the first item is a command.
                        EXPECT_EQ(submenuOf(root), nullptr);
                        EXPECT_EQ(menuWindows().size(), 1u);
                        postKey(root, VK_ESCAPE);
                      })});
  EXPECT_GE(openedAfter, 450u);
  EXPECT_GE(closedAfter, 450u);
  EXPECT_EQ(sample.calls, 0);
  EXPECT_EQ(sample.subCalls, 0);
}

TEST_F(PopupMenuTest, ChoosingASubmenuItemOpensItWithoutTheHoverAndACommandThereClosesTheWholeChain) {
  // Chosen by its letter, with the pointer on no item: the sub-menu opens
  // although nothing hovers over its item.
  SampleMenu sample;
  cursorOver(spotA);
  HWND root = nullptr;
  popup(sample.menu, {rootReady(), act([&] {
                        root = rootMenu();
                        EXPECT_EQ(UiHost::ofWindow(root)->input().hoverElement(), 0u);
                        postKey(root, 'M');
                      }),
                      waitFor([&] { return ready(submenuOf(root)); }), act([&] {
                        EXPECT_TRUE(highlighted(itemOf(root, 5)));
                        // A click on the sub-menu item leaves its sub-menu
                        // open and the menu with it.
                        clickOn(root, *itemOf(root, 5));
                      }),
                      waitMs(200), act([&] {
                        EXPECT_TRUE(IsWindowVisible(root));
                        EXPECT_TRUE(ready(submenuOf(root)));
                        EXPECT_EQ(menuWindows().size(), 2u);
                        EXPECT_TRUE(commands.empty());
                        // A WM_COMMAND item of the sub-menu goes to the
                        // chain's owner with the root's element.
                        clickOn(submenuOf(root), *itemOf(submenuOf(root), 2));
                      })});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, 502u);
  EXPECT_EQ(commands[0].element, static_cast<LPARAM>(spotA.handle()));
  EXPECT_FALSE(commands[0].menuVisible) << "a window of the chain was still shown";
}

TEST_F(PopupMenuTest, EscClosesOneLevelAtATime) {
  SampleMenu sample;
  cursorOver(spotA);
  HWND root = nullptr;
  HWND sub = nullptr;
  popup(sample.menu, {rootReady(), act([&] {
                        root = rootMenu();
                        pointAt(root, *itemOf(root, 5));
                      }),
                      // The hover opens the sub-menu: its timer has run out,
                      // and nothing opens it again once Esc has closed it.
                      waitFor([&] { return ready(submenuOf(root)); }), act([&] {
                        sub = submenuOf(root);
                        postKey(sub, VK_ESCAPE);
                      }),
                      waitFor([&] { return !IsWindow(sub); }), waitMs(100), act([&] {
                        EXPECT_TRUE(IsWindowVisible(root));
                        EXPECT_EQ(menuWindows().size(), 1u);
                        postKey(root, VK_ESCAPE);
                      })});
  EXPECT_EQ(sample.calls + sample.subCalls, 0);
  EXPECT_TRUE(commands.empty());
}

TEST_F(PopupMenuTest, ASubmenuThatWouldPassTheRightEdgeOpensToTheLeftOfItsParent) {
  SampleMenu sample;
  const UiSize size = popupMenuSize(sample.menu.items(), 0);
  const UiSize subSize = popupMenuSize(sample.sub.items(), 0);
  const UiWorkArea work = getWorkArea();
  const int x = work.left + work.width - size.width - 5;
  HWND root = nullptr;
  popup(sample.menu,
        {rootReady(), act([&] {
           root = rootMenu();
           clickOn(root, *itemOf(root, 5));
         }),
         waitFor([&] { return ready(submenuOf(root)); }), act([&] {
           const RECT parent = windowRect(root);
           const RECT r = windowRect(submenuOf(root));
           EXPECT_EQ(r.left, parent.left - subSize.width + 10);
           EXPECT_EQ(r.top, parent.top + static_cast<int>(itemOf(root, 5)->rect().top) - 7);
           postKey(root, VK_ESCAPE);
         })},
        x, 100);
}

// --- Input -----------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, AClickOnAnotherWindowClosesTheChainAndDoesNothingElse) {
  SampleMenu sample;
  // The menu opens right of the button, which stays uncovered.
  cursorOver(spotB);
  HWND root = nullptr;
  popup(sample.menu, {rootReady(), act([&] {
                        root = rootMenu();
                        pointAt(root, *itemOf(root, 5));
                      }),
                      // The hover opens the sub-menu: its timer has run out.
                      // (After a click on the item it would still run, and
                      // once the pointer has moved on to the owner it would
                      // close the sub-menu and open it again.)
                      waitFor([&] { return ready(submenuOf(root)); }), act([&] {
                        // A real click on the owner's button.
                        const UiRect& b = button.rect();
                        SetCursorPos(kOwnerLeft + static_cast<int>(b.left + b.width / 2),
                                     kOwnerTop + static_cast<int>(b.top + b.height / 2));
                      }),
                      waitMs(100), act([&] {
                        INPUT input[2] = {};
                        input[0].type = INPUT_MOUSE;
                        input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
                        input[1].type = INPUT_MOUSE;
                        input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
                        SendInput(2, input, sizeof(INPUT));
                      })});
  testsupport::pumpFor(100);
  // The press went nowhere; the release that follows it, after the menu is
  // gone, finds no press to end and clicks nothing.
  EXPECT_EQ(pressesSeen, 0);
  EXPECT_EQ(buttonClicks, 0) << "the click that closed the menu reached the button";
  EXPECT_EQ(sample.calls + sample.subCalls, 0);
  EXPECT_TRUE(commands.empty());
}

TEST_F(PopupMenuTest, ADisabledItemAndASeparatorIgnoreHoverAndClicks) {
  SampleMenu sample;
  cursorOver(spotA);
  HWND root = nullptr;
  std::vector<Colour> separatorBefore;
  popup(sample.menu, {rootReady(), act([&] {
                        root = rootMenu();
                        for (int x = 0; x < 20; ++x)
                          separatorBefore.push_back(elementPixel(*itemOf(root, 2), x, 1));
                        clickOn(root, *itemOf(root, 3));
                      }),
                      waitMs(700), act([&] {
                        UiMenuItem* disabled = itemOf(root, 3);
                        EXPECT_FALSE(disabled->isHot());
                        EXPECT_FALSE(highlighted(disabled));
                        EXPECT_TRUE(IsWindowVisible(root)) << "a click on a disabled item closed the menu";
                        clickOn(root, *itemOf(root, 2));
                      }),
                      waitMs(300), act([&] {
                        UiMenuItem* separator = itemOf(root, 2);
                        EXPECT_TRUE(IsWindowVisible(root)) << "a click on a separator closed the menu";
                        for (int x = 0; x < 20; ++x)
                          EXPECT_TRUE(closeTo(elementPixel(*separator, x, 1), separatorBefore[x], 0))
                              << "x " << x;
                        // Mnemonics of disabled items choose nothing either.
                        postKey(root, 'D');
                      }),
                      waitMs(300), act([&] {
                        EXPECT_TRUE(IsWindowVisible(root));
                        postKey(root, VK_ESCAPE);
                      })});
  EXPECT_EQ(sample.disabledCalls, 0);
  EXPECT_EQ(sample.calls, 0);
}

TEST_F(PopupMenuTest, LettersChooseTheirItemsByTheTypedCharacterNeverByTheKeyCode) {
  UiPopupMenu& menu = editContextMenu();
  setEditMenuStates(menu, {true, false, true, true});
  struct Case {
    const char* name;
    UINT key;
    bool alt;
    int command;  // 0 = nothing chosen
  };
  const Case cases[] = {
      {"P pastes", 'P', false, kEditCommandPaste},
      {"T cuts", 'T', false, kEditCommandCut},
      {"C copies", 'C', false, kEditCommandCopy},
      {"A selects all", 'A', false, kEditCommandSelectAll},
      {"Alt+P pastes", 'P', true, kEditCommandPaste},
      {"F1 (0x70, 'p') does not paste", VK_F1, false, 0},
      {"F5 (0x74, 't') does not cut", VK_F5, false, 0},
      {"keypad 1 (0x61, 'a') does not select all", VK_NUMPAD1, false, 0},
      {"keypad 3 (0x63, 'c') does not copy", VK_NUMPAD3, false, 0},
      {"Alt+F1 does not paste", VK_F1, true, 0},
      {"X is no letter of the menu", 'X', false, 0},
  };
  cursorOver(spotA);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    commands.clear();
    std::vector<Step> steps = {rootReady(), act([&] { postKey(rootMenu(), c.key, c.alt); })};
    if (c.command == 0) {
      steps.push_back(waitMs(300));
      steps.push_back(act([&] {
        EXPECT_TRUE(IsWindowVisible(rootMenu()));
        postKey(rootMenu(), VK_ESCAPE);
      }));
    }
    popup(menu, std::move(steps));
    if (c.command == 0) {
      EXPECT_TRUE(commands.empty());
    } else {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].id, static_cast<WPARAM>(c.command));
    }
  }
  // A disabled item's letter chooses nothing.
  setEditMenuStates(menu, {true, false, false, true});
  commands.clear();
  popup(menu, {rootReady(), act([&] { postKey(rootMenu(), 'P'); }), waitMs(300), act([&] {
                 EXPECT_TRUE(IsWindowVisible(rootMenu()));
                 postKey(rootMenu(), VK_ESCAPE);
               })});
  EXPECT_TRUE(commands.empty());
  setEditMenuStates(menu, {true, false, true, true});
}

// --- The edit boxes' context menu ----------------------------------------------------------

using testsupport::clipboardText;
using testsupport::setClipboardText;

bool menuSeen = false;
void CALLBACK watchForMenus(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND w : menuWindows()) {
    menuSeen = true;
    PostMessageA(w, WM_CLOSE, 0, 0);
  }
}

class EditContextMenuTest : public PopupMenuTest {
 protected:
  void SetUp() override {
    PopupMenuTest::SetUp();
    const UiHandle parent = reinterpret_cast<UiHandle>(owner);
    UiEditBoxOptions options;
    options.text = "alpha";
    ASSERT_NE(boxA.create(parent, 20, 85, 120, 25, options), 0u);
    options.text = "beta";
    ASSERT_NE(boxB.create(parent, 160, 85, 120, 25, options), 0u);
    options.text = "secret";
    options.mode = kEditPassword;
    ASSERT_NE(password.create(parent, 160, 120, 120, 25, options), 0u);
  }

  void TearDown() override {
    boxA.destroy();
    boxB.destroy();
    password.destroy();
    PopupMenuTest::TearDown();
  }

  // A right click on a box, as the mouse sends it; the menu (if any) runs
  // inside it with the steps driving it.
  void rightClick(const UiElement& box, std::vector<Step> steps) {
    cursorOver(box);
    const UiRect& b = box.rect();
    const LPARAM at =
        MAKELPARAM(static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
    runScript(
        [&] {
          SendMessageA(owner, WM_MOUSEMOVE, 0, at);
          SendMessageA(owner, WM_RBUTTONDOWN, MK_RBUTTON, at);
          SendMessageA(owner, WM_RBUTTONUP, 0, at);
        },
        std::move(steps));
  }

  // Right-clicks a box and chooses an item by its letter.
  void choose(const UiElement& box, UINT letter) {
    rightClick(box, {rootReady(), act([letter] { postKey(rootMenu(), letter); })});
  }

  static std::vector<int> shownStates() {
    std::vector<int> states;
    for (UiMenuItem* item : itemsOf(rootMenu())) states.push_back(item->itemRecord().state);
    return states;
  }

  UiEditBox boxA, boxB, password;
};

TEST_F(EditContextMenuTest, ItemStatesFollowTheBoxThatWasRightClicked) {
  constexpr int on = kMenuItemNormal, off = kMenuItemDisabled;
  setClipboardText("clip");
  std::vector<int> seen;
  const auto look = [&] {
    return std::vector<Step>{rootReady(), act([&] {
                               seen = shownStates();
                               postKey(rootMenu(), VK_ESCAPE);
                             })};
  };
  rightClick(boxB, look());
  EXPECT_EQ(seen, (std::vector<int>{off, off, on, 0, on})) << "no selection, text on the clipboard";

  choose(boxB, 'A');
  rightClick(boxB, look());
  EXPECT_EQ(seen, (std::vector<int>{on, on, on, 0, on})) << "all selected";

  setClipboardText("");
  rightClick(boxB, look());
  EXPECT_EQ(seen, (std::vector<int>{on, on, off, 0, on})) << "an empty clipboard";

  boxB.text("");
  rightClick(boxB, look());
  EXPECT_EQ(seen, (std::vector<int>{off, off, off, 0, off})) << "an empty box";
}

TEST_F(EditContextMenuTest, EachCommandActsOnTheBoxThatWasRightClicked) {
  setClipboardText("");
  choose(boxB, 'A');
  EXPECT_EQ(boxB.selectedText(), "beta") << "select all";
  EXPECT_TRUE(boxA.selectedText().empty());

  choose(boxB, 'C');
  EXPECT_EQ(clipboardText(), "beta") << "copy";
  EXPECT_EQ(boxB.text(), "beta");

  choose(boxB, 'T');
  EXPECT_EQ(clipboardText(), "beta") << "cut";
  EXPECT_EQ(boxB.text(), "");
  EXPECT_EQ(boxA.text(), "alpha");

  choose(boxA, 'A');
  choose(boxA, 'P');
  EXPECT_EQ(boxA.text(), "beta") << "paste over the selection";
  EXPECT_EQ(boxB.text(), "");
}

TEST_F(EditContextMenuTest, F1DoesNotPasteAndAPasswordBoxHasNoMenu) {
  setClipboardText("clip");
  rightClick(boxA, {rootReady(), act([] { postKey(rootMenu(), VK_F1); }), waitMs(300), act([] {
                      EXPECT_TRUE(IsWindowVisible(rootMenu()));
                      postKey(rootMenu(), VK_ESCAPE);
                    })});
  EXPECT_EQ(boxA.text(), "alpha");

  // No menu loop: the right click returns at once.  A menu that did open
  // would be seen and closed by the watch.
  menuSeen = false;
  const UINT_PTR watch = SetTimer(nullptr, 0, 20, &watchForMenus);
  cursorOver(password);
  const UiRect& b = password.rect();
  const LPARAM at =
      MAKELPARAM(static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
  SendMessageA(owner, WM_MOUSEMOVE, 0, at);
  SendMessageA(owner, WM_RBUTTONDOWN, MK_RBUTTON, at);
  SendMessageA(owner, WM_RBUTTONUP, 0, at);
  testsupport::pumpFor(300);
  KillTimer(nullptr, watch);
  EXPECT_FALSE(menuSeen);
  EXPECT_EQ(password.text(), "secret");
}

// --- The loop ----------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, TimersAndPostedMessagesRunWhileInputForOtherWindowsIsDropped) {
  SampleMenu sample;
  cursorOver(spotA);
  SetTimer(owner, kOwnerTimer, 20, nullptr);
  int ticksAtClose = 0;
  HWND root = nullptr;
  popup(sample.menu,
        {rootReady(), act([&] {
           root = rootMenu();
           ownerTicks = 0;
           PostMessageA(owner, WM_KEYDOWN, 'A', 1);
           PostMessageA(owner, WM_CHAR, 'a', 1);
           PostMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 135));
           PostMessageA(owner, WM_LBUTTONUP, 0, MAKELPARAM(60, 135));
           PostMessageA(owner, WM_APP + 7, 0, 0);
           // Input for the menu's own chain still arrives.
           clickOn(root, *itemOf(root, 5));
         }),
         // The owner's timer fires inside the menu's loops;
         // should it not, the script runs out of time.
         waitFor([&] { return ready(submenuOf(root)); }), waitFor([&] { return ownerTicks >= 5; }), act([&] {
           ticksAtClose = ownerTicks;
           postKey(submenuOf(root), VK_ESCAPE);
           postKey(root, VK_ESCAPE);
         })});
  KillTimer(owner, kOwnerTimer);
  EXPECT_GE(ticksAtClose, 5) << "the owner's timer kept firing";
  EXPECT_EQ(postedSeen, 1);
  testsupport::pumpFor(50);
  EXPECT_EQ(keysSeen, 0);
  EXPECT_EQ(pressesSeen, 0);
  EXPECT_EQ(buttonClicks, 0);
  // Once the menu is gone the owner gets its input again.
  PostMessageA(owner, WM_KEYDOWN, 'B', 1);
  EXPECT_TRUE(testsupport::pumpUntil([&] { return keysSeen >= 1; }));
}

// Whether each menu window still had its host when its WM_DESTROY came.
std::vector<std::pair<HWND, bool>> destroyedWithHost;

LRESULT CALLBACK watchMenuDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message && message->message == WM_DESTROY) {
    const std::vector<HWND> menus = menuWindows();
    if (std::find(menus.begin(), menus.end(), message->hwnd) != menus.end())
      destroyedWithHost.push_back({message->hwnd, UiHost::ofWindow(message->hwnd) != nullptr});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK postFallbackQuit(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }

TEST_F(PopupMenuTest, AQuitInsideTheLoopEndsTheWholeChainAndThenTheProgramsLoopWithItsCode) {
  SampleMenu sample;
  cursorOver(spotA);
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, &watchMenuDestroy, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  destroyedWithHost.clear();
  HWND root = nullptr;
  HWND sub = nullptr;
  std::vector<UiHandle> items;
  popup(sample.menu, {rootReady(), act([&] {
                        root = rootMenu();
                        clickOn(root, *itemOf(root, 5));
                      }),
                      waitFor([&] { return ready(submenuOf(root)); }), act([&] {
                        sub = submenuOf(root);
                        for (HWND w : {root, sub})
                          for (UiMenuItem* item : itemsOf(w)) items.push_back(item->handle());
                        PostQuitMessage(7);
                      })});
  UnhookWindowsHookEx(hook);
  EXPECT_FALSE(IsWindow(root));
  EXPECT_FALSE(IsWindow(sub));
  EXPECT_EQ(items.size(), 7u);
  for (UiHandle h : items) EXPECT_FALSE(UiElement::isLive(h));
  EXPECT_EQ(destroyedWithHost.size(), 2u);
  for (const auto& [window, withHost] : destroyedWithHost)
    EXPECT_TRUE(withHost) << "a menu window went after its host had let it go";

  // The program's own loop sees the quit with its exit code, once.
  const UINT_PTR fallback = SetTimer(nullptr, 0, 3000, &postFallbackQuit);
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  KillTimer(nullptr, fallback);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
}

// --- Looks -------------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, ItemsShowTheirLooksAndTheWindowItsPanelAndIconColumn) {
  SampleMenu sample;
  cursorOver(spotA);
  HWND root = nullptr;
  // The highlight and the arrow's colours, straight.
  const Colour highlight = uitest::rgba(RGB(0x30, 0x86, 0xC6), 230);
  popup(sample.menu, {rootReady(), act([&] {
                        root = rootMenu();
                        UiMenuItem* first = itemOf(root, 1);
                        const int h = static_cast<int>(first->rect().height);
                        // Normal: no background.
                        EXPECT_EQ(elementPixel(*first, 3, h / 2).a, 0);
                        EXPECT_FALSE(highlighted(first));
                        // The separator: one line in its colour at y 1.
                        EXPECT_TRUE(closeTo(elementPixel(*itemOf(root, 2), 5, 1),
                                            uitest::rgba(RGB(0xB7, 0xC3, 0xCC), 254), 2));
                        EXPECT_EQ(elementPixel(*itemOf(root, 2), 5, 0).a, 0);
                        // The check mark in the icon column of the checked item only.
                        int checkInk = 0, plainInk = 0;
                        for (int y = 1; y < 21; ++y)
                          for (int x = 2; x < 22; ++x) {
                            checkInk += elementPixel(*itemOf(root, 4), x, y).a > 60;
                            plainInk += elementPixel(*first, x, y).a > 60;
                          }
                        EXPECT_GT(checkInk, 10);
                        EXPECT_EQ(plainInk, 0);
                        // The sub-menu arrow: dark on the normal look.
                        UiMenuItem* more = itemOf(root, 5);
                        const int w = static_cast<int>(more->rect().width);
                        const Colour arrow = elementPixel(*more, w - 7, h / 2 - 1);
                        EXPECT_GT(arrow.a, 60);
                        EXPECT_LT(arrow.r, 40);
                        // The window: the icon column and the panel behind the items.
                        const UiHost* menuHost = UiHost::ofWindow(root);
                        const Colour column = uitest::bufferPixel(*menuHost, 20, 31);
                        const Colour panel = uitest::bufferPixel(*menuHost, menuHost->size().width - 8, 31);
                        EXPECT_GT(column.a, 200);
                        EXPECT_GT(panel.a, 200);
                        // The buffer is premultiplied: compare the straight red.
                        EXPECT_LT(column.r * 255 / column.a, panel.r * 255 / panel.a - 20)
                            << "the icon column is tinted against the white panel";
                        EXPECT_EQ(uitest::bufferPixel(*menuHost, 1, 1).a, 0) << "the corner is transparent";
                        pointAt(root, *more);
                      }),
                      waitFor([&] { return highlighted(itemOf(root, 5)); }), act([&] {
                        UiMenuItem* more = itemOf(root, 5);
                        const int w = static_cast<int>(more->rect().width);
                        const int h = static_cast<int>(more->rect().height);
                        EXPECT_TRUE(closeTo(elementPixel(*more, 3, h / 2), highlight, 2));
                        // The arrow turns white on the highlight.
                        const Colour arrow = elementPixel(*more, w - 7, h / 2 - 1);
                        EXPECT_GT(arrow.r, 200);
                        // The caption is white there, right of the icon column: its ink
                        // lifts the red of the blue highlight.
                        int ink = 0, leftOfCaption = 0;
                        for (int y = 0; y < h; ++y)
                          for (int x = 0; x < w - 12; ++x) {
                            if (elementPixel(*more, x, y).r > 150) {
                              ++ink;
                              if (x < 30) ++leftOfCaption;
                            }
                          }
                        EXPECT_GT(ink, 20);
                        EXPECT_EQ(leftOfCaption, 0);
                        postKey(root, VK_ESCAPE);
                      })});
}

}  // namespace
