// The edit box's editing rules: keys, typed, pasted and composed text,
// clicks, double and triple clicks and drags on a text of GBK characters.
//
// States are written as text with markers: "|" is the caret and "^" the
// anchor when it stands elsewhere ("a^bc|d": "bc" is selected, caret
// behind it).  Markers are found between characters, never inside a
// double-byte one.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/controls/ansi_text.h"
#include "toolkit/controls/edit_editor.h"

using namespace toolkit;

namespace {

// Names for the multi-line flag that editorOf and UiEditEditor take, so each table row reads as a
// box kind rather than a bare bool.
constexpr bool kSingle = false;
constexpr bool kMulti = true;

// The point at byte `offset` of a text with CR LF lines.
UiEditPoint pointAt(std::string_view text, size_t offset) {
  // Starts from a default point and adds one line for each CR LF that ends at or before offset.
  // For "ab\r\ncd" and offset 5 it finds the break at byte 2, so lineStart becomes 4 and the
  // character is the count of "c", 1: one line below the default point's line, character 1.
  UiEditPoint point;
  size_t lineStart = 0;
  // A CR LF counts only when both of its bytes lie before offset, so an offset between CR and LF
  // stays on the line the CR ends.
  for (size_t i = 0; i + 2 <= offset; ++i) {
    if (text.substr(i, 2) == "\r\n") {
      ++point.line;
      lineStart = i + 2;
    }
  }
  // Characters, not bytes, so a double-byte character before the offset adds one.
  point.character = characterCount(text.substr(lineStart, offset - lineStart));
  return point;
}

bool isMarker(char byte) { return byte == '|' || byte == '^'; }

// Builds an editor from a marked state by copying every byte except the markers into text, and
// noting the byte offset each marker would have in that stripped text. Without a "^" the anchor
// falls back to the caret, giving an empty selection.
UiEditEditor editorOf(std::string_view marked, bool multiLine, UiEditMode mode = kEditNormal) {
  std::string text;
  std::optional<size_t> anchor;
  size_t caret = 0;
  for (int offset = 0; offset < static_cast<int>(marked.size());) {
    // A lead byte right before a marker is a lone one (no character of
    // these tables has a marker's byte as its second byte).
    const bool loneLead = offset + 1 < static_cast<int>(marked.size()) && isMarker(marked[offset + 1]);
    // A marker is a single byte, so this length is 1 whenever one is read.
    const int length = loneLead ? 1 : charByteLength(marked, offset);
    if (marked[offset] == '|')
      caret = text.size();
    else if (marked[offset] == '^')
      anchor = text.size();
    else
      text += marked.substr(offset, length);
    // Offsets only ever advance by whole characters, so a marker is never looked for between the
    // two bytes of a double-byte character.
    offset += length;
  }
  // The text goes in first because setSelection keeps points inside the current text; selecting
  // first would clamp the points against an empty text.
  UiEditEditor editor(multiLine, mode);
  editor.setText(text);
  editor.setSelection(pointAt(text, anchor.value_or(caret)), pointAt(text, caret));
  return editor;
}

// The inverse of editorOf: turns the editor's caret and anchor back into markers in its text, so a
// state can be compared with a table string.
std::string render(const UiEditEditor& editor) {
  std::string text = editor.text();
  const size_t caret = editor.byteOffset(editor.caret());
  const size_t anchor = editor.byteOffset(editor.anchor());
  // An empty selection is written with the caret marker alone, which is why editorOf's
  // value_or(caret) round-trips.
  if (anchor == caret) return text.insert(caret, "|");
  // The marker at the larger offset goes in first so the smaller offset still points at the same
  // place; here "^" at the anchor, then "|" at the caret.
  if (anchor > caret) return text.insert(anchor, "^").insert(caret, "|");
  // Caret behind the anchor: "|" goes in at the larger caret offset first, then "^" at the anchor.
  return text.insert(caret, "|").insert(anchor, "^");
}

// One user step. code holds a virtual key for kKey, a character code for kChar and a menu id for
// kCommand; text is used only by kPaste.
struct Action {
  enum Kind { kKey, kChar, kPaste, kCommand } kind;
  unsigned code = 0;
  UiEditModifiers modifiers{};
  std::string text;
};

Action key(unsigned vk) { return {Action::kKey, vk, {}, ""}; }
// Designated initializers set the modifier flags; a plain key() leaves both false.
Action shiftKey(unsigned vk) { return {Action::kKey, vk, {.control = false, .shift = true}, ""}; }
Action ctrlKey(unsigned vk) { return {Action::kKey, vk, {.control = true, .shift = false}, ""}; }
// A command reaches handleKey with no modifiers and the third argument true, which is how the
// tests tell a menu command from a key press.
Action command(unsigned id) { return {Action::kCommand, id, {}, ""}; }
Action typed(unsigned code) { return {Action::kChar, code, {}, ""}; }
Action paste(std::string text) { return {Action::kPaste, 0, {}, std::move(text)}; }

// Hands one action to the matching editor entry point and returns its outcome; runCases drops the
// outcome, KeyAnswersAndClipboard checks it.
UiEditOutcome apply(UiEditEditor& editor, const Action& action) {
  switch (action.kind) {
    case Action::kKey:
      return editor.handleKey(action.code, action.modifiers);
    case Action::kCommand:
      return editor.handleKey(action.code, {}, true);
    case Action::kChar:
      return editor.typeCharacter(action.code);
    case Action::kPaste:
      // Paste leaves the switch and reaches insertText below, the one call that takes the action's
      // text.
      break;
  }
  return editor.insertText(action.text);
}

// One row: a box, its state before, what the user does, the state after
// and how many times the change routine ran.
struct EditCase {
  const char* name;
  bool multiLine;
  UiEditMode mode;
  const char* before;
  std::vector<Action> actions;
  const char* after;
  // The expected rise of changeCount over the actions alone, not counting the setText done while
  // building the editor.
  int changes;
};

// Runs each row on a fresh editor, so rows never share state.
void runCases(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditEditor editor = editorOf(c.before, c.multiLine, c.mode);
    // Checks that the row's own before string parses and renders back unchanged, catching a
    // misplaced marker before the actions run.
    ASSERT_EQ(render(editor), c.before) << "the table's own start state";
    // setText in editorOf already counts as a change (SetTextResetsThePoints shows one per call),
    // so the count is measured from here.
    const int changesBefore = editor.changeCount();
    for (const Action& action : c.actions) apply(editor, action);
    EXPECT_EQ(render(editor), c.after);
    EXPECT_EQ(editor.changeCount() - changesBefore, c.changes);
    // Every step leaves both points inside the text.
    for (UiEditPoint p : {editor.anchor(), editor.caret()}) {
      EXPECT_TRUE(editor.model().isValidLine(p.line));
      EXPECT_LE(p.character, editor.model().lineCharCount(p.line));
      EXPECT_GE(p.character, 0);
    }
  }
}

}  // namespace

