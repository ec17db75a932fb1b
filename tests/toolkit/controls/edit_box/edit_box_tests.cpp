// UiEditBox in a real host: creation and its geometry, the text property
// and the change routine, typing through WM_CHAR and the digit modes, a
// simulated input-method commit, keys with the real clipboard, focus with
// the blinking caret in the back buffer, horizontal scrolling and the
// password box's input method.
#include "tests/toolkit/controls/edit_box/edit_box_fixture.h"

#include "support/gdiplus_environment.h"
#include "toolkit/core/paint.h"

#include <map>

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

using namespace edittest;

// An element that only holds children.
class Panel : public UiElement {
 public:
  LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return -1; }
};

// --- Creation and geometry ---------------------------------------------------------------------------

TEST_F(EditBoxTest, CreateTakesItsDefaultsAndCentresTheSingleLine) {
  openWindow();
  UiEditBox box;
  // make places the box at host client (20, 30), 150 by 25, and returns its handle; zero would
  // mean creation failed, so each later check needs a nonzero result.
  ASSERT_NE(make(box, 20, 30, 150, 25), 0u);
  EXPECT_EQ(box.typeId(), kTypeEditBox);
  EXPECT_TRUE(box.interactive());
  EXPECT_EQ(box.cursor(), LoadCursorA(nullptr, IDC_IBEAM));
  EXPECT_EQ(box.animInterval(), 0) << "edit boxes do not fade";
  EXPECT_EQ(box.textColour(), colourToArgb(0, 230));
  EXPECT_EQ(box.backColour(), colourToArgb(0xFFFFFF, 160));
  EXPECT_EQ(static_cast<Argb>(box.border()), colourToArgb(0, 80));
  EXPECT_FALSE(box.multiLine());
  EXPECT_EQ(box.mode(), kEditNormal);
  EXPECT_EQ(box.scrollBars(), 0);
  EXPECT_EQ(box.model().passwordChar(), "*");
  EXPECT_EQ(box.font(), defaultFont);
  EXPECT_EQ(box.text(), "");
  EXPECT_FALSE(box.verticalBar().handle()) << "a single-line box has no scroll bars";

  // One line of truncate(font height + 3) pixels, 2 pixels in from the
  // sides and centred: top = truncate((25 - h) / 2) + 1.
  const int h = static_cast<int>(queryFontHeight(box.graphics(), box.font()) + 3);
  // Worked example: if the font height plus 3 truncates to h = 17, the top is (25 - 17) / 2 + 1 =
  // 5, giving {2, 5, 146, 17}. The width 146 is 150 minus 2 pixels on each side. The integer
  // division truncates before the conversion to float.
  EXPECT_EQ(box.frameArea(), (UiRect{2, static_cast<float>((25 - h) / 2 + 1), 146, static_cast<float>(h)}));
  EXPECT_EQ(box.textArea(), box.frameArea());
  EXPECT_GT(box.model().lineHeight(), 0);
  // The model's line height is at most the frame area's line height h, which already carries the 3
  // extra pixels.
  EXPECT_LE(box.model().lineHeight(), h);

  // The box's own picture: background fill and the flat frame over it.
  EXPECT_TRUE(closeTo(elementPixel(box, 75, 2), fromArgb(colourToArgb(0xFFFFFF, 160)), 2));
  const Colour fill = fromArgb(colourToArgb(0xFFFFFF, 160));
  EXPECT_TRUE(closeTo(elementPixel(box, 75, 0), over(fill, fromArgb(colourToArgb(0, 80))), 3));

  // Its own font when any font option is given.
  UiEditBox bold;
  UiEditBoxOptions options;
  // A style of 1 alone is enough to give the box a font of its own; the size stays at 12.
  options.fontStyle = 1;
  ASSERT_NE(make(bold, 20, 70, 150, 25, options), 0u);
  EXPECT_NE(bold.font(), defaultFont);
  EXPECT_EQ(fontStyleOf(bold.font()), 1);
  EXPECT_EQ(fontSizeOf(bold.font()), 12);

  // A parent that is neither a hosted window nor an element.
  UiEditBox orphan;
  // 12345 matches no window and no element, so create refuses and returns the zero handle.
  EXPECT_EQ(orphan.create(12345, 0, 0, 50, 20), 0u);
}

