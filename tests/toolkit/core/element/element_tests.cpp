// The element model: create, tree links, move, disable, bound handlers,
// destroy, fades and the messages elements send their host.  Elements live
// on a real window whose procedure records what reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/gdiplus_environment.h"
#include "support/test_support.h"
#include "toolkit/core/element.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/support.h"

using namespace toolkit;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

struct Record {
  UiHandle element;  // 0 for messages that reached the host window
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Everything the test elements and the test host received, in order.
std::vector<Record> journal;

std::vector<UINT> messagesOf(UiHandle element) {
  std::vector<UINT> out;
  for (const Record& r : journal)
    if (r.element == element) out.push_back(r.message);
  return out;
}

bool isElementMessage(UINT m) { return m >= 0x2800 && m <= 0x2816; }

// An element object's own address: the handle it gets when created, and
// what a test passes to reach an element that is not (or no longer) live.
UiHandle addressOf(const UiElement& e) { return reinterpret_cast<UiHandle>(&e); }

// A host of the tests' own: a real window with the "Vu_Wnd_Control"
// property whose procedure records the element messages it gets.  It reads
// UIM_INVALIDATE rectangles, answers UIM_REPAINT with WM_PAINT to live
// elements and passes UIM_MOVED on, as a host does.
class TestHost : public UiHostBase {
 public:
  TestHost() {
    testsupport::registerWindowClass("ElementTestHost", &TestHost::windowProc);
    window = CreateWindowExA(0, "ElementTestHost", "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetPropA(window, kHostProperty, reinterpret_cast<HANDLE>(hostHandle()));
  }
  ~TestHost() override {
    RemovePropA(window, kHostProperty);
    DestroyWindow(window);
  }
  UiHandle windowHandle() const { return reinterpret_cast<UiHandle>(window); }
  // The focus element, set as a host's input would.
  void focus(UiHandle element) { setFocusElements(element, 0); }

  void setTooltip(UiHandle element, const std::string& text) override {
    tooltips.emplace_back(element, text);
  }

  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<TestHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (host && isElementMessage(message)) {
      journal.push_back({0, message, wParam, lParam});
      switch (message) {
        case UIM_INVALIDATE:
          host->invalidated.push_back(host->takeInvalidation(lParam).value_or(UiRect{}));
          return 0;
        case UIM_REPAINT:
          UiElement::sendEventTo(static_cast<UiHandle>(lParam), WM_PAINT, 0, 0);
          return 0;
        case UIM_MOVED:
          UiElement::sendEventTo(static_cast<UiHandle>(wParam), UIM_MOVED, 0, 0);
          return 0;
      }
      return 0;
    }
    // Element timers tick on the host window.
    if (host && message == WM_TIMER) host->timerTicks.push_back(wParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  HWND window = nullptr;
  std::vector<UINT_PTR> timerTicks;
  std::vector<UiRect> invalidated;
  std::vector<std::pair<UiHandle, std::string>> tooltips;
};

// An element class that records every message and answers with what the
// test sets (-1 = not consumed).
class TestElement : public UiElement {
 public:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    journal.push_back({addressOf(*this), message, wParam, lParam});
    auto it = std::find_if(answers.begin(), answers.end(), [&](auto& a) { return a.first == message; });
    return it == answers.end() ? -1 : it->second;
  }
  std::vector<std::pair<UINT, LRESULT>> answers;
};

class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    host = std::make_unique<TestHost>();
  }
  void TearDown() override {
    testsupport::pumpFor(20);
    journal.clear();
  }
  // Dispatches until the host has read every invalidation posted to it.
  bool invalidationsRead() {
    return testsupport::pumpUntil([&] { return host->pendingInvalidations() == 0; }, 5000);
  }
  UiHandle create(TestElement& e, UiHandle parent, UiRect r, int visible = 1) {
    return e.create(parent, r, kTypeButton, visible);
  }
  // The handles of a list from `first` along nextSibling_.
  static std::vector<UiHandle> chain(UiHandle first) {
    std::vector<UiHandle> out;
    for (UiHandle at = first; at && out.size() < 50; at = reinterpret_cast<UiElement*>(at)->nextSibling())
      out.push_back(at);
    return out;
  }
  static std::vector<UiHandle> backChain(UiHandle last) {
    std::vector<UiHandle> out;
    for (UiHandle at = last; at && out.size() < 50; at = reinterpret_cast<UiElement*>(at)->prevSibling())
      out.insert(out.begin(), at);
    return out;
  }
  void expectTopLevel(std::vector<UiHandle> expected) {
    EXPECT_EQ(chain(host->firstElement()), expected);
    EXPECT_EQ(backChain(host->lastElement()), expected);
  }
  std::unique_ptr<TestHost> host;
};

unsigned bitmapWidth(UiElement& e) { return imageWidth(e.bitmap()); }
unsigned bitmapHeight(UiElement& e) { return imageHeight(e.bitmap()); }

}  // namespace

