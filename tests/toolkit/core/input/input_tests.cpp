// Host input on real windows: hit testing, the press with capture and focus,
// release and click, double clicks, the resize borders, Tab, Enter and
// Space, Alt mnemonics and the host's tooltip.  Mouse and key messages are
// sent to a real hosted window; a recording element logs what reaches it,
// and the host callbacks log into the same trace.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/events.h"
#include "support/test_support.h"
#include "support/toolkit_environment.h"
#include "toolkit/core/element.h"
#include "toolkit/core/host.h"
#include "toolkit/core/support.h"
#include "toolkit/core/toolkit_startup.h"
#include "toolkit_pictures.h"
#include "toolkit/controls/controls_startup.h"

using namespace toolkit;

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::ToolkitEnvironment);

std::vector<std::string> trace;

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// An element that logs the messages the host sends it.
class Probe : public UiElement {
 public:
  explicit Probe(std::string name) : name(std::move(name)) {}

  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case UIM_MOUSEENTER:
        log("enter", wParam, lParam);
        return -1;
      case UIM_MOUSELEAVE:
        log("leave", wParam, lParam);
        return -1;
      case UIM_WANTMOUSEDOWN:
        log("want", wParam, lParam);
        return wantAnswer;
      case UIM_SETFOCUS:
        log("setfocus", wParam, lParam);
        return -1;
      case UIM_KILLFOCUS:
        log("killfocus", wParam, lParam);
        return -1;
      case UIM_CLICK:
        log("click", wParam, lParam);
        return -1;
      case WM_MOUSEMOVE:
        log("move", wParam, lParam);
        return -1;
      case WM_LBUTTONDOWN:
        log("down", wParam, lParam);
        return -1;
      case WM_LBUTTONUP:
        log("up", wParam, lParam);
        return -1;
      case WM_RBUTTONDOWN:
        log("rdown", wParam, lParam);
        return -1;
      case WM_KEYDOWN:
        log("key", wParam, lParam);
        return keyAnswer;
      default:
        if (hearsEverything) log(("message " + std::to_string(message)).c_str(), wParam, lParam);
        return -1;
    }
  }

  void log(const char* what, WPARAM wParam, LPARAM lParam) {
    entries.push_back({what, wParam, lParam, GetCapture() == hostWindow()});
    trace.push_back(name + ":" + what);
  }

  struct Entry {
    std::string what;
    WPARAM wParam;
    LPARAM lParam;
    bool captured;
  };
  const Entry* last(const std::string& what) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->what == what) return &*it;
    return nullptr;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what;
    return n;
  }

  std::string name;
  bool hearsEverything = false;  // every other message is logged by its number
  LRESULT wantAnswer = -1;
  LRESULT keyAnswer = -1;
  std::vector<Entry> entries;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    // Keep the real pointer away from the test windows.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  }
  void TearDown() override {
    for (HWND w : windows)
      if (IsWindow(w)) DestroyWindow(w);
    testsupport::pumpFor(20);
    trace.clear();
  }

  // A shown 300 x 200 toolkit window with a host: no caption, no resize
  // borders and no background drag unless the options say so.
  UiHost& hosted(UiAttachOptions options = {}) {
    HWND w = CreateWindowExA(0, kToolkitWindowClass, "输入", WS_POPUP, 20, 20, 300, 200, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    windows.push_back(w);
    if (!options.captionStyle) options.captionStyle = 0;
    if (!options.resizable) options.resizable = 0;
    if (!options.dragByBackground) options.dragByBackground = 0;
    auto host = std::make_unique<UiHost>();
    EXPECT_TRUE(host->attach(w, options));
    ShowWindow(w, SW_SHOWNOACTIVATE);
    UiHost& h = *host;
    hosts.push_back(std::move(host));
    logCallbacks(h);
    return h;
  }

  Probe& probe(UiHost& host, const std::string& name, UiRect rect, int interactive = 1, UiHandle parent = 0,
               int typeId = kTypeButton) {
    auto element = std::make_unique<Probe>(name);
    const UiHandle p = parent ? parent : reinterpret_cast<UiHandle>(host.window());
    EXPECT_NE(element->create(p, rect, typeId, 1, interactive), 0u);
    Probe& e = *element;
    names[e.handle()] = name;
    elements.push_back(std::move(element));
    return e;
  }

  std::string nameOf(UiHandle handle) {
    auto it = names.find(handle);
    return it == names.end() ? (handle ? "?" : "0") : it->second;
  }

  void logCallbacks(UiHost& host) {
    auto slot = [this](const char* what) {
      return [this, what](HWND, UiHandle element, WPARAM, LPARAM, int) {
        trace.push_back(std::string("cb:") + what + " " + nameOf(element));
      };
    };
    host.setOnMouseDown(slot("mousedown"));
    host.setOnMouseUp(slot("mouseup"));
    host.setOnClick(slot("click"));
    host.setOnDoubleClick(slot("dblclick"));
    host.setOnRightDown(slot("rdown"));
    host.setOnRightUp(slot("rup"));
    host.setOnMouseEnter(slot("enter"));
    host.setOnMouseLeave(slot("leave"));
    host.setOnFocus(slot("focus"));
    host.setOnBlur(slot("blur"));
  }

  static LRESULT send(UiHost& host, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(host.window(), message, wParam, lParam);
  }

  std::vector<HWND> windows;
  std::vector<std::unique_ptr<UiHost>> hosts;  // destroyed after the windows
  std::vector<std::unique_ptr<Probe>> elements;
  std::map<UiHandle, std::string> names;
};

using Trace = std::vector<std::string>;

// --- Hit testing ---------------------------------------------------------------------

