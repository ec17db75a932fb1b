#pragma once
// The toolkit's popup windows of this thread (message boxes, menus) read
// while their own modal loops run, and closed: a routine that opens one
// returns only when it is gone.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// What a popup showed, read once it is up and no longer animating.
struct SeenPopup {
  HWND window = nullptr;
  HWND owner = nullptr;
  std::string caption;               // the host's caption text
  std::string text;                  // a message box's text label
  std::vector<std::string> buttons;  // a message box's buttons, rightmost first
};

// Runs `open` (which shows a toolkit popup of `kind`, kPopupKindMessageBox
// or kPopupKindMenu, and returns when it is gone).  From inside the popup's
// loop, `whileOpen` is called every 30 ms once the popup is up, until it
// answers true; the popup is then closed.  Returns what the popup showed,
// or none when no popup came (or it never closed: the test then fails).
std::optional<SeenPopup> runPopup(int kind, const std::function<void()>& open,
                                  const std::function<bool(const SeenPopup&)>& whileOpen = {});

// While it lives, every message box of this thread is read and closed as
// soon as it is up: a routine that shows one runs to its end.
class BoxWatcher {
 public:
  BoxWatcher();
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  // The boxes seen, in the order they came.
  const std::vector<SeenPopup>& boxes() const { return boxes_; }

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);

  static inline BoxWatcher* active_ = nullptr;
  UINT_PTR timer_ = 0;
  std::vector<SeenPopup> boxes_;
};

}  // namespace apptest