TEST_F(ElementTest, CreateSetsDefaultsAndSendsCreateThenPaint) {
  TestElement e;
  const UiHandle h = e.create(host->windowHandle(), makeRect(10.7f, 20, 40.9f, 30), kTypeLabel, 1);
  ASSERT_EQ(h, addressOf(e));
  EXPECT_EQ(e.handle(), h);
  EXPECT_EQ(UiElement::fromHandle(h), &e);
  EXPECT_EQ(e.hostWindow(), host->window);
  EXPECT_EQ(e.hostHandle(), host->hostHandle());
  EXPECT_EQ(e.parent(), 0u);
  EXPECT_EQ(e.interactive(), 1);
  EXPECT_EQ(e.disabled(), 0);
  EXPECT_EQ(e.visible(), 1);
  EXPECT_EQ(e.typeId(), kTypeLabel);
  EXPECT_EQ(e.opacity(), 255);
  EXPECT_EQ(e.fadeAlpha(), 255);
  EXPECT_EQ(e.cursor(), nullptr);
  EXPECT_EQ(e.tooltipText(), "");
  EXPECT_EQ(bitmapWidth(e), 40u);  // truncated
  EXPECT_EQ(bitmapHeight(e), 30u);
  EXPECT_NE(e.graphics(), nullptr);
  Gdiplus::SmoothingMode smoothing{};
  GdipGetSmoothingMode(e.graphics(), &smoothing);
  EXPECT_EQ(smoothing, 4);
  EXPECT_EQ(messagesOf(h), (std::vector<UINT>{WM_CREATE, WM_PAINT}));
  EXPECT_EQ(journal[0].wParam, reinterpret_cast<WPARAM>(e.bitmap()));
  EXPECT_EQ(journal[0].lParam, reinterpret_cast<LPARAM>(e.graphics()));
  expectTopLevel({h});

  // Hidden: no WM_PAINT; interactive and cursor as given.
  TestElement hidden;
  const UiHandle h2 = hidden.create(host->windowHandle(), makeRect(0, 0, 5, 5), kTypeButton, 0, 0,
                                    reinterpret_cast<ULONG_PTR>(IDC_HAND), 60);
  ASSERT_EQ(h2, addressOf(hidden));
  EXPECT_EQ(messagesOf(h2), (std::vector<UINT>{WM_CREATE}));
  EXPECT_EQ(hidden.interactive(), 0);
  EXPECT_EQ(hidden.cursor(), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
  EXPECT_EQ(hidden.animInterval(), 60);
  expectTopLevel({h, h2});
}

TEST_F(ElementTest, CreateTwiceReturnsTheHandleAndChangesNothing) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(1, 2, 3, 4));
  GpBitmap* bitmap = e.bitmap();
  e.tagText(std::string("keep"));
  journal.clear();
  EXPECT_EQ(e.create(host->windowHandle(), makeRect(50, 50, 60, 60), kTypeLabel, 0), h);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(e.rect(), makeRect(1, 2, 3, 4));
  EXPECT_EQ(e.bitmap(), bitmap);
  EXPECT_EQ(e.typeId(), kTypeButton);
  EXPECT_EQ(e.tagText(), "keep");
  expectTopLevel({h});
}

TEST_F(ElementTest, CreateFailsWithoutAHostedParent) {
  TestElement orphan;  // never created
  TestElement e;
  EXPECT_EQ(create(e, addressOf(orphan), makeRect(0, 0, 5, 5)), 0u);
  EXPECT_EQ(create(e, 0, makeRect(0, 0, 5, 5)), 0u);
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(create(e, reinterpret_cast<UiHandle>(plain), makeRect(0, 0, 5, 5)), 0u);
  EXPECT_EQ(e.handle(), 0u);
  EXPECT_EQ(e.bitmap(), nullptr);
  EXPECT_TRUE(journal.empty());

  // A parent whose window is no longer hosted.
  TestElement parent;
  ASSERT_NE(create(parent, host->windowHandle(), makeRect(0, 0, 50, 50)), 0u);
  RemovePropA(host->window, kHostProperty);
  EXPECT_EQ(create(e, addressOf(parent), makeRect(0, 0, 5, 5)), 0u);
  EXPECT_EQ(parent.firstChild(), 0u);
  SetPropA(host->window, kHostProperty, reinterpret_cast<HANDLE>(host->hostHandle()));
  EXPECT_EQ(create(e, addressOf(parent), makeRect(0, 0, 5, 5)), addressOf(e));
  EXPECT_EQ(e.parent(), addressOf(parent));
  DestroyWindow(plain);
}

