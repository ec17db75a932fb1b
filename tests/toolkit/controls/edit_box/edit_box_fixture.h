#pragma once
// A hosted window with edit boxes, driven by real window messages: typed
// characters, keys with Ctrl and Shift held, clicks, double and triple
// clicks and drags at the places of characters measured with the box's own
// font, and a simulated input-method commit.
#include <gtest/gtest.h>
#include <windows.h>
#include <imm.h>

#include <string>
#include <vector>

#include "framework/handle_owners.h"
#include "support/clipboard.h"
#include "support/ui_fixture.h"
#include "toolkit/controls/ansi_text.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/controls/gdiplus_text_measurer.h"

namespace edittest {

using namespace toolkit;
using namespace uitest;

constexpr COLORREF kSkin = RGB(200, 210, 220);

// GBK text written with escapes, so that the tests read the same in any
// editor: "中" and "文".
inline const std::string kZhong = "\xD6\xD0";
inline const std::string kWen = "\xCE\xC4";

using testsupport::clipboardText;
using testsupport::setClipboardText;

class EditBoxTest : public HostedWindowTest {
 protected:
  void TearDown() override {
    setKeys(false, false);
    HostedWindowTest::TearDown();
  }

  // A window of 320 x 200 (layered when asked), the real pointer resting
  // on an empty corner so that the system reports no leave meanwhile.
  void openWindow(bool layered = false) {
    open(kSkin, 320, 200, 0, 1, "", layered ? 255 : -1);
    SetCursorPos(20 + 315, 20 + 195);
    testsupport::pumpFor(20);
  }

  // Creates a box at the top level of the host; the change routine counts.
  UiHandle make(UiEditBox& box, int left, int top, int width, int height, UiEditBoxOptions options = {}) {
    const UiHandle handle = box.create(parent(), left, top, width, height, options);
    box.setOnChange([this](UiHandle owner) {
      ++changes;
      changeOwners.push_back(owner);
    });
    return handle;
  }

  // --- Keyboard -----------------------------------------------------------

  // Holds Ctrl and Shift down as far as GetKeyState can tell.
  static void setKeys(bool control, bool shift) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
  }
  void key(UINT vk, bool control = false, bool shift = false) {
    setKeys(control, shift);
    SendMessageA(window, WM_KEYDOWN, vk, 1);
    setKeys(false, false);
  }
  void type(const std::string& text) {
    for (char c : text) SendMessageA(window, WM_CHAR, static_cast<BYTE>(c), 1);
  }

  // Commits `text` through the window's input method, as an IME would:
  // the composition string is set and completed.
  void commitIme(const std::wstring& text) {
    {
      const fw::ImeContext context(window);
      ASSERT_TRUE(context);
      ImmSetOpenStatus(context.get(), TRUE);
      ASSERT_TRUE(ImmSetCompositionStringW(context.get(), SCS_SETSTR, const_cast<wchar_t*>(text.c_str()),
                                           static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0));
      ImmNotifyIME(context.get(), NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    }
    testsupport::pumpFor(30);
  }

  // --- Mouse ---------------------------------------------------------------

  void send(UINT message, POINT p, WPARAM wParam = 0) {
    SendMessageA(window, message, wParam, MAKELPARAM(p.x, p.y));
  }
  void click(POINT p) {
    send(WM_MOUSEMOVE, p);
    send(WM_LBUTTONDOWN, p, MK_LBUTTON);
    send(WM_LBUTTONUP, p);
  }
  // The second click of a double click, as the system reports it.
  void doubleClick(POINT p) {
    click(p);
    send(WM_LBUTTONDBLCLK, p, MK_LBUTTON);
    send(WM_LBUTTONUP, p);
  }

  // The host point at `fraction` of the width of a character of a line
  // (vertically in its middle), measured as the box measures it.
  static POINT charPoint(const UiEditBox& box, int line, int index, float fraction) {
    const UiRect box_ = charBox(box, line, index);
    return POINT{static_cast<LONG>(box_.left + box_.width * fraction),
                 static_cast<LONG>(box_.top + box_.height / 2)};
  }
  // A character's box in host client coordinates.
  static UiRect charBox(const UiEditBox& box, int line, int index) {
    const UiEditLineRect r = box.model().lineRect(line);
    const UiRect& area = box.textArea();
    // A wrapping box lays its lines out in the text area's width.
    const float width = box.scrollBars() == kEditScrollVertical ? area.width - box.hOffset() : 0;
    const UiRect layout{box.rect().left + area.left + static_cast<float>(box.hOffset()),
                        box.rect().top + area.top + static_cast<float>(box.vOffset()) + r.top, width, 0};
    std::string shown = box.model().lineText(line, true);
    if (shown.empty()) shown = " ";
    const UiGdiplusTextMeasurer measurer(box.graphics(), box.font(), box.stringFormat());
    const std::optional<UiRect> found = measurer.rangeBounds(shown, index, 1, layout);
    EXPECT_TRUE(found.has_value()) << "character " << index << " of line " << line;
    return found.value_or(UiRect{});
  }
  // The host point right of the end of a line.
  static POINT pastLineEnd(const UiEditBox& box, int line) {
    const int count = characterCount(box.model().lineText(line, true));
    const UiRect last = charBox(box, line, count - 1);
    return POINT{static_cast<LONG>(last.left + last.width + 15),
                 static_cast<LONG>(last.top + last.height / 2)};
  }

  static std::string render(const UiEditBox& box) {
    std::string text = box.text();
    const size_t caret = box.byteOffset(box.caret().line, box.caret().character);
    const size_t anchor = box.byteOffset(box.anchor().line, box.anchor().character);
    if (anchor == caret) return text.insert(caret, "|");
    if (anchor > caret) return text.insert(anchor, "^").insert(caret, "|");
    return text.insert(caret, "|").insert(anchor, "^");
  }

  int changes = 0;
  std::vector<UiHandle> changeOwners;
};

// Whether a straight colour is the selection blue (0xFF9933 as RGB 33 99
// FF), allowing for anti-aliasing at the glyphs' edges.
inline bool isSelectionBlue(const Colour& c) {
  return c.a > 200 && std::fabs(c.r - 0x33) < 12 && std::fabs(c.g - 0x99) < 12 && std::fabs(c.b - 0xFF) < 12;
}

// Pixels of an element's bitmap inside a rect (element coordinates) that
// `keep` accepts.
inline int countPixels(const UiElement& element, const UiRect& rect, bool (*keep)(const Colour&)) {
  int count = 0;
  for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.top + rect.height); ++y)
    for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.left + rect.width); ++x)
      if (x >= 0 && y >= 0 && keep(elementPixel(element, x, y))) ++count;
  return count;
}

}  // namespace edittest
