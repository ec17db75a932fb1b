#include "framework/runtime.h"

#include <windows.h>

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

[[noreturn]] void exitNow(int code) {
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace

void startUp() {
  registerWindowClass();
  timerWindow();
}

void setEndOfRunRoutine(std::function<void()> routine) { endRoutine() = std::move(routine); }

void runMessageLoop() {
  MSG msg;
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
  removeAllTrayIcons();
  exitNow(code);
}

int runProgram(int (*entry)()) {
  startUp();
  if (entry) entry();
  endProgram(0);
}

std::string fatalErrorText(int code, const std::string& text) {
  return "错误代码：" + intToText(code) + "\r\n" + text;
}

void setFatalErrorReporter(std::function<void(int, const std::string&)> reporter) {
  fatalReporter() = std::move(reporter);
}

void fatalError(int code, const std::string& text) {
  static bool reporting = false;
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
