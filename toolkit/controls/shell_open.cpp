/*
 * Sends every shellOpen either to the routine set through setShellExecute or, when none is set, to
 * ShellExecuteA with no owner window.
 */
#include "toolkit/controls/shell_open.h"

#include <shellapi.h>

#include <utility>

namespace toolkit {

namespace {

// A function-local static is built on first use, so a routine can be set even before other statics
// are initialised.
UiShellExecute& shellExecuteRoutine() {
  static UiShellExecute routine;
  return routine;
}

}  // namespace

UiShellExecute setShellExecute(UiShellExecute routine) {
  return std::exchange(shellExecuteRoutine(), std::move(routine));
}

bool shellOpen(const std::string& file, const char* parameters, const std::string& verb, int showCommand) {
  const UiShellExecute& routine = shellExecuteRoutine();
  const INT_PTR answer = routine ? routine(verb.c_str(), file.c_str(), parameters, "", showCommand)
                                 : reinterpret_cast<INT_PTR>(ShellExecuteA(
                                       nullptr, verb.c_str(), file.c_str(), parameters, "", showCommand));
  return answer > 32;
}

}  // namespace toolkit
