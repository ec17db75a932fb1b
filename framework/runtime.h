#pragma once
// The program's run: start-up, the message loop, the end-of-run routine,
// ending the program and fatal run-time errors.
#include <windows.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <string>

namespace fw {

// Fatal run-time error codes.
constexpr int kErrorIndexOutOfRange = 1;
constexpr int kErrorUnknownTimer = 2;
constexpr int kErrorSystemException = 3;    // an access violation, say
constexpr int kErrorUncaughtException = 4;  // a C++ exception nobody caught

// The framework's own start-up (window classes, timer window); runProgram
// does it before the program's entry routine.  Safe to call again.
void startUp();

// The routine run once when the program ends normally (replaces an earlier
// one).
void setEndOfRunRoutine(std::function<void()> routine);

// Dispatches this thread's messages until no framework window is left (or a
// WM_QUIT arrives).
void runMessageLoop();

// Ends the program with `code`: removes the tray icons, destroys the
// framework windows that are left, runs the end-of-run routine (once in the
// whole run, however often the program is ended) and exits the process.
[[noreturn]] void endProgram(int code);

// Runs `entry`, then ends the program as endProgram(0) does.  For WinMain.
// From its start every fault of the program is a fatal error: a system
// exception that nobody handles (kErrorSystemException) and a C++
// exception that nobody catches (kErrorUncaughtException) are reported by
// fatalError.
int runProgram(int (*entry)());

// Reports a fatal run-time error: removes the tray icons, shows the message
// box "运行时出错!" with the code and the text, and exits with code -1.
// The end-of-run routine is not run.
[[noreturn]] void fatalError(int code, const std::string& text);

// The text of the fatal-error box.
std::string fatalErrorText(int code, const std::string& text);

// The fatal-error text of a system exception (its code and address), and of
// an uncaught C++ exception (its what(), when it has one).
std::string systemExceptionText(DWORD exceptionCode, const void* address);
std::string uncaughtExceptionText(const std::exception_ptr& exception);

// Replaces the fatal-error message box (tests); an empty function restores it.
void setFatalErrorReporter(std::function<void(int code, const std::string& text)> reporter);

// Reports the fatal error kErrorIndexOutOfRange for `index` of `count` items.
[[noreturn]] void indexOutOfRange(long long index, size_t count);

// Fatal error kErrorIndexOutOfRange unless 1 <= index <= count.
inline void checkIndex(long long index, size_t count) {
  if (index < 1 || static_cast<unsigned long long>(index) > count) indexOutOfRange(index, count);
}

// Element `index` (1-based) of a container or array, checked.
template <class Container>
auto& at1(Container& items, long long index) {
  checkIndex(index, std::size(items));
  return items[static_cast<size_t>(index - 1)];
}

}  // namespace fw