TEST(EditEditor, MarkersRoundTrip) {
  // Covers an empty text, a caret beside a double-byte character, an anchor at the start of a line
  // after CR LF, and a caret on the empty line behind a trailing CR LF.
  for (const char* marked : {"|", "ab|中c", "a^中文|", "a|b^c", "ab\r\n^c\r\nd|e", "中\r\n|"}) {
    EXPECT_EQ(render(editorOf(marked, kMulti)), marked);
  }
}

// Every row expects zero changes: moving or extending the caret never counts as a change. Password
// boxes move the caret but Shift does not extend; read-only boxes both move and extend.
TEST(EditEditor, CaretKeys) {
  runCases({
      {"Right steps over a double-byte character",
       kSingle,
       kEditNormal,
       "ab|中c",
       {key(VK_RIGHT)},
       "ab中|c",
       0},
      {"Left steps over a double-byte character",
       kSingle,
       kEditNormal,
       "ab中|c",
       {key(VK_LEFT)},
       "ab|中c",
       0},
      {"euro sign is one byte",
       kSingle,
       kEditNormal,
       "a|\x80"
       "b",
       {key(VK_RIGHT)},
       "a\x80|b",
       0},
      {"over a trailing lone lead byte", kSingle, kEditNormal, "ab|\xD6", {key(VK_RIGHT)}, "ab\xD6|", 0},
      {"Left at the start stays", kSingle, kEditNormal, "|abc", {key(VK_LEFT)}, "|abc", 0},
      {"Right at the end stays", kSingle, kEditNormal, "abc|", {key(VK_RIGHT)}, "abc|", 0},
      {"Left at a line start goes up", kMulti, kEditNormal, "ab\r\n|cd", {key(VK_LEFT)}, "ab|\r\ncd", 0},
      {"Left at the first line start", kMulti, kEditNormal, "|ab\r\ncd", {key(VK_LEFT)}, "|ab\r\ncd", 0},
      {"Right at a line end goes down", kMulti, kEditNormal, "ab|\r\ncd", {key(VK_RIGHT)}, "ab\r\n|cd", 0},
      {"Right at the end of the text", kMulti, kEditNormal, "ab\r\ncd|", {key(VK_RIGHT)}, "ab\r\ncd|", 0},
      {"Down keeps the character", kMulti, kEditNormal, "a|bc\r\nxyz", {key(VK_DOWN)}, "abc\r\nx|yz", 0},
      {"Down to a shorter line", kMulti, kEditNormal, "abc|\r\nd", {key(VK_DOWN)}, "abc\r\nd|", 0},
      {"Up", kMulti, kEditNormal, "abc\r\nd|", {key(VK_UP)}, "a|bc\r\nd", 0},
      {"Up on the first line keeps it", kMulti, kEditNormal, "ab|c\r\nd", {key(VK_UP)}, "ab|c\r\nd", 0},
      {"Down on the last line keeps it", kMulti, kEditNormal, "a\r\nb|c", {key(VK_DOWN)}, "a\r\nb|c", 0},
      {"Up and Down in a single-line box",
       kSingle,
       kEditNormal,
       "a^b|c",
       {key(VK_UP), key(VK_DOWN)},
       "a^b|c",
       0},
      {"Home", kMulti, kEditNormal, "ab\r\nc中|d", {key(VK_HOME)}, "ab\r\n|c中d", 0},
      {"End", kMulti, kEditNormal, "a|b\r\ncd", {key(VK_END)}, "ab|\r\ncd", 0},
      {"Shift+Left extends", kSingle, kEditNormal, "ab|cd", {shiftKey(VK_LEFT)}, "a|b^cd", 0},
      {"Shift+Right twice",
       kSingle,
       kEditNormal,
       "ab|中d",
       {shiftKey(VK_RIGHT), shiftKey(VK_RIGHT)},
       "ab^中d|",
       0},
      {"Shift+Home", kSingle, kEditNormal, "ab|cd", {shiftKey(VK_HOME)}, "|ab^cd", 0},
      {"Shift+End", kSingle, kEditNormal, "ab|cd", {shiftKey(VK_END)}, "ab^cd|", 0},
      {"Shift+Down", kMulti, kEditNormal, "a|bc\r\ndef", {shiftKey(VK_DOWN)}, "a^bc\r\nd|ef", 0},
      {"an arrow without Shift collapses onto the moved caret",
       kSingle,
       kEditNormal,
       "a^bc|d",
       {key(VK_LEFT)},
       "ab|cd",
       0},
      {"Home without Shift collapses", kSingle, kEditNormal, "a^bc|d", {key(VK_HOME)}, "|abcd", 0},
      {"Shift does not extend in a password box",
       kSingle,
       kEditPassword,
       "ab|cd",
       {shiftKey(VK_LEFT), shiftKey(VK_HOME)},
       "|abcd",
       0},
      {"Shift+End in a password box", kSingle, kEditPassword, "a|b", {shiftKey(VK_END)}, "ab|", 0},
      {"read-only boxes move the caret",
       kSingle,
       kEditReadOnly,
       "ab|c",
       {key(VK_LEFT), shiftKey(VK_END)},
       "a^bc|",
       0},
  });
}

