#pragma once
// The program's main window as its host draws it before any control exists,
// made in this process: a host on a window of the main window's size, with
// its skin, caption and attach options.  The screen tests compare the real
// program's window with it; a control made on it stands where the
// program's control of the same place stands (the host draws its own frame,
// so window coordinates are its client coordinates).
//
// Under Wine a layered window shows on the screen as its premultiplied
// colour over black, that is as the colour channels of its back buffer:
// what the bare window's back buffer holds is what the screen would show.
#include <windows.h>

#include <array>
#include <vector>

#include "support/pictures.h"
#include "toolkit/core/host.h"

namespace e2e {

inline constexpr int kMainWidth = 472;
inline constexpr int kMainHeight = 402;

class BareMainWindow {
 public:
  BareMainWindow();
  ~BareMainWindow();
  BareMainWindow(const BareMainWindow&) = delete;
  BareMainWindow& operator=(const BareMainWindow&) = delete;

  // Whether the window was made and the host took it over.
  bool attached() const { return host_.attached(); }
  // The parent of controls made on the window.
  toolkit::UiHandle parent() const { return reinterpret_cast<toolkit::UiHandle>(window_); }
  const std::vector<toolkit::UiCaptionButtonSlot>& captionButtons() const { return host_.captionButtons(); }
  // The window as the screen would show it (0x00RRGGBB), once the host has
  // drawn every change posted to it so far; empty when it is not attached.
  apptest::Picture picture();

 private:
  HWND window_ = nullptr;
  toolkit::UiHost host_;
};

// --- The time unit ------------------------------------------------------------------------

// The unit combo box's place (window coordinates).
inline constexpr RECT kUnitPlace{350, 256, 350 + 80, 256 + 24};

// The bare window with a combo box of the program's units at the unit's
// place, each item selected in turn: [0] 小时, [1] 分, [2] 秒.
using UnitLooks = std::array<apptest::Picture, 3>;
UnitLooks unitLooks();

// The unit a picture of the main window (window coordinates) shows: the
// 1-based item whose look is at least three times closer at the unit's
// place than each other item's look, 0 when none is.
int shownUnit(const apptest::Picture& window, const UnitLooks& looks);

}  // namespace e2e
