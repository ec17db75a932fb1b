/*
 * Makes a popup window with a class of its own for each window procedure, hands it to a toolkit
 * host with the look's caption, skin, animation, alpha and blur options, then shows it and serves
 * messages for a moment. The destructor destroys the window while the host still exists, then
 * drops the host.
 */
#include "support/hosted_window.h"

#include <cstdio>

#include "support/test_support.h"

namespace testsupport {

HostedWindow::HostedWindow(const HostedWindowLook& look) : width(look.width), height(look.height) {
  // One window class per procedure.
  char className[48];
  // The class name carries the procedure's address, so two looks with the same procedure get the
  // same class name.
  std::snprintf(className, sizeof className, "HostedTestWindow%p", reinterpret_cast<void*>(look.procedure));
  registerWindowClass(className, look.procedure, CS_DBLCLKS);
  window = CreateWindowExA(0, className, look.title, WS_POPUP, look.left, look.top, look.width,
                           look.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  host = std::make_unique<toolkit::UiHost>();
  toolkit::UiAttachOptions options;
  options.captionStyle = look.captionStyle;
  options.backgroundColour = static_cast<int>(look.skin);
  options.animationsEnabled = look.animations ? 1 : 0;
  options.backgroundAlpha = look.backgroundAlpha;
  options.blurBehind = look.blurBehind;
  // When CreateWindowExA fails, attach is never called and the window is never shown.
  attached_ = window && host->attach(window, options);
  if (!attached_) return;
  ShowWindow(window, look.activate ? SW_SHOW : SW_SHOWNOACTIVATE);
  pumpFor(20);
}

HostedWindow::~HostedWindow() {
  if (IsWindow(window)) DestroyWindow(window);
  host.reset();
  pumpFor(10);
}

}  // namespace testsupport
