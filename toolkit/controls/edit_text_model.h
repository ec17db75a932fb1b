#pragma once
// UiEditTextModel: the text of one edit box, divided into lines.
//
// The text is ANSI bytes in the system code page with CR LF line ends.  The
// model keeps a table of lines (the offset of each line's first byte and
// its box as the last layout measured it), the height and width of a
// sample character and the size of the whole content; the edit box reads
// them for painting, hit testing, caret placement and scrolling.  In
// password mode it hands out masked lines.  Every change of the text
// rebuilds the whole table: the boxes hold short texts.
//
// Offsets are 0-based byte offsets into the text; offset i stands for the
// gap before byte i, and byteLength() is the end of the text.  A range is
// given by two offsets in either order.  Offsets outside the text never
// fail: they are brought to the nearer end.  Lines are numbered from 1.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/text_measurer.h"

namespace toolkit {

// The modes of an edit box.  Only kEditPassword changes anything in the
// model; the others are the box's input rules.
enum UiEditMode : int {
  kEditNormal = 0,
  kEditReadOnly = 1,
  kEditPassword = 2,
  kEditDigits = 3,   // only "0" to "9" can be typed
  kEditDecimal = 4,  // "0" to "9" and "."
};

// The edit box's scroll-bar bits.  The vertical bit alone also makes long
// lines wrap at the width of the text area.
inline constexpr int kEditScrollHorizontal = 1;
inline constexpr int kEditScrollVertical = 2;

// A line's box in content coordinates: relative to the top-left corner of
// the first line.  left is always 0; top is the sum of the heights of the
// lines above.
struct UiEditLineRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool operator==(const UiEditLineRect&) const = default;
};

// The sample character "泆" (GBK 0x9B 0x75): its measured height is the
// height of a line that does not wrap, of the caret and of a scroll step.
inline constexpr std::string_view kEditSampleText = "\x9B\x75";

// The single-line cut: the part of the text before its first CR LF.
std::string_view cutAtFirstLineBreak(std::string_view text);

// The text without its lone line feeds: every LF not directly preceded by
// a CR goes, however many follow one another; a LF at the first byte
// counts as not preceded by a CR.
std::string removeLoneLineFeeds(std::string_view text);

// A piece of text made ready for insertion: cut at its first CR LF when
// the box is single-line, then rid of its lone line feeds.  Inserting the
// result never joins with the text around it into a new line break, so its
// length is exactly what the text grows by.
std::string normaliseInsertion(std::string_view text, bool multiLine);

class UiEditTextModel {
 public:
  // No line exists until the first setText.
  UiEditTextModel() = default;

  // Stores the text and rebuilds the line table: in a single-line box the
  // text is first cut at its first CR LF; lone line feeds are removed; in
  // a multi-line box every CR LF ends a line.  Stores mode and the mask.
  // Sizes measured by layout stay until the next layout; the new lines'
  // boxes are zero until then.
  void setText(std::string_view text, bool multiLine, UiEditMode mode, std::string_view passwordChar);

  // Measures the sample character and every line (a password line as its
  // mask).  Lines wrap at areaWidth only when scrollBars is exactly
  // kEditScrollVertical, and then take their measured height (an empty
  // line one line high); otherwise every line is lineHeight() high.  A
  // line that cannot be measured takes the sample's size with a width of 2.
  // The empty text measures only the sample: its line keeps a zero box.
  void layout(UiTextMeasurer& measurer, float areaWidth, int scrollBars);

  // The line without its CR LF, or the first `count` bytes from the line's
  // start (cut at the end of the text, negative taken as 0).  With masked
  // in password mode: the mask repeated once per character.  Empty for a
  // line that does not exist.
  std::string lineText(int line, bool masked = false) const;
  std::string lineText(int line, int count, bool masked) const;

  // The bytes between two offsets, in either order.
  std::string textRange(int a, int b) const;
  // Removes the bytes between two offsets and stores the rest as setText
  // does, with the kept mode and mask.  Deleting over a CR LF joins lines.
  void deleteRange(int a, int b, bool multiLine);
  // Puts normaliseInsertion(text) into the gap at `offset` and stores the
  // result as setText does.  Returns the offset just behind the inserted
  // bytes.  A single-line box thus keeps the inserted text up to its first
  // CR LF and all of the text that followed the gap.
  int insertAt(int offset, std::string_view text, bool multiLine);

  const std::string& text() const { return text_; }
  int byteLength() const { return static_cast<int>(text_.size()); }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  bool isValidLine(int line) const { return line >= 1 && line <= lineCount(); }
  // Offset of the line's first byte; 0 for a line that does not exist.
  int lineStart(int line) const;
  // Bytes of the line without its CR LF; 0 for a line that does not exist.
  int lineLength(int line) const;
  // Characters of the plain line; 0 for a line that does not exist.
  int lineCharCount(int line) const;
  // The line's box as the last layout measured it; zero for a line that
  // does not exist.
  UiEditLineRect lineRect(int line) const;
  // The first line whose box holds the content y (edges included, within
  // 1e-7); when none does, the last line for y > 0 and 0 above the text.
  int lineAtY(float y) const;

  int lineHeight() const { return lineHeight_; }
  int sampleCharWidth() const { return sampleCharWidth_; }
  // Width of the widest line and sum of the line heights, truncated.
  int contentWidth() const { return contentWidth_; }
  int contentHeight() const { return contentHeight_; }
  UiEditMode mode() const { return mode_; }
  const std::string& passwordChar() const { return passwordChar_; }

  // The width at which layout breaks lines for these scroll-bar bits: the
  // area's width when scrollBars is exactly kEditScrollVertical, else 0
  // (never).  The edit box measures inserted text with the same width.
  static float wrapWidth(float areaWidth, int scrollBars);

 private:
  struct LineRecord {
    int start = 0;  // offset of the line's first byte
    UiEditLineRect rect;
  };

  std::string text_;
  std::vector<LineRecord> lines_;
  int contentWidth_ = 0;
  int contentHeight_ = 0;
  int lineHeight_ = 0;
  int sampleCharWidth_ = 0;
  UiEditMode mode_ = kEditNormal;
  std::string passwordChar_;
};

}  // namespace toolkit