// A deletion or an Enter that alters the text counts as one change; a key that alters nothing
// counts none. Ctrl+A before typing adds no change of its own, and a password box refuses Ctrl+X
// even after Ctrl+A.
TEST(EditEditor, DeletingKeys) {
  runCases({
      {"Backspace over a double-byte character", kSingle, kEditNormal, "a中|b", {key(VK_BACK)}, "a|b", 1},
      {"Backspace over the euro sign", kSingle, kEditNormal, "a\x80|b", {key(VK_BACK)}, "a|b", 1},
      {"Backspace over a trailing lone lead byte", kSingle, kEditNormal, "ab\xD6|", {key(VK_BACK)}, "ab|", 1},
      {"Backspace at the start", kMulti, kEditNormal, "|ab\r\ncd", {key(VK_BACK)}, "|ab\r\ncd", 0},
      {"Backspace at a line start joins", kMulti, kEditNormal, "ab\r\n|cd", {key(VK_BACK)}, "ab|cd", 1},
      {"Backspace on an empty line", kMulti, kEditNormal, "ab\r\n|\r\ncd", {key(VK_BACK)}, "ab|\r\ncd", 1},
      {"Backspace deletes a selection", kMulti, kEditNormal, "a^b\r\nc|d", {key(VK_BACK)}, "a|d", 1},
      {"Delete without a selection", kSingle, kEditNormal, "ab|cd", {key(VK_DELETE)}, "ab|cd", 0},
      {"Delete a selection, caret before anchor", kSingle, kEditNormal, "a|bc^d", {key(VK_DELETE)}, "a|d", 1},
      {"Enter, multi-line", kMulti, kEditNormal, "ab|cd", {key(VK_RETURN)}, "ab\r\n|cd", 1},
      {"Enter replaces a selection", kMulti, kEditNormal, "a^bc|d", {key(VK_RETURN)}, "a\r\n|d", 1},
      {"Enter, single-line", kSingle, kEditNormal, "ab|cd", {key(VK_RETURN)}, "ab|cd", 0},
      {"typing then Backspace", kSingle, kEditNormal, "|", {typed('a'), key(VK_BACK)}, "|", 2},
      {"typing over a selection", kSingle, kEditNormal, "a^bc|d", {typed('x')}, "ax|d", 1},
      {"Ctrl+A, then typing", kMulti, kEditNormal, "ab|\r\ncd", {ctrlKey('A'), typed('x')}, "x|", 1},
      {"Ctrl+X", kSingle, kEditNormal, "a^中文|d", {ctrlKey('X')}, "a|d", 1},
      {"Ctrl+X without a selection", kSingle, kEditNormal, "ab|", {ctrlKey('X')}, "ab|", 0},
      {"Space is taken without effect", kSingle, kEditNormal, "a^b|", {key(VK_SPACE)}, "a^b|", 0},
      {"read-only: Backspace", kSingle, kEditReadOnly, "ab|", {key(VK_BACK)}, "ab|", 0},
      {"read-only: Backspace, Delete on a selection",
       kSingle,
       kEditReadOnly,
       "a^b|",
       {key(VK_BACK), key(VK_DELETE)},
       "a^b|",
       0},
      {"read-only: Enter", kMulti, kEditReadOnly, "ab|", {key(VK_RETURN)}, "ab|", 0},
      {"read-only: Ctrl+X", kSingle, kEditReadOnly, "^ab|", {ctrlKey('X')}, "^ab|", 0},
      {"password: Backspace", kSingle, kEditPassword, "ab|", {key(VK_BACK)}, "a|", 1},
      {"password: Ctrl+A, Ctrl+X", kSingle, kEditPassword, "ab|", {ctrlKey('A'), ctrlKey('X')}, "ab|", 0},
  });
}