TEST_F(EditBoxTest, AMultiLineBoxPlacesItsScrollBarsInsideItsFrameArea) {
  openWindow();
  struct Case {
    const char* name;
    std::optional<int> scrollBars;
    bool vertical, horizontal, lineLimit;
  };
  // Each case gives the bars it expects and whether the string format gets the 0x2000 flag. Only
  // "vertical alone" sets that flag, the case whose lines wrap.
  const Case cases[] = {
      {"default: both bars", std::nullopt, true, true, false},
      {"vertical alone: lines wrap", kEditScrollVertical, true, false, true},
      {"horizontal alone", kEditScrollHorizontal, false, true, false},
      {"none", 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditBox box;
    UiEditBoxOptions options;
    options.multiLine = 1;
    // std::nullopt leaves the option unset, so the first case shows the default. The other cases
    // pass an explicit bar mask, and 0 asks for no bars.
    options.scrollBars = c.scrollBars;
    ASSERT_NE(make(box, 20, 30, 200, 100, options), 0u);
    EXPECT_EQ(box.frameArea(), (UiRect{2, 2, 196, 96}));
    // Each visible bar takes 10 pixels from the text area: 196 - 10 = 186 wide with the vertical
    // bar, 96 - 10 = 86 high with the horizontal one. The frame area stays the same.
    EXPECT_EQ(box.textArea(), (UiRect{2, 2, c.vertical ? 186.f : 196.f, c.horizontal ? 86.f : 96.f}));
    EXPECT_EQ(box.verticalBar().visible(), c.vertical);
    EXPECT_EQ(box.horizontalBar().visible(), c.horizontal);
    EXPECT_EQ(box.verticalBar().parent(), box.handle()) << "the bars are the box's children";
    EXPECT_FALSE(box.verticalBar().isHorizontal());
    EXPECT_TRUE(box.horizontalBar().isHorizontal());
    // Host client coordinates: at the right and bottom edges of the frame area.
    if (c.vertical) {
      // The vertical bar's left edge is the box's left (20) plus the frame's 2 plus the text width
      // 186, which is 208. Its top is 30 + 2 = 32, and it is as tall as the text area.
      EXPECT_EQ(box.verticalBar().rect(), (UiRect{20 + 188, 32, 10, c.horizontal ? 86.f : 96.f}));
    }
    if (c.horizontal) {
      // The horizontal bar starts at x = 20 + 2 = 22 and sits under the text area at y = 32 + 86 =
      // 118.
      EXPECT_EQ(box.horizontalBar().rect(), (UiRect{22, 32 + 86, c.vertical ? 186.f : 196.f, 10}));
    }
    int flags = 0;
    GdipGetStringFormatFlags(box.stringFormat(), &flags);
    // The three flags 0x400, 0x800 and 0x4000 are expected in every case.
    EXPECT_EQ(flags, 0x400 | 0x800 | 0x4000 | (c.lineLimit ? 0x2000 : 0));
  }
}

// --- Text property and change routine ------------------------------------------------------------------

TEST_F(EditBoxTest, SettingTheTextResetsTheViewAndCallsTheRoutineOnceBeforeReturning) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "start";
  ASSERT_NE(make(box, 20, 30, 150, 25, options), 0u);
  EXPECT_EQ(box.text(), "start");
  // The fixture's counter must stay at zero, because the text given through the options counts as
  // no change.
  EXPECT_EQ(changes, 0) << "creating is no change";

  std::string seenInRoutine;
  // The routine records the text it sees, to prove the new text is already stored when the routine
  // is called.
  box.setOnChange([&](UiHandle) {
    ++changes;
    seenInRoutine = box.text();
  });
  // The second argument is false here, so no keyboard focus frame is drawn; the focus test below
  // shows the difference.
  host->setFocus(box.handle(), false);
  key(VK_END);
  ASSERT_EQ(render(box), "start|");
  // The setter returns the new text. The caret goes back to the start, as the "|ab..." render
  // shows, even though End had put it at the end.
  EXPECT_EQ(box.text("ab" + kZhong + "c"), "ab" + kZhong + "c");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seenInRoutine, "ab" + kZhong + "c") << "the routine ran with the new text";
  EXPECT_EQ(render(box), "|ab" + kZhong + "c");

  // The true argument moves the caret to the end of the stored text. Everything from the first
  // "\r\n" on is dropped, so only "x" remains.
  box.text("x\r\ny", true);
  EXPECT_EQ(box.text(), "x") << "a single-line box keeps the text before its first line break";
  EXPECT_EQ(render(box), "x|") << "toEnd: the caret at the end";
  EXPECT_EQ(changes, 2);

  // A box inside an element calls its routine with that element.
  Panel panel;
  ASSERT_NE(panel.create(parent(), makeRect(10, 100, 200, 60), kTypeLabel, 1), 0u);
  UiEditBox child;
  // The box's parent is the panel's handle, not the host window. So its change routine receives
  // the panel's handle, not its own.
  ASSERT_NE(child.create(panel.handle(), 12, 110, 150, 25), 0u);
  std::vector<UiHandle> owners;
  child.setOnChange([&](UiHandle owner) { owners.push_back(owner); });
  child.text("a");
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0], panel.handle());
  // Setting the child's routine does not disturb the first box's routine, which still counts:
  // changes goes from 2 to 3.
  box.text("b");
  EXPECT_EQ(changes, 3);
}

