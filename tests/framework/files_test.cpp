/*
 * Exercises the framework's file helpers in a fresh temporary folder for each test: INI values
 * written and read back in GBK, including overwrites and long values, raw byte reads of binary
 * files, existence checks that reject folders, and the running executable's own folder and name.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "framework/files.h"
#include "support/test_support.h"

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::makeTempDir("fwfiles");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { testsupport::removeTree(dir); }
  std::string dir;
};

TEST_F(Files, IniReadsBackWhatWasWrittenInGbk) {
  const std::string ini = dir + "\\data.ini";
  // Missing files, sections and keys all read back as an empty string instead of failing.
  EXPECT_EQ(fw::iniRead(ini, "皮肤设置", "皮肤"), "");  // no file yet
  EXPECT_FALSE(fw::fileExists(ini));

  ASSERT_TRUE(fw::iniWrite(ini, "皮肤设置", "皮肤", "城堡皮肤"));
  ASSERT_TRUE(fw::iniWrite(ini, "窗口设置", "总在最前", "真"));
  EXPECT_TRUE(fw::fileExists(ini));
  EXPECT_EQ(fw::iniRead(ini, "皮肤设置", "皮肤"), "城堡皮肤");
  EXPECT_EQ(fw::iniRead(ini, "窗口设置", "总在最前"), "真");
  EXPECT_EQ(fw::iniRead(ini, "窗口设置", "没有"), "");
  EXPECT_EQ(fw::iniRead(ini, "没有", "皮肤"), "");

  ASSERT_TRUE(fw::iniWrite(ini, "窗口设置", "总在最前", "假"));  // overwrite
  EXPECT_EQ(fw::iniRead(ini, "窗口设置", "总在最前"), "假");

  // A value longer than the first read buffer comes back whole.
  std::string longValue;
  for (int i = 0; i < 300; ++i) longValue += "中";
  ASSERT_TRUE(fw::iniWrite(ini, "长", "值", longValue));
  EXPECT_EQ(fw::iniRead(ini, "长", "值"), longValue);

  // The file is GBK text.
  const std::string bytes = fw::readFileBytes(ini);
  EXPECT_NE(bytes.find("[皮肤设置]"), std::string::npos);
}

TEST_F(Files, ReadFileBytesAndExistence) {
  const std::string path = dir + "\\blob.bin";
  // The explicit length keeps the leading NUL, where the C-string constructor would stop; binary
  // mode writes the \r\n and the 0x1A byte unchanged.
  const std::string content("\x00\xFF\x01中\r\n\x1A tail", 13);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  EXPECT_TRUE(fw::fileExists(path));
  EXPECT_EQ(fw::readFileBytes(path), content);

  std::string big(200000, 'x');
  // A NUL deep inside a large file shows that the read neither stops at a zero byte nor cuts the
  // 200000 bytes short.
  big[123456] = '\0';
  {
    std::ofstream out(dir + "\\big.bin", std::ios::binary);
    out.write(big.data(), static_cast<std::streamsize>(big.size()));
  }
  EXPECT_EQ(fw::readFileBytes(dir + "\\big.bin"), big);

  EXPECT_EQ(fw::readFileBytes(dir + "\\missing.bin"), "");
  EXPECT_FALSE(fw::fileExists(dir + "\\missing.bin"));
  EXPECT_FALSE(fw::fileExists(dir));  // a folder is not a file
  EXPECT_FALSE(fw::fileExists(""));
  EXPECT_EQ(fw::readFileBytes(dir), "");
}

TEST(FilesOwnLocation, RunDirectoryAndExeName) {
  const std::string self = testsupport::selfPath();
  const std::string run = fw::runDirectory();
  ASSERT_FALSE(run.empty());
  // The run directory has no trailing backslash, so joining it with a backslash and exeName must
  // rebuild this test executable's full path exactly.
  EXPECT_NE(run.back(), '\\');
  EXPECT_EQ(self, run + "\\" + fw::exeName());
  EXPECT_EQ(fw::exeName(), "framework_tests.exe");
}

}  // namespace