TEST_F(ElementTest, ChildrenKeepTheirOffsetWhenTheParentMoves) {
  TestElement parent, child, grandchild, sibling;
  create(parent, host->windowHandle(), makeRect(10, 10, 100, 100));
  create(child, addressOf(parent), makeRect(20, 30, 50, 50));
  create(grandchild, addressOf(child), makeRect(25, 35, 10, 10));
  create(sibling, addressOf(parent), makeRect(60, 60, 10, 10));
  EXPECT_EQ(chain(parent.firstChild()), (std::vector<UiHandle>{addressOf(child), addressOf(sibling)}));
  EXPECT_EQ(grandchild.hostWindow(), host->window);
  EXPECT_EQ(grandchild.hostHandle(), host->hostHandle());

  parent.move(50, 70);
  EXPECT_EQ(parent.rect(), makeRect(50, 70, 100, 100));
  EXPECT_EQ(parent.previousRect(), makeRect(10, 10, 100, 100));
  EXPECT_EQ(child.rect(), makeRect(60, 90, 50, 50));
  EXPECT_EQ(grandchild.rect(), makeRect(65, 95, 10, 10));
  EXPECT_EQ(sibling.rect(), makeRect(100, 120, 10, 10));

  // The child's own move moves its subtree but not its parent.
  child.move(0, 0);
  EXPECT_EQ(parent.rect(), makeRect(50, 70, 100, 100));
  EXPECT_EQ(grandchild.rect(), makeRect(5, 5, 10, 10));

  // The single-component setters move only that component.
  parent.left(0);
  parent.top(1);
  EXPECT_EQ(parent.rect(), makeRect(0, 1, 100, 100));
  EXPECT_EQ(sibling.rect(), makeRect(50, 51, 10, 10));
  EXPECT_EQ(parent.left(), 0);
  EXPECT_EQ(parent.top(), 1);
}

TEST_F(ElementTest, MoveToTheSameSizeOnlyShifts) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(10, 10, 40, 20));
  GpBitmap* bitmap = e.bitmap();
  journal.clear();
  e.move(30, 40);
  EXPECT_EQ(e.bitmap(), bitmap);
  // UIM_MOVED reached the host (handle, 1) and the host passed it on; no
  // UIM_RESIZED, no WM_PAINT.
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].element, 0u);
  EXPECT_EQ(journal[0].message, UIM_MOVED);
  EXPECT_EQ(journal[0].wParam, h);
  EXPECT_EQ(journal[0].lParam, 1);
  EXPECT_EQ(journal[1].element, h);
  EXPECT_EQ(journal[1].message, UIM_MOVED);

  // Redraw 0, or a hidden element: UIM_MOVED with 0.
  journal.clear();
  e.move(31, 40, std::nullopt, std::nullopt, 0);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal[0].lParam, 0);
  e.visible(0);
  journal.clear();
  e.move(32, 40);
  EXPECT_EQ(journal[0].lParam, 0);
  e.visible(1);

  // A change of size re-creates the bitmap and tells the element.
  journal.clear();
  e.move(std::nullopt, std::nullopt, 70, 25);
  EXPECT_EQ(bitmapWidth(e), 70u);
  EXPECT_EQ(bitmapHeight(e), 25u);
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0].message, UIM_RESIZED);
  EXPECT_EQ(journal[0].wParam, 70u);
  EXPECT_EQ(journal[0].lParam, 25);
  EXPECT_EQ(journal[1].message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(journal[2].message, UIM_MOVED);
  EXPECT_EQ(journal[2].element, 0u);
  EXPECT_EQ(e.rect(), makeRect(32, 40, 70, 25));

  // rect(newRect) truncates and moves.
  e.rect(makeRect(1.9f, 2.9f, 70.5f, 25.2f));
  EXPECT_EQ(e.rect(), makeRect(1, 2, 70, 25));
}

TEST_F(ElementTest, InvalidatePostsTheRectangleByValue) {
  TestElement e;
  create(e, host->windowHandle(), makeRect(10, 20, 30, 40));
  ASSERT_TRUE(invalidationsRead());
  host->invalidated.clear();
  e.invalidate();
  e.move(100, 100, 5, 5);  // replaces the rect before the host reads it
  e.invalidate();
  testsupport::pumpUntil([&] { return host->invalidated.size() >= 2; }, 10000);
  ASSERT_EQ(host->invalidated.size(), 2u);
  EXPECT_EQ(host->invalidated[0], makeRect(10, 20, 30, 40));
  EXPECT_EQ(host->invalidated[1], makeRect(100, 100, 5, 5));
  EXPECT_EQ(host->pendingInvalidations(), 0u);
}

TEST_F(ElementTest, DisablingAFocusedElement) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(0, 0, 10, 10));
  host->focus(h);
  EXPECT_TRUE(e.isFocused());
  journal.clear();
  EXPECT_EQ(e.disabled(1), 1);
  EXPECT_EQ(host->focusElement(), 0u);
  EXPECT_EQ(messagesOf(h),
            (std::vector<UINT>{UIM_QUERYFOCUS, UIM_KILLFOCUS, UIM_MOUSELEAVE, UIM_DISABLECHANGED}));
  EXPECT_EQ(journal.back().lParam, 1);
  EXPECT_EQ(e.opacity(), 127);

  journal.clear();
  e.disabled(1);  // same value: nothing sent
  EXPECT_TRUE(messagesOf(h).empty());

  EXPECT_EQ(e.disabled(0), 0);
  EXPECT_EQ(messagesOf(h), (std::vector<UINT>{UIM_QUERYFOCUS, UIM_MOUSELEAVE, UIM_DISABLECHANGED}));
  EXPECT_EQ(journal.back().lParam, 0);
  EXPECT_EQ(e.opacity(), 254);

  // A class that handles UIM_DISABLECHANGED keeps its opacity.
  e.answers = {{UIM_DISABLECHANGED, 0}};
  e.disabled(1);
  EXPECT_EQ(e.opacity(), 254);
  e.disabled(0);

  // Enabling never goes past fully opaque.
  e.answers.clear();
  e.disabled(1);
  e.opacity(200);
  e.disabled(0);
  EXPECT_EQ(e.opacity(), 255);
  testsupport::pumpFor(20);
}