TEST_F(EditBoxTest, RepaintAndRerenderLeaveThePictureAlone) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "abc";
  ASSERT_NE(make(box, 20, 30, 150, 25, options), 0u);
  // Paint something of our own over the picture: only the box's own
  // changes of state repaint it.
  const fw::GdipSolidFill brush = createSolidBrush(0xFF00FF00);
  // A green 10 by 10 square is drawn straight into the box's picture, bypassing the box's own
  // painting.
  GdipFillRectangle(box.graphicsForDrawing(), brush.get(), 0, 0, 10, 10);
  box.repaint();
  // A repaint request, a rerender event and 30 ms of pumping must all leave the square at (5, 5).
  // Only a change in the box's own state redraws it.
  box.sendEvent(UIM_RERENDER, 0, 0);
  testsupport::pumpFor(30);
  EXPECT_TRUE(closeTo(elementPixel(box, 5, 5), fromArgb(0xFF00FF00), 1));
}

// --- Typing ----------------------------------------------------------------------------------------------

TEST_F(EditBoxTest, TypingThroughWmCharFollowsTheMode) {
  openWindow();
  struct Case {
    const char* name;
    UiEditMode mode;
    std::string typed;
    std::string text;
    int changes;
  };
  const Case cases[] = {
      {"codes 28 to 126", kEditNormal, std::string("a~\x1C") + "b", std::string("a~\x1C") + "b", 4},
      {"Esc, Tab, Enter, Backspace and DEL are no characters", kEditNormal, "\x1B\t\r\b\x7F", "", 0},
      {"digits", kEditDigits, "1.5a", "15", 2},
      {"decimal", kEditDecimal, "1.5a-", "1.5", 3},
      {"read-only", kEditReadOnly, "abc", "", 0},
      {"password", kEditPassword, "pw", "pw", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes = 0;
    UiEditBox box;
    UiEditBoxOptions options;
    options.mode = c.mode;
    ASSERT_NE(make(box, 20, 30, 200, 25, options), 0u);
    host->setFocus(box.handle(), false);
    type(c.typed);
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(render(box), c.text + "|");
    EXPECT_EQ(changes, c.changes);
    // Destroying each box before the next case keeps a focused box from a previous case from
    // receiving the next case's keys.
    box.destroy();
  }
}

TEST_F(EditBoxTest, KeysEditAndMoveThroughTheHost) {
  openWindow();
  UiEditBox box;
  ASSERT_NE(make(box, 20, 30, 200, 25), 0u);
  host->setFocus(box.handle(), false);

  type("a");
  // With a single character in the box, Backspace empties it. Typing and deleting each count as
  // one change.
  key(VK_BACK);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(changes, 2) << "typing a character and Backspace: two changes";

  box.text("ab" + kZhong + "cd");
  changes = 0;
  key(VK_END);
  key(VK_LEFT);
  key(VK_LEFT);
  key(VK_BACK);
  // End then Left twice puts the caret between the double-byte character and "cd". A single
  // Backspace removes the whole character, both of its bytes.
  EXPECT_EQ(render(box), "ab|cd") << "Backspace takes both bytes of a double-byte character";
  key(VK_HOME);
  key(VK_RIGHT, false, true);
  key(VK_RIGHT, false, true);
  // In the render, "^" marks the anchor of the selection and "|" marks the caret. Shift+Right
  // twice from Home selects "ab".
  EXPECT_EQ(render(box), "^ab|cd");
  type("x");
  EXPECT_EQ(render(box), "x|cd") << "typing replaces the selection";
  EXPECT_EQ(changes, 2) << "one for Backspace, one for the replacement";

  // Enter and Space are taken by a single-line box, so the host clicks
  // nothing; Tab goes on to the host.
  std::vector<UiHandle> clicks;
  host->setOnClick([&](HWND, UiHandle element, WPARAM, LPARAM, int) { clicks.push_back(element); });
  key(VK_RETURN);
  key(VK_SPACE);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(box.text(), "xcd");
  // handleKey answers -1 for a key it leaves to the host, as with Tab. It answers 0 for one it
  // takes, as with Enter.
  EXPECT_EQ(box.handleKey(VK_TAB, 0, false), -1);
  EXPECT_EQ(box.handleKey(VK_RETURN, 0, false), 0);
}

TEST_F(EditBoxTest, AMultiLineBoxTakesEnterAndMovesBetweenLines) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.multiLine = 1;
  ASSERT_NE(make(box, 20, 30, 200, 120, options), 0u);
  host->setFocus(box.handle(), false);
  type("ab");
  key(VK_RETURN);
  type("c");
  EXPECT_EQ(box.text(), "ab\r\nc");
  EXPECT_EQ(box.model().lineCount(), 2);
  // Four changes: 'a', 'b', the Enter that inserts "\r\n", and 'c'.
  EXPECT_EQ(changes, 4);
  key(VK_UP);
  EXPECT_EQ(render(box), "a|b\r\nc");
  key(VK_UP);
  EXPECT_EQ(render(box), "a|b\r\nc") << "Up on the first line keeps line 1";
  key(VK_END);
  key(VK_RIGHT);
  EXPECT_EQ(render(box), "ab\r\n|c");
  key(VK_BACK);
  EXPECT_EQ(render(box), "ab|c") << "Backspace at a line start joins the lines";
  // The caret stands one line lower on the second line.
  key(VK_RETURN);
  const float firstTop = box.caretRect(1, 0, false).top;
  EXPECT_FLOAT_EQ(box.currentCaretRect().top - firstTop, static_cast<float>(box.model().lineHeight()));
  EXPECT_EQ(box.currentCaretRect().height, box.model().lineHeight() + 1)
      << "one pixel taller in a multi-line box";
}

