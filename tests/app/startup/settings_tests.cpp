// The settings read at start-up: which picture the skin value chooses, and
// the four options with their "真"-only rule.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/settings.h"
#include "embedded.h"
#include "framework/files.h"
#include "support/pictures.h"
#include "support/test_support.h"

namespace {

// Each test gets a fresh temporary folder in SetUp, and TearDown removes the whole tree, so a
// settings file written by one test never reaches the next. ini() is the settings path that
// app::settingsPath derives for that folder.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir = testsupport::makeTempDir("tallowick_settings"); }
  void TearDown() override { testsupport::removeTree(dir); }
  std::string ini() const { return app::settingsPath(dir); }
  // WritePrivateProfileStringA creates the file and the section if they are missing. The ASSERT
  // here only returns from this helper on failure, so the calling test carries on with whatever
  // the file holds.
  void write(const char* section, const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileStringA(section, key, value, ini().c_str()));
  }
  std::string dir;
};

// Copies the embedded resource into a std::string so it can be compared byte for byte with what
// startSkinBytes returns.
std::string embeddedSkin() { return std::string(res::defaultSkin().data(), res::defaultSkin().size()); }

// Only the three full stored values map to a file, at base, then the skin folder, then the picture
// name with ".jpg". For example "城堡皮肤" under "C:\run" becomes "C:\run\Quillemark skin\城堡.jpg". The
// default value, an empty value, the bare menu text, a trailing space and an unknown name all give
// an empty path.
TEST(SkinFiles, KnownValuesNameTheirFilesOthersNone) {
  const std::string base = "C:\\run";
  struct Case {
    const char* value;
    const char* path;
  } cases[] = {
      {"雨打玻璃皮肤", "C:\\run\\Quillemark skin\\雨打玻璃.jpg"},
      {"城堡皮肤", "C:\\run\\Quillemark skin\\城堡.jpg"},
      {"魁拔皮肤", "C:\\run\\Quillemark skin\\魁拔.jpg"},
      {"默认皮肤", ""},
      {"", ""},
      {"城堡", ""},       // the menu text, not the stored value
      {"城堡皮肤 ", ""},  // no trimming here
      {"星空皮肤", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(app::skinFilePath(base, c.value), c.path) << c.value;
}

TEST(SkinFiles, EmbeddedDefaultSkinIsTheJpegOf473x432) {
  const apptest::Picture skin = apptest::decodePicture(embeddedSkin());
  EXPECT_EQ(skin.width, 473);
  EXPECT_EQ(skin.height, 432);
}

// The three pictures differ in colour, so each one's bytes are distinct and choosing the wrong
// file shows as a mismatch.
TEST_F(TempFolder, StartSkinFollowsDataIni) {
  const std::string castle = apptest::plainJpeg(60, 40, RGB(200, 30, 30));
  const std::string rain = apptest::plainJpeg(60, 40, RGB(30, 200, 30));
  const std::string kuiba = apptest::plainJpeg(60, 40, RGB(30, 30, 200));
  ASSERT_FALSE(castle.empty());
  apptest::writeSkinFile(dir, "城堡.jpg", castle);
  apptest::writeSkinFile(dir, "雨打玻璃.jpg", rain);
  apptest::writeSkinFile(dir, "魁拔.jpg", kuiba);

  // No data.ini at all: the embedded skin.
  EXPECT_EQ(app::startSkinBytes(dir), embeddedSkin());

  struct Case {
    const char* value;  // nullptr: the key is missing
    std::string expected;
  } cases[] = {
      {"城堡皮肤", castle},      {"雨打玻璃皮肤", rain},
      {"魁拔皮肤", kuiba},       {"默认皮肤", embeddedSkin()},
      {"", embeddedSkin()},      {"星空皮肤", embeddedSkin()},  // unknown: the default skin
      {nullptr, embeddedSkin()},
  };
  // The file is deleted before every case so that no earlier value carries over. In the
  // missing-key case another section is written, so the file exists but the skin key does not.
  for (const Case& c : cases) {
    DeleteFileA(ini().c_str());
    if (c.value) {
      write(app::kSkinSection, app::kSkinKey, c.value);
    } else {
      write("其他", "键", "值");  // the file exists, the key does not
    }
    // Using == inside EXPECT_TRUE keeps gtest from printing both byte strings when they differ.
    EXPECT_TRUE(app::startSkinBytes(dir) == c.expected) << (c.value ? c.value : "(missing)");
  }
}

// A named skin whose picture is absent gives empty bytes, not the embedded default. Only the
// default, empty or unknown values fall back to the embedded skin.
TEST_F(TempFolder, MissingSkinFileGivesEmptyBytes) {
  write(app::kSkinSection, app::kSkinKey, "城堡皮肤");
  EXPECT_TRUE(app::startSkinBytes(dir).empty());  // no folder at all
  apptest::writeSkinFile(dir, "魁拔.jpg", apptest::plainJpeg(8, 8, RGB(1, 2, 3)));
  EXPECT_TRUE(app::startSkinBytes(dir).empty());  // folder, but not this file
  // The default skin needs no folder.
  write(app::kSkinSection, app::kSkinKey, "默认皮肤");
  EXPECT_EQ(app::startSkinBytes(dir), embeddedSkin());
}

// The file is written as raw bytes, bypassing WritePrivateProfileStringA, so this checks that the
// reader decodes the file's bytes as they stand on disk.
TEST_F(TempFolder, SkinValueWrittenAsGbkBytesIsRead) {
  // A hand-written file: GBK bytes, as the system's code page stores them.
  ASSERT_TRUE(apptest::writeBytes(ini(), "[皮肤设置]\r\n皮肤=城堡皮肤\r\n"));
  const std::string castle = apptest::plainJpeg(16, 16, RGB(9, 99, 199));
  apptest::writeSkinFile(dir, "城堡.jpg", castle);
  EXPECT_TRUE(app::startSkinBytes(dir) == castle);
}

// With no settings file, all four options read as false, and neither reading the options nor
// startSkinBytes creates the file.
TEST_F(TempFolder, NoSettingsFileMeansAllOptionsClearAndNoFileIsMade) {
  const app::OptionSettings options = app::readOptionSettings(dir);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(options.option(i)) << i;
  app::startSkinBytes(dir);
  EXPECT_FALSE(fw::fileExists(ini()));
}

// Boxes are numbered 1 to 4 in the order close, shut down, on top, tray. Each key sets its own box
// and no other. Index 0 and index 5 lie outside that range and read as false.
TEST_F(TempFolder, EachOptionReadsItsOwnKeyForItsOwnBox) {
  struct Key {
    const char* section;
    const char* key;
    int box;
  } keys[] = {
      {"关闭程序设置", "任务全部完成后关闭程序", 1},
      {"完成后关机设置", "任务全部完成后关机", 2},
      {"窗口设置", "总在最前", 3},
      {"托盘设置", "最小化是否到托盘", 4},
  };
  for (const Key& k : keys) {
    DeleteFileA(ini().c_str());
    write(k.section, k.key, "真");
    const app::OptionSettings options = app::readOptionSettings(dir);
    for (int box = 1; box <= 4; ++box)
      EXPECT_EQ(options.option(box), box == k.box) << k.key << " box " << box;
  }
  DeleteFileA(ini().c_str());
  for (const Key& k : keys) write(k.section, k.key, "真");
  const app::OptionSettings all = app::readOptionSettings(dir);
  EXPECT_TRUE(all.closeWhenDone && all.shutDownWhenDone && all.alwaysOnTop && all.minimiseToTray);
  EXPECT_FALSE(all.option(0));
  EXPECT_FALSE(all.option(5));
}

// The same key is overwritten on every round. optionIsSet applies the rule to the bare string, and
// only an exact match counts: "真真" fails, so a prefix is not enough.
TEST_F(TempFolder, OnlyExactlyZhenSetsAnOption) {
  struct Case {
    const char* value;
    bool set;
  } cases[] = {
      {"真", true},    {"假", false},   {"", false},     {"1", false},
      {"true", false}, {"TRUE", false}, {"真真", false}, {"是", false},
  };
  for (const Case& c : cases) {
    write("窗口设置", "总在最前", c.value);
    EXPECT_EQ(app::readOptionSettings(dir).alwaysOnTop, c.set) << c.value;
    EXPECT_EQ(app::optionIsSet(c.value), c.set) << c.value;
  }
}

}  // namespace