// Only accepted characters count. In digits mode '1' and '5' are taken while '.' and 'a' are
// refused, giving 2 changes; decimal mode also takes '.', refuses '-', giving 3.
TEST(EditEditor, TypedCharacters) {
  runCases({
      {"code 28 is taken", kSingle, kEditNormal, "|", {typed(28)}, "\x1C|", 1},
      {"Esc, Tab, Enter and DEL are not",
       kSingle,
       kEditNormal,
       "|",
       {typed(27), typed(9), typed(13), typed(127)},
       "|",
       0},
      {"tilde is", kSingle, kEditNormal, "a|", {typed('~')}, "a~|", 1},
      {"digits mode", kSingle, kEditDigits, "|", {typed('1'), typed('.'), typed('5'), typed('a')}, "15|", 2},
      {"decimal mode",
       kSingle,
       kEditDecimal,
       "|",
       {typed('1'), typed('.'), typed('5'), typed('-')},
       "1.5|",
       3},
      {"a refused character keeps the selection", kSingle, kEditDigits, "^12|", {typed('x')}, "^12|", 0},
      {"password boxes take typing", kSingle, kEditPassword, "a|", {typed('b')}, "ab|", 1},
      {"read-only boxes do not", kSingle, kEditReadOnly, "a|", {typed('b')}, "a|", 0},
  });
}

