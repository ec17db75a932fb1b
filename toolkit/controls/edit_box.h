#pragma once
// UiEditBox: the toolkit's windowless text box.
//
// It shows one text in one line or in several and lets the user type,
// paste and compose text with an input method, move a caret, select with
// the keyboard and the mouse (a double click selects a word, a triple
// click the line, a drag from the press), and cut, copy, paste and select
// all with Ctrl+X, C, V and A (the shared context menu sends the same key
// codes as WM_COMMAND).  Its modes make it read-only, a password field, or
// a field that takes only digits or a decimal number.  A change routine
// tells the owner that the text changed.  A multi-line box carries a
// vertical and a horizontal UiScrollBar.
//
// The editing rules live in a UiEditEditor (text model, caret, anchor);
// the box turns window messages into its steps and shows their outcome:
// it lays the text out with GDI+, scrolls the caret into view, paints, and
// draws its own blinking caret straight into the host's back buffer (or
// onto a plain host's window), where the next composite erases it.  The
// system caret only follows it, for input-method windows.
//
// Coordinates: the element's rect and mouse positions are host client
// coordinates; frameArea, textArea and the caret rectangles are element
// coordinates; the text model's line boxes are content coordinates, shown
// at element point (textArea.left + hOffset + x, textArea.top + vOffset + y).
// Both offsets are 0 or negative.
#include <windows.h>
#include <imm.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/controls/edit_context_menu.h"
#include "toolkit/controls/edit_editor.h"
#include "toolkit/controls/gdiplus_text_measurer.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/core/element.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/text_part.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

// The change routine, called with the box's parent element (0 for a box at
// the top level of its host), so that an operation of the parent can serve.
using UiEditChangeRoutine = std::function<void(UiHandle parent)>;

// The optional arguments of UiEditBox::create; an empty member is "not
// given".
struct UiEditBoxOptions {
  std::string text;
  std::optional<Argb> textColour;  // default colourToArgb(0, 230)
  std::optional<Argb> backColour;  // default colourToArgb(0xFFFFFF, 160)
  // The font: defaultFont when none of the three is given, otherwise a
  // font of that family (default: defaultFont's), pixel size (default 12)
  // and GDI+ style bits (default 0).
  std::optional<std::string> fontName;
  std::optional<int> fontSize;
  std::optional<int> fontStyle;
  std::optional<int> multiLine;             // default 0
  std::optional<UiEditMode> mode;           // default kEditNormal
  std::optional<std::string> passwordChar;  // default "*"
  // kEditScrollHorizontal | kEditScrollVertical; default both for a
  // multi-line box and none for a single-line one.  kEditScrollVertical
  // alone also makes long lines wrap.
  std::optional<int> scrollBars;
  std::optional<int> border;   // drawFrame kind or the Argb of a flat frame; default colourToArgb(0, 80)
  std::optional<int> visible;  // default 1
};

// Which items of the edit box's context menu can be chosen.
// scrolledRect: (dx + rect.left, dy + rect.top, base.width - dx,
// base.height - dy): a line's layout rectangle moved by the scroll offsets.
UiRect scrolledRect(const UiRect& base, const UiRect& rect, float dx, float dy);

class UiEditBox : public UiElement {
 public:
  // The caret blinks on the element timer.
  static constexpr UINT kCaretBlinkMs = 500;
  // Scroll bars are this thick; a multi-line box keeps its text this far
  // inside its rect.
  static constexpr int kScrollBarThickness = 10;
  static constexpr int kTextInset = 2;

  UiEditBox();
  ~UiEditBox() override;

  using UiElement::create;

  // The class handler: -1 for every message, except WM_KEYDOWN and
  // WM_COMMAND (what handleKey answers) and a WM_IME_COMPOSITION whose
  // result the box took (0: the host must not pass it on, or the result's
  // characters would come back as WM_CHAR).  WM_PAINT does nothing: the
  // box repaints itself when its state changes.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The scroll routines of the vertical and horizontal bar: the text (and
  // the caret with it) moves to the bar's position.
  void onVerticalScroll(int position);
  void onHorizontalScroll(int position);
  // Renders the box: background, frame, the visible lines with their
  // selection and, when it got the focus by keyboard, the dashed focus
  // frame.  full also recomputes the text area, places the scroll bars and
  // lays the text out again.
  void paint(bool full);
  void drawVisibleLines(UiPaintContext& context);
  // One line and its part of the selection (white on blue).
  void drawTextLine(int line, const UiEditLineRect& lineRect, UiPaintContext& context);
  // The line at content y; when none holds it, the last line for y > 0
  // and 0 above the text.
  int lineAtY(float y) const;
  // The text point under the host point (x, y): the character gap nearest
  // to it (it may lie past the end of an empty line; presses bring it into
  // the text).  `line` gets the line, 0 above the text (char 0).
  int hitTest(float x, float y, int& line);
  // The caret rectangle of a point, in element coordinates.  With scroll,
  // the offsets change first so that the caret is in view (extraDown adds
  // to a downward scroll); the offsets are always brought into range and
  // the scroll bars set to them.
  UiRect caretRect(int line, int character, bool scroll, int extraDown = 0);
  // place: takes the bars' room from the text area and moves them to the
  // right and bottom edges of the frame area.  ranges: sets their maxima
  // (and the vertical bar's line step) for the laid-out text.
  void layoutScrollBars(bool place, bool ranges);
  // WM_KEYDOWN (fromCommand false) or a context-menu command (true): 0
  // when the key was taken, -1 when it is left to the host.
  LRESULT handleKey(unsigned key, LPARAM lParam, bool fromCommand);
  // Replaces the selection with the text at the caret (typed characters,
  // input-method results, Enter, paste).  Nothing in a read-only box, for
  // an empty text, or for a text the digit modes leave empty.
  void insertText(std::string_view text);
  // Deletes the selection: true when the box is read-only or a selection
  // was deleted, false when it was empty.  The change routine runs unless
  // silent.
  bool deleteSelection(bool silent);
  // Shows or hides the caret on the screen; save with show restarts the
  // blink with the caret shown.  Nothing while the caret lies outside the
  // text area.
  void drawCaret(bool show, bool save);
  // The plain text between anchor and caret (also in password mode).
  std::string selectedText() const;
  // The 0-based byte offset of a text point.
  int byteOffset(int line, int character) const;
  // Creates the box under `parent` (a hosted window or an element) at the
  // given place in host client coordinates.  Returns the element's handle,
  // 0 when the parent is neither.
  UiHandle create(UiHandle parent, int left, int top, int width, int height,
                  const UiEditBoxOptions& options = {});
  // The whole text.  Given a value: the text is replaced, the view, caret
  // and selection go back to the start (with toEnd the caret goes to the
  // end of the last line, in view), the box is laid out and repainted and
  // the change routine runs once, all before this returns.
  std::string text() const;
  std::string text(std::string_view value, bool toEnd = false);
  void setOnChange(UiEditChangeRoutine routine);
  // Lets go of the font: an own font is deleted, the shared defaultFont
  // stays the toolkit's.
  void releaseFont();
  // Runs the change routine, if any.
  void fireOnChange();

