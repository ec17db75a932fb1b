#pragma once
// The settings file "data.ini" beside the executable: the skin choice and
// the four options, as read at start-up.
//
// The file is a private-profile INI file in the ANSI code page.  It does not
// exist until the program first writes to it; reading never creates it.
#include <string>

namespace app {

inline constexpr char kSettingsFileName[] = "data.ini";
// Folder of the skin pictures under the run directory.
inline constexpr char kSkinFolder[] = "Quillemark skin";

// Sections and keys.
inline constexpr char kSkinSection[] = "皮肤设置";
inline constexpr char kSkinKey[] = "皮肤";
inline constexpr char kTraySection[] = "托盘设置";
inline constexpr char kTrayKey[] = "最小化是否到托盘";
inline constexpr char kCloseSection[] = "关闭程序设置";
inline constexpr char kCloseKey[] = "任务全部完成后关闭程序";
inline constexpr char kShutDownSection[] = "完成后关机设置";
inline constexpr char kShutDownKey[] = "任务全部完成后关机";
inline constexpr char kWindowSection[] = "窗口设置";
inline constexpr char kOnTopKey[] = "总在最前";

// Option values: only "真" counts as set.
inline constexpr char kOptionSet[] = "真";
inline constexpr char kOptionClear[] = "假";

// Skin values.
inline constexpr char kSkinDefault[] = "默认皮肤";
inline constexpr char kSkinRainGlass[] = "雨打玻璃皮肤";
inline constexpr char kSkinCastle[] = "城堡皮肤";
inline constexpr char kSkinKuiba[] = "魁拔皮肤";

// runDir + "\data.ini"; the one-argument-less form uses the executable's
// folder.
std::string settingsPath(const std::string& runDir);
std::string settingsPath();

// The picture file of a skin value: runDir + "\Quillemark skin\" + its file
// name ("雨打玻璃.jpg", "城堡.jpg", "魁拔.jpg").  Empty for "默认皮肤", the
// empty text and every unknown value: those show the embedded default skin.
std::string skinFilePath(const std::string& runDir, const std::string& value);

// The picture bytes of a skin value: the embedded default skin for
// "默认皮肤", the empty text and unknown values; otherwise the whole file of
// skinFilePath, read afresh (empty bytes when it is missing or unreadable:
// the window then shows no picture).
std::string skinImageBytes(const std::string& runDir, const std::string& value);

// The skin the main window starts with: the value of "皮肤" in "皮肤设置"
// when the settings file exists, else the embedded default skin.
std::string startSkinBytes(const std::string& runDir);

// True only for exactly "真".
bool optionIsSet(const std::string& value);

// The four options of the settings file; all clear when there is no file.
struct OptionSettings {
  bool closeWhenDone = false;     // "关闭程序设置" / "任务全部完成后关闭程序"
  bool shutDownWhenDone = false;  // "完成后关机设置" / "任务全部完成后关机"
  bool alwaysOnTop = false;       // "窗口设置" / "总在最前"
  bool minimiseToTray = false;    // "托盘设置" / "最小化是否到托盘"

  // The option of option box `index` (1 close when done, 2 shut down when
  // done, 3 always on top, 4 minimise to tray); false for other indices.
  bool option(int index) const;
};

// Reads the options in the order tray, close, shut down, always on top.
OptionSettings readOptionSettings(const std::string& runDir);

}  // namespace app