TEST_F(ElementTest, IsFocusedAsksTheElementFirst) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(0, 0, 10, 10));
  EXPECT_FALSE(e.isFocused());
  host->focus(h);
  EXPECT_TRUE(e.isFocused());
  e.answers = {{UIM_QUERYFOCUS, 0}};
  EXPECT_FALSE(e.isFocused());
  host->focus(0);
  e.answers = {{UIM_QUERYFOCUS, 1}};
  EXPECT_TRUE(e.isFocused());
  e.answers = {{UIM_QUERYFOCUS, 5}};
  EXPECT_FALSE(e.isFocused());
}

TEST_F(ElementTest, BindReplacesAndAppends) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(0, 0, 10, 10));
  std::vector<std::string> ran;
  e.bindEvent(UIM_CLICK, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { ran.push_back("first"); });
  e.bindEvent(UIM_CLICK, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { ran.push_back("second"); });
  e.bindEvent(UIM_SHOWN, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { ran.push_back("shown"); });
  ASSERT_EQ(e.eventTable().size(), 2u);
  EXPECT_EQ(e.eventTable()[0].first, UIM_CLICK);
  EXPECT_EQ(e.eventTable()[1].first, UIM_SHOWN);
  e.sendEvent(UIM_CLICK, h, 7);
  e.sendEvent(UIM_SHOWN, 0, 0);
  e.sendEvent(UIM_HIDDEN, 0, 0);  // nothing bound
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "shown"}));
}

TEST_F(ElementTest, BoundHandlerRunsAfterAConsumingClassHandler) {
  TestElement parent, e;
  create(parent, host->windowHandle(), makeRect(0, 0, 50, 50));
  const UiHandle h = create(e, addressOf(parent), makeRect(0, 0, 10, 10));
  e.answers = {{UIM_CLICK, 7}};
  std::vector<Record> seen;
  size_t journalAtCall = 0;
  e.bindEvent(UIM_CLICK, [&](UiHandle p, UiHandle el, UINT m, WPARAM w, LPARAM l) {
    seen.push_back({p, m, w, l});
    EXPECT_EQ(el, h);
    journalAtCall = journal.size();
  });
  journal.clear();
  EXPECT_EQ(e.sendEvent(UIM_CLICK, 3, 4), 7);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(journalAtCall, 1u);  // the class handler had run
  EXPECT_EQ(seen[0].element, addressOf(parent));
  EXPECT_EQ(seen[0].message, UIM_CLICK);
  EXPECT_EQ(seen[0].wParam, 3u);
  EXPECT_EQ(seen[0].lParam, 4);
  // A handler of a message the class does not consume: the sender gets -1.
  e.bindEvent(UIM_CONTENTCHANGED, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { seen.push_back({}); });
  EXPECT_EQ(e.sendEvent(UIM_CONTENTCHANGED, 0, 0), -1);
  EXPECT_EQ(seen.size(), 2u);
  // A top-level element's routine gets parent 0.
  UiHandle parentSeen = 1;
  parent.bindEvent(UIM_CLICK, [&](UiHandle p, UiHandle, UINT, WPARAM, LPARAM) { parentSeen = p; });
  parent.sendEvent(UIM_CLICK, 0, 0);
  EXPECT_EQ(parentSeen, 0u);
  // A routine may re-bind its own message while it runs.
  int calls = 0;
  parent.bindEvent(UIM_HIDDEN, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) {
    ++calls;
    parent.bindEvent(UIM_HIDDEN, [&](UiHandle, UiHandle, UINT, WPARAM, LPARAM) { calls += 10; });
    for (UINT m = 0x100; m < 0x110; ++m) parent.bindEvent(m, nullptr);
  });
  parent.sendEvent(UIM_HIDDEN, 0, 0);
  parent.sendEvent(UIM_HIDDEN, 0, 0);
  EXPECT_EQ(calls, 11);
}

TEST_F(ElementTest, UnlinkOfAnElementNotInItsList) {
  TestElement a, b, c;
  create(a, host->windowHandle(), makeRect(0, 0, 5, 5));
  create(b, host->windowHandle(), makeRect(0, 0, 5, 5));
  create(c, host->windowHandle(), makeRect(0, 0, 5, 5));
  b.unlink();
  expectTopLevel({addressOf(a), addressOf(c)});
  EXPECT_EQ(b.prevSibling(), 0u);
  EXPECT_EQ(b.nextSibling(), 0u);
  // Stale links of an element the list does not hold change nothing: b
  // keeps its links to a and c while the list is built anew without it.
  b.setZOrder(2, 0);
  expectTopLevel({addressOf(b), addressOf(a), addressOf(c)});
  host->topLevelElements() = UiElementList{};
  a.setZOrder(std::nullopt, 0);
  c.setZOrder(std::nullopt, 0);
  expectTopLevel({addressOf(a), addressOf(c)});
  EXPECT_EQ(b.nextSibling(), addressOf(a));
  b.unlink();
  expectTopLevel({addressOf(a), addressOf(c)});
  EXPECT_EQ(b.prevSibling(), 0u);
  EXPECT_EQ(b.nextSibling(), 0u);
  // Unlinking first and last keeps the list ends right.
  a.unlink();
  expectTopLevel({addressOf(c)});
  c.unlink();
  expectTopLevel({});
  EXPECT_EQ(host->firstElement(), 0u);
  EXPECT_EQ(host->lastElement(), 0u);
}

