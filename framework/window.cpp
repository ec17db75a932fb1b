#include "framework/window.h"

#include <map>

#include "framework/icon.h"
#include "framework/runtime.h"
#include "framework/tray.h"

namespace fw {

namespace {

std::map<HWND, Window*>& windows() {
  // Never destroyed: windows and timers may be static objects of the
  // program, whose destructors run after this table's would have.
  static auto* map = new std::map<HWND, Window*>;
  return *map;
}

// The message a restarted shell sends to every top-level window.
UINT taskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

}  // namespace

void registerWindowClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Window::windowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kWindowClassName;
  done = RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

Window::Window() = default;

Window::~Window() {
  if (hwnd_ && IsWindow(hwnd_) && !destroying_) DestroyWindow(hwnd_);
  if (hwnd_) released();
}

bool Window::load(const WindowDefinition& definition) {
  if (hwnd_) return false;
  registerWindowClass();
  definition_ = definition;
  timers_.clear();
  for (const TimerDefinition& t : definition_.timers)
    timers_.push_back(std::make_unique<Timer>(t.name, t.onTimer, 0, t.reentry));
  eventsOn_ = false;
  // A plain overlapped window, not sizable: a host that takes it over
  // removes the caption and border anyway.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  HWND hwnd = CreateWindowExA(0, kWindowClassName, definition_.title.c_str(), style, definition_.x,
                              definition_.y, definition_.width, definition_.height, nullptr, nullptr,
                              GetModuleHandleA(nullptr), this);
  if (!hwnd) return false;
  if (!definition_.iconBytes.empty()) {
    bigIcon_ = iconFromBytes(definition_.iconBytes, GetSystemMetrics(SM_CXICON));
    smallIcon_ = iconFromBytes(definition_.iconBytes, GetSystemMetrics(SM_CXSMICON));
    if (bigIcon_) SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    if (smallIcon_) SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  }
  for (size_t i = 0; i < timers_.size(); ++i) timers_[i]->setPeriod(definition_.timers[i].period);

  // The events may end the window (or the program); check before each step.
  if (definition_.onCreated) definition_.onCreated();
  if (hwnd_ != hwnd || !IsWindow(hwnd)) return true;
  if (definition_.onMoved) definition_.onMoved();
  if (hwnd_ != hwnd || !IsWindow(hwnd)) return true;
  if (definition_.onSized) definition_.onSized();
  if (hwnd_ != hwnd || !IsWindow(hwnd)) return true;
  // The first showing of a window reports its size and place again; they
  // were just raised, so the window's own events start after it.
  ShowWindow(hwnd, SW_SHOW);
  eventsOn_ = true;
  return true;
}

bool Window::visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

void Window::setVisible(bool visible) {
  if (!hwnd_) return;
  ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

int Window::windowState() const {
  if (!hwnd_) return kWindowNormal;
  if (IsIconic(hwnd_)) return kWindowMinimised;
  if (IsZoomed(hwnd_)) return kWindowMaximised;
  return kWindowNormal;
}

void Window::setWindowState(int state) {
  if (!hwnd_) return;
  const int command = state == kWindowMinimised   ? SW_MINIMIZE
                      : state == kWindowMaximised ? SW_MAXIMIZE
                                                  : SW_RESTORE;
  if (IsWindowVisible(hwnd_)) {
    ShowWindow(hwnd_, command);
    return;
  }
  // A hidden window takes the state and is hidden again at once.
  ShowWindow(hwnd_, command == SW_MINIMIZE ? SW_SHOWMINNOACTIVE : command);
  ShowWindow(hwnd_, SW_HIDE);
}

bool Window::alwaysOnTop() const {
  return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void Window::setAlwaysOnTop(bool onTop) {
  if (!hwnd_) return;
  SetWindowPos(hwnd_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Timer& Window::timer(std::string_view name) {
  for (auto& t : timers_)
    if (t->name() == name) return *t;
  fatalError(kErrorUnknownTimer, "窗口“" + definition_.name + "”没有名为“" + std::string(name) + "”的时钟");
}

bool Window::setTrayIcon(std::string_view iconBytes, std::string_view tip) {
  if (!hwnd_) return false;
  return fw::setTrayIcon(hwnd_, iconBytes, tip);
}

int Window::liveWindowCount() {
  auto& map = windows();
  for (auto it = map.begin(); it != map.end();) {
    // A subclass that swallowed WM_NCDESTROY must not keep the loop alive.
    if (!IsWindow(it->first)) {
      Window* w = it->second;
      it = map.erase(it);
      w->released();
    } else {
      ++it;
    }
  }
  return static_cast<int>(map.size());
}

void Window::destroyAll() {
  liveWindowCount();
  std::vector<HWND> handles;
  for (auto& [hwnd, w] : windows())
    if (!w->destroying_) handles.push_back(hwnd);
  for (HWND h : handles)
    if (IsWindow(h)) DestroyWindow(h);
  liveWindowCount();
}

void Window::released() {
  removeTrayIcon(hwnd_);
  for (auto& t : timers_) t->setPeriod(0);
  bigIcon_.reset();
  smallIcon_.reset();
  windows().erase(hwnd_);
  hwnd_ = nullptr;
  eventsOn_ = false;
  destroying_ = false;
}

LRESULT CALLBACK Window::windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<Window*>(cs->lpCreateParams);
    self->hwnd_ = hwnd;
    windows()[hwnd] = self;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  auto it = windows().find(hwnd);
  Window* self = it == windows().end() ? nullptr : it->second;
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (msg == taskbarCreatedMessage() && msg != 0) {
    // The shell restarted: a window hidden to the tray gets its icon back.
    addTrayIconAgain(hwnd);
    return 0;
  }
  switch (msg) {
    case WM_MOVE:
      if (self->eventsOn_ && self->definition_.onMoved) self->definition_.onMoved();
      return 0;
    case WM_SIZE:
      if (self->eventsOn_ && self->definition_.onSized) self->definition_.onSized();
      return 0;
    case kTrayCallbackMessage:
      if (wParam == kTrayIconId) {
        const int kind = trayEventOf(lParam);
        if (kind != 0 && self->definition_.onTray) self->definition_.onTray(kind);
      }
      return 0;
    case WM_ENDSESSION:
      // The session ends (a power-off, ours or another's): the process is
      // ended without a normal end, so the tray icons go now.
      if (wParam) removeAllTrayIcons();
      break;
    case WM_DESTROY:
      self->destroying_ = true;
      removeTrayIcon(hwnd);
      break;
    case WM_NCDESTROY:
      self->released();
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace fw