  // The context menu's item states now: cut and copy need a selection (cut
  // also a box that is not read-only), paste a box that is not read-only
  // and text on the clipboard, select all a text that is not empty.
  UiEditMenuStates contextMenuStates() const;
  // Pops up the shared context menu at the cursor (not in a password box).
  void openContextMenu();

  // --- State ---------------------------------------------------------------
  const UiEditTextModel& model() const { return editor_.model(); }
  UiEditPoint caret() const { return editor_.caret(); }
  UiEditPoint anchor() const { return editor_.anchor(); }
  bool multiLine() const { return editor_.multiLine(); }
  UiEditMode mode() const { return editor_.mode(); }
  int scrollBars() const { return scrollBars_; }
  Argb backColour() const { return backColour_; }
  int border() const { return border_; }
  GpFont* font() const { return textPart_.font(); }
  GpStringFormat* stringFormat() const { return textPart_.format(); }
  Argb textColour() const { return textPart_.colour; }
  // The text area of the last full paint before the bars took their room,
  // and the text area in use (element coordinates).
  const UiRect& frameArea() const { return frameArea_; }
  const UiRect& textArea() const { return textArea_; }
  // Scroll offsets in pixels, 0 or negative.
  int vOffset() const { return vOffset_; }
  int hOffset() const { return hOffset_; }
  // The caret rectangle now, and as last placed with scrolling (element
  // coordinates).
  const UiRect& currentCaretRect() const { return caretRect_; }
  const UiRect& shownCaretRect() const { return shownCaretRect_; }
  // The blink counter: odd, the next tick shows the caret; even, it hides.
  int caretPhase() const { return caretPhase_; }
  // The bars of a multi-line box (owners may tune their looks).
  UiScrollBar& verticalBar() { return verticalBar_; }
  UiScrollBar& horizontalBar() { return horizontalBar_; }
  const UiScrollBar& verticalBar() const { return verticalBar_; }
  const UiScrollBar& horizontalBar() const { return horizontalBar_; }

 private:
  UiEditMenuFacts contextMenuFacts() const;
  bool passwordMode() const { return mode() == kEditPassword; }
  bool readOnly() const { return mode() == kEditReadOnly; }
  // Lines wrap at the text area's width.
  bool wraps() const { return scrollBars_ == kEditScrollVertical; }
  UiGdiplusTextMeasurer measurer() const;
  // The model's layout with the box's graphics, font and format.
  void relayout();
  // A line's layout rectangle in text-area coordinates, scrolled.
  UiRect lineLayout(int line) const;
  // A line as it is drawn and hit: its mask in password mode, one space
  // when it is empty.
  std::string shownLine(int line) const;
  // Does what an editing step calls for.
  void follow(const UiEditOutcome& outcome);
  void showMovedCaret();
  void showSelectAll();
  void showInsertion(const std::string& inserted);
  void showDeletion(bool notify);
  // Brings the caret into view and keeps where it stands.
  void placeCaretInView(int extraDown = 0);
  // The vOffset that puts the end of the text at the bottom of the view.
  int offsetShowingTheEnd() const;
  void onPress(WPARAM wParam, LPARAM lParam);
  void onDrag(LPARAM lParam);
  void onWheel(WPARAM wParam);

  UiEditEditor editor_;
  UiTextPart textPart_;  // font, string format and text colour
  UiRect frameArea_;
  UiRect textArea_;
  Argb backColour_ = 0;
  int border_ = 0;
  int scrollBars_ = 0;
  int vOffset_ = 0;
  int hOffset_ = 0;
  UiScrollBar horizontalBar_;  // an element only in a multi-line box
  UiScrollBar verticalBar_;
  UiRect shownCaretRect_;
  UiRect caretRect_;
  int caretPhase_ = 0;
  // The host window's input context while a password box has the focus.
  HIMC savedImeContext_ = nullptr;
  bool imeDetached_ = false;
  UiEditChangeRoutine changeRoutine_;
};

}  // namespace toolkit
