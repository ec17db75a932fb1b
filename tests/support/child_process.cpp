/*
 * Starts, watches and ends child processes for tests, and finds and starts the victim programs.
 * ChildProcess owns one process handle and its id. start(), move assignment and the destructor all
 * end and close any earlier process first, so an object never holds two. end() terminates the
 * process only while it still runs, then waits for it to go. Victim turns a Window description
 * into the window victim's command line, and finds that victim's top-level window by process id
 * and class.
 */
#include "support/child_process.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "support/window_search.h"
#include "victims/victim_codes.h"

namespace testsupport {

ChildProcess::~ChildProcess() {
  end();
  close();
}

// The id is taken with exchange, which leaves the source's id at 0; startError is copied.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::move(other.process_)), id_(std::exchange(other.id_, 0)), startError_(other.startError_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    end();
    close();
    process_ = std::move(other.process_);
    id_ = std::exchange(other.id_, 0);
    startError_ = other.startError_;
  }
  return *this;
}

bool ChildProcess::start(const std::string& exe, const std::string& arguments,
                         const std::string& workingDir) {
  end();
  close();
  // The exe is quoted so that a path with spaces stays a single argument. CreateProcessA takes a
  // writable command line, hence the null-terminated char buffer.
  std::string line = "\"" + exe + "\"";
  if (!arguments.empty()) line += " " + arguments;
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workingDir.empty() ? nullptr : workingDir.c_str(), &si, &pi)) {
    startError_ = GetLastError();
    return false;
  }
  startError_ = 0;
  // The thread handle is wrapped only so that it is closed when start returns; only the process
  // handle is kept.
  const fw::KernelHandle thread(pi.hThread);
  process_.reset(pi.hProcess);
  id_ = pi.dwProcessId;
  return true;
}

bool ChildProcess::ended() const {
  // A zero timeout polls without waiting; with no process this is false.
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> ChildProcess::exitCode() const {
  if (!ended()) return std::nullopt;
  DWORD code = 0;
  // This is read only after the process has ended, so STILL_ACTIVE is never returned as an exit
  // code.
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

std::optional<DWORD> ChildProcess::waitForExit(DWORD timeoutMs) {
  if (!process_) return std::nullopt;
  // Returns none if the process is still running once the timeout has passed.
  pumpUntil([&] { return ended(); }, timeoutMs);
  return exitCode();
}

void ChildProcess::end(UINT code) {
  if (!process_ || ended()) return;
  TerminateProcess(process_.get(), code);
  // TerminateProcess does not wait, so this waits up to 10 s for ended() to become true
  // afterwards.
  WaitForSingleObject(process_.get(), 10000);
}

void ChildProcess::close() {
  process_.reset();
  id_ = 0;
}

std::string victimPath(const std::string& fileName) {
  // Test executables sit up to four folders deep under the build folder
  // (tests/toolkit/controls/<area>), benchmarks one.
  std::string folder = selfPath();
  // Looks in each parent folder in turn, nearest first, and stops at the first "victims" folder
  // that holds the file.
  for (int up = 0; up < 6; ++up) {
    const size_t slash = folder.find_last_of('\\');
    if (slash == std::string::npos) break;
    folder.resize(slash);
    const std::string path = folder + "\\victims\\" + fileName;
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
  }
  return fileName;  // not built: starting it fails
}

std::string copyVictim(const std::string& fileName, const std::string& dir, const std::string& newName) {
  const std::string path = dir + "\\" + newName;
  // FALSE lets the copy overwrite an existing file; an empty string means the copy failed.
  if (!CopyFileA(victimPath(fileName).c_str(), path.c_str(), FALSE)) return std::string();
  return path;
}

bool Victim::startWindow(const Window& window, DWORD lifetimeMs, const std::string& exe) {
  char colour[16];
  // The colour becomes six hex digits RRGGBB; the default RGB(0x30, 0x80, 0xC0) gives "3080C0".
  // The rect is sent as left,top,width,height, so {100, 100, 340, 260} gives "100,100,240,160".
  std::snprintf(colour, sizeof colour, "%02X%02X%02X", GetRValue(window.colour), GetGValue(window.colour),
                GetBValue(window.colour));
  char rect[64];
  std::snprintf(rect, sizeof rect, "%ld,%ld,%ld,%ld", window.rect.left, window.rect.top,
                window.rect.right - window.rect.left, window.rect.bottom - window.rect.top);
  // The title goes last: it is the rest of the line between quotes.
  const std::string arguments =
      std::string("--colour=") + colour + " --rect=" + rect + " --hidden=" + (window.hidden ? "1" : "0") +
      " --lifetime=" + std::to_string(lifetimeMs) + " --title=\"" + window.title + "\"";
  // This is remembered so that waitForWindow also accepts a window that was never shown.
  hidden_ = window.hidden;
  return start(exe.empty() ? victimPath("victim_window.exe") : exe, arguments);
}

bool Victim::startQuiet(DWORD lifetimeMs, const std::string& exe) {
  hidden_ = true;
  return start(exe.empty() ? victimPath("victim_quiet.exe") : exe,
               "--lifetime=" + std::to_string(lifetimeMs));
}

HWND Victim::waitForWindow(DWORD timeoutMs) {
  // The wait also stops if the process has ended, which returns nullptr without waiting out the
  // timeout.
  const WindowFilter filter{.process = id(), .className = victims::kWindowClass, .shownOnly = !hidden_};
  HWND window = nullptr;
  pumpUntil([&] { return (window = desktopWindow(filter)) != nullptr || ended(); }, timeoutMs);
  return window;
}

}  // namespace testsupport