// A single-line box keeps only what comes before the first CR LF and places the caret behind the
// kept part; lone LFs are dropped in both kinds of box, even after a lone CR already in the text.
// Replacing a selection and inserting count as one change together.
TEST(EditEditor, PastedAndComposedText) {
  runCases({
      {"GBK text, caret behind it", kSingle, kEditNormal, "ab|cd", {paste("x中y")}, "abx中y|cd", 1},
      {"ending in CR LF, multi-line",
       kMulti,
       kEditNormal,
       "ab|cd",
       {paste("x\r\ny\r\n")},
       "abx\r\ny\r\n|cd",
       1},
      {"ending in CR LF, single-line",
       kSingle,
       kEditNormal,
       "notepad|.exe",
       {paste("x\r\n")},
       "notepadx|.exe",
       1},
      {"several lines, single-line", kSingle, kEditNormal, "a|b", {paste("中\r\nyy\r\nz")}, "a中|b", 1},
      {"nothing before the first break", kSingle, kEditNormal, "a^b|", {paste("\r\nzz")}, "a^b|", 0},
      {"lone LFs do not count for the caret", kSingle, kEditNormal, "ab|cd", {paste("x\ny\n")}, "abxy|cd", 1},
      {"lone LFs, multi-line", kMulti, kEditNormal, "ab|cd", {paste("x\n\r\ny")}, "abx\r\ny|cd", 1},
      {"behind a lone CR", kMulti, kEditNormal, "a\r|b", {paste("\nX")}, "a\rX|b", 1},
      {"replaces a selection once", kMulti, kEditNormal, "a^b\r\nc|d", {paste("xy")}, "axy|d", 1},
      {"digits mode filters", kSingle, kEditDigits, "1|2", {paste("a3中4.\r\n5")}, "134|2", 1},
      {"decimal mode filters", kSingle, kEditDecimal, "1|", {paste("2.5x")}, "12.5|", 1},
      {"digits mode keeps line breaks of a multi-line box",
       kMulti,
       kEditDigits,
       "|",
       {paste("1\r\n2x")},
       "1\r\n2|",
       1},
      {"nothing left after filtering", kSingle, kEditDigits, "^12|", {paste("abc")}, "^12|", 0},
      {"read-only", kSingle, kEditReadOnly, "a|", {paste("b")}, "a|", 0},
      {"empty", kSingle, kEditNormal, "a^b|", {paste("")}, "a^b|", 0},
  });
}

