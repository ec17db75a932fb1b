// The real program at rest: how often its GUI thread wakes up and how much
// private memory it holds.
//
//   rest_bench [seconds]
//
// Starts Tallowick.exe of this build in a fresh folder, lets its start-up
// and the fades of its first paints run out, then, for `seconds` (default
// 5), counts the messages its GUI thread takes from its queue through a
// message hook of our own (wake_probe.dll), and finally reads its memory
// counters.  The program is closed afterwards.
//
// Prints rest_wakeups_per_second= (messages taken per second; goal about
// 1, the countdown), rest_timers_per_second= (of which WM_TIMER),
// rest_private_mb= (private bytes, the commit charge; goal below 16) and
// rest_working_set_mb=.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/program_driver.h"
#include "framework/handle_owners.h"
#include "support/test_support.h"
#include "wake_probe.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(WakeProbeCounters), kWakeProbeSection);
  auto* counters = section ? static_cast<WakeProbeCounters*>(
                                 MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, sizeof(WakeProbeCounters)))
                           : nullptr;
  const std::string probePath = folderOf(testsupport::selfPath()) + "\\wake_probe.dll";
  HMODULE probe = LoadLibraryA(probePath.c_str());
  const auto hook =
      probe ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe, "wakeProbeHook")))
            : nullptr;
  if (!counters || !hook) {
    std::fprintf(stderr, "rest_bench: no wake probe (%s)\n", probePath.c_str());
    return 1;
  }

  e2e::RunningProgram program(e2e::RunningProgram::Where::FreshFolder);
  if (!program.start()) {
    std::fprintf(stderr, "rest_bench: the program did not start\n");
    return 1;
  }
  HWND main = program.waitForMainWindow(30000);
  if (!main) {
    std::fprintf(stderr, "rest_bench: no main window\n");
    return 1;
  }
  DWORD processId = 0;
  const DWORD threadId = GetWindowThreadProcessId(main, &processId);
  // Start-up, the open animation and the fades of the first paints.
  testsupport::pumpFor(2000);

  HHOOK hooked = SetWindowsHookExA(WH_GETMESSAGE, hook, probe, threadId);
  if (!hooked) {
    std::fprintf(stderr, "rest_bench: the hook was refused (%lu)\n", GetLastError());
    return 1;
  }
  // The probe loads into the program with the first message it takes; a
  // posted null message makes sure one comes.
  PostMessageA(main, WM_NULL, 0, 0);
  testsupport::pumpFor(500);
  const LONG messagesAtStart = counters->messages;
  const LONG timersAtStart = counters->timers;
  testsupport::pumpFor(static_cast<DWORD>(seconds) * 1000);
  const LONG messages = counters->messages - messagesAtStart;
  const LONG timers = counters->timers - timersAtStart;
  UnhookWindowsHookEx(hooked);

  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof(memory);
  const fw::KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  const bool haveMemory =
      process && GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                      sizeof(memory));

  PostMessageA(main, WM_CLOSE, 0, 0);
  const long long exitCode = program.waitForExit(20000);

  std::printf("the program at rest for %d s (thread %lu): %ld messages taken, %ld of them WM_TIMER\n",
              seconds, threadId, messages, timers);
  if (haveMemory) {
    std::printf("private %.1f MB, working set %.1f MB, page file %.1f MB\n", memory.PrivateUsage / kMegabyte,
                memory.WorkingSetSize / kMegabyte, memory.PagefileUsage / kMegabyte);
  }
  std::printf("exit code %lld\n", exitCode);
  std::printf("rest_wakeups_per_second=%.2f\n", static_cast<double>(messages) / seconds);
  std::printf("rest_timers_per_second=%.2f\n", static_cast<double>(timers) / seconds);
  if (haveMemory) {
    // Private bytes are the commit charge (PagefileUsage) as well; Wine
    // fills only that one for another process (from the process's
    // anonymous memory, its own runtime included).
    const SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    std::printf("rest_private_mb=%.1f\n", privateBytes / kMegabyte);
    std::printf("rest_working_set_mb=%.1f\n", memory.WorkingSetSize / kMegabyte);
  }
  return 0;
}
