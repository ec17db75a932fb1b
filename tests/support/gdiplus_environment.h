#pragma once
// GDI+ for the toolkit's test programs: started once before the first test,
// with the toolkit's default font made and the caption elements registered,
// as the toolkit start-up would.
//
//   const auto* const kEnvironment = testsupport::addGdiplusEnvironment();
#include <gtest/gtest.h>

#include "toolkit/controls/caption_elements.h"
#include "toolkit/core/support.h"

namespace testsupport {

class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&toolkit::gdiplusToken, &input, nullptr), Gdiplus::Ok);
    // Shared for the whole run, as the toolkit start-up makes it.
    toolkit::defaultFont = toolkit::createDefaultFont().release();
    ASSERT_NE(toolkit::defaultFont, nullptr);
    // Hosts get their caption label and buttons as at the program's start.
    toolkit::registerCaptionElements();
  }
};

inline ::testing::Environment* addGdiplusEnvironment() {
  return ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);
}

}  // namespace testsupport
