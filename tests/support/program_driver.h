#pragma once
// The real Tallowick.exe, started and watched from outside as a user would.
#include <windows.h>

#include <string>

#include "framework/handle_owners.h"

namespace e2e {

inline constexpr char kMainTitle[] = "Tallowick     By：Veldrane";

// The Tallowick.exe of this build.
std::string builtProgram();

// A real left click at a point of the screen: the pointer goes there, then
// the button goes down and up, as the system reports a user's click.
void clickAt(POINT screen);

// Input as the user gives it, posted to the program's window; places are in
// window coordinates (the host draws its own frame, so they are its client
// coordinates too).  A mouse message, a click (move, press, release), and
// characters typed into the focused control.
void postMouse(HWND window, UINT message, WPARAM wParam, POINT at);
void click(HWND window, POINT at);
void type(HWND window, const std::string& text);

// One run of the program: in its build folder, as a copy in a fresh folder
// of its own (removed afterwards), or another start of the copy in a folder
// that another run owns.  Ended by us only when a test fails half way.
class RunningProgram {
 public:
  enum class Where { BuildFolder, FreshFolder };
  explicit RunningProgram(Where where = Where::BuildFolder);
  explicit RunningProgram(const std::string& folderOfCopy);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // The folder the program runs in.
  const std::string& dir() const { return dir_; }
  DWORD pid() const { return processId_; }
  bool start();
  bool ended() const;
  // Its visible window titled kMainTitle; nullptr when none came (or the
  // program ended) within the time.
  HWND waitForMainWindow(DWORD timeoutMs);
  // The exit code, or -2 when it has not ended within the time.
  long long waitForExit(DWORD timeoutMs);

 private:
  std::string exe_;
  std::string dir_;
  bool ownFolder_ = false;
  fw::KernelHandle process_;
  DWORD processId_ = 0;
};

}  // namespace e2e
