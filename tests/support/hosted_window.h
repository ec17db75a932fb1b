#pragma once
// A popup window taken over by a host: the window the toolkit's tests draw
// in, read pixels from and send messages to.
#include <windows.h>

#include <memory>
#include <optional>

#include "toolkit/core/host.h"

namespace testsupport {

// How the hosted window looks and where it stands (screen coordinates).
struct HostedWindowLook {
  COLORREF skin = RGB(40, 80, 160);
  int width = 200;
  int height = 150;
  int left = 20;
  int top = 20;
  int captionStyle = 0;
  bool animations = true;
  int backgroundAlpha = -1;         // -1: plain; 0..255: layered at this alpha
  std::optional<int> blurBehind;    // the host's default when not given
  const char* title = "";
  bool activate = true;             // false: shown without taking the activation
  WNDPROC procedure = &DefWindowProcA;  // the window's own, under the host
};

class HostedWindow {
 public:
  explicit HostedWindow(const HostedWindowLook& look = {});
  ~HostedWindow();
  HostedWindow(const HostedWindow&) = delete;
  HostedWindow& operator=(const HostedWindow&) = delete;

  // Whether the window was made and the host took it over.
  bool attached() const { return attached_; }
  toolkit::UiHandle parent() const { return reinterpret_cast<toolkit::UiHandle>(window); }
  // The whole window in client coordinates.
  toolkit::UiRect whole() const { return toolkit::makeRect(0, 0, float(width), float(height)); }

  HWND window = nullptr;
  std::unique_ptr<toolkit::UiHost> host;
  int width;
  int height;

 private:
  bool attached_ = false;
};

}  // namespace testsupport