TEST_F(ElementTest, ZOrderAndReparenting) {
  TestElement a, b, c;
  create(a, host->windowHandle(), makeRect(0, 0, 5, 5));
  // The only element of a list stays first and last.
  a.setZOrder();
  expectTopLevel({addressOf(a)});
  a.setZOrder(2);
  expectTopLevel({addressOf(a)});
  create(b, host->windowHandle(), makeRect(0, 0, 5, 5));
  create(c, host->windowHandle(), makeRect(0, 0, 5, 5));
  a.setZOrder();
  expectTopLevel({addressOf(b), addressOf(c), addressOf(a)});
  a.setZOrder(2, 0);
  expectTopLevel({addressOf(a), addressOf(b), addressOf(c)});
  c.setZOrder(2);
  expectTopLevel({addressOf(c), addressOf(a), addressOf(b)});

  // Into a's children, and back to the top level through the host window.
  b.setParent(addressOf(a));
  expectTopLevel({addressOf(c), addressOf(a)});
  EXPECT_EQ(chain(a.firstChild()), std::vector<UiHandle>{addressOf(b)});
  EXPECT_EQ(a.lastChild(), addressOf(b));
  b.setZOrder();  // only child
  EXPECT_EQ(a.firstChild(), addressOf(b));
  EXPECT_EQ(a.lastChild(), addressOf(b));
  c.setParent(addressOf(a));
  EXPECT_EQ(chain(a.firstChild()), (std::vector<UiHandle>{addressOf(b), addressOf(c)}));
  b.setZOrder();
  EXPECT_EQ(chain(a.firstChild()), (std::vector<UiHandle>{addressOf(c), addressOf(b)}));
  EXPECT_EQ(backChain(a.lastChild()), (std::vector<UiHandle>{addressOf(c), addressOf(b)}));
  b.setParent(host->windowHandle());
  EXPECT_EQ(b.parent(), host->windowHandle());
  expectTopLevel({addressOf(a), addressOf(b)});
  EXPECT_EQ(chain(a.firstChild()), std::vector<UiHandle>{addressOf(c)});
  // An element that does not exist is no parent.
  TestElement never;
  c.setParent(addressOf(never));
  EXPECT_EQ(c.parent(), addressOf(a));
  EXPECT_EQ(a.firstChild(), addressOf(c));
}

// An element under one of its own descendants would make a cycle, which
// move and destroy would follow without end: such a parent is refused.
TEST_F(ElementTest, SetParentRefusesTheElementItselfAndItsDescendants) {
  TestElement root, child, grandchild;
  create(root, host->windowHandle(), makeRect(0, 0, 100, 100));
  create(child, addressOf(root), makeRect(10, 10, 50, 50));
  create(grandchild, addressOf(child), makeRect(20, 20, 10, 10));
  for (TestElement* below : {&root, &child, &grandchild}) {
    root.setParent(addressOf(*below));
    ASSERT_EQ(root.parent(), 0u) << "root went under an element of its own subtree";
  }
  child.setParent(addressOf(grandchild));
  ASSERT_EQ(child.parent(), addressOf(root));
  expectTopLevel({addressOf(root)});
  EXPECT_EQ(chain(root.firstChild()), std::vector<UiHandle>{addressOf(child)});
  EXPECT_EQ(chain(child.firstChild()), std::vector<UiHandle>{addressOf(grandchild)});

  // The tree is whole: a move carries the subtree along, and destroy ends.
  root.move(5, 5);
  EXPECT_EQ(grandchild.rect(), makeRect(25, 25, 10, 10));
  // Under a sibling's subtree is no cycle.
  TestElement other;
  create(other, host->windowHandle(), makeRect(0, 0, 5, 5));
  other.setParent(addressOf(grandchild));
  EXPECT_EQ(other.parent(), addressOf(grandchild));
  root.destroy();
  EXPECT_FALSE(UiElement::isLive(addressOf(other)));
}

