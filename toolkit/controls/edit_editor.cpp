#include "toolkit/controls/edit_editor.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/controls/ansi_text.h"

namespace toolkit {

namespace {

// A press this soon after a double click is the third click of a triple.
constexpr unsigned kTripleClickMs = 500;

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

// A key or character left to the host.
UiEditOutcome declined() {
  UiEditOutcome outcome;
  outcome.consumed = false;
  return outcome;
}

UiEditOutcome stepped(UiEditStep step) {
  UiEditOutcome outcome;
  outcome.step = step;
  return outcome;
}

}  // namespace

UiEditEditor::UiEditEditor(bool multiLine, UiEditMode mode, std::string_view passwordChar)
    : multiLine_(multiLine), mode_(mode) {
  model_.setText("", multiLine_, mode_, passwordChar);
}

void UiEditEditor::setText(std::string_view text, bool toEnd) {
  model_.setText(text, multiLine_, mode_, model_.passwordChar());
  caret_ = toEnd ? lineEnd(model_.lineCount()) : UiEditPoint{};
  anchor_ = caret_;
  ++changeCount_;
}

void UiEditEditor::setSelection(UiEditPoint anchor, UiEditPoint caret) {
  anchor_ = clampPoint(anchor);
  caret_ = clampPoint(caret);
}

UiEditPoint UiEditEditor::lineEnd(int line) const { return UiEditPoint{line, model_.lineCharCount(line)}; }

UiEditPoint UiEditEditor::clampPoint(UiEditPoint point) const {
  // Line 0 is what a hit above the first line gives: the start of the text.
  if (point.line < 1) return UiEditPoint{};
  if (point.line > model_.lineCount()) return lineEnd(model_.lineCount());
  point.character = std::clamp(point.character, 0, model_.lineCharCount(point.line));
  return point;
}

UiEditPoint UiEditEditor::pointAt(int offset) const {
  int line = 1;
  while (line < model_.lineCount() && model_.lineStart(line + 1) <= offset) ++line;
  const int inLine = std::clamp(offset - model_.lineStart(line), 0, model_.lineLength(line));
  return UiEditPoint{line, characterCount(model_.lineText(line, inLine, false))};
}

int UiEditEditor::byteOffset(UiEditPoint point) const {
  return model_.lineStart(point.line) + bytesOfChars(model_.lineText(point.line), point.character);
}

std::string UiEditEditor::selectedText() const {
  return model_.textRange(byteOffset(anchor_), byteOffset(caret_));
}

std::optional<UiEditCharRange> UiEditEditor::selectedRangeOnLine(int line) const {
  if (!hasSelection()) return std::nullopt;
  const UiEditPoint from = selectionStart();
  const UiEditPoint to = selectionEnd();
  const std::string shown = model_.lineText(line, true);
  // An empty line is drawn as one space, so that a selection across it
  // shows.
  const int count = shown.empty() ? 1 : characterCount(shown);
  UiEditCharRange range;
  if (from.line == line && to.line == line) {
    range = {from.character, to.character - from.character};
  } else if (from.line == line) {
    range = {from.character, count - from.character};
  } else if (to.line == line) {
    range = {0, to.character};
  } else if (from.line < line && line < to.line) {
    range = {0, count};
  }
  if (range.count <= 0) return std::nullopt;
  return range;
}

UiEditOutcome UiEditEditor::handleKey(unsigned key, UiEditModifiers modifiers, bool fromCommand) {
  if (modifiers.control || fromCommand) return controlKey(key);
  switch (key) {
    case VK_RETURN:
      // Taken in a single-line box too, so that the host never turns Enter
      // into a click on the box.
      return multiLine_ ? insert("\r\n") : UiEditOutcome{};
    case VK_BACK:
      return backspace();
    case VK_DELETE:
      return deleteSelection();
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return moveKey(key, modifiers.shift);
    case VK_SPACE:
      // The space itself comes as WM_CHAR; taking the key keeps the host
      // from clicking the box.
      return UiEditOutcome{};
    default:
      return declined();
  }
}

UiEditOutcome UiEditEditor::controlKey(unsigned key) {
  // A password box lets nothing of its text out and takes nothing in by
  // these keys; it still takes them.
  if (passwordMode()) return UiEditOutcome{};
  UiEditOutcome outcome;
  switch (key) {
    case 'A':
      anchor_ = UiEditPoint{};
      caret_ = lineEnd(model_.lineCount());
      outcome.step = UiEditStep::kSelectedAll;
      break;
    case 'C':
      if (hasSelection()) outcome.copied = selectedText();
      break;
    case 'V':
      outcome.pasteRequested = true;
      break;
    case 'X':
      if (readOnly()) return declined();
      if (hasSelection()) {
        outcome.copied = selectedText();
        outcome.step = deleteSelection().step;
      }
      break;
    default:
      outcome.consumed = false;
      break;
  }
  return outcome;
}

UiEditOutcome UiEditEditor::moveKey(unsigned key, bool shift) {
  const bool extend = shift && !passwordMode();
  const int lineChars = model_.lineCharCount(caret_.line);
  switch (key) {
    case VK_HOME:
      caret_.character = 0;
      break;
    case VK_END:
      caret_.character = lineChars;
      break;
    case VK_LEFT:
      if (caret_.character > 0)
        --caret_.character;
      else if (multiLine_ && caret_.line > 1)
        caret_ = lineEnd(caret_.line - 1);
      break;
    case VK_RIGHT:
      if (caret_.character < lineChars)
        ++caret_.character;
      else if (multiLine_ && caret_.line < model_.lineCount())
        caret_ = UiEditPoint{caret_.line + 1, 0};
      break;
    case VK_UP:
    case VK_DOWN:
      if (!multiLine_) return UiEditOutcome{};
      // Up on the first line and Down on the last keep the line.
      caret_.line = std::clamp(caret_.line + (key == VK_UP ? -1 : 1), 1, model_.lineCount());
      caret_.character = std::min(caret_.character, model_.lineCharCount(caret_.line));
      break;
  }
  if (!extend) anchor_ = caret_;
  return stepped(UiEditStep::kCaretMoved);
}

UiEditOutcome UiEditEditor::backspace() {
  if (readOnly()) return UiEditOutcome{};
  if (hasSelection()) return deleteSelection();
  // Select the character in front of the caret (the line break at a line
  // start) and delete that.
  if (caret_.character > 0)
    --caret_.character;
  else if (caret_.line > 1)
    caret_ = lineEnd(caret_.line - 1);
  return deleteSelection();
}

UiEditOutcome UiEditEditor::deleteSelection() {
  if (readOnly() || !removeSelection()) return UiEditOutcome{};
  ++changeCount_;
  return stepped(UiEditStep::kTextDeleted);
}

bool UiEditEditor::removeSelection() {
  if (!hasSelection()) return false;
  const int a = byteOffset(anchor_);
  const int b = byteOffset(caret_);
  // Both points go to the start of the selection, which the deletion does
  // not move.
  anchor_ = caret_ = selectionStart();
  model_.deleteRange(a, b, multiLine_);
  return true;
}

UiEditOutcome UiEditEditor::typeCharacter(unsigned code) {
  if (code < 28 || code > 126) return declined();
  const std::string typed(1, static_cast<char>(code));
  if (digitFilter(typed).empty()) return declined();
  return insert(typed);
}

UiEditOutcome UiEditEditor::insertText(std::string_view text) {
  return insert(digitFilter(normaliseInsertion(text, multiLine_)));
}

std::string UiEditEditor::digitFilter(std::string_view text) const {
  if (mode_ != kEditDigits && mode_ != kEditDecimal) return std::string(text);
  std::string kept;
  for (int offset = 0; offset < static_cast<int>(text.size());) {
    const int length = charByteLength(text, offset);
    const char byte = text[offset];
    if (length == 1 && (isDigit(byte) || (byte == '.' && mode_ == kEditDecimal))) {
      kept += byte;
    } else if (multiLine_ && text.substr(offset, 2) == "\r\n") {
      // A line break can be typed with Enter in a multi-line box.
      kept += "\r\n";
      offset += 2;
      continue;
    }
    offset += length;
  }
  return kept;
}

UiEditOutcome UiEditEditor::insert(std::string_view text) {
  const std::string inserted = normaliseInsertion(text, multiLine_);
  if (readOnly() || inserted.empty()) return UiEditOutcome{};
  // Replacing a selection calls the change routine once, for the insertion.
  removeSelection();
  // The caret goes behind the inserted bytes, counted in the stored text:
  // this holds over line breaks, in a single-line box and for text that
  // lost its lone line feeds.
  caret_ = anchor_ = pointAt(model_.insertAt(byteOffset(caret_), inserted, multiLine_));
  ++changeCount_;
  UiEditOutcome outcome = stepped(UiEditStep::kTextInserted);
  outcome.inserted = inserted;
  return outcome;
}

bool UiEditEditor::isWordCharacter(int line, int character) const {
  // ASCII letters and digits only: a double-byte character never belongs
  // to a word.
  const std::string text = model_.lineText(line);
  const int offset = bytesOfChars(text, character);
  if (charByteLength(text, offset) != 1) return false;
  const char byte = text[offset];
  return isDigit(byte) || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

UiEditOutcome UiEditEditor::press(std::optional<UiEditPoint> hit, bool doubleClick, unsigned tickCount) {
  if (doubleClick && !passwordMode()) {
    afterDoubleClick_ = true;
    doubleClickTick_ = tickCount;
    // The word reaches back from the anchor and on from the caret; the
    // press before this one put both on the same point.
    int first = anchor_.character;
    while (first > 0 && isWordCharacter(anchor_.line, first - 1)) --first;
    const int lineChars = model_.lineCharCount(caret_.line);
    int last = caret_.character;
    while (last < lineChars && isWordCharacter(caret_.line, last)) ++last;
    anchor_.character = first;
    caret_.character = last;
    // Between two non-word characters: the character behind the point.
    if (anchor_ == caret_ && last < lineChars) ++caret_.character;
    return stepped(UiEditStep::kCaretMoved);
  }
  if (afterDoubleClick_ && tickCount - doubleClickTick_ <= kTripleClickMs && !passwordMode()) {
    anchor_.character = 0;
    caret_.character = model_.lineCharCount(caret_.line);
  } else if (hit) {
    caret_ = anchor_ = clampPoint(*hit);
  }
  afterDoubleClick_ = false;
  return stepped(UiEditStep::kCaretMoved);
}

UiEditOutcome UiEditEditor::drag(UiEditPoint hit) {
  if (passwordMode()) return UiEditOutcome{};
  const UiEditPoint moved = clampPoint(hit);
  if (moved == caret_) return UiEditOutcome{};
  caret_ = moved;
  return stepped(UiEditStep::kCaretMoved);
}

}  // namespace toolkit
