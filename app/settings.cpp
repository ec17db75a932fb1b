/*
 * Builds the paths of the settings file and of the skin pictures under a run directory, and reads
 * the saved skin and option values from that file. A skin value is looked up in kSkinFiles to find
 * its picture in the skin folder; a value that matches no row gets the embedded default picture.
 * An option counts as set only when its stored text equals kOptionSet, and a missing settings file
 * leaves every option at OptionSettings' defaults.
 */
#include "app/settings.h"

#include "embedded.h"
#include "framework/files.h"

namespace app {

namespace {

struct SkinFile {
  const char* value;
  const char* fileName;
};

// The default skin has no row here, so a value equal to none of these resolves to the embedded
// picture in skinImageBytes.
constexpr SkinFile kSkinFiles[] = {
    {kSkinRainGlass, "雨打玻璃.jpg"},
    {kSkinCastle, "城堡.jpg"},
    {kSkinKuiba, "魁拔.jpg"},
};

}  // namespace

// The separator is always added: settingsPath("C:\\run") gives "C:\\run\\" followed by
// kSettingsFileName.
std::string settingsPath(const std::string& runDir) { return runDir + "\\" + kSettingsFileName; }

std::string settingsPath() { return settingsPath(fw::runDirectory()); }

std::string skinFilePath(const std::string& runDir, const std::string& value) {
  for (const SkinFile& skin : kSkinFiles) {
    // The match is exact and case-sensitive.
    if (value == skin.value) return runDir + "\\" + kSkinFolder + "\\" + skin.fileName;
  }
  return std::string();
}

std::string skinImageBytes(const std::string& runDir, const std::string& value) {
  const std::string path = skinFilePath(runDir, value);
  if (path.empty()) {
    const res::Bytes skin = res::defaultSkin();
    return std::string(skin.data(), skin.size());
  }
  // The picture file is read afresh on every call.
  return fw::readFileBytes(path);
}

std::string startSkinBytes(const std::string& runDir) {
  const std::string ini = settingsPath(runDir);
  // Without a settings file the lookup gets an empty value.
  const std::string value = fw::fileExists(ini) ? fw::iniRead(ini, kSkinSection, kSkinKey) : "";
  return skinImageBytes(runDir, value);
}

// Any text other than kOptionSet counts as not set.
bool optionIsSet(const std::string& value) { return value == kOptionSet; }

// Indexes 1 to 4 follow the layout order of the option boxes; any other index answers false.
bool OptionSettings::option(int index) const {
  switch (index) {
    case 1:
      return closeWhenDone;
    case 2:
      return shutDownWhenDone;
    case 3:
      return alwaysOnTop;
    case 4:
      return minimiseToTray;
    default:
      return false;
  }
}

OptionSettings readOptionSettings(const std::string& runDir) {
  OptionSettings options;
  const std::string ini = settingsPath(runDir);
  if (!fw::fileExists(ini)) return options;
  options.minimiseToTray = optionIsSet(fw::iniRead(ini, kTraySection, kTrayKey));
  options.closeWhenDone = optionIsSet(fw::iniRead(ini, kCloseSection, kCloseKey));
  options.shutDownWhenDone = optionIsSet(fw::iniRead(ini, kShutDownSection, kShutDownKey));
  options.alwaysOnTop = optionIsSet(fw::iniRead(ini, kWindowSection, kOnTopKey));
  return options;
}

}  // namespace app
