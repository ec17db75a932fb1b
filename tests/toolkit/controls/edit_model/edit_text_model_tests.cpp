// The edit box's text model: characters of GBK text, line splitting, lone
// line feeds, the single-line cut, ranges, masking and layout through a
// fixed-width measurer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/controls/ansi_text.h"
#include "toolkit/controls/edit_text_model.h"

using namespace toolkit;

namespace {

// Every character is 7 px wide and a row 16.25 px high; with a wrap width
// the characters fill rows of whole characters.  The empty text measures
// 0 x 0, as GDI+ measures it.  A text holding byte 0x01 fails to measure,
// and so does the sample when failSample is set.  Every call is recorded.
class FixedMeasurer : public UiTextMeasurer {
 public:
  // Width comes from characterCount rather than the byte count, so a double-byte GBK character is
  // also 7 px wide.
  static constexpr float kCharWidth = 7;
  static constexpr float kRowHeight = 16.25f;

  // The call is recorded before any failure check, so failed measures also show up in calls. For
  // example, "abcdefghij" with wrap width 30 gives 4 characters a row and 3 rows, which is an
  // extent of 28 x 48.75.
  std::optional<UiTextExtent> measure(std::string_view text, float wrapWidth) override {
    calls.push_back({std::string(text), wrapWidth});
    // Byte 0x01 anywhere in the text makes the measure fail, whatever the wrap width.
    if (text.find('\x01') != std::string_view::npos) return std::nullopt;
    if (failSample && text == kEditSampleText) return std::nullopt;
    const int chars = characterCount(text);
    if (chars == 0) return UiTextExtent{};
    // A wrap width of 0 or less means one row holding every character. The max keeps at least one
    // character a row when the width is under 7 px, and it also keeps the division below from
    // dividing by zero.
    const int perRow = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth / kCharWidth)) : chars;
    // This is a ceiling division: 10 characters at 4 a row give (10 + 3) / 4 = 3 rows.
    const int rows = (chars + perRow - 1) / perRow;
    return UiTextExtent{kCharWidth * std::min(chars, perRow), kRowHeight * rows};
  }

  struct Call {
    std::string text;
    float wrapWidth;
  };
  std::vector<Call> calls;
  // When set, only the sample text fails; every other text is still measured.
  bool failSample = false;
};

// The model is built through setText, so each test goes through the same path as the control. The
// defaults are multi-line, normal mode and a "*" mask.
UiEditTextModel modelOf(std::string_view text, bool multiLine = true, UiEditMode mode = kEditNormal,
                        std::string_view passwordChar = "*") {
  UiEditTextModel model;
  model.setText(text, multiLine, mode, passwordChar);
  return model;
}

// Lines are numbered from 1 up to lineCount inclusive, not from 0.
std::vector<std::string> linesOf(const UiEditTextModel& model) {
  std::vector<std::string> lines;
  for (int line = 1; line <= model.lineCount(); ++line) lines.push_back(model.lineText(line));
  return lines;
}

std::vector<int> startsOf(const UiEditTextModel& model) {
  std::vector<int> starts;
  for (int line = 1; line <= model.lineCount(); ++line) starts.push_back(model.lineStart(line));
  return starts;
}

}  // namespace

// The lead-byte tables and GBK strings of the later tests only hold under this ANSI code page.
TEST(AnsiText, TestsRunInCodePage936) {
  // Every table below is written for GBK.
  ASSERT_EQ(GetACP(), 936u);
}

TEST(AnsiText, LeadBytesFollowTheCodePage) {
  struct Case {
    unsigned char byte;
    bool lead;
  };
  // In this code page 0x80 stands alone as a single byte, 0x81 to 0xFE are lead bytes, and 0xFF is
  // not a lead byte.
  const Case cases[] = {{0x7F, false}, {0x80, false}, {0x81, true},  {0xA1, true},
                        {0xD6, true},  {0xFE, true},  {0xFF, false}, {'a', false}};
  for (const Case& c : cases)
    EXPECT_EQ(isLeadByte(static_cast<char>(c.byte)), c.lead) << std::hex << int(c.byte);
}

