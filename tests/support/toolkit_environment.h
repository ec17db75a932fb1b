#pragma once
// The toolkit started once for a whole test program, as the program starts
// it: its pictures and its default font.
#include <gtest/gtest.h>

#include "toolkit/controls/controls_startup.h"
#include "toolkit/core/toolkit_globals.h"
#include "toolkit_pictures.h"

namespace testsupport {

class ToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    EXPECT_EQ(toolkit::runToolkitStartup(res::toolkitPictureRecord()), 0);
    ASSERT_NE(toolkit::defaultFont, nullptr);
  }
};

}  // namespace testsupport
