/*
 * Tests the framework runtime by running this same test binary again as a child process in a named
 * role, then checking the child's exit code and printed lines. In the child, RuntimeChild.Run
 * installs a fatal-error reporter and an end-of-run routine. Each prints whether a tray icon still
 * exists and how many windows are live, and then one scenario runs: ending, a fatal error, a bad
 * index, an unknown timer, or a whole program. The parent's Runtime tests call
 * testsupport::runChild and count or search that output, and some answer the child's fatal-error
 * box from a helper thread. The text helpers for exceptions and indices are checked in process.
 */
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "embedded.h"
#include "framework/handle_owners.h"
#include "framework/runtime.h"
#include "framework/tray.h"
#include "framework/window.h"
#include "support/test_support.h"

namespace {

// Each search resumes one byte after the previous hit, so overlapping hits count: "aa" in "aaa"
// gives 2. The tests use it to demand that a line was printed exactly once, or never.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Flushes after every line so that output from a child that ends abruptly, through endProgram or
// fatalError, still reaches the parent's pipe.
void say(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// Asks the shell itself rather than the framework's bookkeeping. NIM_MODIFY fails unless the shell
// still holds an icon for this window and kTrayIconId, so an icon left behind in the shell shows
// up even when fw::hasTrayIcon says false.
bool shellHasIcon(HWND window) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = fw::kTrayIconId;
  data.uFlags = NIF_TIP;
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// A framework window with a tray icon and `timers`, for the child runs; its
// handle in `owner`.
HWND owner = nullptr;

// The window is static so that it outlives this call and the role can go on using it. It is called
// at most once per child run; it loads the window with the given timers and records the handle in
// owner for the reporters.
fw::Window& windowWithTray(const std::vector<fw::TimerDefinition>& timers = {}) {
  static fw::Window window;
  fw::WindowDefinition def;
  def.title = "runtime child";
  def.width = 200;
  def.height = 100;
  def.timers = timers;
  window.load(def);
  window.setTrayIcon(res::icon(), "Tallowick");
  owner = window.handle();
  return window;
}

// A program of that window with the one timer `programTimer`, run by
// fw::runProgram.
fw::TimerDefinition programTimer;

// runMessageLoop returns only once the last window is gone, so "loop returned" marks a normal end
// of the loop; the run-end and fault-box checks expect it to be absent.
int oneWindowProgram() {
  windowWithTray({programTimer});
  fw::runMessageLoop();
  say("loop returned");
  return 3;  // the process still exits with 0
}

// --- child roles -----------------------------------------------------------

TEST(RuntimeChild, Run) {
  // An empty role means this is the parent's own run of the test, which is skipped.
  const std::string role = testsupport::childRole();
  if (role.empty()) GTEST_SKIP() << "runs only as a child";
  // Each report also says whether an icon survives, from either the framework's or the shell's
  // view. The parent expects tray=0, which shows the icon was removed before the report.
  fw::setFatalErrorReporter([](int code, const std::string& text) {
    say("fatal code=" + std::to_string(code) + " text=" + text +
        " tray=" + (owner && (fw::hasTrayIcon(owner) || shellHasIcon(owner)) ? "1" : "0"));
  });
  // The parent counts "routine" to prove the routine ran exactly once, or not at all after a fatal
  // error.
  fw::setEndOfRunRoutine([] {
    say("routine tray=" + std::string(owner && (fw::hasTrayIcon(owner) || shellHasIcon(owner)) ? "1" : "0") +
        " windows=" + std::to_string(fw::Window::liveWindowCount()));
  });
  // Expected outcome: exit code 5, one routine line, no tray icon and no live windows.
  if (role == "end") {
    windowWithTray();
    fw::endProgram(5);
  } else if (role == "end-twice") {
    // Replaces the routine. The parent expects exit code 6, so the code from the inner endProgram
    // is the one used, and exactly one "routine" line.
    fw::setEndOfRunRoutine([] {
      say("routine");
      fw::endProgram(6);  // ending again from the routine does not run it again
    });
    fw::endProgram(5);
  } else if (role == "fatal") {
    windowWithTray();
    fw::fatalError(42, "测试错误");
  } else if (role == "index") {
    std::vector<int> items(3);
    fw::at1(items, 3) = 1;
    say("third ok");
    fw::at1(items, 4) = 1;
    say("not reached");
  } else if (role == "unknown-timer") {
    // Asking for a timer name the window does not have ends the child with fatal code 2.
    windowWithTray().timer("没有");
    say("not reached");
  } else if (role == "fatal-box") {
    fw::setFatalErrorReporter(nullptr);  // the user's message box
    fw::fatalError(7, "下标超出");
  } else if (role == "run") {
    // The window's own timer closes it after 50 ms, the loop returns, and oneWindowProgram returns
    // 3. runProgram still exits the process with 0 after running the routine once, so the
    // following line never prints.
    programTimer = {"close", 50, [] { PostMessageA(owner, WM_CLOSE, 0, 0); }};
    fw::runProgram(oneWindowProgram);
    say("not reached");
  } else if (role == "fault-box") {
    // A fault nobody handles, in a timer's event of a running program: the
    // user's message box.
    fw::setFatalErrorReporter(nullptr);
    programTimer = {"fault", 50, [] {
                      // The volatile pointer keeps the null write in the build, so it raises an
                      // access violation, which the parent expects to see reported as code 3.
                      static volatile int* volatile nowhere = nullptr;
                      *nowhere = 1;
                    }};
    fw::runProgram(oneWindowProgram);
  } else if (role == "run-end") {
    // The program ends itself from inside the message loop.
    programTimer = {"end", 50, [] { fw::endProgram(0); }};
    fw::runProgram(oneWindowProgram);
  }
  // Reached only by an unknown role or a role whose call returned; the parent sees it in the
  // printed output when a test fails.
  say("role not handled");
}

// --- the parent's checks -----------------------------------------------------

// Under Wine the first window of a session starts the desktop process, which
// inherits the handles of the process that started it.  Started from a child,
// it would keep the child's output pipe open; start it from here first.
class Runtime : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::Window window;
    fw::WindowDefinition def;
    def.title = "desktop starter";
    def.width = 100;
    def.height = 100;
    window.load(def);
    window.setTrayIcon(res::icon(), "Tallowick");
    // The pump gives the shell time to take the icon before the window is destroyed and any child
    // starts.
    testsupport::pumpFor(50);
    DestroyWindow(window.handle());
  }
};