TEST(AnsiText, CharacterCountsAndByteLengths) {
  struct Case {
    const char* name;
    std::string text;
    int count;
    std::vector<int> bytesOfFirst;  // bytesOfChars(text, n) for n = 0, 1, 2, ...
  };
  // Counts past the end clamp to the full length: for "ab中", n = 3 and n = 4 both give 4 bytes. A
  // lead byte with no following byte counts as one character of one byte.
  const Case cases[] = {
      {"empty", "", 0, {0, 0}},
      {"two single, one double", "ab中", 3, {0, 1, 2, 4, 4}},
      {"euro sign is one byte",
       "a\x80"
       "b",
       3,
       {0, 1, 2, 3}},
      {"trailing lone lead byte is a character", "ab\xD6", 3, {0, 1, 2, 3, 3}},
      {"pair, then a lone lead byte", "\xD6\xD0\xD6", 2, {0, 2, 3}},
      {"lead byte takes any next byte",
       "\xD6"
       "a",
       1,
       {0, 2}},
      {"control characters count one each", "\x01\x1F\t", 3, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(characterCount(c.text), c.count);
    for (size_t n = 0; n < c.bytesOfFirst.size(); ++n)
      EXPECT_EQ(bytesOfChars(c.text, static_cast<int>(n)), c.bytesOfFirst[n]) << "n = " << n;
    // A negative character count always covers no bytes.
    EXPECT_EQ(bytesOfChars(c.text, -1), 0);
  }
}

TEST(EditTextModel, NoLineBeforeTheFirstText) {
  UiEditTextModel model;
  EXPECT_EQ(model.lineCount(), 0);
  EXPECT_FALSE(model.isValidLine(1));
  EXPECT_EQ(model.lineText(1), "");
}

TEST(EditTextModel, SplitsLinesAndRemovesLoneLineFeeds) {
  struct Case {
    const char* name;
    std::string text;
    bool multiLine;
    std::string stored;
    std::vector<int> starts;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty", "", true, "", {0}, {""}},
      {"two breaks, last line empty", "ab\r\ncd\r\n", true, "ab\r\ncd\r\n", {0, 4, 8}, {"ab", "cd", ""}},
      {"single-line cut", "ab\r\ncd\r\n", false, "ab", {0}, {"ab"}},
      {"single-line cut at the start", "\r\nab", false, "", {0}, {""}},
      {"lone LF, multi-line", "a\nb", true, "ab", {0}, {"ab"}},
      {"lone LF, single-line", "a\nb", false, "ab", {0}, {"ab"}},
      {"run of lone LFs", "a\n\n\nb", true, "ab", {0}, {"ab"}},
      {"LF at the first byte", "\n\nab", true, "ab", {0}, {"ab"}},
      {"CR LF LF keeps one LF", "a\r\n\nb", true, "a\r\nb", {0, 3}, {"a", "b"}},
      {"lone CR stays in its line", "a\rb", true, "a\rb", {0}, {"a\rb"}},
      {"CR before CR LF", "a\r\r\nb", true, "a\r\r\nb", {0, 4}, {"a\r", "b"}},
      {"lone LF between lines", "a\r\nb\nc", false, "a", {0}, {"a"}},
      {"GBK lines", "中\r\n文字", true, "中\r\n文字", {0, 4}, {"中", "文字"}},
      {"empty lines", "\r\n\r\n", true, "\r\n\r\n", {0, 2, 4}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiEditTextModel model = modelOf(c.text, c.multiLine);
    EXPECT_EQ(model.text(), c.stored);
    EXPECT_EQ(model.byteLength(), static_cast<int>(c.stored.size()));
    EXPECT_EQ(startsOf(model), c.starts);
    EXPECT_EQ(linesOf(model), c.lines);
  }
}

// For line numbers outside 1..lineCount (negative, zero or past the end), every accessor gives an
// empty string, zero or an empty rect, never an error.
TEST(EditTextModel, LinesOutsideTheTableAreEmpty) {
  const UiEditTextModel model = modelOf("ab\r\ncd");
  for (int line : {-1, 0, 3, 100}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(model.isValidLine(line));
    EXPECT_EQ(model.lineText(line), "");
    EXPECT_EQ(model.lineText(line, 5, false), "");
    EXPECT_EQ(model.lineStart(line), 0);
    EXPECT_EQ(model.lineLength(line), 0);
    EXPECT_EQ(model.lineCharCount(line), 0);
    EXPECT_EQ(model.lineRect(line), UiEditLineRect{});
  }
  EXPECT_TRUE(model.isValidLine(1));
  EXPECT_TRUE(model.isValidLine(2));
}

TEST(EditTextModel, LineTextWithAByteCount) {
  const UiEditTextModel model = modelOf("ab中\r\ncd");
  // Three bytes stop halfway through 中 and leave its lone lead byte 0xD6.
  EXPECT_EQ(model.lineText(1, 3, false), "ab\xD6");
  EXPECT_EQ(model.lineText(1, 0, false), "");
  EXPECT_EQ(model.lineText(1, -2, false), "");
  // A count past the line runs on into the next one, and stops at the end.
  EXPECT_EQ(model.lineText(1, 7, false), "ab中\r\nc");
  EXPECT_EQ(model.lineText(2, 50, false), "cd");
}

TEST(EditTextModel, RangesInEitherOrderAndOutOfRange) {
  const UiEditTextModel model = modelOf("abcdef");
  struct Case {
    int a, b;
    std::string bytes;
  };
  // The range is half-open, [min, max), with both ends clamped to [0, 6]. So {-3, 2} reads [0, 2)
  // = "ab", {4, 99} reads [4, 6) = "ef", and {99, 6} clamps to [6, 6), which is empty.
  const Case cases[] = {
      {4, 1, "bcd"}, {1, 4, "bcd"}, {3, 3, ""},   {-3, 2, "ab"},
      {4, 99, "ef"}, {99, 6, ""},   {-5, -1, ""}, {0, 6, "abcdef"},
  };
  for (const Case& c : cases) EXPECT_EQ(model.textRange(c.a, c.b), c.bytes) << c.a << ", " << c.b;
}

TEST(EditTextModel, DeleteRange) {
  struct Case {
    const char* name;
    std::string text;
    bool multiLine;
    int a, b;
    std::string stored;
    int lines;
  };
  // "to past the end" keeps a lone CR, which leaves a single line. Deleting only the CR of a CR LF
  // leaves a lone LF, which is then removed like any other lone LF.
  const Case cases[] = {
      {"over a CR LF joins lines", "ab\r\ncd", true, 2, 4, "abcd", 1},
      {"either order", "ab\r\ncd", true, 4, 2, "abcd", 1},
      {"a double-byte character", "a中b", false, 3, 1, "ab", 1},
      {"from before the start", "ab\r\ncd", true, -5, 1, "b\r\ncd", 2},
      {"to past the end", "ab\r\ncd", true, 3, 99, "ab\r", 1},
      {"nothing", "ab", false, 1, 1, "ab", 1},
      {"deleting only the CR of a CR LF drops its LF", "a\r\nb", true, 1, 2, "ab", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditTextModel model = modelOf(c.text, c.multiLine);
    model.deleteRange(c.a, c.b, c.multiLine);
    EXPECT_EQ(model.text(), c.stored);
    EXPECT_EQ(model.lineCount(), c.lines);
  }
}

TEST(EditTextModel, InsertAt) {
  struct Case {
    const char* name;
    std::string text;
    bool multiLine;
    int offset;
    std::string inserted;
    std::string stored;
    int end;  // the offset behind the inserted bytes
    int lines;
  };
  // The returned end is the clamped offset plus the bytes actually kept. In the GBK case that is 1
  // + 6 = 7; in "single-line, break first" nothing is kept, so the end stays at 7.
  const Case cases[] = {
      {"append", "ab", false, 2, "cd", "abcd", 4, 1},
      {"append past the end", "ab", false, 99, "c", "abc", 3, 1},
      {"before the start", "ab", false, -4, "x", "xab", 1, 1},
      {"line break, multi-line", "abcd", true, 2, "\r\n", "ab\r\ncd", 4, 2},
      // The cut applies to the inserted text only: what followed the gap
      // stays.
      {"single-line keeps the text after the gap", "notepad.exe", false, 7, "x\r\n", "notepadx.exe", 8, 1},
      {"single-line, break first", "notepad.exe", false, 7, "\r\nx", "notepad.exe", 7, 1},
      {"single-line, two lines", "ab", false, 1, "x\r\ny\r\nz", "axb", 2, 1},
      {"lone LFs of the inserted text go", "ab", true, 1, "x\ny\n", "axyb", 3, 1},
      // A leading LF of the inserted text is lone even behind a CR of the
      // text: it does not join that CR into a line break.
      {"leading LF behind a lone CR", "a\rb", true, 2, "\nX", "a\rXb", 3, 1},
      {"GBK", "ab", true, 1, "中\r\n文", "a中\r\n文b", 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiEditTextModel model = modelOf(c.text, c.multiLine);
    EXPECT_EQ(model.insertAt(c.offset, c.inserted, c.multiLine), c.end);
    EXPECT_EQ(model.text(), c.stored);
    EXPECT_EQ(model.lineCount(), c.lines);
  }
}

// Inserting 中 makes three characters, and each character is masked by one "#" whatever its byte
// length.
TEST(EditTextModel, EditsKeepModeAndMask) {
  UiEditTextModel model = modelOf("ab", false, kEditPassword, "#");
  model.insertAt(2, "中", false);
  EXPECT_EQ(model.lineText(1, true), "###");
  model.deleteRange(0, 1, false);
  EXPECT_EQ(model.lineText(1, true), "##");
  EXPECT_EQ(model.mode(), kEditPassword);
  EXPECT_EQ(model.passwordChar(), "#");
}

TEST(EditTextModel, MasksPasswordLines) {
  struct Case {
    const char* name;
    UiEditMode mode;
    std::string mask;
    bool masked;
    std::string line;
  };
  // Masking needs both password mode and masked set to true. Each character becomes the whole mask
  // string, so the double-byte "●" gives 6 bytes for 3 characters.
  const Case cases[] = {
      {"password, masked", kEditPassword, "*", true, "***"},
      {"password, plain", kEditPassword, "*", false, "ab中"},
      {"double-byte mask", kEditPassword, "●", true, "●●●"},
      {"not a password box", kEditNormal, "*", true, "ab中"},
      {"digits mode is not masked", kEditDigits, "*", true, "ab中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiEditTextModel model = modelOf("ab中\r\n", true, c.mode, c.mask);
    EXPECT_EQ(model.lineText(1, c.masked), c.line);
    EXPECT_EQ(model.lineText(2, c.masked), "");
  }
  // A count that splits the double-byte character leaves a lone lead
  // byte: one character, one mask.
  const UiEditTextModel model = modelOf("ab中", false, kEditPassword, "*");
  // Three bytes give a, b and a lone lead byte, which is three characters and so three masks.
  EXPECT_EQ(model.lineText(1, 3, true), "***");
  EXPECT_EQ(model.lineText(1, 2, true), "**");
}

TEST(EditTextModelLayout, EmptyTextMeasuresOnlyTheSample) {
  FixedMeasurer measurer;
  UiEditTextModel model = modelOf("");
  model.layout(measurer, 100, 0);
  ASSERT_EQ(measurer.calls.size(), 1u);
  EXPECT_EQ(measurer.calls[0].text, kEditSampleText);
  EXPECT_EQ(model.lineHeight(), 16);
  EXPECT_EQ(model.sampleCharWidth(), 7);
  EXPECT_EQ(model.lineRect(1), UiEditLineRect{});
  EXPECT_EQ(model.contentWidth(), 0);
  EXPECT_EQ(model.contentHeight(), 0);
}

TEST(EditTextModelLayout, LinesWithoutWrappingAreOneSampleHigh) {
  // "abc", "" and "中文xyz!": 3, 0 and 6 characters.
  for (int scrollBars : {0, 1, 3}) {
    SCOPED_TRACE(scrollBars);
    FixedMeasurer measurer;
    UiEditTextModel model = modelOf("abc\r\n\r\n中文xyz!");
    model.layout(measurer, 10, scrollBars);
    for (const auto& call : measurer.calls) EXPECT_EQ(call.wrapWidth, 0) << call.text;
    EXPECT_EQ(model.lineRect(1), (UiEditLineRect{0, 0, 21, 16}));
    EXPECT_EQ(model.lineRect(2), (UiEditLineRect{0, 16, 0, 16}));
    EXPECT_EQ(model.lineRect(3), (UiEditLineRect{0, 32, 42, 16}));
    EXPECT_EQ(model.contentWidth(), 42);
    EXPECT_EQ(model.contentHeight(), 48);
  }
}

// With a 30 px wrap, "abcdefghij" is 3 rows of 4 characters, 28 px wide and 48.75 px high. The
// next line's top is that height truncated, 48.
TEST(EditTextModelLayout, WrappingLinesTakeTheirMeasuredHeight) {
  FixedMeasurer measurer;
  // Area 30 px: four characters a row.  Line 1 takes three rows, the empty
  // line 2 one line, line 3 one row.
  UiEditTextModel model = modelOf("abcdefghij\r\n\r\nxy");
  model.layout(measurer, 30, kEditScrollVertical);
  for (const auto& call : measurer.calls) EXPECT_EQ(call.wrapWidth, 30) << call.text;
  EXPECT_EQ(model.lineRect(1), (UiEditLineRect{0, 0, 28, 3 * FixedMeasurer::kRowHeight}));
  // An empty line measures 0 high; it is still one line on screen.
  EXPECT_EQ(model.lineRect(2), (UiEditLineRect{0, 48, 0, 16}));
  EXPECT_EQ(model.lineRect(3), (UiEditLineRect{0, 64, 14, FixedMeasurer::kRowHeight}));
  EXPECT_EQ(model.contentWidth(), 28);
  // Truncated after every line: 48.75 -> 48, 64, 80.25 -> 80.
  EXPECT_EQ(model.contentHeight(), 80);
  EXPECT_EQ(model.lineAtY(50), 2);
}

// Call 0 is the sample and call 1 the line. Two characters each become "**", and "****" at 4 x 7
// px gives a width of 28.
TEST(EditTextModelLayout, PasswordLinesAreMeasuredAsTheirMask) {
  FixedMeasurer measurer;
  UiEditTextModel model = modelOf("中文", false, kEditPassword, "**");
  model.layout(measurer, 100, 0);
  ASSERT_EQ(measurer.calls.size(), 2u);
  EXPECT_EQ(measurer.calls[1].text, "****");
  EXPECT_EQ(model.lineRect(1).width, 28);
}

// A line that fails to measure takes width 2 and the sample's untruncated row height, 16.25. The
// content width still comes from the widest line, "longer": 6 x 7 = 42.
TEST(EditTextModelLayout, FailedMeasurements) {
  {
    SCOPED_TRACE("a line: the sample's size with width 2");
    FixedMeasurer measurer;
    UiEditTextModel model = modelOf("ok\r\nbad\x01\r\nlonger");
    model.layout(measurer, 100, kEditScrollVertical);
    EXPECT_EQ(model.lineRect(2), (UiEditLineRect{0, 16, 2, FixedMeasurer::kRowHeight}));
    EXPECT_EQ(model.contentWidth(), 42);
  }
  {
    SCOPED_TRACE("the sample: line height and sample width 0");
    FixedMeasurer measurer;
    measurer.failSample = true;
    UiEditTextModel model = modelOf("ab\r\nc\x01");
    model.layout(measurer, 100, 0);
    EXPECT_EQ(model.lineHeight(), 0);
    EXPECT_EQ(model.sampleCharWidth(), 0);
    EXPECT_EQ(model.lineRect(1), (UiEditLineRect{0, 0, 14, 0}));
    EXPECT_EQ(model.lineRect(2), (UiEditLineRect{0, 0, 2, 0}));
  }
}

// setText keeps the content size and line height from the last layout (28 wide, 2 x 16 = 32 high)
// but empties every line rect. The next layout recomputes them: 3 x 16 = 48.
TEST(EditTextModelLayout, SetTextKeepsSizesUntilTheNextLayout) {
  FixedMeasurer measurer;
  UiEditTextModel model = modelOf("abcd\r\nef");
  model.layout(measurer, 100, 0);
  model.setText("x\r\ny\r\nz", true, kEditNormal, "*");
  EXPECT_EQ(model.contentWidth(), 28);
  EXPECT_EQ(model.contentHeight(), 32);
  EXPECT_EQ(model.lineHeight(), 16);
  for (int line = 1; line <= 3; ++line) EXPECT_EQ(model.lineRect(line), UiEditLineRect{}) << line;
  model.layout(measurer, 100, 0);
  EXPECT_EQ(model.contentHeight(), 48);
}

TEST(EditTextModelLayout, LineAtY) {
  FixedMeasurer measurer;
  UiEditTextModel model = modelOf("a\r\nb\r\nc");
  model.layout(measurer, 100, 0);
  struct Case {
    float y;
    int line;
  };
  // Edges belong to the line above: a line holds top <= y <= bottom.
  const Case cases[] = {{-1, 0}, {0, 1},  {15.9f, 1}, {16, 1}, {16.5f, 2},
                        {32, 2}, {40, 3}, {48, 3},    {500, 3}};
  for (const Case& c : cases) EXPECT_EQ(model.lineAtY(c.y), c.line) << c.y;
}