TEST(RectContainsPoint, HalfOpenWithTolerance) {
  const UiRect r{0, 0, 1, 1};
  struct Case {
    float x, y;
    int inside;
  } cases[] = {
      {0, 0, 1},
      {-5e-8f, 0.5f, 1},  // within the tolerance of the left edge
      {-2e-7f, 0.5f, 0},
      {0.9999998f, 0.5f, 1},   // 2e-7 short of the right edge
      {0.99999994f, 0.5f, 0},  // closer than the tolerance: outside
      {1, 0.5f, 0},
      {0.5f, 1, 0},
      {0.5f, -2e-7f, 0},
      {0.5f, 0.9999998f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(rectContainsPoint(r, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(InputTest, HitTestFindsTheTopmostDeepestCountingElement) {
  UiHost& host = hosted();
  Probe& a = probe(host, "A", {0, 0, 100, 100});
  Probe& c = probe(host, "C", {10, 10, 20, 20}, 1, a.handle());
  probe(host, "B", {50, 50, 100, 100});  // later sibling over A
  Probe& hidden = probe(host, "H", {200, 0, 50, 50});
  probe(host, "H1", {200, 0, 10, 10}, 1, hidden.handle());
  hidden.visible(0);
  Probe& disabled = probe(host, "D", {200, 60, 50, 50});
  probe(host, "D1", {200, 60, 10, 10}, 1, disabled.handle());
  disabled.disabled(1);
  Probe& outside = probe(host, "O", {120, 0, 10, 10}, 1, c.handle());  // child outside its parent
  (void)outside;

  struct Case {
    int x, y;
    const char* expected;
  } cases[] = {
      {0, 0, "A"},     {99, 49, "A"},   {100, 49, "0"}, {60, 60, "B"}, {99, 99, "B"},
      {149, 149, "B"}, {150, 150, "0"}, {10, 10, "C"},  {29, 29, "C"}, {30, 30, "A"},
      {205, 5, "0"},   {205, 65, "0"},  {125, 5, "0"},  {-1, 5, "0"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(nameOf(hitTestElement(host.lastElement(), k.x, k.y)), k.expected) << k.x << "," << k.y;
  }
  // The same points through real mouse moves: the hover follows the hit test.
  for (const Case& k : cases) {
    send(host, WM_MOUSEMOVE, 0, at(k.x, k.y));
    EXPECT_EQ(nameOf(host.input().hoverElement()), k.expected) << k.x << "," << k.y;
  }
}

// --- The press --------------------------------------------------------------------------

TEST_F(InputTest, PressTraceMovesFocusAndCapturesBeforeTheButtonDown) {
  UiHost& host = hosted();
  Probe& a = probe(host, "A", {10, 10, 50, 30});
  Probe& b = probe(host, "B", {100, 10, 50, 30});

  // The first press ever: the blur callback names no element.
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 20));
  send(host, WM_LBUTTONUP, 0, at(20, 20));
  EXPECT_EQ(trace, (Trace{"A:want", "cb:mousedown A", "cb:blur 0", "A:setfocus", "cb:focus A", "A:down",
                          "A:up", "cb:mouseup A", "A:click", "cb:click A"}));

  send(host, WM_MOUSEMOVE, 0, at(21, 21));
  ASSERT_EQ(host.input().hoverElement(), a.handle());
  trace.clear();
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  EXPECT_EQ(trace, (Trace{"A:leave", "cb:leave A", "B:want", "cb:mousedown B", "A:killfocus", "cb:blur A",
                          "B:setfocus", "cb:focus B", "B:down"}));
  EXPECT_EQ(a.last("leave")->lParam, static_cast<LPARAM>(b.handle()));
  EXPECT_EQ(a.last("killfocus")->lParam, static_cast<LPARAM>(b.handle()));
  EXPECT_EQ(a.last("killfocus")->wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(b.last("setfocus")->lParam, static_cast<LPARAM>(a.handle()));
  EXPECT_FALSE(b.last("setfocus")->captured);
  EXPECT_TRUE(b.last("down")->captured);
  EXPECT_EQ(b.last("down")->wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(host.input().isPressing(), 1);
  EXPECT_EQ(host.input().pressedElement(), b.handle());
  EXPECT_EQ(host.focusElement(), b.handle());
  EXPECT_EQ(GetCapture(), host.window());

  // During the press every mouse message reaches only the pressed element,
  // with its own handle as wParam; the hover does not follow.
  trace.clear();
  send(host, WM_MOUSEMOVE, MK_LBUTTON, at(20, 20));
  send(host, WM_MOUSEMOVE, MK_LBUTTON, at(250, 150));
  send(host, WM_RBUTTONDOWN, MK_RBUTTON, at(20, 20));
  EXPECT_EQ(trace, (Trace{"B:move", "B:move", "B:rdown"}));
  EXPECT_EQ(b.last("move")->wParam, static_cast<WPARAM>(b.handle()));
  EXPECT_EQ(b.last("move")->lParam, at(250, 150));

  // Release over the pressed element: a click with the release's lParam.
  trace.clear();
  send(host, WM_LBUTTONUP, 0, at(120, 25));
  EXPECT_EQ(trace, (Trace{"B:up", "cb:mouseup B", "B:click", "cb:click B"}));
  EXPECT_EQ(b.last("up")->wParam, static_cast<WPARAM>(b.handle()));
  EXPECT_EQ(b.last("click")->wParam, static_cast<WPARAM>(b.handle()));
  EXPECT_EQ(b.last("click")->lParam, at(120, 25));
  EXPECT_EQ(host.input().isPressing(), 0);
  EXPECT_EQ(host.input().pressedElement(), 0u);
  EXPECT_EQ(host.input().hoverElement(), b.handle());
  EXPECT_NE(GetCapture(), host.window());
}

TEST_F(InputTest, ReleaseAwayFromThePressedElementIsNoClick) {
  UiHost& host = hosted();
  Probe& a = probe(host, "A", {10, 10, 50, 30});
  Probe& b = probe(host, "B", {100, 10, 50, 30});
  a.tooltipText(std::string("甲"));
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  trace.clear();
  send(host, WM_LBUTTONUP, 0, at(20, 20));
  EXPECT_EQ(trace, (Trace{"B:up", "cb:mouseup A", "B:leave", "cb:leave B", "A:enter", "cb:enter A"}));
  EXPECT_EQ(b.last("leave")->lParam, static_cast<LPARAM>(a.handle()));
  EXPECT_EQ(a.last("enter")->lParam, static_cast<LPARAM>(b.handle()));
  EXPECT_EQ(host.input().hoverElement(), a.handle());
  EXPECT_EQ(SendMessageA(host.input().tooltipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);  // A's tooltip
  EXPECT_EQ(host.input().isPressing(), 0);
  EXPECT_NE(GetCapture(), host.window());

  // Released on empty ground: the pressed element leaves, nothing enters.
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  trace.clear();
  send(host, WM_LBUTTONUP, 0, at(250, 150));
  EXPECT_EQ(trace, (Trace{"B:up", "cb:mouseup 0", "B:leave", "cb:leave B", "cb:enter 0"}));
  EXPECT_EQ(host.input().hoverElement(), 0u);
}

TEST_F(InputTest, NonInteractiveElementsTakeThePressOnlyWhenTheyWantIt) {
  UiAttachOptions options;
  options.dragByBackground = 1;
  UiHost& host = hosted(options);
  std::vector<UINT> drags;
  host.setOnWindowMessage([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
      drags.push_back(message);
      trace.push_back("drag");
      return 0;  // no real move loop in a test
    }
    return -1;
  });
  Probe& wants = probe(host, "W", {10, 10, 50, 30}, 0);  // like a caption button
  wants.wantAnswer = 0;
  Probe& label = probe(host, "L", {100, 10, 50, 30}, 0);  // like a label

  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 20));
  EXPECT_EQ(trace, (Trace{"W:want", "cb:mousedown W", "W:down"}));
  EXPECT_TRUE(wants.last("down")->captured);
  EXPECT_EQ(host.input().isPressing(), 1);
  EXPECT_EQ(host.focusElement(), 0u);
  send(host, WM_LBUTTONUP, 0, at(20, 20));
  EXPECT_EQ(wants.count("click"), 1);

  trace.clear();
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  EXPECT_EQ(trace, (Trace{"W:leave", "cb:leave W", "L:want", "drag", "L:down"}));
  EXPECT_FALSE(label.last("down")->captured);
  EXPECT_EQ(host.input().isPressing(), 0);

  // Empty ground drags; without dragByBackground nothing happens.
  trace.clear();
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(250, 150));
  EXPECT_EQ(trace, (Trace{"L:leave", "cb:leave L", "drag"}));
  host.dragByBackground(0);
  trace.clear();
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(250, 150));
  EXPECT_EQ(trace, (Trace{"L:want", "L:down", "L:leave", "cb:leave L"}));
  EXPECT_EQ(drags.size(), 2u);
}

TEST_F(InputTest, DoubleClicks) {
  UiAttachOptions options;
  options.captionStyle = kCaptionMaximize;
  UiHost& host = hosted(options);
  int moveLoops = 0;
  host.setOnWindowMessage([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
      ++moveLoops;
      return 0;
    }
    return -1;
  });
  Probe& a = probe(host, "A", {10, 50, 50, 30});

  // On an element: a press with the marker, the double-click callback after
  // the focus callbacks and before the element's button-down.
  send(host, WM_LBUTTONDBLCLK, MK_LBUTTON, at(20, 60));
  EXPECT_EQ(trace, (Trace{"A:want", "cb:mousedown A", "cb:blur 0", "A:setfocus", "cb:focus A",
                          "cb:dblclick A", "A:down"}));
  EXPECT_EQ(a.last("down")->wParam, kDoubleClickMarker);
  send(host, WM_LBUTTONUP, 0, at(20, 60));

  // Empty ground in the top 30 pixels toggles maximise; lower it does nothing.
  ASSERT_FALSE(IsZoomed(host.window()));
  send(host, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 29));
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(host.window()) != FALSE; }, 10000));
  EXPECT_EQ(moveLoops, 1);
  send(host, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 10));
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(host.window()) == FALSE; }, 10000));
  send(host, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 30));
  testsupport::pumpFor(50);
  EXPECT_FALSE(IsZoomed(host.window()));
  EXPECT_EQ(moveLoops, 2);

  // Without the maximise bit the top does nothing either.
  UiHost& plain = hosted();
  plain.setOnWindowMessage([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    return message == WM_NCLBUTTONDOWN ? (++moveLoops, 0) : -1;
  });
  send(plain, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 5));
  testsupport::pumpFor(50);
  EXPECT_FALSE(IsZoomed(plain.window()));
  EXPECT_EQ(moveLoops, 2);
}

