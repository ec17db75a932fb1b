#include "app/options.h"

#include "app/globals.h"
#include "app/program.h"
#include "app/settings.h"
#include "framework/files.h"

namespace app {

namespace {

struct OptionKey {
  const char* section;
  const char* key;
};

// Keys of option boxes 1 to 4.
constexpr OptionKey kOptionKeys[kOptionCount] = {
    {kCloseSection, kCloseKey},
    {kShutDownSection, kShutDownKey},
    {kWindowSection, kOnTopKey},
    {kTraySection, kTrayKey},
};

constexpr int kAlwaysOnTopBox = 3;

std::string& folderOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string settingsFolder() {
  return folderOverride().empty() ? fw::runDirectory() : folderOverride();
}

void setSettingsFolder(const std::string& folder) { folderOverride() = folder; }

void onOptionClicked(int box) {
  // The box has already flipped: its state is the new one.
  const bool set = optionCheck(box).checked() != 0;
  if (box == kAlwaysOnTopBox) mainWindow().setAlwaysOnTop(set);
  const OptionKey& key = kOptionKeys[box - 1];
  fw::iniWrite(settingsPath(settingsFolder()), key.section, key.key, set ? kOptionSet : kOptionClear);
}

const char* skinValue(Skin skin) {
  switch (skin) {
    case Skin::RainGlass:
      return kSkinRainGlass;
    case Skin::Castle:
      return kSkinCastle;
    case Skin::Kuiba:
      return kSkinKuiba;
    case Skin::Default:
      break;
  }
  return kSkinDefault;
}

void applySkin(Skin skin) {
  const std::string folder = settingsFolder();
  const std::string value = skinValue(skin);
  const std::string picture = skinImageBytes(folder, value);
  if (mainHost) mainHost->renderFrame(std::string_view(picture));
  fw::iniWrite(settingsPath(folder), kSkinSection, kSkinKey, value);
}

}  // namespace app
