#pragma once
// Processes a test starts itself: the victim programs of tests/victims and
// any other program of the build.  A ChildProcess only ever ends the
// process it started.
#include <windows.h>

#include <optional>
#include <string>

#include "framework/handle_owners.h"

namespace testsupport {

class ChildProcess {
 public:
  ChildProcess() = default;
  // Ends the process if it still runs (exit code 99): a test that fails
  // half way leaves nothing behind.
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `exe` with `arguments` in `workingDir` (the caller's when
  // empty); false when it could not be started (startError() says why).
  bool start(const std::string& exe, const std::string& arguments = "", const std::string& workingDir = "");
  // The system's error code of the last start that failed; 0 after one
  // that succeeded.
  DWORD startError() const { return startError_; }

  bool started() const { return static_cast<bool>(process_); }
  DWORD id() const { return id_; }
  HANDLE handle() const { return process_.get(); }
  bool ended() const;
  // The exit code once it has ended; none while it runs.
  std::optional<DWORD> exitCode() const;
  // Waits (dispatching this thread's messages) for the end; the exit code,
  // or none when it still runs after `timeoutMs`.
  std::optional<DWORD> waitForExit(DWORD timeoutMs);
  // Ends it with `code` when it still runs, and waits for the end.
  void end(UINT code = 99);

 private:
  void close();

  fw::KernelHandle process_;
  DWORD id_ = 0;
  DWORD startError_ = 0;
};

// The full path of a victim program of this build ("victim_window.exe",
// "victim_quiet.exe"), found in the folder "victims" beside this
// executable or one of its parent folders.
std::string victimPath(const std::string& fileName);

// A copy of a victim program named `newName` in `dir`: a process of its own
// name, so that looking processes up by name finds only this test's.
std::string copyVictim(const std::string& fileName, const std::string& dir, const std::string& newName);

// A victim program started by a test.
class Victim : public ChildProcess {
 public:
  struct Window {
    std::string title = "Tallowick victim";
    COLORREF colour = RGB(0x30, 0x80, 0xC0);
    RECT rect{100, 100, 340, 260};  // screen coordinates
    bool hidden = false;
  };

  // The window victim (or its copy at `exe`).
  bool startWindow(const Window& window, DWORD lifetimeMs = 90000, const std::string& exe = "");
  // The windowless victim (or its copy at `exe`).
  bool startQuiet(DWORD lifetimeMs = 90000, const std::string& exe = "");

  // The window victim's top-level window, once it exists (and is visible,
  // unless it was started hidden); nullptr when none came in time.
  HWND waitForWindow(DWORD timeoutMs = 10000);

 private:
  bool hidden_ = false;
};

}  // namespace testsupport
