// Starts the real Tallowick.exe and drives it from outside, as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

const char kMainTitle[] = "Tallowick     By：Veldrane";

std::string programPath() {
    std::string self = testsupport::selfPath();
    return self.substr(0, self.find_last_of('\\') + 1) + TALLOWICK_EXE_RELATIVE;
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK findMainWindow(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[128] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    if (pid == s->pid && std::string(title) == kMainTitle && IsWindowVisible(hwnd)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The started program, ended by us only if the test fails half way.
class Program {
public:
    bool start() {
        const std::string path = programPath();
        std::vector<char> line(path.begin(), path.end());
        line.insert(line.begin(), '"');
        line.push_back('"');
        line.push_back('\0');
        STARTUPINFOA si{};
        si.cb = sizeof si;
        const std::string dir = path.substr(0, path.find_last_of('\\'));
        return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              dir.c_str(), &si, &pi_) != FALSE;
    }
    ~Program() {
        if (!pi_.hProcess) return;
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(pi_.hProcess, 99);
            WaitForSingleObject(pi_.hProcess, 5000);
        }
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    HWND waitForMainWindow(DWORD timeoutMs) {
        Search s{pi_.dwProcessId, nullptr};
        testsupport::pumpUntil([&] {
            EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr || WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0;
        }, timeoutMs);
        return s.found;
    }
    // The exit code, or -2 when it has not ended within the time.
    long long waitForExit(DWORD timeoutMs) {
        if (!testsupport::pumpUntil([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; },
                                    timeoutMs))
            return -2;
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return static_cast<int>(code);
    }

private:
    PROCESS_INFORMATION pi_{};
};

TEST(EndToEnd, StartWindowShowsAndClosingEndsWithZero) {
    Program program;
    ASSERT_TRUE(program.start()) << programPath();
    HWND main = program.waitForMainWindow(20000);
    ASSERT_NE(main, nullptr) << "no window titled " << kMainTitle;

    RECT r{};
    ASSERT_TRUE(GetWindowRect(main, &r));
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 472);
    EXPECT_EQ(r.bottom - r.top, 402);
    EXPECT_NE(GetClassLongPtrA(main, GCL_STYLE) & CS_DBLCLKS, 0u);

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(20000), 0);
    EXPECT_FALSE(IsWindow(main));
}

}  // namespace