TEST_F(InputTest, DoubleClickOnTheCaptionLabelTogglesMaximiseThenDrags) {
  UiAttachOptions options;
  options.captionStyle = kCaptionTitle | kCaptionMaximize;
  options.dragByBackground = 1;
  UiHost& host = hosted(options);
  int moveLoops = 0;
  host.setOnWindowMessage([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) return ++moveLoops, 0;
    return -1;
  });
  ASSERT_NE(host.captionLabel(), nullptr);
  const UiRect label = host.captionLabel()->rect();
  ASSERT_GT(label.width, 20);
  const LPARAM p = at(static_cast<int>(label.left) + 10, static_cast<int>(label.top) + 5);
  ASSERT_EQ(
      hitTestElement(host.lastElement(), static_cast<int>(label.left) + 10, static_cast<int>(label.top) + 5),
      host.captionLabel()->handle());

  send(host, WM_LBUTTONDOWN, MK_LBUTTON, p);  // a single press only drags
  testsupport::pumpFor(50);
  EXPECT_EQ(moveLoops, 1);
  EXPECT_FALSE(IsZoomed(host.window()));
  send(host, WM_LBUTTONDBLCLK, MK_LBUTTON, p);  // toggle (with its move loop), then the drag
  EXPECT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(host.window()) != FALSE; }, 10000));
  EXPECT_EQ(moveLoops, 3);
  EXPECT_EQ(host.input().isPressing(), 0);
}