TEST_F(ElementTest, DestroyDeliversWmDestroyOnceDeepestFirst) {
  TestElement root, c1, c2, g1, g2, other;
  create(root, host->windowHandle(), makeRect(0, 0, 100, 100));
  create(c1, addressOf(root), makeRect(0, 0, 50, 50));
  create(g1, addressOf(c1), makeRect(0, 0, 10, 10));
  create(g2, addressOf(c1), makeRect(10, 0, 10, 10));
  create(c2, addressOf(root), makeRect(50, 0, 50, 50));
  create(other, host->windowHandle(), makeRect(0, 0, 5, 5));
  SetTimer(host->window, addressOf(root), 100000, nullptr);
  journal.clear();
  root.destroy();

  std::vector<UiHandle> destroyed;
  for (const Record& r : journal)
    if (r.message == WM_DESTROY) destroyed.push_back(r.element);
  EXPECT_EQ(destroyed, (std::vector<UiHandle>{addressOf(g1), addressOf(g2), addressOf(c1), addressOf(c2),
                                              addressOf(root)}));

  for (TestElement* e : {&c1, &c2, &g1, &g2}) {
    EXPECT_EQ(e->handle(), 0u);
    EXPECT_EQ(e->hostWindow(), nullptr);
    EXPECT_EQ(e->bitmap(), nullptr);
    EXPECT_EQ(e->nextSibling(), 0u);
    EXPECT_FALSE(UiElement::isLive(addressOf(*e)));
  }
  // The root keeps its own fields and place but lost what it owned.
  EXPECT_EQ(root.handle(), addressOf(root));
  EXPECT_FALSE(UiElement::isLive(addressOf(root)));
  EXPECT_EQ(root.bitmap(), nullptr);
  EXPECT_EQ(root.graphics(), nullptr);
  EXPECT_EQ(root.rect(), UiRect{});
  EXPECT_EQ(KillTimer(host->window, addressOf(root)), FALSE);  // stopped by destroy
  expectTopLevel({addressOf(root), addressOf(other)});

  // Destroying again delivers nothing.
  journal.clear();
  root.destroy();
  EXPECT_TRUE(journal.empty());

  // The host's detach: a whole chain destroyed and cleared.
  journal.clear();
  UiElement::destroyList(host->firstElement());
  host->topLevelElements() = UiElementList{};
  EXPECT_EQ(messagesOf(addressOf(other)), std::vector<UINT>{WM_DESTROY});
  EXPECT_EQ(root.handle(), 0u);
  EXPECT_EQ(other.handle(), 0u);

  // A cleared element can be created again.
  EXPECT_EQ(create(c1, host->windowHandle(), makeRect(0, 0, 5, 5)), addressOf(c1));
  expectTopLevel({addressOf(c1)});
}

TEST_F(ElementTest, LateHandlesOfDestroyedElementsAreIgnored) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(0, 0, 10, 10));
  ASSERT_TRUE(invalidationsRead());
  e.repaint();  // posted UIM_REPAINT carries the handle
  e.destroy();
  journal.clear();
  const auto hostGotTheRepaint = [&] {
    return std::any_of(journal.begin(), journal.end(), [&](const Record& r) {
      return r.element == 0 && r.message == UIM_REPAINT && r.lParam == static_cast<LPARAM>(h);
    });
  };
  ASSERT_TRUE(testsupport::pumpUntil(hostGotTheRepaint, 5000));
  EXPECT_TRUE(messagesOf(h).empty());  // the host got UIM_REPAINT, the element nothing
  EXPECT_EQ(UiElement::fromHandle(h), nullptr);
  EXPECT_EQ(UiElement::sendEventTo(h, WM_PAINT, 0, 0), 0);
  EXPECT_EQ(UiElement::sendEventTo(0, WM_PAINT, 0, 0), 0);
  EXPECT_EQ(UiElement::fromHandle(12345), nullptr);

  // An element object that ends while linked leaves its list.
  auto temp = std::make_unique<TestElement>();
  TestElement keep;
  create(*temp, host->windowHandle(), makeRect(0, 0, 5, 5));
  create(keep, host->windowHandle(), makeRect(0, 0, 5, 5));
  const UiHandle gone = addressOf(*temp);
  temp.reset();
  EXPECT_FALSE(UiElement::isLive(gone));
  expectTopLevel({h, addressOf(keep)});  // e is destroyed but still linked, as destroy leaves it
}

TEST_F(ElementTest, RepaintMakesTheHostAskForWmPaint) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(0, 0, 10, 10));
  ASSERT_TRUE(invalidationsRead());
  journal.clear();
  e.repaint();
  testsupport::pumpUntil([&] { return !messagesOf(h).empty(); }, 10000);
  EXPECT_EQ(messagesOf(h), std::vector<UINT>{WM_PAINT});
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal[0].message, UIM_REPAINT);
  EXPECT_EQ(journal[0].lParam, static_cast<LPARAM>(h));
}

