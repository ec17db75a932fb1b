#pragma once
// UiEditEditor: the editing rules of an edit box, apart from its window.
//
// It owns the box's text model and two text points, the anchor and the
// caret, with the selection between them.  Keys, typed characters, pasted
// and composed text, and presses and drags already turned into text points
// go in; the new text and points come out, with a UiEditOutcome that tells
// the box what to do next (lay the text out again, scroll the caret into
// view, repaint, put text on the clipboard, call its change routine).  It
// reads no key state, no clipboard and no clock: the box passes them in.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/controls/edit_text_model.h"

namespace toolkit {

// A text point: a 1-based line and the number of that line's characters
// in front of the point (0 = line start, the line's character count = line
// end).  Points order by line, then character.
struct UiEditPoint {
  int line = 1;
  int character = 0;
  auto operator<=>(const UiEditPoint&) const = default;
};

// A run of characters of one line: the first one and how many.
struct UiEditCharRange {
  int first = 0;
  int count = 0;
  bool operator==(const UiEditCharRange&) const = default;
};

// The modifier keys held with a key.
struct UiEditModifiers {
  bool control = false;
  bool shift = false;
};

// What a step did, so that the box knows what follows it.
enum class UiEditStep {
  kNone,          // nothing to show
  kCaretMoved,    // the points moved (or were placed again): caret into view, repaint
  kSelectedAll,   // select all: scroll to the end, caret into view, repaint
  kTextInserted,  // re-lay out, scroll, repaint, then the change routine
  kTextDeleted,   // likewise
};

struct UiEditOutcome {
  // For keys: true when the key was taken (the box answers 0), false when
  // it is left to the host (the box answers -1).
  bool consumed = true;
  UiEditStep step = UiEditStep::kNone;
  // Ctrl+C, Ctrl+X: the text to put on the clipboard, before the change
  // routine runs.
  std::optional<std::string> copied;
  // Ctrl+V: the box reads the clipboard text and, when there is some,
  // hands it to insertText.
  bool pasteRequested = false;
  // kTextInserted: the bytes that went into the text (after the
  // single-line cut, lone line feeds and the digit filter).  A multi-line
  // box measures them for its extra downward scroll.
  std::string inserted;

  // The text changed: the change routine runs once.
  bool changed() const { return step == UiEditStep::kTextInserted || step == UiEditStep::kTextDeleted; }
};

class UiEditEditor {
 public:
  // An empty text, both points at (1, 0).
  explicit UiEditEditor(bool multiLine = false, UiEditMode mode = kEditNormal,
                        std::string_view passwordChar = "*");

  // The box's text property: replaces the text and puts both points at the
  // start, or with toEnd at the end of the last line.  Counts as a change.
  void setText(std::string_view text, bool toEnd = false);
  // Places the points (the box does this only through presses and drags;
  // owners may select a part of the text).  Points outside the text are
  // brought to the nearest point inside it.
  void setSelection(UiEditPoint anchor, UiEditPoint caret);
  // The anchor moves onto the caret (the box loses the focus).
  void dropSelection() { anchor_ = caret_; }

  // WM_KEYDOWN (fromCommand false) or a context-menu command whose id is
  // the key code of X, C, V or A (fromCommand true, taken as Ctrl held).
  UiEditOutcome handleKey(unsigned key, UiEditModifiers modifiers, bool fromCommand = false);
  // WM_CHAR: codes 28 to 126 only, in the digit modes only the digits (and
  // "." in kEditDecimal).  A refused character comes back not consumed and
  // leaves the selection as it was.
  UiEditOutcome typeCharacter(unsigned code);
  // Pasted text and input-method results: replaces the selection.  In the
  // digit modes only the characters that could be typed are kept (and in a
  // multi-line box its line breaks); a text left with nothing changes
  // nothing.  Read-only boxes refuse it.
  UiEditOutcome insertText(std::string_view text);
  // Deletes the selection; kNone when it is empty or the box is read-only.
  UiEditOutcome deleteSelection();

  // A press of the left button.  `hit` is the text point under it, or
  // nullopt when it lies outside the text area (the points then stay);
  // pass it for every press, as a password box takes the second press of a
  // double click as a plain one.  `doubleClick` marks that second press
  // (the first one has already placed the caret): it selects the word
  // around the point and ignores `hit`.  The next press, when it comes
  // within 500 ms of the double click, selects the caret's whole line
  // instead of placing the caret.  Always kCaretMoved.
  UiEditOutcome press(std::optional<UiEditPoint> hit, bool doubleClick, unsigned tickCount);
  // A mouse move while the button is held: the caret goes to `hit`, the
  // anchor stays.  kCaretMoved when the caret changed (so a drag back onto
  // the anchor repaints the emptied selection); nothing in a password box.
  UiEditOutcome drag(UiEditPoint hit);

  const UiEditTextModel& model() const { return model_; }
  // For layout only: changing the text through it would leave the points
  // behind.
  UiEditTextModel& model() { return model_; }
  const std::string& text() const { return model_.text(); }
  UiEditPoint anchor() const { return anchor_; }
  UiEditPoint caret() const { return caret_; }
  bool hasSelection() const { return anchor_ != caret_; }
  // The earlier and the later of anchor and caret.
  UiEditPoint selectionStart() const { return std::min(anchor_, caret_); }
  UiEditPoint selectionEnd() const { return std::max(anchor_, caret_); }
  // The bytes between anchor and caret (plain, also in password mode).
  std::string selectedText() const;
  // The selected characters of one line as it is drawn (its mask in
  // password mode, one space when it is empty), nullopt when none are.
  std::optional<UiEditCharRange> selectedRangeOnLine(int line) const;
  // The byte offset of a point: its line's start plus the bytes of the
  // characters in front of it.
  int byteOffset(UiEditPoint point) const;

  bool multiLine() const { return multiLine_; }
  UiEditMode mode() const { return mode_; }
  // How many times the text changed in a way that calls the change
  // routine: setText, every insertion and every deletion that was not
  // part of replacing a selection.
  int changeCount() const { return changeCount_; }

 private:
  bool passwordMode() const { return mode_ == kEditPassword; }
  bool readOnly() const { return mode_ == kEditReadOnly; }
  UiEditPoint lineEnd(int line) const;
  UiEditPoint clampPoint(UiEditPoint point) const;
  UiEditPoint pointAt(int offset) const;
  bool isWordCharacter(int line, int character) const;
  std::string digitFilter(std::string_view text) const;
  UiEditOutcome controlKey(unsigned key);
  UiEditOutcome moveKey(unsigned key, bool shift);
  UiEditOutcome backspace();
  UiEditOutcome insert(std::string_view text);
  bool removeSelection();

  UiEditTextModel model_;
  bool multiLine_ = false;
  UiEditMode mode_ = kEditNormal;
  UiEditPoint anchor_;
  UiEditPoint caret_;
  int changeCount_ = 0;
  // Triple click: a press counts as the third when it comes within 500 ms
  // of the double click.
  bool afterDoubleClick_ = false;
  unsigned doubleClickTick_ = 0;
};

}  // namespace toolkit