TEST_F(InputTest, RightButtonAndMovesReachCallbacksAndElements) {
  UiHost& host = hosted();
  Probe& a = probe(host, "A", {10, 10, 50, 30});
  send(host, WM_MOUSEMOVE, 0, at(20, 20));
  send(host, WM_MOUSEMOVE, 0, at(22, 20));
  send(host, WM_RBUTTONDOWN, MK_RBUTTON, at(22, 20));
  send(host, WM_MOUSEMOVE, 0, at(200, 100));
  send(host, WM_RBUTTONUP, 0, at(200, 100));
  EXPECT_EQ(trace, (Trace{"A:enter", "cb:enter A", "A:move", "A:move", "cb:rdown A", "A:rdown", "A:leave",
                          "cb:leave A", "cb:enter 0", "cb:rup 0"}));
  EXPECT_EQ(a.entries[0].lParam, 0);  // entered from nothing
}

// --- Faults of the press mended here --------------------------------------------------

TEST_F(InputTest, MouseLeaveDuringAPressKeepsThePressAndTheCapture) {
  UiHost& host = hosted();
  Probe& b = probe(host, "B", {100, 10, 50, 30});
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  // What Wine posts some 200 ms after the pointer left, capture or not.
  PostMessageA(host.window(), WM_MOUSELEAVE, 0, 0);
  testsupport::pumpFor(30);
  EXPECT_EQ(host.input().isPressing(), 1);
  EXPECT_EQ(GetCapture(), host.window());
  EXPECT_EQ(b.count("leave"), 0);
  PostMessageA(host.window(), WM_LBUTTONUP, 0, at(110, 20));
  EXPECT_TRUE(testsupport::pumpUntil([&] { return b.count("click") > 0; }, 10000));
  EXPECT_EQ(b.count("click"), 1);
  EXPECT_EQ(host.input().isPressing(), 0);
}

