// Benchmark: the whole program's start-up with 0, 22 and 200 stored launcher
// entries, against a bare program that opens one window, in the same run.
//
// A start is timed from process creation until the user has the window: it
// is shown and painted, and the program waits for input with nothing left in
// its queue (WaitForInputIdle), so a press, a drag or a drop is taken at
// once. The bare program is timed to the same point: its window shown and
// painted, its message loop waiting; its window has the size the program's
// window had at its last start with that many entries (taller with more
// rows), as showing and painting a larger window costs more. Work that a
// start leaves for the moments
// when no message waits (the buttons below the rows in view, the buttons' own
// icons) does not delay input and is not counted.
//
// The machine's other work disturbs single starts by tens of milliseconds, so
// every round starts each case once, the three entry counts and the bare
// program interleaved, in alternating order, the program and its bare start
// back to back. Printed: the medians and the minimums of the rounds (the
// minimum being the start least disturbed), and the ratio, the median of the
// rounds' own ratios: each round's pair shares the machine's state of that
// moment, so the ratio holds still where the two medians drift apart with
// the machine's load.
//
// Expects zelvanta.exe and bare_window.exe beside it (tools/bench.sh puts them
// there). Each start is ended by closing the window, as a user would.
#include "bench_clock.h"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Starts exe with args and returns the seconds until it idles with its
// window of class cls shown, painted and answering, and the window's size;
// then closes the window and waits for the process to end. Negative on
// failure.
static double TimeStart(const std::string &exe, const char *cls, const std::string &args, SIZE *size)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    std::string cmd = "\"" + exe + "\" " + args;
    double t0 = Now(), t = -1;
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return t;
    // The first idle normally finds the window up; should it come earlier,
    // the window is waited for, then its paint and its thread's answer.
    WaitForInputIdle(pi.hProcess, 10000);
    HWND w = nullptr;
    for (int i = 0; i < 20000; i++) {
        if (!w && (w = FindWindowA(cls, nullptr)) && !IsWindowVisible(w))
            w = nullptr;
        DWORD_PTR r;
        if (w && !GetUpdateRect(w, nullptr, FALSE) && SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r)) {
            t = Now() - t0;
            RECT rc;
            GetWindowRect(w, &rc);
            *size = {rc.right - rc.left, rc.bottom - rc.top};
            break;
        }
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0)
            break;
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
    const int rounds = 25;
    const int counts[] = {0, 22, 200};
    std::string zv = Beside("zelvanta.exe"), bare = Beside("bare_window.exe");
    // Warms the loader's caches and the system's own processes for both, and
    // learns the program's window size for each case.
    SIZE size[3], ignored;
    TimeStart(bare, "ZvBare", "", &ignored);
    for (int k = 0; k < 3; k++) {
        WriteEntries(counts[k]);
        if (TimeStart(zv, "Zelvantane", "", &size[k]) < 0) {
            std::printf("a start failed\n");
            return 1;
        }
    }
    std::vector<double> start[3], baseline[3], ratio[3];
    for (int r = 0; r < rounds; r++) {
        for (int k = 0; k < 3; k++) {
            WriteEntries(counts[k]);
            auto bareStart = [&] {
                return TimeStart(bare, "ZvBare", std::to_string(size[k].cx) + " " + std::to_string(size[k].cy),
                                 &ignored);
            };
            double z, b;
            if (r % 2) {
                b = bareStart();
                z = TimeStart(zv, "Zelvantane", "", &size[k]);
            } else {
                z = TimeStart(zv, "Zelvantane", "", &size[k]);
                b = bareStart();
            }
            if (z < 0 || b < 0) {
                std::printf("a start failed\n");
                return 1;
            }
            start[k].push_back(z);
            baseline[k].push_back(b);
            ratio[k].push_back(z / b);
        }
    }
    std::printf("start-up until the window is shown, painted and takes input; %d rounds\n", rounds);
    std::printf("%8s %9s %10s %10s %7s %10s %10s %7s\n", "entries", "window", "start ms", "bare ms", "ratio",
                "start min", "bare min", "ratio");
    for (int k = 0; k < 3; k++) {
        double mz = Median(start[k]), mb = Median(baseline[k]), nz = Min(start[k]), nb = Min(baseline[k]);
        std::string wh = std::to_string(size[k].cx) + "x" + std::to_string(size[k].cy);
        std::printf("%8d %9s %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f\n", counts[k], wh.c_str(), mz * 1e3, mb * 1e3,
                    Median(ratio[k]), nz * 1e3, nb * 1e3, nz / nb);
    }
    return 0;
}
