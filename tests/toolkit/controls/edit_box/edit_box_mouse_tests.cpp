// UiEditBox under the mouse in a real host: clicks by character halves,
// double and triple clicks, drag selection with its painting, the wheel
// and the scroll bars of a multi-line box, and a wrapping box.
#include "tests/toolkit/controls/edit_box/edit_box_fixture.h"

#include "support/gdiplus_environment.h"

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

using namespace edittest;

bool blue(const Colour& c) { return isSelectionBlue(c); }
// White glyphs on the blue: much lighter red than the blue's 0x33.
bool whiteInk(const Colour& c) { return c.a > 200 && c.r > 150 && c.b > 200; }

// The middle of a line's row in a box, element coordinates (a selection's
// fill reaches a little above and below its line).
UiRect rowOf(const UiEditBox& box, int line) {
  const UiEditLineRect r = box.model().lineRect(line);
  const UiRect& area = box.textArea();
  return UiRect{area.left, area.top + static_cast<float>(box.vOffset()) + r.top + 3, area.width,
                r.height - 6};
}

TEST_F(EditBoxTest, AClickPlacesTheCaretByCharacterHalves) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "ab" + kZhong + "cd";
  ASSERT_NE(make(box, 20, 30, 200, 25, options), 0u);
  const int count = 5;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    click(charPoint(box, 1, i, 0.25f));
    EXPECT_EQ(box.caret(), (UiEditPoint{1, i})) << "left half: in front of it";
    EXPECT_EQ(box.anchor(), box.caret()) << "nothing selected";
    click(charPoint(box, 1, i, 0.75f));
    EXPECT_EQ(box.caret(), (UiEditPoint{1, i + 1})) << "right half: behind it";
  }
  click(pastLineEnd(box, 1));
  EXPECT_EQ(box.caret(), (UiEditPoint{1, count})) << "right of the last character";
  click(charPoint(box, 1, 1, 0.25f));
  // The caret's rectangle stands at the left edge of the character behind it.
  const UiRect b = charBox(box, 1, 1);
  EXPECT_NEAR(box.rect().left + box.currentCaretRect().left, b.left, 1.0f);
  // On the frame, outside the text area, a press moves nothing.
  click(POINT{static_cast<LONG>(box.rect().left + 40), static_cast<LONG>(box.rect().top + 1)});
  EXPECT_EQ(box.caret(), (UiEditPoint{1, 1}));
  EXPECT_TRUE(box.hasFocus());
}

TEST_F(EditBoxTest, DoubleClickSelectsAWordAndATripleClickTheLine) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "abc def9 " + kZhong + kWen + " x";
  ASSERT_NE(make(box, 20, 30, 250, 25, options), 0u);
  // The points are measured first: the third press has to come within
  // 500 ms of the double click, however busy the machine is.
  const POINT onE = charPoint(box, 1, 5, 0.25f);  // on "e"
  const POINT onB = charPoint(box, 1, 1, 0.25f);
  doubleClick(onE);
  EXPECT_EQ(render(box), "abc ^def9| " + kZhong + kWen + " x");
  click(onB);
  EXPECT_EQ(render(box), "^abc def9 " + kZhong + kWen + " x|")
      << "a press within 500 ms of the double click selects the line";
  click(onB);
  EXPECT_EQ(render(box), "a|bc def9 " + kZhong + kWen + " x") << "the next press is a plain click";

  doubleClick(charPoint(box, 1, 9, 0.25f));  // on "中"
  EXPECT_EQ(render(box), "abc def9 ^" + kZhong + "|" + kWen + " x") << "double-byte characters are no word";
  Sleep(600);
  click(charPoint(box, 1, 1, 0.25f));
  EXPECT_EQ(render(box), "a|bc def9 " + kZhong + kWen + " x") << "later than 500 ms: a plain click";

  // A multi-line box selects the caret's line only.
  UiEditBox multi;
  UiEditBoxOptions lines;
  lines.multiLine = 1;
  lines.text = "one two\r\nthree four\r\nfive";
  ASSERT_NE(make(multi, 20, 70, 250, 100, lines), 0u);
  const POINT inFour = charPoint(multi, 2, 7, 0.25f);
  doubleClick(inFour);
  EXPECT_EQ(render(multi), "one two\r\nthree ^four|\r\nfive");
  click(inFour);
  EXPECT_EQ(render(multi), "one two\r\n^three four|\r\nfive");

  // A password box takes every press as a plain click.
  UiEditBox password;
  UiEditBoxOptions secret;
  secret.mode = kEditPassword;
  secret.text = "abc def";
  ASSERT_NE(make(password, 20, 180, 250, 25, secret), 0u);
  doubleClick(charPoint(password, 1, 5, 0.25f));
  EXPECT_EQ(render(password), "abc d|ef");
}