TEST_F(InputTest, CaptureTakenByAnotherWindowEndsThePressWithoutClick) {
  UiHost& host = hosted();
  Probe& b = probe(host, "B", {100, 10, 50, 30});
  HWND other = CreateWindowExA(0, kToolkitWindowClass, "别的", WS_POPUP, 400, 20, 50, 50, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  windows.push_back(other);
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  ASSERT_EQ(GetCapture(), host.window());
  trace.clear();
  SetCapture(other);
  EXPECT_EQ(trace, (Trace{"B:up", "B:leave", "cb:leave B"}));
  EXPECT_EQ(host.input().isPressing(), 0);
  EXPECT_EQ(host.input().pressedElement(), 0u);
  EXPECT_EQ(GetCapture(), other);
  ReleaseCapture();
  // The release that follows is an ordinary one: over B it is no click.
  trace.clear();
  send(host, WM_LBUTTONUP, 0, at(110, 20));
  EXPECT_EQ(b.count("click"), 0);
  EXPECT_EQ(trace, (Trace{"B:up"}));

  // Our own ReleaseCapture during the release is not a lost capture.
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  send(host, WM_LBUTTONUP, 0, at(110, 20));
  EXPECT_EQ(b.count("click"), 1);
}

TEST_F(InputTest, ReleaseWhileAnimatingStillEndsThePress) {
  UiHost& host = hosted();
  Probe& b = probe(host, "B", {100, 10, 50, 30});
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  ASSERT_EQ(host.input().isPressing(), 1);
  host.setAnimating(true);
  trace.clear();
  send(host, WM_MOUSEMOVE, MK_LBUTTON, at(111, 20));  // ignored while animating
  send(host, WM_LBUTTONUP, 0, at(110, 20));
  host.setAnimating(false);
  EXPECT_EQ(trace, (Trace{"B:up", "B:leave", "cb:leave B"}));
  EXPECT_EQ(host.input().isPressing(), 0);
  EXPECT_EQ(host.input().pressedElement(), 0u);
  EXPECT_NE(GetCapture(), host.window());
  EXPECT_EQ(b.count("click"), 0);
}

TEST_F(InputTest, DeactivationEndsAPressAsALostCaptureDoes) {
  UiHost& host = hosted();
  Probe& b = probe(host, "B", {100, 10, 50, 30});
  send(host, WM_MOUSEMOVE, 0, at(110, 20));
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
  ASSERT_TRUE(b.isPressed());
  ASSERT_EQ(GetCapture(), host.window());
  trace.clear();
  send(host, WM_ACTIVATE, WA_INACTIVE, 0);
  // The release and the leave: the element paints itself normal again.
  EXPECT_EQ(trace, (Trace{"B:up", "B:leave", "cb:leave B"}));
  EXPECT_FALSE(b.isPressed());
  EXPECT_FALSE(b.isHot());
  EXPECT_EQ(host.input().isPressing(), 0);
  EXPECT_EQ(host.input().pressedElement(), 0u);
  EXPECT_NE(GetCapture(), host.window());
  // The button's own release later is no click.
  send(host, WM_LBUTTONUP, 0, at(110, 20));
  EXPECT_EQ(b.count("click"), 0);
}

// The host gives up the mouse capture only while it holds it: another
// window of the thread that took it (a menu, a message box, the picker's
// target) keeps it, whatever reaches the host afterwards.
TEST_F(InputTest, TheHostGivesUpOnlyTheCaptureItHolds) {
  const struct {
    const char* what;
    void (*after)(UiHost& host);
  } cases[] = {
      // What Wine posts some 200 ms after the pointer left the window: it
      // may come only after the press has ended.
      {"mouse leave", [](UiHost& host) { send(host, WM_MOUSELEAVE, 0, 0); }},
      {"deactivation", [](UiHost& host) { send(host, WM_ACTIVATE, WA_INACTIVE, 0); }},
      {"button release", [](UiHost& host) { send(host, WM_LBUTTONUP, 0, at(110, 20)); }},
      {"detach", [](UiHost& host) { host.detach(host.window()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UiHost& host = hosted();
    probe(host, "B", {100, 10, 50, 30});
    HWND other = CreateWindowExA(0, kToolkitWindowClass, "别的", WS_POPUP, 400, 20, 50, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    windows.push_back(other);
    send(host, WM_MOUSEMOVE, 0, at(110, 20));
    ASSERT_TRUE(host.input().isTrackingLeave());
    send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(110, 20));
    ASSERT_EQ(GetCapture(), host.window());
    SetCapture(other);
    ASSERT_EQ(host.input().isPressing(), 0);
    c.after(host);
    EXPECT_EQ(GetCapture(), other);
    ReleaseCapture();
  }
}

// --- Resize borders -------------------------------------------------------------------

TEST_F(InputTest, ResizeZonesCursorsAndTheSizingCommand) {
  UiAttachOptions options;
  options.resizable = 1;
  UiHost& host = hosted(options);
  ASSERT_EQ(host.size().width, 300);
  ASSERT_EQ(host.size().height, 200);
  WPARAM command = 0;
  host.setOnWindowMessage([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_SIZE) {
      command = wParam;
      return 0;  // no real sizing loop in a test
    }
    return -1;
  });
  Probe& inner = probe(host, "I", {0, 0, 300, 200});

  struct Case {
    int x, y, zone;
    LPCSTR cursor;
  } cases[] = {
      {0, 0, WMSZ_TOPLEFT, IDC_SIZENWSE},
      {9, 7, WMSZ_TOPLEFT, IDC_SIZENWSE},
      {10, 7, WMSZ_TOP, IDC_SIZENS},
      {290, 0, WMSZ_TOP, IDC_SIZENS},
      {291, 7, WMSZ_TOPRIGHT, IDC_SIZENESW},
      {299, 3, WMSZ_TOPRIGHT, IDC_SIZENESW},
      {7, 100, WMSZ_LEFT, IDC_SIZEWE},
      {8, 100, 0, nullptr},
      {291, 100, WMSZ_RIGHT, IDC_SIZEWE},
      {290, 100, 0, nullptr},
      {7, 190, WMSZ_LEFT, IDC_SIZEWE},
      {7, 8, WMSZ_LEFT, IDC_SIZEWE},
      {9, 191, WMSZ_BOTTOMLEFT, IDC_SIZENESW},
      {10, 191, WMSZ_BOTTOM, IDC_SIZENS},
      {290, 199, WMSZ_BOTTOM, IDC_SIZENS},
      {291, 191, WMSZ_BOTTOMRIGHT, IDC_SIZENWSE},
      {150, 8, 0, nullptr},
      {150, 190, 0, nullptr},
      {150, 100, 0, nullptr},
  };
  for (const Case& c : cases) {
    // Hover the element first, then move onto the point.
    send(host, WM_MOUSEMOVE, 0, at(150, 100));
    ASSERT_EQ(host.input().hoverElement(), inner.handle());
    const int leavesBefore = inner.count("leave");
    SetCursor(nullptr);
    send(host, WM_MOUSEMOVE, 0, at(c.x, c.y));
    if (c.zone) {
      EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, c.cursor)) << c.x << "," << c.y;
      EXPECT_EQ(host.input().hoverElement(), 0u) << c.x << "," << c.y;
      ASSERT_EQ(inner.count("leave"), leavesBefore + 1);
      EXPECT_EQ(inner.last("leave")->wParam, 0u);
      EXPECT_EQ(inner.last("leave")->lParam, 0);
    } else {
      EXPECT_EQ(host.input().hoverElement(), inner.handle()) << c.x << "," << c.y;
    }
    command = 0;
    const int downsBefore = inner.count("down");
    send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(c.x, c.y));
    EXPECT_EQ(command, c.zone ? static_cast<WPARAM>(SC_SIZE | c.zone) : 0u) << c.x << "," << c.y;
    EXPECT_EQ(inner.count("down"), downsBefore + (c.zone ? 0 : 1)) << c.x << "," << c.y;
    if (!c.zone) send(host, WM_LBUTTONUP, 0, at(c.x, c.y));
  }

  // No borders while maximised, nor without resizable.
  ShowWindow(host.window(), SW_MAXIMIZE);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(host.window()) != FALSE; }, 10000));
  command = 0;
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 100));
  send(host, WM_LBUTTONUP, 0, at(2, 100));
  EXPECT_EQ(command, 0u);
  ShowWindow(host.window(), SW_RESTORE);
  ASSERT_TRUE(testsupport::pumpUntil([&] { return IsZoomed(host.window()) == FALSE; }, 5000));
  host.resizable(0);
  send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 100));
  EXPECT_EQ(command, 0u);
}

// --- Keyboard -----------------------------------------------------------------------------