TEST_F(Runtime, EndProgramRunsTheRoutineOnceAfterRemovingTrayAndWindows) {
  std::string out;
  // The exit code is the one passed to endProgram.
  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", "end", 30000, &out), 5) << out;
  EXPECT_EQ(count(out, "routine"), 1) << out;
  EXPECT_NE(out.find("routine tray=0 windows=0"), std::string::npos) << out;

  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", "end-twice", 30000, &out), 6) << out;
  EXPECT_EQ(count(out, "routine"), 1) << out;
}

TEST_F(Runtime, FatalErrorExitsMinusOneWithoutTheRoutine) {
  std::string out;
  // fatalError exits with -1 whatever code it was given, and reports the non-ASCII text unchanged
  // with the tray icon already gone.
  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", "fatal", 30000, &out), -1) << out;
  EXPECT_NE(out.find("fatal code=42 text=测试错误 tray=0"), std::string::npos) << out;
  EXPECT_EQ(count(out, "routine"), 0) << out;

  // "third ok" proves index 3 of a three-item vector was accepted before index 4 failed.
  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", "index", 30000, &out), -1) << out;
  EXPECT_NE(out.find("third ok"), std::string::npos) << out;
  EXPECT_NE(out.find("fatal code=1 "), std::string::npos) << out;
  EXPECT_EQ(count(out, "not reached"), 0) << out;
  EXPECT_EQ(count(out, "routine"), 0) << out;

  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", "unknown-timer", 30000, &out), -1) << out;
  EXPECT_NE(out.find("fatal code=2 "), std::string::npos) << out;
  EXPECT_EQ(count(out, "routine"), 0) << out;
}

struct BoxSeen {
  std::string text;
  bool found = false;
};

