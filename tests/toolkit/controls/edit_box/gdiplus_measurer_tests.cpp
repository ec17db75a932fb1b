// UiGdiplusTextMeasurer with the edit box's font and string format under
// the real GDI+: whole texts, character ranges (a range behind the text
// fails, whatever GDI+ answers), rows of a wrapped range, and the
// character gap nearest to a point.
#include <gtest/gtest.h>

#include <string>

#include "framework/gdiplus_owners.h"
#include "support/gdiplus_environment.h"
#include "toolkit/controls/ansi_text.h"
#include "toolkit/controls/gdiplus_text_measurer.h"
#include "toolkit/core/support.h"

using namespace toolkit;

namespace {

const auto* const kEnvironment = testsupport::addGdiplusEnvironment();

// A bitmap's graphics set up as an element's, the default font and a
// format with the edit box's flags (no font fallback, trailing spaces
// measured, no clipping).
class MeasurerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bitmap_ =
        fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, 300, 80, 0, kElementPixelFormat, nullptr);
    ASSERT_TRUE(bitmap_);
    graphics_ = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap_.get());
    ASSERT_TRUE(graphics_);
    GdipSetSmoothingMode(graphics_.get(), static_cast<Gdiplus::SmoothingMode>(4));
    GdipSetTextRenderingHint(graphics_.get(), static_cast<Gdiplus::TextRenderingHint>(3));
    format_ = fw::gdipMake<fw::GdipStringFormat>(GdipCreateStringFormat, 0x400 | 0x800 | 0x4000, 0);
    ASSERT_TRUE(format_);
  }

  UiGdiplusTextMeasurer measurer() const {
    return UiGdiplusTextMeasurer(graphics_.get(), defaultFont, format_.get());
  }

  fw::GdipBitmap bitmap_;
  fw::GdipGraphics graphics_;  // on bitmap_ (declared after it: goes first)
  fw::GdipStringFormat format_;
};

// An unbounded layout rectangle at (left, top).
UiRect at(float left, float top) { return UiRect{left, top, 0, 0}; }

}  // namespace

TEST_F(MeasurerTest, MeasuresWholeTextsAndWrapsAtTheGivenWidth) {
  UiGdiplusTextMeasurer m = measurer();
  const auto a = m.measure("a", 0);
  const auto ab = m.measure("ab", 0);
  const auto wide = m.measure("\xD6\xD0", 0);  // "中"
  ASSERT_TRUE(a && ab && wide);
  EXPECT_GT(ab->width, a->width);
  EXPECT_GT(wide->width, a->width) << "a double-byte character is wider than a Latin one";
  EXPECT_FLOAT_EQ(ab->height, a->height) << "one row";

  const std::string words = "abc def ghi jkl";
  const auto oneRow = m.measure(words, 0);
  const auto wrapped = m.measure(words, oneRow->width / 2);
  ASSERT_TRUE(oneRow && wrapped);
  EXPECT_GE(wrapped->height, 2 * oneRow->height - 1) << "at half the width the words take two rows or more";
  EXPECT_LE(wrapped->width, oneRow->width / 2 + 0.5f);
}

TEST_F(MeasurerTest, CharacterRangesAndRangesBehindTheText) {
  const UiGdiplusTextMeasurer m = measurer();
  const std::string text =
      "ab\xD6\xD0"
      "c";  // "ab中c": four characters
  ASSERT_EQ(characterCount(text), 4);

  // Consecutive characters stand side by side, in the layout's coordinates.
  float right = -1;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto box = m.rangeBounds(text, i, 1, at(10, 20));
    ASSERT_TRUE(box.has_value());
    EXPECT_GT(box->width, 0);
    EXPECT_GE(box->top, 20 - 0.5f);
    if (right >= 0) {
      EXPECT_NEAR(box->left, right, 1.0f) << "behind the character before";
    }
    right = box->left + box->width;
  }
  const auto all = m.rangeBounds(text, 0, 4, at(10, 20));
  ASSERT_TRUE(all.has_value());
  EXPECT_NEAR(all->left + all->width, right, 1.0f);

  const auto moved = m.rangeBounds(text, 1, 1, at(40, 20));
  const auto base = m.rangeBounds(text, 1, 1, at(10, 20));
  ASSERT_TRUE(moved && base);
  EXPECT_FLOAT_EQ(moved->left - base->left, 30) << "boxes follow the layout rectangle";

  // Behind the last character there is nothing to measure: Windows fails,
  // Wine answers Ok with an empty region; both count as failed.
  for (int first : {4, 5, 40}) {
    SCOPED_TRACE(first);
    EXPECT_FALSE(m.rangeBounds(text, first, 1, at(10, 20)).has_value());
    EXPECT_TRUE(m.rangeRects(text, first, 1, at(10, 20)).empty());
  }
}

