/*
 * Holds an edit box's text as bytes with CR LF line breaks, plus one record per line with its
 * start offset and laid-out rectangle. setText normalises the text and rebuilds the line starts.
 * deleteRange and insertAt splice bytes and then run setText again, so the line records always
 * match the text but lose their rectangles until layout runs. layout measures each line with a
 * UiTextMeasurer and stacks the lines top to bottom, and lineAtY later searches that stack.
 */
#include "toolkit/controls/edit_text_model.h"

#include <algorithm>

#include "toolkit/controls/ansi_text.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;
constexpr std::string_view kLineBreak = "\r\n";

int clampOffset(int offset, int size) { return std::clamp(offset, 0, size); }

}  // namespace

// Without a CR LF, find gives npos and min keeps the whole text; "ab\r\ncd" gives "ab".
std::string_view cutAtFirstLineBreak(std::string_view text) {
  return text.substr(0, std::min(text.find(kLineBreak), text.size()));
}

// Drops every LF that is not preceded by a CR and keeps a lone CR: "a\nb\r\nc" becomes "ab\r\nc".
std::string removeLoneLineFeeds(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Compared with the original text, so that of CR LF LF only the first
    // LF stays.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) continue;
    kept += text[i];
  }
  return kept;
}

// These are the same steps setText applies to a whole text; insertAt uses them to know how many
// bytes really went in.
std::string normaliseInsertion(std::string_view text, bool multiLine) {
  return removeLoneLineFeeds(multiLine ? text : cutAtFirstLineBreak(text));
}

void UiEditTextModel::setText(std::string_view text, bool multiLine, UiEditMode mode,
                              std::string_view passwordChar) {
  text_ = removeLoneLineFeeds(multiLine ? text : cutAtFirstLineBreak(text));
  lines_.assign(1, LineRecord{});
  if (multiLine) {
    // Each CR LF adds a line that starts two bytes after the CR: "ab\r\ncd" gives starts 0 and 4.
    for (size_t i = 0; i + 1 < text_.size(); ++i)
      if (text_[i] == '\r' && text_[i + 1] == '\n') lines_.push_back(LineRecord{static_cast<int>(i) + 2, {}});
  }
  mode_ = mode;
  passwordChar_ = passwordChar;
}

// Only a box with just the vertical scroll bar wraps, at the area width; any other setting passes
// 0.
float UiEditTextModel::wrapWidth(float areaWidth, int scrollBars) {
  return scrollBars == kEditScrollVertical ? areaWidth : 0;
}

void UiEditTextModel::layout(UiTextMeasurer& measurer, float areaWidth, int scrollBars) {
  const bool wraps = scrollBars == kEditScrollVertical;
  const float wrapAt = wrapWidth(areaWidth, scrollBars);
  contentHeight_ = 0;
  contentWidth_ = 0;
  // Both the line height and the sample character width come from the sample, also for an empty
  // text, and a failed measure makes both 0.
  const UiTextExtent sample = measurer.measure(kEditSampleText, wrapAt).value_or(UiTextExtent{});
  lineHeight_ = static_cast<int>(sample.height);
  sampleCharWidth_ = static_cast<int>(sample.width);
  if (text_.empty()) return;

  for (int line = 1; line <= lineCount(); ++line) {
    const std::string shown = lineText(line, true);
    // A line that fails to measure takes width 2 and the sample height.
    UiTextExtent size = measurer.measure(shown, wrapAt).value_or(UiTextExtent{2, sample.height});
    // Without wrapping every line is one sample high.  With wrapping an
    // empty line measures 0 high but still takes one line on screen.
    if (!wraps || shown.empty()) size.height = static_cast<float>(lineHeight_);
    lines_[line - 1].rect = UiEditLineRect{0, static_cast<float>(contentHeight_), size.width, size.height};
    // A line widens the content only when it exceeds the current width by more than kTolerance;
    // the width is then truncated to int.
    if (size.width - static_cast<float>(contentWidth_) > kTolerance)
      contentWidth_ = static_cast<int>(size.width);
    // The height is truncated to int after each line, and each line's top is this running sum.
    contentHeight_ = static_cast<int>(static_cast<float>(contentHeight_) + size.height);
  }
}

std::string UiEditTextModel::lineText(int line, bool masked) const {
  return lineText(line, lineLength(line), masked);
}

std::string UiEditTextModel::lineText(int line, int count, bool masked) const {
  if (!isValidLine(line)) return {};
  const int start = lineStart(line);
  // The count is in bytes, and substr cuts a count that runs past the text.
  std::string bytes = text_.substr(start, std::max(count, 0));
  if (!masked || mode_ != kEditPassword) return bytes;
  std::string mask;
  // The mask has one passwordChar_ per character, not per byte.
  for (int i = characterCount(bytes); i > 0; --i) mask += passwordChar_;
  return mask;
}

std::string UiEditTextModel::textRange(int a, int b) const {
  // The offsets may come in either order and are clamped into the text.
  const int from = clampOffset(std::min(a, b), byteLength());
  const int to = clampOffset(std::max(a, b), byteLength());
  return text_.substr(from, to - from);
}

void UiEditTextModel::deleteRange(int a, int b, bool multiLine) {
  const int from = clampOffset(std::min(a, b), byteLength());
  const int to = clampOffset(std::max(a, b), byteLength());
  const std::string kept = text_.substr(0, from) + text_.substr(to);
  // Running setText again rebuilds every line record, so their rectangles are empty until the next
  // layout.
  setText(kept, multiLine, mode_, passwordChar_);
}

int UiEditTextModel::insertAt(int offset, std::string_view text, bool multiLine) {
  const int at = clampOffset(offset, byteLength());
  const std::string inserted = normaliseInsertion(text, multiLine);
  const std::string combined = text_.substr(0, at) + inserted + text_.substr(at);
  setText(combined, multiLine, mode_, passwordChar_);
  // The result lies just behind the normalised bytes: in a multi-line box, inserting "x\ny" at 3
  // stores "xy" and returns 5.
  return at + static_cast<int>(inserted.size());
}

// An invalid line gives 0, the start of the text.
int UiEditTextModel::lineStart(int line) const { return isValidLine(line) ? lines_[line - 1].start : 0; }

int UiEditTextModel::lineLength(int line) const {
  if (!isValidLine(line)) return 0;
  // The next line starts two bytes behind this line's CR LF.
  const int end = line < lineCount() ? lines_[line].start - 2 : byteLength();
  return end - lines_[line - 1].start;
}

int UiEditTextModel::lineCharCount(int line) const { return characterCount(lineText(line)); }

UiEditLineRect UiEditTextModel::lineRect(int line) const {
  return isValidLine(line) ? lines_[line - 1].rect : UiEditLineRect{};
}

int UiEditTextModel::lineAtY(float y) const {
  for (int line = 1; line <= lineCount(); ++line) {
    const UiEditLineRect& r = lines_[line - 1].rect;
    if (y >= r.top - kTolerance && y <= r.top + r.height + kTolerance) return line;
  }
  // A y below every line gives the last line; a y at or above 0 that misses every line gives 0,
  // which the editor clamps to the text start.
  return y > 0 ? lineCount() : 0;
}

}  // namespace toolkit