TEST_F(InputTest, TabWalksTheListOfTheFocusAndSkipsWhatCannotTakeTheFocus) {
  UiHost& host = hosted();
  Probe& a = probe(host, "A", {0, 0, 10, 10});
  Probe& child = probe(host, "G", {2, 2, 5, 5}, 1, a.handle());
  probe(host, "N", {20, 0, 10, 10}, 0);                         // not interactive
  probe(host, "H", {40, 0, 10, 10}).visible(0);                 // hidden
  probe(host, "K", {60, 0, 10, 10}, 1, 0, kTypeCaptionButton);  // caption button
  probe(host, "D", {80, 0, 10, 10}).disabled(1);                // disabled
  Probe& f = probe(host, "F", {100, 0, 10, 10});

  auto tab = [&] {
    send(host, WM_KEYDOWN, VK_TAB, 0);
    return nameOf(host.focusElement());
  };
  // Nothing focused: the walk starts after the first element.
  EXPECT_EQ(tab(), "F");
  EXPECT_EQ(host.keyboardFocusElement(), f.handle());
  EXPECT_EQ(f.last("setfocus")->lParam, 0);
  EXPECT_EQ(tab(), "A");  // from the last element round to the first
  EXPECT_EQ(f.last("killfocus")->lParam, static_cast<LPARAM>(a.handle()));
  EXPECT_EQ(tab(), "F");  // never into A's children
  EXPECT_EQ(child.count("setfocus"), 0);

  // From a child the walk goes on in the top-level list.
  host.setFocus(child.handle(), false);
  EXPECT_EQ(tab(), "A");

  // Only the child can take the focus: the search still ends.
  host.setFocus(child.handle(), false);
  a.interactive(0);
  f.interactive(0);
  EXPECT_EQ(tab(), "G");
  EXPECT_EQ(host.keyboardFocusElement(), 0u);

  // The focus element may keep the key for itself.
  a.interactive(1);
  child.keyAnswer = 0;
  EXPECT_EQ(tab(), "G");
  EXPECT_EQ(child.last("key")->wParam, static_cast<WPARAM>(VK_TAB));
}