// --- Input method
// -------------------------------------------------------------------------------------------

TEST_F(EditBoxTest, AnInputMethodCommitIsInsertedOnce) {
  openWindow();
  // The box already holds "x"; the input method commits "中a1".
  struct Case {
    const char* name;
    UiEditMode mode;
    std::string text;
    int changes;
  };
  // "x" is in the box and the caret is at its end. Digits and decimal modes keep only the '1' from
  // the commit. Read-only mode keeps nothing and makes no change.
  const Case cases[] = {
      {"normal", kEditNormal, "x" + kZhong + "a1", 1},
      {"digits", kEditDigits, "x1", 1},
      {"decimal", kEditDecimal, "x1", 1},
      {"read-only", kEditReadOnly, "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditBox box;
    UiEditBoxOptions options;
    options.mode = c.mode;
    options.text = "x";
    ASSERT_NE(make(box, 20, 30, 200, 25, options), 0u);
    host->setFocus(box.handle(), false);
    key(VK_END);
    changes = 0;
    commitIme(L"\u4E2Da1");
    EXPECT_EQ(box.text(), c.text) << "the commit's ASCII characters do not come back as WM_CHAR";
    // One commit is one insertion, so it counts as one change however many characters it adds.
    EXPECT_EQ(changes, c.changes) << "one insertion";
    box.destroy();
  }
}

TEST_F(EditBoxTest, APasswordBoxHasNoInputMethodWhileFocused) {
  openWindow();
  UiEditBox plain, password;
  ASSERT_NE(make(plain, 20, 30, 200, 25), 0u);
  UiEditBoxOptions options;
  options.mode = kEditPassword;
  ASSERT_NE(make(password, 20, 70, 200, 25, options), 0u);

  // True while an input context is associated with the host window.
  auto hasContext = [&] { return static_cast<bool>(fw::ImeContext(window)); };
  ASSERT_TRUE(hasContext());
  host->setFocus(password.handle(), false);
  // Focusing the password box removes the window's context. A composition-result message sent
  // afterwards adds nothing, while plain WM_CHAR typing still works.
  EXPECT_FALSE(hasContext()) << "focused password box";
  // Without a context no composition reaches it.
  SendMessageA(window, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  EXPECT_EQ(password.text(), "");
  type("pw");
  EXPECT_EQ(password.text(), "pw");
  host->setFocus(plain.handle(), false);
  EXPECT_TRUE(hasContext()) << "the context comes back with the focus elsewhere";
  // With a true focus argument the context goes too; both ways of focusing the box take it away.
  host->setFocus(password.handle(), true);
  EXPECT_FALSE(hasContext());
  password.destroy();
  EXPECT_TRUE(hasContext()) << "a password box destroyed with the focus gives the context back";
}

// --- Clipboard
// -------------------------------------------------------------------------------------------------

TEST_F(EditBoxTest, CopyCutAndPasteGbkTextThroughTheClipboard) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "ab" + kZhong + kWen + "cd";
  ASSERT_NE(make(box, 20, 30, 250, 25, options), 0u);
  host->setFocus(box.handle(), false);
  // The clipboard is preset so that the copy checks below can tell a real copy from left-over
  // contents.
  setClipboardText("untouched");

  key(VK_HOME);
  key(VK_RIGHT);
  key(VK_RIGHT);
  // Home, Right twice, then Shift+Right twice selects the two double-byte characters between "ab"
  // and "cd". Copying them makes no change to the text.
  key(VK_RIGHT, false, true);
  key(VK_RIGHT, false, true);
  key('C', true);
  EXPECT_EQ(clipboardText(), kZhong + kWen);
  EXPECT_EQ(changes, 0);

  key(VK_END);
  key('V', true);
  // Ctrl+V at the end appends the copied pair. The caret lands after the pasted text, and the
  // paste counts as one change.
  EXPECT_EQ(render(box), "ab" + kZhong + kWen + "cd" + kZhong + kWen + "|");
  EXPECT_EQ(changes, 1);

  key('A', true);
  // Select-all then cut empties the box and puts the whole text on the clipboard, which is the
  // second change.
  key('X', true);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(clipboardText(), "ab" + kZhong + kWen + "cd" + kZhong + kWen);
  EXPECT_EQ(changes, 2);

  // Pasting a text with line breaks into a single-line box keeps what
  // comes before its first break and the text after the caret.
  box.text("notepad.exe");
  key(VK_HOME);
  // Seven Rights put the caret after "notepad". The paste inserts only "x", the part before the
  // break, and ".exe" stays after the caret.
  for (int i = 0; i < 7; ++i) key(VK_RIGHT);
  setClipboardText("x\r\nrest");
  key('V', true);
  EXPECT_EQ(render(box), "notepadx|.exe");

  // The context menu's commands are the same key codes.
  box.sendEvent(WM_COMMAND, 65, 0);
  EXPECT_EQ(render(box), "^notepadx.exe|") << "select all";
  box.sendEvent(WM_COMMAND, 67, 0);
  EXPECT_EQ(clipboardText(), "notepadx.exe");
}

TEST_F(EditBoxTest, ReadOnlyAndPasswordBoxesAndTheClipboard) {
  openWindow();
  UiEditBox readOnly, password;
  UiEditBoxOptions options;
  options.text = "secret";
  options.mode = kEditReadOnly;
  ASSERT_NE(make(readOnly, 20, 30, 200, 25, options), 0u);
  options.mode = kEditPassword;
  ASSERT_NE(make(password, 20, 70, 200, 25, options), 0u);

  host->setFocus(readOnly.handle(), false);
  setClipboardText("pasted");
  key('A', true);
  key('C', true);
  EXPECT_EQ(clipboardText(), "secret") << "a read-only box copies";
  setClipboardText("pasted");
  // The box answers -1 to Ctrl+X, leaving it to the host. The clipboard that was reset to "pasted"
  // therefore keeps that text.
  EXPECT_EQ(readOnly.handleKey('X', 0, true), -1) << "but does not take cut";
  key('V', true);
  // Neither Ctrl+V nor Delete changes a read-only box.
  key(VK_DELETE);
  EXPECT_EQ(readOnly.text(), "secret");
  EXPECT_EQ(clipboardText(), "pasted");

  host->setFocus(password.handle(), false);
  key('A', true);
  key('C', true);
  key('X', true);
  key('V', true);
  EXPECT_EQ(clipboardText(), "pasted") << "a password box lets nothing out";
  // Ctrl+A did not select here: the caret stays at the start with no "^" anchor. Nothing was cut
  // or pasted either.
  EXPECT_EQ(render(password), "|secret") << "and takes nothing in, selects nothing";
  EXPECT_EQ(changes, 0);
}

TEST_F(EditBoxTest, ContextMenuStates) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "abc";
  ASSERT_NE(make(box, 20, 30, 200, 25, options), 0u);
  host->setFocus(box.handle(), false);
  setClipboardText("");
  // The four states depend on the selection, the clipboard text and whether the box holds text.
  // With no selection and an empty clipboard only the fourth is true.
  EXPECT_EQ(box.contextMenuStates(), (UiEditMenuStates{false, false, false, true})) << "nothing selected";
  key(VK_END);
  key(VK_LEFT, false, true);
  setClipboardText("x");
  EXPECT_EQ(box.contextMenuStates(), (UiEditMenuStates{true, true, true, true})) << "a selection";
  box.text("");
  // With the text emptied and "x" still on the clipboard, only the third state is true.
  EXPECT_EQ(box.contextMenuStates(), (UiEditMenuStates{false, false, true, false})) << "empty";

  UiEditBox readOnly;
  options.mode = kEditReadOnly;
  ASSERT_NE(make(readOnly, 20, 70, 200, 25, options), 0u);
  host->setFocus(readOnly.handle(), false);
  key('A', true);
  // A read-only box with its whole text selected has the second and fourth states true and the
  // others false.
  EXPECT_EQ(readOnly.contextMenuStates(), (UiEditMenuStates{false, true, false, true})) << "read-only";
}

