#pragma once
// Helpers shared by the test executables: pumping messages for a while,
// waiting for a condition, and running this same test program again as a
// child process (for behaviour that ends a process).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Dispatches every message of this thread for about `ms` milliseconds.
void pumpFor(DWORD ms);

// Dispatches messages until `done` is true or `timeoutMs` has passed;
// returns the last value of `done`.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// A key's press and release as the keyboard would post them to `window`
// (with its scan code); with Alt as a system key.
void postKey(HWND window, UINT key, bool alt = false);

// Registers a window class of the tests (arrow cursor, this module) once;
// later calls with the same name do nothing.
void registerWindowClass(const char* name, WNDPROC proc, UINT style = 0);

// The full path of this test executable.
std::string selfPath();

// The value of the environment variable that marks a child run ("" when this
// is not a child), see runChild.
std::string childRole();

// Runs this test executable again with only the test `testName` selected and
// the environment variable TALLOWICK_TEST_CHILD set to `role`; waits at most
// `timeoutMs` and returns its exit code (or -2 on a time-out, after ending
// the child).  A child test reads its role with childRole() and returns
// (skips) when it is empty.  `output`, when given, receives what the child
// printed on standard output and standard error.
int runChild(const std::string& testName, const std::string& role, DWORD timeoutMs = 30000,
             std::string* output = nullptr, const std::string& workingDir = "");

// A fresh, empty folder under the temporary folder; removed by the caller
// with removeTree when it is done.
std::string makeTempDir(const std::string& prefix);
void removeTree(const std::string& dir);

// Whether `text` is the fatal-error text of the null write the fault tests
// make: "系统异常 0xC0000005（内存访问冲突），地址 0x" and the address in
// hexadecimal digits, or the same for 0xC000001D（非法指令）, as the null
// write arrives under qemu-i386 (its emulator hands Wine no page-fault trap
// number).
bool isNullWriteFaultText(const std::string& text);

// The first "Static" child of `window` with some text (a system message
// box's message); empty when there is none.
std::string staticTextOf(HWND window);

}  // namespace testsupport