// Checks the outcome fields rather than the resulting text. Every row uses a single-line box,
// which is why Enter and Up are taken without any step. Password boxes take the clipboard and undo
// keys yet copy nothing and request no paste.
TEST(EditEditor, KeyAnswersAndClipboard) {
  struct Case {
    const char* name;
    UiEditMode mode;
    const char* before;
    Action action;
    bool consumed;
    std::optional<std::string> copied;
    bool pasteRequested;
    UiEditStep step;
  };
  const Case cases[] = {
      {"Ctrl+C copies the selection", kEditNormal, "^中文|a", ctrlKey('C'), true, "中文", false,
       UiEditStep::kNone},
      {"Ctrl+C without a selection", kEditNormal, "ab|", ctrlKey('C'), true, std::nullopt, false,
       UiEditStep::kNone},
      {"Ctrl+C in a read-only box", kEditReadOnly, "a^b|", ctrlKey('C'), true, "b", false, UiEditStep::kNone},
      {"Ctrl+X", kEditNormal, "a^b|", ctrlKey('X'), true, "b", false, UiEditStep::kTextDeleted},
      {"Ctrl+X in a read-only box is not taken", kEditReadOnly, "a^b|", ctrlKey('X'), false, std::nullopt,
       false, UiEditStep::kNone},
      {"Ctrl+V asks for the clipboard", kEditNormal, "a|", ctrlKey('V'), true, std::nullopt, true,
       UiEditStep::kNone},
      {"Ctrl+A", kEditNormal, "a|b", ctrlKey('A'), true, std::nullopt, false, UiEditStep::kSelectedAll},
      {"another Ctrl key is not taken", kEditNormal, "a|", ctrlKey('Z'), false, std::nullopt, false,
       UiEditStep::kNone},
      {"menu: copy", kEditNormal, "^ab|", command(67), true, "ab", false, UiEditStep::kNone},
      {"menu: cut", kEditNormal, "^ab|", command(88), true, "ab", false, UiEditStep::kTextDeleted},
      {"menu: paste", kEditNormal, "a|", command(86), true, std::nullopt, true, UiEditStep::kNone},
      {"menu: select all", kEditNormal, "a|", command(65), true, std::nullopt, false,
       UiEditStep::kSelectedAll},
      {"password: Ctrl+C", kEditPassword, "^ab|", ctrlKey('C'), true, std::nullopt, false, UiEditStep::kNone},
      {"password: Ctrl+V", kEditPassword, "a|", ctrlKey('V'), true, std::nullopt, false, UiEditStep::kNone},
      {"password: Ctrl+A", kEditPassword, "a|b", ctrlKey('A'), true, std::nullopt, false, UiEditStep::kNone},
      {"password: Ctrl+Z is taken too", kEditPassword, "a|", ctrlKey('Z'), true, std::nullopt, false,
       UiEditStep::kNone},
      {"Tab is left to the host", kEditNormal, "a|", key(VK_TAB), false, std::nullopt, false,
       UiEditStep::kNone},
      {"Escape is left to the host", kEditNormal, "a|", key(VK_ESCAPE), false, std::nullopt, false,
       UiEditStep::kNone},
      {"Enter in a single-line box is taken", kEditNormal, "a|", key(VK_RETURN), true, std::nullopt, false,
       UiEditStep::kNone},
      {"Delete without a selection is taken", kEditNormal, "a|", key(VK_DELETE), true, std::nullopt, false,
       UiEditStep::kNone},
      {"Home", kEditNormal, "a|", key(VK_HOME), true, std::nullopt, false, UiEditStep::kCaretMoved},
      {"Up in a single-line box", kEditNormal, "a|", key(VK_UP), true, std::nullopt, false,
       UiEditStep::kNone},
  };
  // Each case builds its own editor from its marked string.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditEditor editor = editorOf(c.before, kSingle, c.mode);
    const UiEditOutcome outcome = apply(editor, c.action);
    EXPECT_EQ(outcome.consumed, c.consumed);
    EXPECT_EQ(outcome.copied, c.copied);
    EXPECT_EQ(outcome.pasteRequested, c.pasteRequested);
    EXPECT_EQ(outcome.step, c.step);
  }
}

// The outcome reports the text as stored after the lone LF is dropped, not the text passed in.
TEST(EditEditor, InsertionOutcomeCarriesTheStoredText) {
  UiEditEditor editor = editorOf("a|", kMulti);
  const UiEditOutcome outcome = editor.insertText("x\ny\r\nz");
  EXPECT_EQ(outcome.step, UiEditStep::kTextInserted);
  EXPECT_TRUE(outcome.changed());
  EXPECT_EQ(outcome.inserted, "xy\r\nz");
}

// In a three-line text, select all puts the anchor at the text's start and the caret behind the
// last character, character 1 since "中" counts once. In an empty editor it leaves no selection.
TEST(EditEditor, SelectAll) {
  UiEditEditor editor = editorOf("ab\r\nc|d\r\n中", kMulti);
  editor.handleKey('A', {.control = true});
  EXPECT_EQ(editor.anchor(), (UiEditPoint{1, 0}));
  EXPECT_EQ(editor.caret(), (UiEditPoint{3, 1}));
  EXPECT_EQ(editor.selectedText(), "ab\r\ncd\r\n中");
  UiEditEditor empty(kMulti);
  empty.handleKey('A', {.control = true});
  EXPECT_FALSE(empty.hasSelection());
}

// setText alone puts the caret at the text's start; with true it goes to the end, and after a
// trailing CR LF that end is character 0 of the next line. Each call adds one change.
TEST(EditEditor, SetTextResetsThePoints) {
  UiEditEditor editor(kMulti);
  editor.setSelection({1, 0}, {1, 0});
  editor.setText("ab\r\ncd中");
  EXPECT_EQ(render(editor), "|ab\r\ncd中");
  editor.setText("ab\r\ncd中", true);
  EXPECT_EQ(render(editor), "ab\r\ncd中|");
  EXPECT_EQ(editor.changeCount(), 2);
  editor.setText("x\r\n", true);
  EXPECT_EQ(editor.caret(), (UiEditPoint{2, 0}));
}