// --- Focus and caret
// ------------------------------------------------------------------------------------------------

TEST_F(EditBoxTest, FocusStartsTheBlinkAndItsLossDropsTheSelection) {
  openWindow();
  UiEditBox box, other;
  UiEditBoxOptions options;
  options.text = "abcdef";
  ASSERT_NE(make(box, 20, 30, 200, 25, options), 0u);
  ASSERT_NE(make(other, 20, 70, 200, 25), 0u);

  // By keyboard: the dashed focus frame around the frame area, and the
  // caret blinks although no click started it.
  host->setFocus(box.handle(), true);
  const UiRect frame = box.frameArea();
  const Colour frameTop = elementPixel(box, static_cast<int>(frame.left + 2), static_cast<int>(frame.top));
  EXPECT_LT(frameTop.r, 150) << "the dashed frame darkens the frame area's top edge";
  const int phase = box.caretPhase();
  std::vector<int> phases{phase};
  // Each change of caretPhase is recorded until four distinct phases are seen, with up to 10 s to
  // get there. A rise between two recorded phases means the caret was shown at some point.
  ASSERT_TRUE(testsupport::pumpUntil(
      [&] {
        if (box.caretPhase() != phases.back()) phases.push_back(box.caretPhase());
        return phases.size() >= 4;
      },
      10000));
  bool shown = false;
  for (size_t i = 1; i < phases.size(); ++i)
    if (phases[i] > phases[i - 1]) shown = true;
  EXPECT_TRUE(shown) << "the caret showed within the first ticks";

  key(VK_END);
  key(VK_HOME, false, true);
  EXPECT_EQ(render(box), "|abcdef^");
  host->setFocus(other.handle(), false);
  // Moving the focus to the other box keeps the caret where it was but drops the anchor, and it
  // also stops the blink.
  EXPECT_EQ(render(box), "|abcdef") << "the selection is dropped";
  const int after = box.caretPhase();
  testsupport::pumpFor(1200);
  EXPECT_EQ(box.caretPhase(), after) << "no blink without the focus";
  EXPECT_GT(elementPixel(box, static_cast<int>(frame.left + 2), static_cast<int>(frame.top)).r, 150)
      << "no focus frame";

  // By a click: no focus frame.
  click(charPoint(box, 1, 2, 0.25f));
  EXPECT_TRUE(box.hasFocus());
  EXPECT_GT(elementPixel(box, static_cast<int>(frame.left + 2), static_cast<int>(frame.top)).r, 150);
}

