// UiHyperlink: what it is once created, the hover look (underline, colour,
// cross-fade) and the normal or visited look after leaving, clicks by mouse,
// Enter and Space reaching the shell exactly once through the replaceable
// shell call, targets that are refused, and the colour setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "toolkit/controls/hyperlink.h"
#include "toolkit/controls/shell_open.h"
#include "toolkit/core/paint.h"

using namespace toolkit;
using namespace uitest;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

constexpr COLORREF kLight = RGB(235, 235, 220);
const Argb kNormal = colourToArgb(RGB(0, 150, 0), 210);
const Argb kDefaultHover = colourToArgb(0xC06000, 210);
const Argb kDefaultVisited = colourToArgb(0x000080, 210);
constexpr int kUnderline = 4;

// One call that reached the shell.
struct ShellCall {
  std::string verb, file, directory;
  bool hasParameters;
  int show;
};

// Puts a recorder in place of the shell call for the life of the object.
class RecordingShell {
 public:
  RecordingShell() {
    previous_ = setShellExecute([this](const char* verb, const char* file, const char* parameters,
                                       const char* directory, int show) -> INT_PTR {
      calls.push_back(
          {verb ? verb : "", file ? file : "", directory ? directory : "", parameters != nullptr, show});
      return 42;
    });
  }
  ~RecordingShell() { setShellExecute(previous_); }
  std::vector<ShellCall> calls;

 private:
  UiShellExecute previous_;
};

// The colour of the most opaque pixel of the element: the text's own colour.
Colour strongestInk(const UiElement& e) {
  Colour best;
  for (int y = 0; y < int(e.rect().height); ++y)
    for (int x = 0; x < int(e.rect().width); ++x) {
      const Colour p = elementPixel(e, x, y);
      if (p.a > best.a) best = p;
    }
  return best;
}

bool inkIs(const UiElement& e, Argb colour) {
  const Colour ink = strongestInk(e);
  return ink.a > 150 &&
         closeTo(ink, Colour{ink.a, fromArgb(colour).r, fromArgb(colour).g, fromArgb(colour).b}, 6);
}

