/*
 * runProgram installs fault handlers, registers the window class and timer window, runs the entry
 * routine and then calls endProgram. endProgram removes tray icons, windows and timers, runs the
 * end-of-run routine once and exits. Unhandled system exceptions and std::terminate both lead to
 * fatalError, which reports once through the set reporter or a message box and exits with -1.
 * Shared state lives in function-local statics, so it exists before its first use.
 */
#include "framework/runtime.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "framework/text.h"
#include "framework/timer.h"
#include "framework/tray.h"
#include "framework/window.h"

namespace fw {

namespace {

std::function<void()>& endRoutine() {
  static std::function<void()> routine;
  return routine;
}

bool& endRoutineRun() {
  static bool run = false;
  return run;
}

std::function<void(int, const std::string&)>& fatalReporter() {
  static std::function<void(int, const std::string&)> reporter;
  return reporter;
}

// Flushes every open C stream before ExitProcess ends the process at once.
[[noreturn]] void exitNow(int code) {
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(code));
}

std::string hexText(unsigned long long value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Fills from the right, so hexText(255, 4) gives "0x00FF". Digits above `digits` are dropped.
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return "0x" + text;
}

// The unwinder of the 64-bit build throws C++ exceptions as system
// exceptions of these codes; the run-time library's own filter lets them go
// on, so that an uncaught one ends in std::terminate.
bool isCxxThrowCode(DWORD code) { return (code & 0x20FFFFFF) == 0x20474343; }

LPTOP_LEVEL_EXCEPTION_FILTER& previousExceptionFilter() {
  static LPTOP_LEVEL_EXCEPTION_FILTER filter = nullptr;
  return filter;
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& record = *info->ExceptionRecord;
  // C++ exceptions go to the filter that was there before, which keeps the run-time library's
  // route to std::terminate and so to onTerminate. Other codes are reported as system exceptions.
  if (isCxxThrowCode(record.ExceptionCode) && previousExceptionFilter())
    return previousExceptionFilter()(info);
  fatalError(kErrorSystemException, systemExceptionText(record.ExceptionCode, record.ExceptionAddress));
}

[[noreturn]] void onTerminate() {
  fatalError(kErrorUncaughtException, uncaughtExceptionText(std::current_exception()));
}

void reportEveryFault() {
  static bool installed = false;
  // Without this flag, a second call would save onUnhandledException as its own previous filter.
  if (installed) return;
  installed = true;
  previousExceptionFilter() = SetUnhandledExceptionFilter(onUnhandledException);
  std::set_terminate(onTerminate);
}

}  // namespace

void startUp() {
  registerWindowClass();
  timerWindow();
}

void setEndOfRunRoutine(std::function<void()> routine) { endRoutine() = std::move(routine); }

void runMessageLoop() {
  MSG msg;
  // The loop ends when no window is alive, on WM_QUIT (0) or on a GetMessage error (-1).
  while (Window::liveWindowCount() > 0) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void endProgram(int code) {
  removeAllTrayIcons();
  Window::destroyAll();
  Timer::stopAll();
  if (!endRoutineRun()) {
    endRoutineRun() = true;  // before the call: an end inside it must not run it again
    if (endRoutine()) endRoutine()();
  }
  // Tray icons are removed again in case the end-of-run routine added any.
  removeAllTrayIcons();
  exitNow(code);
}

int runProgram(int (*entry)()) {
  reportEveryFault();
  startUp();
  // The entry's return value is ignored, and the program ends with code 0 here.
  if (entry) entry();
  endProgram(0);
}

std::string fatalErrorText(int code, const std::string& text) {
  return "错误代码：" + intToText(code) + "\r\n" + text;
}

std::string systemExceptionText(DWORD exceptionCode, const void* address) {
  std::string text = "系统异常 " + hexText(exceptionCode, 8);
  switch (exceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
      text += "（内存访问冲突）";
      break;
    case EXCEPTION_STACK_OVERFLOW:
      text += "（栈溢出）";
      break;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      text += "（整数除以零）";
      break;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
      text += "（非法指令）";
      break;
    default:
      break;
  }
  // The address is padded to two hex digits per pointer byte, which is 16 digits in a 64-bit
  // build.
  return text + "，地址 " +
         hexText(reinterpret_cast<uintptr_t>(address), static_cast<int>(2 * sizeof address));
}

std::string uncaughtExceptionText(const std::exception_ptr& exception) {
  if (!exception) return "程序异常终止";  // std::terminate without an exception
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return std::string("未捕获的异常：") + e.what();
  } catch (...) {
  }
  return "未捕获的异常";
}

void setFatalErrorReporter(std::function<void(int, const std::string&)> reporter) {
  fatalReporter() = std::move(reporter);
}

void fatalError(int code, const std::string& text) {
  static bool reporting = false;
  // A fatal error raised while one is being reported, such as from the reporter itself, exits at
  // once instead of recursing.
  if (reporting) exitNow(-1);  // a fatal error while reporting one
  reporting = true;
  removeAllTrayIcons();
  Timer::stopAll();
  if (fatalReporter()) {
    fatalReporter()(code, text);
  } else {
    MessageBoxA(nullptr, fatalErrorText(code, text).c_str(), "运行时出错!",
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
  }
  exitNow(-1);
}

void indexOutOfRange(long long index, size_t count) {
  fatalError(kErrorIndexOutOfRange, "数组成员引用下标超出定义范围（下标 " + intToText(index) + "，成员数 " +
                                        intToText(static_cast<long long>(count)) + "）");
}

}  // namespace fw
