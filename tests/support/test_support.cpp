#include "support/test_support.h"

#include <shellapi.h>

#include <cstdio>

namespace testsupport {

void pumpFor(DWORD ms) {
  pumpUntil([] { return false; }, ms);
}

bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return done();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void registerWindowClass(const char* name, WNDPROC proc, UINT style) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &existing)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassExA(&wc);
}

std::string selfPath() {
  char buf[MAX_PATH * 2] = {};
  GetModuleFileNameA(nullptr, buf, sizeof buf);
  return buf;
}

std::string childRole() {
  char buf[256] = {};
  DWORD n = GetEnvironmentVariableA("TALLOWICK_TEST_CHILD", buf, sizeof buf);
  return (n > 0 && n < sizeof buf) ? std::string(buf, n) : std::string();
}

int runChild(const std::string& testName, const std::string& role, DWORD timeoutMs, std::string* output,
             const std::string& workingDir) {
  std::string cmd = "\"" + selfPath() + "\" --gtest_filter=" + testName;
  SetEnvironmentVariableA("TALLOWICK_TEST_CHILD", role.c_str());

  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &sa, 0);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back('\0');
  BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           workingDir.empty() ? nullptr : workingDir.c_str(), &si, &pi);
  SetEnvironmentVariableA("TALLOWICK_TEST_CHILD", nullptr);
  CloseHandle(writeEnd);
  if (!ok) {
    CloseHandle(readEnd);
    return -3;
  }
  std::string text;
  const DWORD start = GetTickCount();
  int code = -2;
  for (;;) {
    DWORD avail = 0;
    while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
      char buf[4096];
      DWORD got = 0;
      if (!ReadFile(readEnd, buf, sizeof buf, &got, nullptr) || got == 0) break;
      text.append(buf, got);
    }
    if (WaitForSingleObject(pi.hProcess, 10) == WAIT_OBJECT_0) {
      DWORD exitCode = 0;
      GetExitCodeProcess(pi.hProcess, &exitCode);
      code = static_cast<int>(exitCode);
      break;
    }
    if (GetTickCount() - start > timeoutMs) {
      TerminateProcess(pi.hProcess, 1);
      WaitForSingleObject(pi.hProcess, 5000);
      break;
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // Take what is left without blocking: under Wine, a desktop process that
  // the child started may inherit the pipe and keep it open after the
  // child has gone, so a blocking read would wait for ever.
  DWORD avail = 0;
  while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
    char buf[4096];
    DWORD got = 0;
    if (!ReadFile(readEnd, buf, sizeof buf, &got, nullptr) || got == 0) break;
    text.append(buf, got);
  }
  CloseHandle(readEnd);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (output) *output = text;
  return code;
}

std::string makeTempDir(const std::string& prefix) {
  char base[MAX_PATH] = {};
  GetTempPathA(sizeof base, base);
  for (unsigned i = GetTickCount();; ++i) {
    std::string dir = std::string(base) + prefix + std::to_string(i);
    if (CreateDirectoryA(dir.c_str(), nullptr)) return dir;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
  }
}

void removeTree(const std::string& dir) {
  if (dir.empty()) return;
  std::string from = dir;
  from.push_back('\0');  // SHFileOperation wants a double-NUL-terminated list
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&op);
}

}  // namespace testsupport
