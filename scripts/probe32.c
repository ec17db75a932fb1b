/*
 * Tells the test scripts whether 32-bit Windows programs run here under the
 * Wine being tried: built for 32-bit Windows, it starts a second copy of
 * itself (as the end-to-end tests start Tallowick.exe) and exits with 32 when
 * that copy ran as a 32-bit process and exited with 32.
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "--child") == 0) return sizeof(void *) == 4 ? 32 : 1;

    char self[MAX_PATH];
    if (!GetModuleFileNameA(NULL, self, sizeof self)) return 2;
    char line[MAX_PATH + 16];
    snprintf(line, sizeof line, "\"%s\" --child", self);
    STARTUPINFOA si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "probe32: a 32-bit program cannot start another (error %lu)\n", GetLastError());
        return 3;
    }
    DWORD code = 4;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 32 ? 32 : 5;
}