TEST_F(EditBoxTest, DraggingSelectsAndDraggingBackOntoTheAnchorClearsTheHighlight) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.text = "abcdefgh";
  ASSERT_NE(make(box, 20, 30, 200, 25, options), 0u);
  const UiRect row = rowOf(box, 1);

  const POINT start = charPoint(box, 1, 1, 0.25f);
  send(WM_MOUSEMOVE, start);
  send(WM_LBUTTONDOWN, start, MK_LBUTTON);
  send(WM_MOUSEMOVE, charPoint(box, 1, 4, 0.25f), MK_LBUTTON);
  EXPECT_EQ(render(box), "a^bcd|efgh");
  // The selected characters: white on the selection blue, inside the
  // text area.
  const UiRect selected = charBox(box, 1, 2);
  const UiRect inElement{selected.left - box.rect().left, row.top, selected.width, row.height};
  EXPECT_GT(countPixels(box, inElement, blue), 0);
  EXPECT_GT(countPixels(box, inElement, whiteInk), 0) << "the selected text is white";
  const UiRect after = charBox(box, 1, 6);
  EXPECT_EQ(countPixels(box, UiRect{after.left - box.rect().left, row.top, after.width, row.height}, blue),
            0);

  // Past the box's bottom a single-line box still hits its one line.
  send(WM_MOUSEMOVE, POINT{charPoint(box, 1, 6, 0.25f).x, static_cast<LONG>(box.rect().top + 80)},
       MK_LBUTTON);
  EXPECT_EQ(render(box), "a^bcdef|gh");

  send(WM_MOUSEMOVE, start, MK_LBUTTON);
  EXPECT_EQ(render(box), "a|bcdefgh");
  EXPECT_EQ(countPixels(box, row, blue), 0) << "no highlight is left behind";
  send(WM_LBUTTONUP, start);
  EXPECT_EQ(render(box), "a|bcdefgh");

  // A move without the button held selects nothing.
  send(WM_MOUSEMOVE, charPoint(box, 1, 5, 0.25f));
  EXPECT_EQ(render(box), "a|bcdefgh");
}

TEST_F(EditBoxTest, DraggingAboveAMultiLineTextKeepsLineOne) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.multiLine = 1;
  options.text = "abc\r\ndef\r\nghi";
  ASSERT_NE(make(box, 20, 60, 200, 100, options), 0u);
  const POINT start = charPoint(box, 2, 1, 0.25f);
  send(WM_MOUSEMOVE, start);
  send(WM_LBUTTONDOWN, start, MK_LBUTTON);
  send(WM_MOUSEMOVE, charPoint(box, 3, 2, 0.75f), MK_LBUTTON);
  EXPECT_EQ(render(box), "abc\r\nd^ef\r\nghi|");
  // A selection over lines fills the end of the first line and the start
  // of the last.
  EXPECT_GT(countPixels(box, rowOf(box, 2), blue), 0);
  EXPECT_GT(countPixels(box, rowOf(box, 3), blue), 0);
  EXPECT_EQ(countPixels(box, rowOf(box, 1), blue), 0);

  send(WM_MOUSEMOVE, POINT{start.x, static_cast<LONG>(box.rect().top - 20)}, MK_LBUTTON);
  EXPECT_EQ(render(box), "|abc\r\nd^ef\r\nghi");
  EXPECT_EQ(box.caret().line, 1);
  send(WM_LBUTTONUP, start);
}