TEST_F(ElementTest, VisibleOpacityTooltipAndTag) {
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(3, 4, 10, 10));
  ASSERT_TRUE(invalidationsRead());
  journal.clear();
  host->invalidated.clear();
  e.visible(1);  // unchanged
  e.visible(0);
  e.visible(1);
  EXPECT_EQ(messagesOf(h), (std::vector<UINT>{UIM_HIDDEN, UIM_SHOWN}));
  testsupport::pumpUntil([&] { return host->invalidated.size() >= 2; }, 10000);
  EXPECT_EQ(host->invalidated.size(), 2u);

  journal.clear();
  host->invalidated.clear();
  EXPECT_EQ(e.opacity(100), 100);
  EXPECT_EQ(e.fadeAlpha(), 100);
  EXPECT_EQ(e.opacity(90, 0), 90);
  ASSERT_EQ(messagesOf(h).size(), 2u);
  EXPECT_EQ(journal[0].message, UIM_OPACITYCHANGED);
  EXPECT_EQ(journal[0].lParam, 100);
  ASSERT_TRUE(invalidationsRead());
  EXPECT_EQ(host->invalidated.size(), 1u);  // the second call asked for no redraw

  EXPECT_EQ(e.tooltipText(std::string("tip")), "tip");
  EXPECT_TRUE(host->tooltips.empty());
  e.tooltipText(std::string("提示"), 1);
  ASSERT_EQ(host->tooltips.size(), 1u);
  EXPECT_EQ(host->tooltips[0], std::make_pair(h, std::string("提示")));
  EXPECT_EQ(e.tagText(std::string("a|b|c")), "a|b|c");

  EXPECT_EQ(e.cursor(reinterpret_cast<ULONG_PTR>(IDC_HAND)),
            LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
  HCURSOR own = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS));
  EXPECT_EQ(e.cursor(reinterpret_cast<ULONG_PTR>(own), 1), own);
  EXPECT_EQ(e.interactive(0), 0);
  EXPECT_EQ(e.animInterval(60), 60);
}

// The interaction facts follow the element messages as they are delivered,
// whatever the class handler does with them; a press makes pressed only an
// element that takes presses (by default the interactive ones).
TEST_F(ElementTest, InteractionStateFollowsTheMessages) {
  struct Step {
    UINT message;
    bool hot, pressed, focused;
  };
  const Step steps[] = {
      {UIM_MOUSEENTER, true, false, false}, {WM_LBUTTONDOWN, true, true, false},
      {UIM_SETFOCUS, true, true, true},     {WM_LBUTTONUP, true, false, true},
      {UIM_MOUSELEAVE, false, false, true}, {UIM_KILLFOCUS, false, false, false},
  };
  for (const bool interactive : {true, false}) {
    TestElement e;
    ASSERT_NE(e.create(host->windowHandle(), makeRect(0, 0, 10, 10), kTypeButton, 1, interactive ? 1 : 0),
              0u);
    e.answers = {{WM_LBUTTONDOWN, 0}, {UIM_MOUSEENTER, 0}};  // consumed: the facts change all the same
    for (const Step& step : steps) {
      SCOPED_TRACE(std::to_string(step.message) + (interactive ? " interactive" : " not interactive"));
      e.sendEvent(step.message, 0, 0);
      EXPECT_EQ(e.isHot(), step.hot);
      EXPECT_EQ(e.isPressed(), step.pressed && interactive);
      EXPECT_EQ(e.hasFocus(), step.focused);
    }
  }
}

// An element that shows changes of interaction state: its class handler
// hands every message to showInteraction, and each render it is asked for
// is recorded with the look it shows and the alpha it fades in from.
class LookElement : public TestElement {
 public:
  using UiElement::FadeStarts;
  static constexpr FadeStarts kEveryChange{
      .enter = 1, .leave = 2, .press = 3, .release = 4, .focus = 5, .blur = 6};
  explicit LookElement(const FadeStarts& starts = kEveryChange, bool repaintsSameLook = true) {
    setFadeStarts(starts, repaintsSameLook);
  }
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    showInteraction(message);
    return TestElement::handleMessage(message, wParam, lParam);
  }
  struct Render {
    UiVisualState look;
    int startAlpha;
    bool operator==(const Render&) const = default;
  };
  std::vector<Render> renders;
  bool takesPresses = true;

 protected:
  void renderLook(int startAlpha) override { renders.push_back({visualState(), startAlpha}); }
  bool takesPress() const override { return takesPresses; }
};