TEST(EditEditor, SetSelectionKeepsPointsInsideTheText) {
  struct Case {
    UiEditPoint given;
    UiEditPoint kept;
  };
  // Characters are clamped to the line's range, negatives to 0 and too large ones to the line
  // length.
  const Case cases[] = {
      {{1, 1}, {1, 1}},  {{2, 9}, {2, 2}},
      {{1, -3}, {1, 0}}, {{0, 5}, {1, 0}},  // above the first line: the start of the text
      {{7, 0}, {3, 1}},                     // below the last line: the end of the text
  };
  UiEditEditor editor = editorOf("ab\r\ncd\r\n中", kMulti);
  for (const Case& c : cases) {
    editor.setSelection(c.given, c.given);
    EXPECT_EQ(editor.caret(), c.kept) << c.given.line << ", " << c.given.character;
  }
}

// A double click selects the run of ASCII letters and digits around the caret; '_' and the euro
// byte are not word characters. A double-byte character is a word by itself, a space behind the
// caret selects just that space, and at a line end behind a space nothing is selected.
TEST(EditEditor, DoubleClickSelectsAWord) {
  struct Case {
    const char* name;
    const char* before;  // where the first press of the double click put the caret
    const char* after;
  };
  const Case cases[] = {
      {"inside ASCII letters and digits", "x ab|12 y", "x ^ab12| y"},
      {"at the start of a word", "x |ab y", "x ^ab| y"},
      {"upper case letters", "-A|Bc9_", "-^ABc9|_"},
      {"between two spaces: the character behind", "a | b", "a ^ |b"},
      {"at the end of a line that ends in a space", "ab |", "ab |"},
      {"double-byte characters are no word", "中|文ab", "中^文|ab"},
      {"a word next to double-byte characters", "中a|b文", "中^ab|文"},
      {"euro sign is no word character",
       "a|\x80"
       "b",
       "^a|\x80"
       "b"},
      {"at the end of a word at the line end", "ab\r\nxy|", "ab\r\n^xy|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditEditor editor = editorOf(c.before, kMulti);
    // A null hit with the double flag acts on where the caret already is, as the first press of
    // the double click would have left it.
    EXPECT_EQ(editor.press(std::nullopt, true, 1000).step, UiEditStep::kCaretMoved);
    EXPECT_EQ(render(editor), c.after);
  }
}

// A third press counts as a triple click only up to 500 ticks after the double click, 1500 but not
// 1501, and then selects the caret's line; later it is a plain click. Password boxes treat every
// press as a plain click.
TEST(EditEditor, PressesClicksAndTripleClicks) {
  const UiEditPoint onB{2, 1};
  struct Case {
    const char* name;
    UiEditMode mode;
    unsigned thirdPressTick;  // the double click comes at 1000
    const char* after;
  };
  const Case cases[] = {
      {"within 500 ms: the caret's line", kEditNormal, 1500, "ab\r\n^cd x|\r\nef"},
      {"later: a plain click", kEditNormal, 1501, "ab\r\nc|d x\r\nef"},
      {"password: presses are plain clicks", kEditPassword, 1100, "ab\r\nc|d x\r\nef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditEditor editor = editorOf("|ab\r\ncd x\r\nef", kMulti, c.mode);
    editor.press(onB, false, 900);
    editor.press(onB, true, 1000);
    EXPECT_EQ(render(editor), c.mode == kEditPassword ? "ab\r\nc|d x\r\nef" : "ab\r\n^cd| x\r\nef")
        << "the double click";
    EXPECT_EQ(editor.press(onB, false, c.thirdPressTick).step, UiEditStep::kCaretMoved);
    EXPECT_EQ(render(editor), c.after);
  }

  // In a single-line box a triple click selects the whole text.
  UiEditEditor editor = editorOf("|abc def", kSingle);
  editor.press(UiEditPoint{1, 5}, false, 100);
  editor.press(std::nullopt, true, 200);
  EXPECT_EQ(render(editor), "abc ^def|");
  editor.press(std::nullopt, false, 300);
  EXPECT_EQ(render(editor), "^abc def|") << "a triple click selects all of a single-line box";
  editor.press(UiEditPoint{1, 2}, false, 350);
  // The press after a triple click is a plain click again, even well within 500 ticks.
  EXPECT_EQ(render(editor), "ab|c def") << "only one press after a double click is a triple click";
  editor.press(std::nullopt, false, 400);
  EXPECT_EQ(render(editor), "ab|c def") << "a press outside the text area moves nothing";
  // Character 40 lies past the end of "abc def" and is clamped to the line end.
  editor.press(UiEditPoint{1, 40}, false, 500);
  EXPECT_EQ(render(editor), "abc def|") << "a hit past the line end";
}

// drag reports kCaretMoved only when the caret actually moves, so a repeated drag to the same
// point returns kNone. The anchor stays where the press put it throughout.
TEST(EditEditor, DragSelects) {
  UiEditEditor editor = editorOf("|ab\r\ncd", kMulti);
  editor.press(UiEditPoint{1, 1}, false, 0);
  EXPECT_EQ(editor.drag({2, 1}).step, UiEditStep::kCaretMoved);
  EXPECT_EQ(render(editor), "a^b\r\nc|d");
  EXPECT_EQ(editor.drag({2, 1}).step, UiEditStep::kNone) << "no move, nothing to repaint";
  // Back onto the anchor: the selection is gone and must be repainted.
  EXPECT_EQ(editor.drag({1, 1}).step, UiEditStep::kCaretMoved);
  EXPECT_EQ(render(editor), "a|b\r\ncd");
  // Above the first line the hit test answers line 0: the text's start.
  editor.drag({0, 0});
  EXPECT_EQ(render(editor), "|a^b\r\ncd");
  EXPECT_EQ(editor.caret().line, 1);

  // Password boxes keep the pressed caret however far the drag goes.
  UiEditEditor password = editorOf("|abc", kSingle, kEditPassword);
  password.press(UiEditPoint{1, 1}, false, 0);
  EXPECT_EQ(password.drag({1, 3}).step, UiEditStep::kNone);
  EXPECT_EQ(render(password), "a|bc") << "password boxes do not select by dragging";
}

// The anchor is moved onto the caret, so the caret's position survives and the selection is empty.
TEST(EditEditor, DropSelectionKeepsTheCaret) {
  UiEditEditor editor = editorOf("a^bc|d", kSingle);
  editor.dropSelection();
  EXPECT_EQ(render(editor), "abc|d");
}

TEST(EditEditor, SelectedTextAndByteOffsets) {
  const UiEditEditor editor = editorOf("a中|b\r\n文^c", kMulti);
  EXPECT_EQ(editor.selectedText(), "b\r\n文");
  EXPECT_EQ(editor.byteOffset({1, 2}), 3);
  EXPECT_EQ(editor.byteOffset({2, 1}), 8);
  EXPECT_EQ(editor.byteOffset({2, 2}), 9);
  const UiEditEditor password = editorOf("^ab|", kSingle, kEditPassword);
  EXPECT_EQ(password.selectedText(), "ab") << "the plain text, even in a password box";
}

TEST(EditEditor, SelectedRangePerLine) {
  // Lines: "ab", "", "cde", "f", "g".
  struct Case {
    const char* name;
    const char* marked;
    std::vector<std::optional<UiEditCharRange>> lines;
  };
  using R = UiEditCharRange;
  const auto none = std::nullopt;
  const Case cases[] = {
      {"over several lines", "a^b\r\n\r\ncde\r\nf|\r\ng", {R{1, 1}, R{0, 1}, R{0, 3}, R{0, 1}, none}},
      {"the same, caret first", "a|b\r\n\r\ncde\r\nf^\r\ng", {R{1, 1}, R{0, 1}, R{0, 3}, R{0, 1}, none}},
      {"within one line", "ab\r\n\r\nc^d|e\r\nf\r\ng", {none, none, R{1, 1}, none, none}},
      {"from a line end", "ab^\r\n\r\n|cde\r\nf\r\ng", {none, R{0, 1}, none, none, none}},
      {"nothing selected", "ab|\r\n\r\ncde\r\nf\r\ng", {none, none, none, none, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiEditEditor editor = editorOf(c.marked, kMulti);
    // Lines are numbered from 1, so line n is checked against the case's entry n - 1.
    for (int line = 1; line <= 5; ++line)
      EXPECT_EQ(editor.selectedRangeOnLine(line), c.lines[line - 1]) << line;
  }
}