TEST_F(EditBoxTest, TheCaretIsDrawnIntoTheBackBufferAndErasedByRecompositing) {
  // The true argument opens a layered host, as checked at 493. The caret is drawn into the host's
  // back buffer, which bufferPixel reads.
  openWindow(true);
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "abcdef";
  ASSERT_NE(make(box, 20, 30, 200, 25, options), 0u);
  ASSERT_TRUE(host->isLayered());
  // The back buffer before the click, around where the caret will stand.
  const UiRect next = charBox(box, 1, 3);
  std::map<std::pair<int, int>, Colour> before;
  // The loop records seven columns around the left edge of the fourth character, over the full
  // 25-pixel height of the box. This lets the erase step be compared with what was there before.
  for (int bx = static_cast<int>(next.left) - 3; bx <= static_cast<int>(next.left) + 3; ++bx)
    for (int by = static_cast<int>(box.rect().top); by < static_cast<int>(box.rect().top + 25); ++by)
      before[{bx, by}] = bufferPixel(*host, bx, by);
  click(charPoint(box, 1, 3, 0.25f));
  ASSERT_EQ(render(box), "abc|def");

  // Host client coordinates of the caret's column.
  const UiRect caret = box.currentCaretRect();
  const int x = static_cast<int>(box.rect().left + caret.left);
  const int y = static_cast<int>(box.rect().top + caret.top + caret.height / 2);
  auto caretShown = [&] { return bufferPixel(*host, x, y).r < 60 && bufferPixel(*host, x, y).a > 200; };
  EXPECT_TRUE(caretShown()) << "shown at once after the click";
  // Right after the click the phase is 2 and the caret is shown. After the next tick erases it the
  // phase is 1.
  EXPECT_EQ(box.caretPhase(), 2);
  // If the pixels at x + 1 and x + 2 were both dark, the caret would be wider than one pixel.
  EXPECT_FALSE(bufferPixel(*host, x + 2, y).r < 60 && bufferPixel(*host, x + 1, y).r < 60)
      << "one pixel wide";
  // The element's own picture never holds the caret.
  const Colour inElement =
      elementPixel(box, static_cast<int>(caret.left), static_cast<int>(caret.top + caret.height / 2));
  EXPECT_GT(inElement.r, 150);

  ASSERT_TRUE(testsupport::pumpUntil([&] { return !caretShown(); }, 5000)) << "the next tick erases it";
  ASSERT_TRUE(before.count({x, y}));
  // The erased column matches the recorded back buffer within 1 per channel. The caret is removed
  // by recompositing, not by painting background over it.
  EXPECT_TRUE(closeTo(bufferPixel(*host, x, y), before[{x, y}], 1)) << "what was there is back";
  EXPECT_EQ(box.caretPhase(), 1);
  ASSERT_TRUE(testsupport::pumpUntil(caretShown, 5000)) << "and the tick after shows it again";

  // Typing moves it behind the new character.
  type("X");
  const int movedX = static_cast<int>(box.rect().left + box.currentCaretRect().left);
  EXPECT_GT(movedX, x);
  EXPECT_LT(bufferPixel(*host, movedX, y).r, 60);

  // Losing the focus erases it.
  UiEditBox other;
  ASSERT_NE(make(other, 20, 70, 200, 25), 0u);
  host->setFocus(other.handle(), false);
  // Once the other box has the focus, the caret column behind "X" in the back buffer is light
  // again.
  EXPECT_GT(bufferPixel(*host, movedX, y).r, 150);
}