TEST_F(EditBoxTest, TheWheelAndTheScrollBarsMoveAMultiLineView) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.multiLine = 1;
  std::string text;
  for (int i = 1; i <= 12; ++i) text += (i > 1 ? "\r\nline " : "line ") + std::to_string(i);
  options.text = text;
  ASSERT_NE(make(box, 20, 30, 120, 90, options), 0u);
  host->setFocus(box.handle(), false);
  const int lineHeight = box.model().lineHeight();
  const int range = box.model().contentHeight() - static_cast<int>(box.textArea().height);
  ASSERT_GT(range, 3 * lineHeight);
  EXPECT_EQ(box.verticalBar().maximum(), range);
  EXPECT_EQ(box.verticalBar().lineStep(), lineHeight);

  SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(box.vOffset(), -3 * lineHeight) << "three lines down";
  EXPECT_EQ(box.verticalBar().position(), 3 * lineHeight);
  for (int i = 0; i < 10; ++i) SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(box.vOffset(), -range) << "not past the last line";
  SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(box.vOffset(), -range + 3 * lineHeight);
  for (int i = 0; i < 10; ++i) SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(box.vOffset(), 0);

  // The bar's lower arrow scrolls the text by its line step.
  const UiRect bar = box.verticalBar().rect();
  const POINT arrow{static_cast<LONG>(bar.left + 5), static_cast<LONG>(bar.top + bar.height - 4)};
  send(WM_MOUSEMOVE, arrow);
  send(WM_LBUTTONDOWN, arrow, MK_LBUTTON);
  send(WM_LBUTTONUP, arrow);
  EXPECT_EQ(box.verticalBar().position(), lineHeight);
  EXPECT_EQ(box.vOffset(), -lineHeight);

  // Select all puts the caret on the last line and scrolls it into view.
  key('A', true);
  EXPECT_EQ(box.caret().line, 12);
  EXPECT_EQ(box.vOffset(), -range);
  const UiRect caret = box.currentCaretRect();
  EXPECT_LE(caret.top + caret.height, box.textArea().top + box.textArea().height + 1);
  for (int i = 0; i < 11; ++i) key(VK_UP);
  EXPECT_EQ(box.caret().line, 1);
  EXPECT_EQ(box.vOffset(), 0);
}

TEST_F(EditBoxTest, AWrappingBoxBreaksLongLinesAndHitsTheirRows) {
  openWindow();
  UiEditBox box;
  UiEditBoxOptions options;
  options.multiLine = 1;
  options.scrollBars = kEditScrollVertical;
  options.text = "alpha beta gamma delta epsilon zeta eta theta";
  ASSERT_NE(make(box, 20, 30, 100, 120, options), 0u);
  const UiEditLineRect line = box.model().lineRect(1);
  EXPECT_GT(line.height, box.model().lineHeight() + 3) << "the one line takes several rows";
  // The first character of a lower row, hit in its left half.
  const std::string text = box.text();
  int first = 0;
  const int count = characterCount(text);
  while (first < count && charBox(box, 1, first).top < charBox(box, 1, 0).top + 1) ++first;
  ASSERT_LT(first, count);
  click(charPoint(box, 1, first, 0.25f));
  EXPECT_EQ(box.caret(), (UiEditPoint{1, first}));
  key(VK_END, false, true);
  EXPECT_GT(countPixels(box, rowOf(box, 1), blue), 0);
}

}  // namespace
