// Benchmark: the whole program's start-up, from process creation to its
// first shown window, with 0, 22 and 200 stored launcher entries, against a
// bare program that opens one window, in the same run, the two started in
// turns. Median and minimum of each; the minimum is the start least disturbed
// by whatever else the machine does.
//
// Expects zelvanta.exe and bare_window.exe beside it (tools/bench.sh puts them
// there). Each start is ended by closing the window, as a user would.
#include "bench_clock.h"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Starts exe and returns the seconds until a visible window of cls exists;
// then closes it and waits for the process to end. Negative on failure.
static double TimeStart(const std::string &exe, const char *cls)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    std::string cmd = "\"" + exe + "\"";
    double t0 = Now();
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    HWND w = nullptr;
    double t = -1;
    for (int i = 0; i < 200000; i++) {
        w = FindWindowA(cls, nullptr);
        if (w && IsWindowVisible(w)) {
            t = Now() - t0;
            break;
        }
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
            break;
        Sleep(1);
    }
    if (w)
        PostMessageA(w, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return t;
}

static void WriteEntries(int n)
{
    std::string ini = "[Set Pos]\r\nPOS=0,0\r\n[Set Icon]\r\n";
    for (int i = 1; i <= n; i++)
        ini += "ICON" + std::to_string(i) + "=C:\\windows\\notepad.exe,Entry " + std::to_string(i) + "\r\n";
    HANDLE h = CreateFileA(Beside("zelvanta.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put;
    WriteFile(h, ini.data(), (DWORD)ini.size(), &put, nullptr);
    CloseHandle(h);
}

static double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

static double Min(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

int main()
{
    const int rounds = 9;
    std::string zv = Beside("zelvanta.exe"), bare = Beside("bare_window.exe");
    TimeStart(bare, "ZvBare");  // warm the loader's caches for both
    std::printf("%10s %12s %12s %8s %12s %12s %8s\n", "entries", "start ms", "bare ms", "ratio", "start min", "bare min",
                "ratio");
    for (int n : {0, 22, 200}) {
        std::vector<double> a, b;
        for (int r = 0; r < rounds; r++) {
            WriteEntries(n);
            double tz = TimeStart(zv, "Zelvantane");
            double tb = TimeStart(bare, "ZvBare");
            if (tz < 0 || tb < 0) {
                std::printf("a start failed\n");
                return 1;
            }
            a.push_back(tz);
            b.push_back(tb);
        }
        double mz = Median(a), mb = Median(b);
        std::printf("%10d %12.1f %12.1f %8.2f %12.1f %12.1f %8.2f\n", n, mz * 1e3, mb * 1e3, mz / mb, Min(a) * 1e3,
                    Min(b) * 1e3, Min(a) / Min(b));
    }
    return 0;
}