TEST_F(EditBoxTest, TheCaretOutsideTheTextAreaIsNotDrawnAndDoesNotBlink) {
  openWindow(true);
  UiEditBox box;
  UiEditBoxOptions options;
  options.multiLine = 1;
  // Ten lines do not fit in a box 70 pixels high, so the vertical bar gets a positive maximum that
  // is smaller than the content height.
  options.text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";
  ASSERT_NE(make(box, 20, 30, 200, 70, options), 0u);
  host->setFocus(box.handle(), false);
  ASSERT_LT(box.verticalBar().maximum(), box.model().contentHeight());
  ASSERT_GT(box.verticalBar().maximum(), 0);
  // The caret on line 1; scroll the view to the bottom with the wheel.
  for (int i = 0; i < 5; ++i) box.sendEvent(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  ASSERT_LT(box.vOffset(), 0);
  ASSERT_LT(box.currentCaretRect().top, box.textArea().top);
  const int phase = box.caretPhase();
  testsupport::pumpFor(1100);
  // A caret outside the text area is not drawn and its phase stays the same through 1100 ms of
  // pumping.
  EXPECT_EQ(box.caretPhase(), phase);
}

// --- Scrolling
// -----------------------------------------------------------------------------------------------------------

TEST_F(EditBoxTest, TypingPastTheRightEdgeScrollsTheCaretIntoView) {
  openWindow();
  UiEditBox box;
  // An 80-pixel box leaves a 76-pixel text area (80 - 4), starting at x = 2.
  ASSERT_NE(make(box, 20, 30, 80, 25), 0u);
  host->setFocus(box.handle(), false);
  const UiRect area = box.textArea();
  auto caretX = [&] { return box.currentCaretRect().left; };

  type("abc");
  EXPECT_EQ(box.hOffset(), 0) << "a text shorter than the area does not scroll";
  key(VK_HOME);
  key(VK_END);
  EXPECT_EQ(box.hOffset(), 0);

  type("defghijklmnopqrstuvwxyz0123456789");
  EXPECT_LT(box.hOffset(), 0);
  // At the end of a scrolled line the caret's left equals the area's width: 76 here, which is 2
  // pixels inside the area's right edge at 78.
  EXPECT_FLOAT_EQ(caretX(), area.width) << "the caret stands at the area's width";
  EXPECT_GE(caretX(), area.left);
  EXPECT_EQ(box.vOffset(), 0);
  // The text's end is what the box shows: the last character lies inside
  // the text area.
  const UiRect last = charBox(box, 1, characterCount(box.text()) - 1);
  // The 1-pixel tolerance allows for the last character's right edge being rounded.
  EXPECT_LE(last.left + last.width - box.rect().left, area.left + area.width + 1);
  EXPECT_GE(last.left - box.rect().left, area.left);

  // Home scrolls back to the line start; End back to the end.
  key(VK_HOME);
  EXPECT_EQ(box.hOffset(), 0);
  // At the start of the line, with no scrolling, the caret stands 1 pixel right of the area's left
  // edge: x = 3.
  EXPECT_FLOAT_EQ(caretX(), area.left + 1) << "at the line start";
  key(VK_END);
  const int scrolled = box.hOffset();
  EXPECT_LT(scrolled, 0);

  // Moving left past the left edge scrolls right by what is missing plus
  // a fifth of the area's width.
  int steps = 0;
  // Left is pressed until hOffset changes, at most 60 times. That scroll is the one that happens
  // once the caret passes the left edge.
  while (box.hOffset() == scrolled && steps < 60) {
    key(VK_LEFT);
    ++steps;
  }
  ASSERT_GT(box.hOffset(), scrolled);
  // A fifth of 76 is 15.2. With the area at x = 2 the caret must stand at 16.2 or more, which
  // allows a 1-pixel margin.
  EXPECT_GE(caretX(), area.left + area.width / 5 - 1) << "a fifth of the area shows left of the caret";
  EXPECT_LE(box.hOffset(), 0);
}

// The caret far below the view (the view was scrolled up with the wheel):
// the next key or character brings its whole line into view at once.
TEST_F(EditBoxTest, AKeyOrCharacterWithTheCaretFarBelowTheViewShowsTheWholeCaretLine) {
  const struct {
    const char* what;
    UINT key;           // a key, or
    const char* typed;  // characters typed
  } cases[] = {{"Right", VK_RIGHT, ""}, {"Left", VK_LEFT, ""}, {"typing", 0, "x"}};
  openWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UiEditBox box;
    UiEditBoxOptions options;
    options.multiLine = 1;
    std::string text;
    // This builds thirty lines "1ab" to "30ab" joined by "\r\n", far taller than the 70-pixel box.
    for (int line = 1; line <= 30; ++line) text += (line > 1 ? "\r\n" : "") + std::to_string(line) + "ab";
    options.text = text;
    ASSERT_NE(make(box, 20, 30, 200, 70, options), 0u);
    host->setFocus(box.handle(), false);
    // The caret down on line 25, the view back at the top.
    for (int line = 1; line < 25; ++line) key(VK_DOWN);
    key(VK_END);
    key(VK_LEFT);
    ASSERT_EQ(box.caret().line, 25);
    // Positive wheel deltas scroll up, at most 40 steps, until vOffset is back at 0. That leaves
    // the caret below the visible area.
    for (int i = 0; i < 40 && box.vOffset() < 0; ++i)
      box.sendEvent(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);
    ASSERT_EQ(box.vOffset(), 0);
    const UiRect area = box.textArea();
    ASSERT_GT(box.currentCaretRect().top, area.top + area.height) << "the caret is below the view";

    if (c.key) key(c.key);
    type(c.typed);
    EXPECT_EQ(box.caret().line, 25);
    const UiRect caret = box.currentCaretRect();
    EXPECT_GE(caret.top, area.top - 2) << "the caret line's top is in view";
    // The 1e-4 tolerance allows for float rounding when the caret's bottom meets the area's bottom
    // exactly.
    EXPECT_LE(caret.top + caret.height, area.top + area.height + 1e-4f)
        << "the caret line's bottom is in view";
    // In view means drawn: the blink changes the caret's phase again.
    const int phase = box.caretPhase();
    // The phase changing again shows that the caret is drawn once its line is back in view, since
    // a caret out of view keeps its phase.
    EXPECT_TRUE(testsupport::pumpUntil([&] { return box.caretPhase() != phase; }, 5000));
    box.destroy();
  }
}