// The longest horizontal run of ink in any row, against the ink's width: an
// underline runs under the whole text.
double longestRunShare(const UiElement& e) {
  const auto ink = [](const Colour& p) { return p.a > 60; };
  const UiRect bounds = inkBounds(e, ink);
  if (bounds.width <= 0) return 0;
  int longest = 0;
  for (int y = 0; y < int(e.rect().height); ++y) {
    int run = 0;
    for (int x = 0; x < int(e.rect().width); ++x) {
      run = ink(elementPixel(e, x, y)) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest / bounds.width;
}

class HyperlinkTest : public HostedWindowTest {
 protected:
  // The contact link's shape: a label's create through a hyperlink object.
  UiHandle makeLink(UiHyperlink& link, int left = 20, int top = 20) {
    UiLabelOptions o;
    o.text = "点击联系我！";
    o.textColour = kNormal;
    o.hAlign = 1;  // the link always aligns left
    return link.create(parent(), left, top, 120, 24, o);
  }
  // Real mouse messages through the host: over the link, then away.
  void pointAt(int x, int y) { SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
  void click(int x, int y) {
    pointAt(x, y);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  void settle(const UiElement& e) {
    ASSERT_TRUE(testsupport::pumpUntil([&] { return e.fadeAlpha() == e.opacity(); }, 5000));
    testsupport::pumpFor(20);
  }
};

TEST_F(HyperlinkTest, ALabelCreatedThroughALinkBecomesALink) {
  open(kLight);
  UiHyperlink link;
  ASSERT_NE(makeLink(link), 0u);
  EXPECT_EQ(link.typeId(), kTypeHyperlink);
  EXPECT_TRUE(link.interactive()) << "it takes the focus by Tab";
  EXPECT_EQ(link.animInterval(), UiElement::kFadeInterval);
  EXPECT_EQ(link.hAlign(), 0);
  EXPECT_EQ(link.vAlign(), kVAlignCentre);
  EXPECT_EQ(link.wordWrap(), 0);
  EXPECT_EQ(link.normalColour(), kNormal);
  EXPECT_EQ(link.hoverColour(), kDefaultHover);
  EXPECT_EQ(link.visitedColour(), kDefaultVisited);
  EXPECT_EQ(link.url(), "");
  EXPECT_EQ(link.isWebLink(), 1);
  EXPECT_FALSE(link.isVisited());
  EXPECT_TRUE(inkIs(link, kNormal));
  EXPECT_LT(inkBounds(link, [](const Colour& p) { return p.a > 60; }).left, 8) << "left-aligned";

  // The flag is 1 only for exactly 1.
  EXPECT_EQ(link.isWebLink(2), 0);
  EXPECT_EQ(link.isWebLink(1), 1);
  EXPECT_EQ(link.isWebLink(0), 0);
}

TEST_F(HyperlinkTest, HoverUnderlinesAndColoursAndLeavingRestoresTheNormalOrVisitedLook) {
  open(kLight);
  RecordingShell shell;
  UiHyperlink link;
  ASSERT_NE(makeLink(link), 0u);
  link.url("https://example.invalid/contact");
  testsupport::pumpFor(30);
  const double plainRun = longestRunShare(link);
  // Whether this GDI+ draws underlines at all (Wine's does not): a label
  // with an underlined font of the same text.
  UiLabel probe;
  UiLabelOptions po;
  po.text = link.text();
  po.fontStyle = kUnderline;
  ASSERT_NE(probe.create(parent(), 20, 60, 120, 24, po), 0u);
  const bool drawsUnderlines = longestRunShare(probe) > 0.9;

  struct Step {
    const char* name;
    int x, y;
    bool hovered;
    int startAlpha, ticks;  // the cross-fade: start alpha and steps of 51 to 255
  };
  const Step enter{"enter", 40, 30, true, 153, 2};
  const Step leave{"leave", 200, 120, false, 51, 4};

  auto check = [&](const Step& s, Argb colour) {
    SCOPED_TRACE(s.name);
    pointAt(s.x, s.y);
    EXPECT_EQ(link.isHot(), s.hovered);
    EXPECT_EQ((link.fontStyle() & kUnderline) != 0, s.hovered);
    EXPECT_EQ(link.textColour(), colour);
    EXPECT_EQ(link.fadeAlpha(), s.startAlpha);
    EXPECT_NE(link.previousFrame(), nullptr) << "the old look fades out";
    for (int tick = 1; tick <= s.ticks; ++tick) {
      EXPECT_LT(link.fadeAlpha(), 255) << "before tick " << tick;
      link.sendEvent(WM_TIMER, link.handle(), 0);
    }
    EXPECT_EQ(link.fadeAlpha(), 255);
    settle(link);
    EXPECT_TRUE(inkIs(link, colour));
    if (s.hovered && drawsUnderlines) {
      EXPECT_GT(longestRunShare(link), 0.9) << "underlined";
    } else if (!s.hovered) {
      EXPECT_NEAR(longestRunShare(link), plainRun, 0.05) << "not underlined";
    }
  };

  check(enter, kDefaultHover);
  check(leave, kNormal);

  // After a click the link is visited: the visited colour at once, and
  // again after leaving.
  check(enter, kDefaultHover);
  click(40, 30);
  EXPECT_TRUE(link.isVisited());
  EXPECT_EQ(link.textColour(), kDefaultVisited);
  check(leave, kDefaultVisited);
  check(enter, kDefaultHover);
  check(leave, kDefaultVisited);
  EXPECT_EQ(shell.calls.size(), 1u);
}

TEST_F(HyperlinkTest, AClickEnterAndSpaceEachOpenTheTargetOnceThroughTheShell) {
  open(kLight);
  RecordingShell shell;
  UiHyperlink link;
  ASSERT_NE(makeLink(link), 0u);
  int hostClicks = 0;
  host->setOnClick([&](HWND, UiHandle element, WPARAM, LPARAM, int type) {
    EXPECT_EQ(element, link.handle());
    EXPECT_EQ(type, kTypeHyperlink);
    ++hostClicks;
  });
  link.url("http://example.invalid/");

  click(40, 30);
  testsupport::pumpFor(20);
  ASSERT_EQ(shell.calls.size(), 1u) << "mouse";
  EXPECT_EQ(shell.calls[0].verb, "open");
  EXPECT_EQ(shell.calls[0].file, "http://example.invalid/");
  EXPECT_FALSE(shell.calls[0].hasParameters);
  EXPECT_EQ(shell.calls[0].directory, "");
  EXPECT_EQ(shell.calls[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(host->focusElement(), link.handle());

  SendMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  testsupport::pumpFor(20);
  EXPECT_EQ(shell.calls.size(), 2u) << "Enter";
  SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  testsupport::pumpFor(20);
  EXPECT_EQ(shell.calls.size(), 3u) << "Space";
  EXPECT_EQ(hostClicks, 3);
  for (const ShellCall& call : shell.calls) EXPECT_EQ(call.file, "http://example.invalid/");

  // Without the web-link flag "mailto:" goes right in front of the target.
  link.isWebLink(0);
  link.url("someone@example.invalid");
  SendMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(shell.calls.size(), 4u);
  EXPECT_EQ(shell.calls[3].file, "mailto:someone@example.invalid");
}

TEST_F(HyperlinkTest, OnlyWebAndMailAddressesAreOpened) {
  open(kLight);
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"http://example.invalid/", true},
      {"HTTPS://example.invalid/a?b=c", true},
      {"mailto:someone@example.invalid", true},
      {"C:\\Windows\\System32\\calc.exe", false},
      {"calc.exe", false},
      {"\\\\server\\share\\file.txt", false},
      {"file:///C:/Windows/win.ini", false},
      {"javascript:alert(1)", false},
      {" http://example.invalid/", false},
      {"httpx://example.invalid/", false},
      // Whatever could end the address and start another argument.
      {"http://example.invalid/\" calc.exe", false},
      {"http://example.invalid/a\"b", false},
      {"http://example.invalid/a b", false},
      {"http://example.invalid/a\tb", false},
      {"http://example.invalid/a\r\nb", false},
      {"mailto:someone@example.invalid\x7F", false},
      {"http://example.invalid/\x01", false},
      // GBK text is no control character.
      {"http://example.invalid/\xD6\xD0\xCE\xC4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(isOpenableLinkTarget(c.url), c.opened);
    RecordingShell shell;
    UiHyperlink link;
    ASSERT_NE(makeLink(link), 0u);
    link.url(c.url);
    click(40, 30);
    testsupport::pumpFor(20);
    EXPECT_EQ(shell.calls.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(link.isVisited(), c.opened) << "a refused link stays unvisited";
    EXPECT_EQ(link.textColour(), c.opened ? kDefaultVisited : kDefaultHover);
    pointAt(200, 120);
    EXPECT_EQ(link.textColour(), c.opened ? kDefaultVisited : kNormal);
    link.destroy();
  }
}

TEST_F(HyperlinkTest, ALinkWithoutTargetOnlyTurnsVisited) {
  open(kLight);
  RecordingShell shell;
  UiHyperlink link;
  ASSERT_NE(makeLink(link), 0u);
  click(40, 30);
  testsupport::pumpFor(20);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(link.isVisited());
  EXPECT_EQ(link.textColour(), kDefaultHover) << "the hover colour until the pointer leaves";
  pointAt(200, 120);
  EXPECT_EQ(link.textColour(), kDefaultVisited);

  // Destroying forgets the visit and the target.
  link.url("http://example.invalid/");
  link.destroy();
  EXPECT_FALSE(link.isVisited());
  EXPECT_EQ(link.url(), "");
}

TEST_F(HyperlinkTest, TheColourSettersRules) {
  open(kLight);
  RecordingShell shell;
  UiHyperlink link;
  ASSERT_NE(makeLink(link), 0u);
  const Argb orange = colourToArgb(RGB(230, 120, 0), 210);
  const Argb purple = colourToArgb(RGB(120, 0, 160), 210);
  const Argb teal = colourToArgb(RGB(0, 140, 140), 210);
  const Argb pink = colourToArgb(RGB(230, 0, 120), 210);

  // Unvisited: the visited colour changes nothing on screen.
  EXPECT_EQ(link.visitedColour(purple), purple);
  EXPECT_EQ(link.textColour(), kNormal);

  // The hover colour shows at the next entry only.
  pointAt(40, 30);
  EXPECT_EQ(link.hoverColour(teal), teal);
  EXPECT_EQ(link.textColour(), kDefaultHover);
  pointAt(200, 120);
  pointAt(40, 30);
  EXPECT_EQ(link.textColour(), teal);

  // The normal colour shows at once, even over the link.
  EXPECT_EQ(link.normalColour(orange), orange);
  EXPECT_EQ(link.textColour(), orange);
  settle(link);
  EXPECT_TRUE(inkIs(link, orange));
  pointAt(200, 120);
  EXPECT_EQ(link.textColour(), orange);

  // Visited: the visited colour shows at once, even over the link.
  link.url("http://example.invalid/");
  click(40, 30);
  EXPECT_EQ(link.textColour(), purple);
  EXPECT_EQ(link.visitedColour(pink), pink);
  EXPECT_EQ(link.textColour(), pink);
  settle(link);
  EXPECT_TRUE(inkIs(link, pink));
  pointAt(200, 120);
  EXPECT_EQ(link.textColour(), pink);
}

}  // namespace