TEST_F(InputTest, TabWithoutEligibleElementsChangesNothing) {
  UiHost& host = hosted();
  send(host, WM_KEYDOWN, VK_TAB, 0);  // empty host
  probe(host, "N", {0, 0, 10, 10}, 0);
  probe(host, "M", {20, 0, 10, 10}, 0);
  send(host, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(host.focusElement(), 0u);
  EXPECT_TRUE(trace.empty());
}

TEST_F(InputTest, EnterAndSpaceClickTheVisibleEnabledFocusElement) {
  UiHost& host = hosted();
  Probe& a = probe(host, "A", {0, 0, 10, 10});
  send(host, WM_KEYDOWN, VK_RETURN, 0);  // no focus: nothing
  EXPECT_TRUE(trace.empty());
  host.setFocus(a.handle(), true);
  trace.clear();
  send(host, WM_KEYDOWN, VK_RETURN, 0x1C0001);
  send(host, WM_KEYDOWN, VK_SPACE, 0x390001);
  send(host, WM_KEYDOWN, 'X', 0);
  EXPECT_EQ(trace, (Trace{"A:key", "A:click", "cb:click A", "A:key", "A:click", "cb:click A", "A:key"}));
  EXPECT_EQ(a.last("click")->wParam, 0u);
  EXPECT_EQ(a.last("click")->lParam, 0);
  a.visible(0);
  trace.clear();
  send(host, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(trace, (Trace{"A:key"}));
  // A focus element that handles the key itself is not clicked.
  a.visible(1);
  a.keyAnswer = 1;
  trace.clear();
  send(host, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(trace, (Trace{"A:key"}));
}

TEST_F(InputTest, AltMnemonicsClickTheFirstVisibleEnabledMatch) {
  UiHost& host = hosted();
  Probe& hidden = probe(host, "H", {0, 0, 10, 10});
  Probe& a = probe(host, "A", {20, 0, 10, 10});
  Probe& b = probe(host, "B", {40, 0, 10, 10});
  EXPECT_EQ(send(host, UIM_MNEMONIC, hidden.handle(), 't'), 1);
  EXPECT_EQ(send(host, UIM_MNEMONIC, a.handle(), 't'), 1);
  EXPECT_EQ(send(host, UIM_MNEMONIC, b.handle(), 'C'), 1);
  hidden.visible(0);
  std::vector<WPARAM> keys;
  host.setOnClick([&](HWND, UiHandle element, WPARAM wParam, LPARAM, int typeId) {
    trace.push_back("cb:click " + nameOf(element));
    keys.push_back(wParam);
    EXPECT_EQ(typeId, kTypeButton);
  });

  send(host, WM_SYSKEYDOWN, 'T', 0x20140001);
  EXPECT_EQ(trace, (Trace{"A:click", "cb:click A"}));
  EXPECT_EQ(a.last("click")->wParam, 0u);
  trace.clear();
  send(host, WM_SYSKEYDOWN, 'c', 0);  // case does not matter either way
  send(host, WM_SYSKEYDOWN, 'C', 0);
  send(host, WM_SYSKEYDOWN, 'Q', 0);
  EXPECT_EQ(trace, (Trace{"B:click", "cb:click B", "B:click", "cb:click B"}));
  EXPECT_EQ(keys, (std::vector<WPARAM>{'T', 'c', 'C'}));

  // One record per element: replaced, then removed; disabled is passed over.
  send(host, UIM_MNEMONIC, a.handle(), 'q');
  EXPECT_EQ(host.input().mnemonics().size(), 3u);
  trace.clear();
  send(host, WM_SYSKEYDOWN, 'T', 0);
  send(host, WM_SYSKEYDOWN, 'Q', 0);
  EXPECT_EQ(trace, (Trace{"A:click", "cb:click A"}));
  EXPECT_EQ(send(host, UIM_MNEMONIC, a.handle(), 0), 1);
  EXPECT_EQ(host.input().mnemonics().size(), 2u);
  b.disabled(1);
  trace.clear();
  send(host, WM_SYSKEYDOWN, 'Q', 0);
  send(host, WM_SYSKEYDOWN, 'C', 0);
  EXPECT_TRUE(trace.empty());
}

// --- Tooltip ------------------------------------------------------------------------------

struct ToolState {
  LRESULT count = 0;
  RECT rect{};
  std::string text;
};

ToolState toolState(const UiHost& host) {
  ToolState state;
  state.count = SendMessageA(host.input().tooltipWindow(), TTM_GETTOOLCOUNT, 0, 0);
  if (state.count == 0) return state;
  char buffer[256] = {};
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.lpszText = buffer;
  if (SendMessageA(host.input().tooltipWindow(), TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info))) {
    state.rect = info.rect;
    char text[256] = {};
    info.lpszText = text;
    SendMessageA(host.input().tooltipWindow(), TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
    state.text = text;
  }
  return state;
}

TEST_F(InputTest, TooltipFollowsTheHoveredElement) {
  UiHost& host = hosted();
  ASSERT_NE(host.input().tooltipWindow(), nullptr);
  Probe& a = probe(host, "A", {10.7f, 20.2f, 50.6f, 30.5f});
  probe(host, "B", {100, 20, 40, 30});
  Probe& c = probe(host, "C", {200, 20, 40, 30});
  a.tooltipText(std::string("提示甲"));
  c.tooltipText(std::string("丙"));

  send(host, WM_MOUSEMOVE, 0, at(20, 30));
  ToolState s = toolState(host);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.text, "提示甲");
  EXPECT_EQ(s.rect.left, 10);
  EXPECT_EQ(s.rect.top, 20);
  EXPECT_EQ(s.rect.right, 61);   // 10.7 + 50.6 truncated
  EXPECT_EQ(s.rect.bottom, 50);  // 20.2 + 30.5 truncated
  EXPECT_EQ(host.input().tooltipInfo().hwnd, host.window());

  send(host, WM_MOUSEMOVE, 0, at(110, 30));  // no tooltip text: the tool goes
  EXPECT_EQ(toolState(host).count, 0);

  send(host, WM_MOUSEMOVE, 0, at(210, 30));
  s = toolState(host);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.text, "丙");
  EXPECT_EQ(s.rect.left, 200);
  EXPECT_EQ(s.rect.right, 240);

  send(host, WM_MOUSEMOVE, 0, at(280, 180));  // empty ground keeps the tool
  EXPECT_EQ(toolState(host).count, 1);

  // An element may set its own text at once.
  a.tooltipText(std::string("新的"), 1);
  s = toolState(host);
  EXPECT_EQ(s.text, "新的");
  EXPECT_EQ(s.rect.left, 10);
  a.applyTooltip("");
  EXPECT_EQ(toolState(host).count, 0);
}

// --- An element gone while the host knows it ----------------------------------------------

// Room for one probe that can end and be made anew at the same address.
class ProbeSlot {
 public:
  ProbeSlot() = default;
  ~ProbeSlot() { reset(); }
  ProbeSlot(const ProbeSlot&) = delete;
  ProbeSlot& operator=(const ProbeSlot&) = delete;
  Probe& make(const std::string& name) {
    reset();
    probe_ = new (storage_) Probe(name);
    return *probe_;
  }
  void reset() {
    if (probe_) probe_->~Probe();
    probe_ = nullptr;
  }
  Probe* operator->() const { return probe_; }

 private:
  alignas(Probe) unsigned char storage_[sizeof(Probe)];
  Probe* probe_ = nullptr;
};

// Destroyed by destroy() or by its destructor, an element leaves nothing in
// its host: another element made later at the same address inherits none
// of it.
TEST_F(InputTest, AnElementGoneByDestroyOrByItsDestructorLeavesNoTrace) {
  const struct {
    const char* how;
    void (*go)(ProbeSlot& element);
  } ways[] = {
      {"destroy", [](ProbeSlot& element) { element->destroy(); }},
      {"destructor", [](ProbeSlot& element) { element.reset(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    UiHost& host = hosted();
    ProbeSlot slot;
    slot.make("E");
    ASSERT_NE(slot->create(reinterpret_cast<UiHandle>(host.window()), {10, 10, 50, 30}, kTypeButton, 1), 0u);
    const UiHandle e = slot->handle();
    names[e] = "E";
    slot->tooltipText(std::string("提示"));
    ASSERT_EQ(send(host, UIM_MNEMONIC, e, 'e'), 1);
    host.setFocus(e, true);
    send(host, WM_MOUSEMOVE, 0, at(20, 20));
    send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 20));
    ASSERT_EQ(host.focusElement(), e);
    ASSERT_EQ(host.keyboardFocusElement(), e);
    ASSERT_EQ(host.input().hoverElement(), e);
    ASSERT_EQ(host.input().pressedElement(), e);
    ASSERT_EQ(toolState(host).count, 1);

    way.go(slot);
    EXPECT_EQ(host.focusElement(), 0u);
    EXPECT_EQ(host.keyboardFocusElement(), 0u);
    EXPECT_EQ(host.input().hoverElement(), 0u);
    EXPECT_EQ(host.input().pressedElement(), 0u);
    EXPECT_TRUE(host.input().mnemonics().empty());
    EXPECT_EQ(toolState(host).count, 0) << "the tooltip of the element that is gone";
    send(host, WM_LBUTTONUP, 0, at(20, 20));
    EXPECT_EQ(host.input().isPressing(), 0) << "the release still ends the press";

    // Anew at the same address: nothing of the old one.
    const Probe& again = slot.make("E");
    ASSERT_EQ(reinterpret_cast<UiHandle>(&again), e);
    ASSERT_NE(slot->create(reinterpret_cast<UiHandle>(host.window()), {10, 10, 50, 30}, kTypeButton, 1), 0u);
    EXPECT_EQ(host.focusElement(), 0u);
    EXPECT_FALSE(slot->hasKeyboardFocus());
    trace.clear();
    send(host, WM_SYSKEYDOWN, 'E', 0);
    EXPECT_TRUE(trace.empty()) << "the old letter clicked the new element";
    slot.reset();
  }
}

// A pressed element destroyed during its press: the release clicks nothing
// (no click callback for element 0 either), and the element under the
// pointer is entered, as after any release away from the pressed element.
TEST_F(InputTest, APressedElementDestroyedDuringItsPressClicksNothingAndTheOneUnderThePointerIsEntered) {
  UiHost& host = hosted();
  Probe& b = probe(host, "B", {100, 10, 50, 30});
  b.tooltipText(std::string("乙"));
  const struct {
    const char* where;
    LPARAM release;
    Trace expected;
  } cases[] = {
      {"over another element", at(110, 20), Trace{"cb:mouseup B", "B:enter", "cb:enter B"}},
      {"on empty ground", at(250, 150), Trace{"cb:mouseup 0", "cb:enter 0"}},
      {"where the element was", at(20, 20), Trace{"cb:mouseup 0", "cb:enter 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ProbeSlot slot;
    slot.make("A");
    ASSERT_NE(slot->create(reinterpret_cast<UiHandle>(host.window()), {10, 10, 50, 30}, kTypeButton, 1), 0u);
    send(host, WM_MOUSEMOVE, 0, at(20, 20));
    send(host, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 20));
    ASSERT_EQ(host.input().pressedElement(), slot->handle());
    slot->destroy();
    trace.clear();
    send(host, WM_MOUSEMOVE, MK_LBUTTON, c.release);
    send(host, WM_LBUTTONUP, 0, c.release);
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(host.input().isPressing(), 0);
    EXPECT_NE(GetCapture(), host.window());
    const UiHandle under =
        hitTestElement(host.lastElement(), GET_X_LPARAM(c.release), GET_Y_LPARAM(c.release));
    EXPECT_EQ(host.input().hoverElement(), under);
    EXPECT_EQ(toolState(host).count, under ? 1 : 0);
    // The next move over the same place enters nothing anew.
    trace.clear();
    send(host, WM_MOUSEMOVE, 0, c.release);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B:enter"), 0);
    send(host, WM_MOUSEMOVE, 0, at(250, 190));
  }
}

// --- Element messages from another program ----------------------------------------------

// Any program can post the element messages to the window: a rectangle
// the host did not hand out is nothing, and a handle that is no live
// element of this host, another host's element included, is nothing
// either: no element hears of it, none takes the focus or a letter.
TEST_F(InputTest, ElementMessagesWithForeignParametersChangeNothing) {
  UiHost& host = hosted();
  Probe& a = probe(host, "A", {10, 10, 50, 30});
  UiHost& elsewhere = hosted();
  Probe& stranger = probe(elsewhere, "S", {10, 10, 50, 30});
  host.setFocus(a.handle(), false);
  fw::processEvents();
  a.hearsEverything = true;
  stranger.hearsEverything = true;
  trace.clear();
  const UiRect onTheStack{1, 2, 3, 4};
  const LPARAM junk[] = {0x1234, -1, reinterpret_cast<LPARAM>(&onTheStack),
                         static_cast<LPARAM>(stranger.handle()), reinterpret_cast<LPARAM>(host.window())};
  for (LPARAM value : junk) {
    SCOPED_TRACE(value);
    EXPECT_EQ(send(host, UIM_MNEMONIC, static_cast<WPARAM>(value), 'x'), 0)
        << "a letter for no element of ours";
    send(host, UIM_SETFOCUS, 0, value);
    for (WPARAM mode : {0, 1, 2, 0x100, 0xFFFF}) send(host, UIM_INVALIDATE, mode, value);
    send(host, UIM_REPAINT, 0, value);
    send(host, UIM_MOVED, static_cast<WPARAM>(value), 1);
    send(host, UIM_CONTENTCHANGED, 0x1234, value);
    send(host, UIM_ROWCHANGED, 0x1234, value);
  }
  fw::processEvents();  // whatever the messages posted on
  EXPECT_TRUE(host.input().mnemonics().empty());
  EXPECT_EQ(host.focusElement(), a.handle());
  EXPECT_TRUE(host.redrawQueue().pending().empty());
  EXPECT_EQ(trace, Trace{}) << "no element heard of it";
  EXPECT_EQ(elsewhere.focusElement(), 0u);

  // The same messages for its own element reach it: the probe hears them.
  send(host, UIM_REPAINT, 0, static_cast<LPARAM>(a.handle()));
  send(host, UIM_MOVED, static_cast<WPARAM>(a.handle()), 0);
  send(host, UIM_CONTENTCHANGED, 0x1234, static_cast<LPARAM>(a.handle()));
  send(host, UIM_ROWCHANGED, 0x1234, static_cast<LPARAM>(a.handle()));
  EXPECT_EQ(trace, (Trace{"A:message " + std::to_string(WM_PAINT), "A:message " + std::to_string(UIM_MOVED),
                          "A:message " + std::to_string(UIM_CONTENTCHANGED),
                          "A:message " + std::to_string(UIM_ROWCHANGED)}));
}

}  // namespace