TEST_F(EditBoxTest, ALongTextSetWithToEndShowsItsEnd) {
  openWindow();
  UiEditBox box;
  ASSERT_NE(make(box, 20, 30, 80, 25), 0u);
  const std::string text = "C:\\Program Files\\Something\\longname.exe";
  // Setting the text with toEnd puts the caret at the end and scrolls horizontally so that the end
  // of the path is visible.
  box.text(text, true);
  EXPECT_EQ(render(box), text + "|");
  EXPECT_LT(box.hOffset(), 0);
  EXPECT_FLOAT_EQ(box.currentCaretRect().left, box.textArea().width);
  // The picture shows the scrolled text: the first character's place now
  // lies left of the box, so its leftmost pixels are background.
  const UiRect first = charBox(box, 1, 0);
  EXPECT_LT(first.left, box.rect().left);
  // The picture already shows the scrolled text: painting again (the
  // focus repaints) changes nothing.
  std::vector<Colour> shown;
  const UiRect area = box.textArea();
  // The text area's pixels are recorded before focusing. Focusing repaints the box, and the pixels
  // must then match exactly, with a tolerance of 0.
  for (int y = static_cast<int>(area.top); y < static_cast<int>(area.top + area.height); ++y)
    for (int x = static_cast<int>(area.left); x < static_cast<int>(area.left + area.width); ++x)
      shown.push_back(elementPixel(box, x, y));
  host->setFocus(box.handle(), false);
  size_t i = 0, differing = 0;
  for (int y = static_cast<int>(area.top); y < static_cast<int>(area.top + area.height); ++y)
    for (int x = static_cast<int>(area.left); x < static_cast<int>(area.left + area.width); ++x)
      if (!closeTo(elementPixel(box, x, y), shown[i++], 0)) ++differing;
  EXPECT_EQ(differing, 0u);

  // The same text without toEnd resets hOffset to 0 and puts the caret at the start.
  box.text(text);
  EXPECT_EQ(box.hOffset(), 0) << "without toEnd the view starts at the text's start";
  EXPECT_EQ(render(box), "|" + text);
}

}  // namespace
