#pragma once
// Victim programs for one test: started, and ended at the end of the test
// (only ours), with copies under names of their own in a fresh folder, so
// that lookups by name find only this test's processes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/test_support.h"

class VictimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::makeTempDir("tallowick_victims");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    victims_.clear();  // ended before their folder goes
    testsupport::removeTree(dir_);
  }

  // A new victim object, ended at the end of the test.
  testsupport::Victim& victim() {
    victims_.push_back(std::make_unique<testsupport::Victim>());
    return *victims_.back();
  }
  // A started windowless victim; `exe` a copy or the built one.
  testsupport::Victim& quietVictim(const std::string& exe = "") {
    testsupport::Victim& v = victim();
    EXPECT_TRUE(v.startQuiet(60000, exe)) << "error " << v.startError();
    return v;
  }
  // A started window victim whose window is up.
  testsupport::Victim& windowVictim(const testsupport::Victim::Window& window = {},
                                    const std::string& exe = "") {
    testsupport::Victim& v = victim();
    EXPECT_TRUE(v.startWindow(window, 60000, exe)) << "error " << v.startError();
    EXPECT_NE(v.waitForWindow(), nullptr);
    return v;
  }
  // A copy of a victim program under a name no other process has, such as
  // "tw_quiet_1234_1.exe".
  std::string uniqueCopy(const std::string& victimFile, std::string* name = nullptr) {
    static int serial = 0;
    const std::string base = victimFile.substr(0, victimFile.size() - 4);  // without ".exe"
    const std::string copyName = "tw_" + base.substr(base.find('_') + 1) + "_" +
                                 std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial) +
                                 ".exe";
    const std::string path = testsupport::copyVictim(victimFile, dir_, copyName);
    EXPECT_FALSE(path.empty()) << "copy of " << victimFile;
    if (name) *name = copyName;
    return path;
  }

 private:
  std::string dir_;
  std::vector<std::unique_ptr<testsupport::Victim>> victims_;
};
