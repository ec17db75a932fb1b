/*
 * Starts the built program as a separate process and feeds it input the way a user would.
 * builtProgram finds the executable beside this test executable through a relative path defined at
 * build time. RunningProgram either runs it in place or copies it into a fresh temporary folder,
 * and starts it with that folder as its working directory. On destruction it ends a process that
 * is still running and removes any folder it made. Input goes either through the real pointer
 * (clickAt) or as messages posted to a window (click, type).
 */
#include "support/program_driver.h"

#include <vector>

#include "support/test_support.h"
#include "support/window_search.h"

namespace e2e {

namespace {

// Everything before the last backslash. A path with no backslash comes back whole, since npos used
// as a length takes the rest of the string.
std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

}  // namespace

std::string builtProgram() { return folderOf(testsupport::selfPath()) + "\\" + TALLOWICK_EXE_RELATIVE; }

void clickAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  // Pumping between the steps gives the system time to deliver the move before the press, and the
  // press before the release.
  testsupport::pumpFor(150);
  INPUT input[2] = {};
  input[0].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].type = INPUT_MOUSE;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &input[0], sizeof(INPUT));
  testsupport::pumpFor(60);
  SendInput(1, &input[1], sizeof(INPUT));
}

void postMouse(HWND window, UINT message, WPARAM wParam, POINT at) {
  PostMessageA(window, message, wParam, MAKELPARAM(at.x, at.y));
}

void click(HWND window, POINT at) {
  postMouse(window, WM_MOUSEMOVE, 0, at);
  postMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // Posted messages are queued in order, so the window sees move, press and release in sequence.
  postMouse(window, WM_LBUTTONUP, 0, at);
}

void type(HWND window, const std::string& text) {
  // Going through unsigned char keeps bytes above 0x7F from turning into negative values. lParam 1
  // is a repeat count of one.
  for (char c : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

RunningProgram::RunningProgram(Where where) {
  if (where == Where::FreshFolder) {
    dir_ = testsupport::makeTempDir("tallowick_e2e");
    // The copy is made only in start(), so the fresh folder is empty until then.
    exe_ = dir_ + "\\Tallowick.exe";
    ownFolder_ = true;
  } else {
    exe_ = builtProgram();
    dir_ = folderOf(exe_);
  }
}

// ownFolder_ stays false, so this run neither copies the program nor removes the folder.
RunningProgram::RunningProgram(const std::string& folderOfCopy)
    : exe_(folderOfCopy + "\\Tallowick.exe"), dir_(folderOfCopy) {}

RunningProgram::~RunningProgram() {
  if (process_ && !ended()) {
    // Exit code 99 marks a run that was ended here.
    TerminateProcess(process_.get(), 99);
    WaitForSingleObject(process_.get(), 5000);
  }
  if (ownFolder_) testsupport::removeTree(dir_);
}

bool RunningProgram::start() {
  if (ownFolder_ && !CopyFileA(builtProgram().c_str(), exe_.c_str(), FALSE)) return false;
  // Quoting keeps a path with spaces whole. CreateProcessA may write into its command line, so it
  // gets a writable copy.
  const std::string line = "\"" + exe_ + "\"";
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, dir_.c_str(), &si, &pi))
    return false;
  // The thread handle is not needed, so it closes on return.
  const fw::KernelHandle thread(pi.hThread);
  process_.reset(pi.hProcess);
  processId_ = pi.dwProcessId;
  return true;
}

bool RunningProgram::ended() const { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }

HWND RunningProgram::waitForMainWindow(DWORD timeoutMs) {
  HWND window = nullptr;
  testsupport::pumpUntil(
      [&] {
        // The wait also stops when the program ends, so a crash at start returns nullptr at once
        // instead of waiting out the time.
        return (window = testsupport::desktopWindow({.process = processId_, .title = kMainTitle})) != nullptr ||
               ended();
      },
      timeoutMs);
  return window;
}

long long RunningProgram::waitForExit(DWORD timeoutMs) {
  if (!testsupport::pumpUntil([&] { return ended(); }, timeoutMs)) return -2;
  DWORD code = 0;
  GetExitCodeProcess(process_.get(), &code);
  // Going through int makes a code such as 0xC0000005 read as a negative number.
  return static_cast<int>(code);
}

}  // namespace e2e