TEST_F(MeasurerTest, AWrappedRangeHasOneRectanglePerRow) {
  const UiGdiplusTextMeasurer m = measurer();
  const std::string words = "abc def ghi jkl";
  UiGdiplusTextMeasurer whole = measurer();
  const float width = whole.measure(words, 0)->width / 2;
  const UiRect layout{0, 0, width, 0};
  const std::vector<UiRect> rows = m.rangeRects(words, 0, characterCount(words), layout);
  ASSERT_GE(rows.size(), 2u);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].top, rows[i - 1].top) << i;
  const std::vector<UiRect> one = m.rangeRects(words, 0, 3, layout);
  ASSERT_EQ(one.size(), 1u) << "\"abc\" lies on the first row";
  EXPECT_FLOAT_EQ(one[0].top, rows[0].top);
}

TEST_F(MeasurerTest, CharIndexAtXFindsTheNearestGap) {
  const UiGdiplusTextMeasurer m = measurer();
  const std::string text =
      "ab\xD6\xD0"
      "cd";  // "ab中cd"
  const int count = characterCount(text);
  const UiRect layout = at(0, 0);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const UiRect box = *m.rangeBounds(text, i, 1, layout);
    const float y = box.top + box.height / 2;
    EXPECT_EQ(m.charIndexAtX(text, layout, box.left + box.width * 0.25f, y), i) << "left half";
    EXPECT_EQ(m.charIndexAtX(text, layout, box.left + box.width * 0.75f, y), i + 1) << "right half";
    // The hit zone reaches 6 pixels above and 5 below the box.
    EXPECT_EQ(m.charIndexAtX(text, layout, box.left + box.width * 0.25f, box.top - 5), i) << "above";
    EXPECT_EQ(m.charIndexAtX(text, layout, box.left + box.width * 0.25f, box.top + box.height + 4), i)
        << "below";
  }
  const UiRect last = *m.rangeBounds(text, count - 1, 1, layout);
  const float y = last.top + last.height / 2;
  EXPECT_EQ(m.charIndexAtX(text, layout, last.left + last.width + 20, y), count) << "right of the text";
  EXPECT_EQ(m.charIndexAtX(text, layout, last.left + last.width, y), count) << "at its right edge";
  EXPECT_EQ(m.charIndexAtX(text, layout, -30, y), 0) << "left of the text";
  EXPECT_EQ(m.charIndexAtX("", layout, 5, y), 0) << "an empty text";
}

TEST_F(MeasurerTest, CharIndexAtXOnTheRowsOfAWrappedText) {
  UiGdiplusTextMeasurer m = measurer();
  const std::string words = "abc def ghi jkl";
  const UiRect layout{0, 0, m.measure(words, 0)->width / 2, 0};
  const std::vector<UiRect> rows = m.rangeRects(words, 0, characterCount(words), layout);
  ASSERT_GE(rows.size(), 2u);
  // The first character of the second row, hit in its left half.
  int first = 0;
  while (m.rangeBounds(words, first, 1, layout)->top < rows[1].top - 0.5f) ++first;
  const UiRect box = *m.rangeBounds(words, first, 1, layout);
  EXPECT_EQ(m.charIndexAtX(words, layout, box.left + 1, box.top + box.height / 2), first);
  EXPECT_EQ(m.charIndexAtX(words, layout, box.left + 1, rows[0].top + rows[0].height / 2), 0)
      << "the same x on the first row";
}
