// recorder: a program for the launcher to start.  It appends its own command
// line, as the system handed it over (GetCommandLineA, the raw ANSI bytes),
// and a newline to a log file, and ends with exit code 0.  It opens no
// window.  The log is the file named by the environment variable ZV_RECORD,
// or else recorder.log beside the executable.
#include <windows.h>

#include <string.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH + 16];
    DWORD n = GetEnvironmentVariableA("ZV_RECORD", path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        n = GetModuleFileNameA(nullptr, path, MAX_PATH);
        char *slash = strrchr(path, '\\');
        if (n == 0 || !slash)
            return 1;
        strcpy(slash + 1, "recorder.log");
    }

    // FILE_APPEND_DATA alone: every write lands at the end, also when two
    // recorders run at the same time.
    HANDLE h = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    const char *line = GetCommandLineA();
    DWORD len = (DWORD)strlen(line);
    char *buf = (char *)HeapAlloc(GetProcessHeap(), 0, len + 1);
    if (!buf) {
        CloseHandle(h);
        return 1;
    }
    memcpy(buf, line, len);
    buf[len] = '\n';
    DWORD written = 0;
    WriteFile(h, buf, len + 1, &written, nullptr);
    HeapFree(GetProcessHeap(), 0, buf);
    CloseHandle(h);
    return written == len + 1 ? 0 : 1;
}