// Each change shows the look it calls for, whatever the look before it,
// fading in from the start alpha the class gives that change; any other
// message shows nothing.
TEST_F(ElementTest, EachChangeShowsItsLookFromItsStartAlpha) {
  LookElement e;
  create(e, host->windowHandle(), makeRect(0, 0, 10, 10));
  struct Case {
    UINT message;
    UiVisualState look;
    int start;
  } cases[] = {
      {UIM_MOUSEENTER, kStateHot, 1}, {UIM_SETFOCUS, kStateFocused, 5}, {WM_LBUTTONDOWN, kStatePressed, 3},
      {WM_LBUTTONUP, kStateHot, 4},   {UIM_KILLFOCUS, kStateNormal, 6}, {UIM_MOUSELEAVE, kStateNormal, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    e.renders.clear();
    e.sendEvent(c.message, 0, 0);
    EXPECT_EQ(e.renders, (std::vector<LookElement::Render>{{c.look, c.start}}));
    EXPECT_EQ(e.visualState(), c.look);
  }
  e.renders.clear();
  for (UINT other :
       {static_cast<UINT>(WM_PAINT), static_cast<UINT>(WM_MOUSEMOVE), static_cast<UINT>(UIM_CLICK)})
    e.sendEvent(other, 0, 0);
  EXPECT_TRUE(e.renders.empty());
  EXPECT_EQ(e.visualState(), kStateNormal);
}

// A change shows nothing when the class gives it no start alpha, when it
// is a press or a release on an element that takes no presses, and, for a
// class that keeps an unchanged look, when the look stays as it is.
TEST_F(ElementTest, ChangesTheClassDoesNotShowLeaveTheLook) {
  LookElement noPress;
  create(noPress, host->windowHandle(), makeRect(0, 0, 10, 10));
  noPress.takesPresses = false;
  noPress.sendEvent(WM_LBUTTONDOWN, 0, 0);
  noPress.sendEvent(WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(noPress.renders.empty());
  EXPECT_EQ(noPress.visualState(), kStateNormal);

  LookElement keeps(LookElement::kEveryChange, false);
  create(keeps, host->windowHandle(), makeRect(20, 0, 10, 10));
  keeps.sendEvent(UIM_MOUSELEAVE, 0, 0);  // normal already
  EXPECT_TRUE(keeps.renders.empty());
  keeps.sendEvent(UIM_MOUSEENTER, 0, 0);
  keeps.sendEvent(WM_LBUTTONUP, 0, 0);  // hot already
  EXPECT_EQ(keeps.renders, (std::vector<LookElement::Render>{{kStateHot, 1}}));

  LookElement repaints;
  create(repaints, host->windowHandle(), makeRect(40, 0, 10, 10));
  repaints.sendEvent(UIM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(repaints.renders, (std::vector<LookElement::Render>{{kStateNormal, 2}}));

  // Only the enter has a start alpha: every other change leaves the look.
  LookElement enterOnly(LookElement::FadeStarts{.enter = 7});
  create(enterOnly, host->windowHandle(), makeRect(60, 0, 10, 10));
  for (UINT message : {static_cast<UINT>(UIM_SETFOCUS), static_cast<UINT>(WM_LBUTTONDOWN),
                       static_cast<UINT>(WM_LBUTTONUP), static_cast<UINT>(UIM_KILLFOCUS)})
    enterOnly.sendEvent(message, 0, 0);
  EXPECT_TRUE(enterOnly.renders.empty());
  EXPECT_EQ(enterOnly.visualState(), kStateNormal);
  enterOnly.sendEvent(UIM_MOUSEENTER, 0, 0);
  enterOnly.sendEvent(UIM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(enterOnly.renders, (std::vector<LookElement::Render>{{kStateHot, 7}}));
  EXPECT_EQ(enterOnly.visualState(), kStateHot);
}

// The element timer ticks with the element's handle as id on the host
// window; stopped, it ticks no more.
TEST_F(ElementTest, ElementTimerTicksAsWmTimerOfItsHandle) {
  TestElement never;
  EXPECT_FALSE(never.startTimer(10)) << "no host window yet";
  TestElement e;
  const UiHandle h = create(e, host->windowHandle(), makeRect(0, 0, 10, 10));
  ASSERT_TRUE(e.startTimer(10));
  ASSERT_TRUE(testsupport::pumpUntil(
      [&] { return std::count(host->timerTicks.begin(), host->timerTicks.end(), h) > 0; }, 10000));
  e.stopTimer();
  EXPECT_EQ(KillTimer(host->window, h), FALSE) << "already stopped";
}

TEST_F(ElementTest, FadeAlphaStopsTheFadeAtTheTarget) {
  TestElement e;
  const UiHandle h = e.create(host->windowHandle(), makeRect(0, 0, 10, 10), kTypeButton, 1, {}, {}, 60);
  // A repaint from below the opacity keeps the old picture for the fade.
  auto startFade = [&] {
    const bool animations = host->animationsEnabled();
    host->setAnimationsEnabled(true);
    e.fadeAlpha(0);
    e.beginRepaint(makeRect(0, 0, 10, 10), true);
    host->setAnimationsEnabled(animations);
    ASSERT_NE(e.previousFrame(), nullptr);
    SetTimer(host->window, h, 100000, nullptr);
  };
  // Animations on: a step below the target keeps the fade running.
  startFade();
  EXPECT_EQ(e.fadeAlpha(51), 51);
  EXPECT_NE(e.previousFrame(), nullptr);
  EXPECT_EQ(e.fadeAlpha(e.fadeAlpha() + 51), 102);
  EXPECT_EQ(e.fadeAlpha(300), 255);  // capped at the target, fade over
  EXPECT_EQ(e.previousFrame(), nullptr);
  EXPECT_EQ(KillTimer(host->window, h), FALSE);

  // Animations off: any value jumps to the target and stops at once.
  host->setAnimationsEnabled(false);
  e.opacity(200, 0);
  startFade();
  EXPECT_EQ(e.fadeAlpha(51), 200);
  EXPECT_EQ(e.previousFrame(), nullptr);
  EXPECT_EQ(KillTimer(host->window, h), FALSE);
}

TEST_F(ElementTest, PropertiesOfAnUncreatedElementTouchNoHost) {
  TestElement e;
  EXPECT_EQ(e.handle(), 0u);
  e.invalidate();
  e.repaint();
  e.move(1, 2, 3, 4);
  EXPECT_EQ(e.rect(), makeRect(1, 2, 3, 4));
  EXPECT_FALSE(e.isFocused());
  e.destroy();
  EXPECT_EQ(messagesOf(addressOf(e)), std::vector<UINT>{UIM_QUERYFOCUS});
  testsupport::pumpFor(20);
  EXPECT_EQ(host->pendingInvalidations(), 0u);
}
