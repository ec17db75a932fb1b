// UiStringFormat: creation and the four properties, read back through GDI+.
#include <gtest/gtest.h>

#include "support/canvas.h"  // starts GDI+ for the program
#include "framework/gdiplus_owners.h"
#include "toolkit/core/string_format.h"

using namespace toolkit;

namespace {

// What GDI+ itself says about a format.
struct GdiplusView {
  int align = -1, trimming = -1, prefix = -1, flags = -1;
};

GdiplusView readBack(GpStringFormat* format) {
  GdiplusView view;
  Gdiplus::StringAlignment align{};
  Gdiplus::StringTrimming trimming{};
  INT prefix = 0, flags = 0;
  if (GdipGetStringFormatAlign(format, &align) == Gdiplus::Ok) view.align = align;
  if (GdipGetStringFormatTrimming(format, &trimming) == Gdiplus::Ok) view.trimming = trimming;
  if (GdipGetStringFormatHotkeyPrefix(format, &prefix) == Gdiplus::Ok) view.prefix = prefix;
  if (GdipGetStringFormatFlags(format, &flags) == Gdiplus::Ok) view.flags = flags;
  return view;
}

TEST(StringFormat, CreateHandsTheFlagsToGdiplus) {
  UiStringFormat format;
  EXPECT_EQ(format.handle(), nullptr);
  ASSERT_TRUE(format.create(0x1000, 0));
  ASSERT_NE(format.handle(), nullptr);
  EXPECT_TRUE(format.autoDelete());
  EXPECT_EQ(readBack(format.handle()).flags, 0x1000);
  EXPECT_EQ(format.formatFlags(), 0x1000);
  // A fresh format: near alignment, no prefix processing.
  EXPECT_EQ(format.alignment(), 0);
  EXPECT_EQ(format.hotkeyPrefix(), 0);
}

// Each setter returns its value, GDI+ holds it, and the getter reports it.
TEST(StringFormat, PropertiesRoundTripThroughGdiplus) {
  struct Case {
    const char* what;
    int (UiStringFormat::*property)(int, bool);
    int GdiplusView::*reported;
    std::vector<int> values;
  };
  const Case cases[] = {
      {"alignment", &UiStringFormat::alignment, &GdiplusView::align, {1, 2, 0}},
      {"trimming", &UiStringFormat::trimming, &GdiplusView::trimming, {0, 1, 2, 3, 4, 5}},
      {"hotkeyPrefix", &UiStringFormat::hotkeyPrefix, &GdiplusView::prefix, {1, 2, 0}},
      {"formatFlags",
       &UiStringFormat::formatFlags,
       &GdiplusView::flags,
       {0x2000, 0x400 | 0x800 | 0x4000, 0x400 | 0x800 | 0x4000 | 0x2000, 0x1000, 0}},
  };
  UiStringFormat format;
  ASSERT_TRUE(format.create(0, 0));
  for (const Case& c : cases) {
    for (int value : c.values) {
      SCOPED_TRACE(std::string(c.what) + " = " + std::to_string(value));
      EXPECT_EQ((format.*c.property)(value, true), value);
      EXPECT_EQ(readBack(format.handle()).*c.reported, value);
      EXPECT_EQ((format.*c.property)(0, false), value);
    }
  }
}

// The set-ups of the element classes leave exactly what they asked for.
TEST(StringFormat, ElementSetUps) {
  struct SetUp {
    const char* who;
    int flags, align, trimming, prefix;
  };
  const SetUp setUps[] = {
      {"button", 0x1000, 0, 0, 1},    {"label", 0x1000, 1, 3, 0},     {"hyperlink", 0x1000, 0, 0, 0},
      {"list view", 0x1000, 0, 3, 0}, {"menu item", 0x1000, 0, 3, 1},
  };
  for (const SetUp& s : setUps) {
    SCOPED_TRACE(s.who);
    fw::GdipStringFormat kept;
    {
      UiStringFormat format;
      ASSERT_TRUE(format.create(s.flags, 0, false));
      format.alignment(s.align, true);
      format.trimming(s.trimming, true);
      format.hotkeyPrefix(s.prefix, true);
      kept.reset(format.handle());
    }
    // Without autoDelete the format outlives the wrapper.
    const GdiplusView view = readBack(kept.get());
    EXPECT_EQ(view.flags, s.flags);
    EXPECT_EQ(view.align, s.align);
    EXPECT_EQ(view.trimming, s.trimming);
    EXPECT_EQ(view.prefix, s.prefix);
  }
}

TEST(StringFormat, CreateAgainReplacesTheHeldFormat) {
  UiStringFormat format;
  ASSERT_TRUE(format.create(0x1000, 0));
  format.alignment(2, true);
  // With autoDelete the old format is deleted first; the new one starts
  // fresh with its own flags.
  ASSERT_TRUE(format.create(0x2000, 0));
  EXPECT_EQ(format.formatFlags(), 0x2000);
  EXPECT_EQ(format.alignment(), 0);

  // Without autoDelete the old format is left to whoever took its handle.
  const fw::GdipStringFormat first(format.handle());
  ASSERT_TRUE(format.create(0x1000, 0, false));
  const fw::GdipStringFormat second(format.handle());
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(readBack(first.get()).flags, 0x2000);
}

TEST(StringFormat, DeleteFormatLeavesNoHandle) {
  UiStringFormat format;
  format.deleteFormat();  // nothing held: nothing happens
  ASSERT_TRUE(format.create(0x1000, 0));
  format.deleteFormat();
  EXPECT_EQ(format.handle(), nullptr);
  // Deleting again, creating again and the destructor all stay safe.
  format.deleteFormat();
  ASSERT_TRUE(format.create(0x4000, 0));
  EXPECT_EQ(format.formatFlags(), 0x4000);
}

}  // namespace