// Polls every 50 ms, up to 400 times, for a dialog with the fatal-error title. It reads the box's
// text and then presses OK so the child can exit, and it stops after the first box it finds.
DWORD WINAPI answerFatalBox(void* param) {
  auto* seen = static_cast<BoxSeen*>(param);
  for (int i = 0; i < 400 && !seen->found; ++i) {
    Sleep(50);
    HWND box = FindWindowA("#32770", "运行时出错!");
    if (!box) continue;
    // The box's text is its static control (id 0xFFFF).
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    seen->text = text;
    seen->found = true;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  return 0;
}

// Runs the child `role`, which ends with exit code -1, and answers its
// fatal-error box; what the box said.
BoxSeen runAnsweringTheFatalBox(const char* role, std::string* out) {
  BoxSeen seen;
  // The thread starts before the child so that it is already polling when the box appears.
  const fw::KernelHandle thread(CreateThread(nullptr, 0, answerFatalBox, &seen, 0, nullptr));
  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", role, 30000, out), -1) << *out;
  // Waiting keeps the local seen alive until the thread has finished writing to it.
  WaitForSingleObject(thread.get(), 30000);
  return seen;
}

TEST_F(Runtime, FatalErrorShowsTheMessageBox) {
  std::string out;
  const BoxSeen seen = runAnsweringTheFatalBox("fatal-box", &out);
  ASSERT_TRUE(seen.found);
  EXPECT_NE(seen.text.find("7"), std::string::npos) << seen.text;
  EXPECT_NE(seen.text.find("下标超出"), std::string::npos) << seen.text;
  EXPECT_EQ(count(out, "routine"), 0) << out;
  // The box text is the code line and the message, joined by CR LF.
  EXPECT_EQ(fw::fatalErrorText(7, "下标超出"), "错误代码：7\r\n下标超出");
}

TEST_F(Runtime, AFaultNobodyHandlesShowsTheFatalErrorBox) {
  std::string out;
  const BoxSeen seen = runAnsweringTheFatalBox("fault-box", &out);
  ASSERT_TRUE(seen.found);
  // Reported as the system exception the null write became.
  const std::string code = "错误代码：3\r\n";
  // The text must start with code 3 followed by a system-exception text; the support helper judges
  // the rest.
  EXPECT_TRUE(seen.text.compare(0, code.size(), code) == 0 &&
              testsupport::isNullWriteFaultText(seen.text.substr(code.size())))
      << seen.text;
  EXPECT_EQ(count(out, "routine"), 0) << out;
  EXPECT_EQ(count(out, "loop returned"), 0) << out;
}

TEST_F(Runtime, TheTextsOfFaultsNobodyHandled) {
  // Addresses are padded to the full pointer width. With 8-byte pointers the width is 16, and
  // 0x401A2B has six digits, so ten zeros come first.
  const size_t width = 2 * sizeof(void*);  // hexadecimal digits of an address
  const std::string zeros(width - 6, '0');
  const void* address = reinterpret_cast<const void*>(0x401A2B);
  EXPECT_EQ(fw::systemExceptionText(EXCEPTION_ACCESS_VIOLATION, address),
            "系统异常 0xC0000005（内存访问冲突），地址 0x" + zeros + "401A2B");
  EXPECT_EQ(fw::systemExceptionText(EXCEPTION_STACK_OVERFLOW, address),
            "系统异常 0xC00000FD（栈溢出），地址 0x" + zeros + "401A2B");
  // An exception code with no known description gets no part in parentheses, and a null address
  // prints as all zeros.
  EXPECT_EQ(fw::systemExceptionText(0xE0000001, nullptr),
            "系统异常 0xE0000001，地址 0x" + std::string(width, '0'));

  const struct {
    const char* what;
    std::exception_ptr exception;
    const char* text;
  } cases[] = {
      {"a standard exception", std::make_exception_ptr(std::bad_alloc()), "未捕获的异常：std::bad_alloc"},
      {"its own text", std::make_exception_ptr(std::runtime_error("下标")), "未捕获的异常：下标"},
      {"not a standard exception", std::make_exception_ptr(42), "未捕获的异常"},
      {"no exception at all", nullptr, "程序异常终止"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fw::uncaughtExceptionText(c.exception), c.text);
  }
}

TEST_F(Runtime, RunProgramEndsWithZeroAfterTheLoop) {
  std::string out;
  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", "run", 30000, &out), 0) << out;
  EXPECT_NE(out.find("loop returned"), std::string::npos) << out;
  EXPECT_EQ(count(out, "routine"), 1) << out;
  EXPECT_NE(out.find("routine tray=0 windows=0"), std::string::npos) << out;
  EXPECT_EQ(count(out, "not reached"), 0) << out;

  // Here endProgram exits from inside the loop, so the loop never returns, yet the exit code is
  // still 0 and the routine runs once.
  EXPECT_EQ(testsupport::runChild("RuntimeChild.Run", "run-end", 30000, &out), 0) << out;
  EXPECT_EQ(count(out, "loop returned"), 0) << out;
  EXPECT_EQ(count(out, "routine"), 1) << out;
  EXPECT_NE(out.find("routine tray=0 windows=0"), std::string::npos) << out;
}

TEST_F(Runtime, CheckIndexAcceptsTheOneBasedRange) {
  std::vector<int> items{10, 20, 30};
  EXPECT_EQ(fw::at1(items, 1), 10);
  EXPECT_EQ(fw::at1(items, 3), 30);
  int plain[2] = {7, 8};
  EXPECT_EQ(fw::at1(plain, 2), 8);
  // checkIndex returns normally for index 1 of a count of 1, the smallest valid case.
  fw::checkIndex(1, 1);  // returns: in range
}

}  // namespace
