#pragma once
// Framework windows loaded from a definition: a top-level window with its
// icon, its events and its named timers.
//
// A toolkit host may later subclass the window (SetWindowLongPtrA with
// GWLP_WNDPROC), pass the messages it does not handle on with
// CallWindowProcA, and strip the frame styles; the framework therefore keeps
// its per-window state in a map by window handle, never in the styles.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/gdi_owners.h"
#include "framework/timer.h"

namespace fw {

struct TimerDefinition {
  std::string name;
  int period = 0;  // 0: stopped when loaded
  std::function<void()> onTimer;
  Timer::Reentry reentry = Timer::Reentry::Skip;
};

struct WindowDefinition {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string title;
  std::string_view iconBytes;  // an .ico file; empty for no icon
  std::function<void()> onCreated;
  std::function<void()> onMoved;    // every WM_MOVE, also when minimised
  std::function<void()> onSized;    // every WM_SIZE
  std::function<void(int)> onTray;  // kTrayLeftUp, kTrayLeftDoubleClick, kTrayRightUp
  std::vector<TimerDefinition> timers;
};

// Window states of windowState().
constexpr int kWindowNormal = 1;
constexpr int kWindowMinimised = 2;
constexpr int kWindowMaximised = 3;

// The class name of framework windows (its style holds CS_DBLCLKS).
constexpr char kWindowClassName[] = "TallowickFrameworkWindow";

class Window {
 public:
  Window();
  ~Window();  // destroys the window when it still exists
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window hidden, starts the timers that have a period, raises
  // created, then position changed, then size changed, and shows it.
  // False when the window already exists or cannot be created.
  bool load(const WindowDefinition& definition);

  HWND handle() const { return hwnd_; }
  const std::string& name() const { return definition_.name; }

  bool visible() const;
  void setVisible(bool visible);

  // kWindowNormal, kWindowMinimised or kWindowMaximised.
  int windowState() const;
  // A hidden window takes the new state and stays hidden.
  void setWindowState(int state);

  bool alwaysOnTop() const;
  void setAlwaysOnTop(bool onTop);

  // The timer of that name; an unknown name is a fatal run-time error.
  Timer& timer(std::string_view name);

  // The tray icon of this window (empty icon bytes remove it), see tray.h.
  bool setTrayIcon(std::string_view iconBytes, std::string_view tip);

  // Framework windows that still exist.
  static int liveWindowCount();
  // Destroys every framework window that still exists.
  static void destroyAll();

 private:
  friend void registerWindowClass();
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
  void released();

  WindowDefinition definition_;
  std::vector<std::unique_ptr<Timer>> timers_;
  HWND hwnd_ = nullptr;
  Icon bigIcon_;
  Icon smallIcon_;
  bool eventsOn_ = false;
  bool destroying_ = false;
};

// Registers the framework's window class (done once; load does it too).
void registerWindowClass();

}  // namespace fw
