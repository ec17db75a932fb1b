/*
 * Message pumping, synthetic keys, child-process runs and temporary folders shared by the tests.
 * pumpUntil is the loop that the other waits build on. It drains this thread's queue, checks the
 * condition, then sleeps until a message arrives or 5 ms pass. runChild reruns this executable on
 * one test with a role in the environment. It collects the child's output through an inherited
 * pipe while still pumping this thread's messages, and ends the child on a time-out. childRole
 * reads that role back inside the child.
 */
#include "support/test_support.h"

#include <shellapi.h>

#include <cstdio>

#include "framework/handle_owners.h"

namespace testsupport {

void pumpFor(DWORD ms) {
  // The condition is never true, so the pump runs for the whole time.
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
    // The condition is checked once more at the deadline, so a result that arrives during the last
    // wait still counts.
    if (GetTickCount() - start >= timeoutMs) return done();
    // Waits at most 5 ms, less if a message arrives, so the loop neither spins nor lags input by
    // much.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void postKey(HWND window, UINT key, bool alt) {
  // The scan code goes in bits 16-23, the Alt context bit in bit 29, and a repeat count of 1 in
  // the low bits.
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM altBit = alt ? (1 << 29) : 0;
  PostMessageA(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, scan | altBit | 1);
  // 0xC0000001 adds the previous-state and transition bits that a key release carries.
  PostMessageA(window, alt ? WM_SYSKEYUP : WM_KEYUP, key, scan | altBit | 0xC0000001);
}

void registerWindowClass(const char* name, WNDPROC proc, UINT style) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  // An existing class of that name is kept as it is, even if its procedure or style differ.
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
  // n is 0 when the variable is unset, and the needed size (at least the buffer size) when the
  // value does not fit. Both cases give an empty role.
  return (n > 0 && n < sizeof buf) ? std::string(buf, n) : std::string();
}

int runChild(const std::string& testName, const std::string& role, DWORD timeoutMs, std::string* output,
             const std::string& workingDir) {
  std::string cmd = "\"" + selfPath() + "\" --gtest_filter=" + testName;
  // Set in this process so that the child inherits it, and cleared right after CreateProcessA.
  SetEnvironmentVariableA("TALLOWICK_TEST_CHILD", role.c_str());

  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE readPipe = nullptr, writePipe = nullptr;
  CreatePipe(&readPipe, &writePipe, &sa, 0);
  const fw::KernelHandle readEnd(readPipe);
  fw::KernelHandle writeEnd(writePipe);
  // Only the write end is inherited; the read end stays with this process.
  SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd.get();
  si.hStdError = writeEnd.get();
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back('\0');
  BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           workingDir.empty() ? nullptr : workingDir.c_str(), &si, &pi);
  SetEnvironmentVariableA("TALLOWICK_TEST_CHILD", nullptr);
  // Only the child writes: the pipe ends when the child has gone.
  writeEnd.reset();
  // -3 marks a failed start, distinct from -2 for a time-out.
  if (!ok) return -3;
  const fw::KernelHandle thread(pi.hThread);
  const fw::KernelHandle process(pi.hProcess);
  std::string text;
  const DWORD start = GetTickCount();
  int code = -2;
  for (;;) {
    DWORD avail = 0;
    // PeekNamedPipe runs first, so ReadFile is called only when data is waiting and never blocks.
    while (PeekNamedPipe(readEnd.get(), nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
      char buf[4096];
      DWORD got = 0;
      if (!ReadFile(readEnd.get(), buf, sizeof buf, &got, nullptr) || got == 0) break;
      text.append(buf, got);
    }
    // The 10 ms wait also paces the loop.
    if (WaitForSingleObject(process.get(), 10) == WAIT_OBJECT_0) {
      DWORD exitCode = 0;
      GetExitCodeProcess(process.get(), &exitCode);
      code = static_cast<int>(exitCode);
      break;
    }
    if (GetTickCount() - start > timeoutMs) {
      // On this path the code stays -2.
      TerminateProcess(process.get(), 1);
      WaitForSingleObject(process.get(), 5000);
      break;
    }
    // Dispatching keeps this thread's windows responsive while the child runs.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // Take what is left without blocking: under Wine, a desktop process that
  // the child started may inherit the pipe and keep it open after the
  // child has gone, so a blocking read would wait for ever.
  DWORD avail = 0;
  while (PeekNamedPipe(readEnd.get(), nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
    char buf[4096];
    DWORD got = 0;
    if (!ReadFile(readEnd.get(), buf, sizeof buf, &got, nullptr) || got == 0) break;
    text.append(buf, got);
  }
  if (output) *output = text;
  return code;
}

std::string makeTempDir(const std::string& prefix) {
  char base[MAX_PATH] = {};
  GetTempPathA(sizeof base, base);
  // Names start at the tick count and count up past names that are taken. Any other error gives an
  // empty string.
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
  // No confirmation, error dialog or progress window appears, so a test never stops on a prompt.
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&op);
}

namespace {

BOOL CALLBACK findStaticText(HWND child, LPARAM param) {
  char cls[32] = {}, text[128] = {};
  GetClassNameA(child, cls, sizeof cls);
  GetWindowTextA(child, text, sizeof text);
  if (std::string(cls) != "Static" || !text[0]) return TRUE;
  *reinterpret_cast<std::string*>(param) = text;
  // Returning FALSE stops the enumeration at the first match.
  return FALSE;
}

}  // namespace

bool isNullWriteFaultText(const std::string& text) {
  for (const char* head : {"系统异常 0xC0000005（内存访问冲突），地址 0x", "系统异常 0xC000001D（非法指令），地址 0x"}) {
    const std::string start(head);
    // A text that starts with neither head is false. The first head that matches decides the
    // result.
    if (text.compare(0, start.size(), start) != 0) continue;
    const std::string address = text.substr(start.size());
    // The rest must be exactly two upper-case hex digits per pointer byte: 8 on a 32-bit build, 16
    // on a 64-bit one. Example: "0040A1F0" passes on 32-bit.
    return address.size() == 2 * sizeof(void*) &&
           address.find_first_not_of("0123456789ABCDEF") == std::string::npos;
  }
  return false;
}

std::string staticTextOf(HWND window) {
  std::string text;
  // EnumChildWindows also visits grandchildren. The text stays empty when no child matches.
  EnumChildWindows(window, findStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

}  // namespace testsupport
