/*
 * Ties each option box to its check box and to the section and key its state is stored under, and
 * each skin to the value stored for it, so that a click or a skin choice takes effect at once and
 * is written to the settings file in settingsFolder(). onOptionClicked reads the box's new state,
 * applies always-on-top to the main window, then writes the state. applySkin draws the skin's
 * picture on the main host, then writes the skin's value. The folder override is a process-wide
 * static text; while it is empty the run directory is used.
 */
#include "app/options.h"

#include "app/program.h"
#include "app/program_objects.h"
#include "app/settings.h"
#include "framework/files.h"

namespace app {

namespace {

// An option box and the key its state is kept under.
struct OptionEntry {
  toolkit::UiCheckBox& box;
  const char* section;
  const char* key;
};

// MinimiseToTray, and any value outside the enum, leaves the switch and gets the tray entry, so
// every OptionBox yields an entry.
OptionEntry entryOf(OptionBox option) {
  ProgramObjects& objects = program();
  switch (option) {
    case OptionBox::CloseWhenDone:
      return {objects.closeWhenDoneBox(), kCloseSection, kCloseKey};
    case OptionBox::ShutDownWhenDone:
      return {objects.shutDownWhenDoneBox(), kShutDownSection, kShutDownKey};
    case OptionBox::AlwaysOnTop:
      return {objects.alwaysOnTopBox(), kWindowSection, kOnTopKey};
    case OptionBox::MinimiseToTray:
      break;
  }
  return {objects.minimiseToTrayBox(), kTraySection, kTrayKey};
}

// A function-local static, made on first use; an empty text means no override is in force.
std::string& folderOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string settingsFolder() {
  return folderOverride().empty() ? fw::runDirectory() : folderOverride();
}

void setSettingsFolder(const std::string& folder) { folderOverride() = folder; }

toolkit::UiCheckBox& checkBoxOf(OptionBox option) { return entryOf(option).box; }

void onOptionClicked(OptionBox option) {
  const OptionEntry entry = entryOf(option);
  // The box has already flipped: its state is the new one.
  const bool set = entry.box.checked() != 0;
  // Only always-on-top acts on the window here; every option, this one included, is then written.
  if (option == OptionBox::AlwaysOnTop) mainWindow().setAlwaysOnTop(set);
  fw::iniWrite(settingsPath(settingsFolder()), entry.section, entry.key, set ? kOptionSet : kOptionClear);
}

// Default, and any value outside the listed ones, maps to kSkinDefault.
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
  // Without the program objects (before initGlobals or after freeGlobals) nothing is drawn, but
  // the value is still written.
  if (hasProgramObjects()) program().mainHost().renderFrame(std::string_view(picture));
  fw::iniWrite(settingsPath(folder), kSkinSection, kSkinKey, value);
}

}  // namespace app
