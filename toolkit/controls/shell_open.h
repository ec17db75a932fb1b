#pragma once
// Opening a file or an address through the shell, with the shell call
// replaceable: the tests put a recorder in its place, so that nothing real
// is opened while they run.
#include <windows.h>

#include <functional>
#include <string>

namespace toolkit {

// The shell call: (verb, file, parameters, directory, show command) as
// ShellExecuteA takes them without an owner window; the answer as
// ShellExecuteA gives it (greater than 32 on success).  A null parameters
// text passes no parameters.
using UiShellExecute = std::function<INT_PTR(const char* verb, const char* file, const char* parameters,
                                             const char* directory, int showCommand)>;

// Puts `routine` in place of the shell call; an empty routine puts
// ShellExecuteA back.  Returns the routine in place before (empty for
// ShellExecuteA).
UiShellExecute setShellExecute(UiShellExecute routine);

// Asks the shell to carry out `verb` on `file` with the parameters (none
// when null) in no particular directory.  True when the shell reports
// success.
bool shellOpen(const std::string& file, const char* parameters = nullptr, const std::string& verb = "open",
               int showCommand = SW_SHOWNORMAL);

}  // namespace toolkit
