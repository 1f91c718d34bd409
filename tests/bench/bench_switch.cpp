// Benchmark: the program's screen switch against a bare MoveWindow loop, with
// 50, 200 and 800 windows of another program (window_owner.exe beside it) on
// the desktop, in one run.
//
// Each round times four steps on the same windows: the switch to screen 2
// (the windows go off the display) and back to screen 1 (they come onto it),
// and the bare loop moving them by the same offset off and back. The order of
// the two pairs changes from round to round, so that neither always comes
// first. A step is finished when every window's rectangle stands at its new
// place, not when the call returns: a switch may leave the moves to the
// windows' own program. The switch is the program's own SwitchScreen, so the
// benchmark measures whatever the switch does; a step that leaves a window
// elsewhere is counted and left out of the figures.
//
// Printed: median and minimum of each step; the ratios of the medians, switch
// over bare loop, off, on and both together; the cost of one switch and one
// loop (the mean of the two directions) split into a fixed cost and a cost per
// window by a least-squares line over the three sizes.
#include "bench_clock.h"
#include "platform/platform.h"
#include "screens/screens.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

static void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// ---- the other program and its windows ----

struct Owner {
    PROCESS_INFORMATION pi = {};
    std::vector<HWND> windows;  // from the bottom of the z-order up, as a switch goes
};

static BOOL CALLBACK CollectOwned(HWND w, LPARAM lParam)
{
    Owner *o = (Owner *)lParam;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == o->pi.dwProcessId && IsWindowVisible(w))
        o->windows.push_back(w);
    return TRUE;
}

// Starts window_owner.exe with n windows and waits until all are shown.
static bool StartOwner(int n, Owner &o)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string exe = Beside("window_owner.exe");
    std::string cmd = "\"" + exe + "\" " + std::to_string(n);
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &o.pi))
        return false;
    for (double end = Now() + 60; Now() < end; Sleep(20)) {
        o.windows.clear();
        EnumWindows(CollectOwned, (LPARAM)&o);  // top first
        if ((int)o.windows.size() == n) {
            std::reverse(o.windows.begin(), o.windows.end());
            return true;
        }
    }
    return false;
}

static void EndOwner(Owner &o)
{
    PostThreadMessageA(o.pi.dwThreadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(o.pi.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(o.pi.hProcess, 1);
    CloseHandle(o.pi.hThread);
    CloseHandle(o.pi.hProcess);
}

// ---- one timed step ----

static std::vector<POINT> Corners(const std::vector<HWND> &windows, Offset d)
{
    std::vector<POINT> at;
    for (HWND w : windows) {
        RECT rc;
        GetWindowRect(w, &rc);
        at.push_back(POINT{rc.left + d.dx, rc.top + d.dy});
    }
    return at;
}

// Waits until every window's top-left corner is where `want` says. The
// windows are looked at in the order a switch moves them, each until it is in
// place (a window in place stays there); two seconds without the next one
// arriving end the wait. The number of windows in place.
static size_t WaitInPlace(const std::vector<HWND> &windows, const std::vector<POINT> &want)
{
    size_t i = 0;
    for (double last = Now(); i < windows.size() && Now() - last < 2;) {
        RECT rc;
        GetWindowRect(windows[i], &rc);
        if (rc.left == want[i].x && rc.top == want[i].y) {
            i++;
            last = Now();
        }
    }
    if (i == windows.size())
        return i;
    size_t in = 0;
    for (size_t k = 0; k < windows.size(); k++) {
        RECT rc;
        GetWindowRect(windows[k], &rc);
        in += rc.left == want[k].x && rc.top == want[k].y;
    }
    return in;
}

static void BareLoop(const std::vector<HWND> &windows, Offset d)
{
    for (HWND w : windows) {
        RECT rc;
        GetWindowRect(w, &rc);
        MoveWindow(w, rc.left + d.dx, rc.top + d.dy, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
}

// Seconds from the start of `step` until every window stands moved by d;
// negative when some do not get there (then said on a line of its own).
template <class F> static double TimeStep(const char *what, const std::vector<HWND> &windows, Offset d, F step)
{
    std::vector<POINT> want = Corners(windows, d);
    double t0 = Now();
    step();
    size_t in = WaitInPlace(windows, want);
    double t = Now() - t0;
    Pump();
    if (in == windows.size())
        return t;
    std::printf("  %s: %u of %u windows at their places\n", what, (unsigned)in, (unsigned)windows.size());
    return -1;
}

// ---- figures ----

static double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

static double Min(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// The line t = fixed + perWindow * n through the points, by least squares.
static void FitLine(const std::vector<double> &n, const std::vector<double> &t, double &fixed, double &perWindow)
{
    double k = (double)n.size(), sn = 0, st = 0, snn = 0, snt = 0;
    for (size_t i = 0; i < n.size(); i++) {
        sn += n[i];
        st += t[i];
        snn += n[i] * n[i];
        snt += n[i] * t[i];
    }
    perWindow = (k * snt - sn * st) / (k * snn - sn * sn);
    fixed = (st - perWindow * sn) / k;
}

enum Step { kSwitchOff, kSwitchOn, kBareOff, kBareOn, kSteps };

int main()
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    if (!StartMainWindow(inst, "/h3 /n", SW_SHOWNORMAL)) {
        std::printf("could not start\n");
        return 1;
    }
    Pump();
    const Offset off = Displacement(1, 2, nCols, nScreenWidth, nScreenHeight);
    const Offset on = Displacement(2, 1, nCols, nScreenWidth, nScreenHeight);

    std::printf("%8s %18s %18s %18s %18s %8s %8s %8s\n", "", "switch off", "switch on", "bare off", "bare on", "ratio",
                "ratio", "ratio");
    std::printf("%8s %9s %8s %9s %8s %9s %8s %9s %8s %8s %8s %8s %6s\n", "windows", "median ms", "min ms", "median ms",
                "min ms", "median ms", "min ms", "median ms", "min ms", "off", "on", "both", "rounds");
    std::vector<double> sizes, switchCost, bareCost;
    for (int size : {50, 200, 800}) {
        Owner owner;
        if (!StartOwner(size, owner)) {
            std::printf("the %d windows did not come up\n", size);
            return 1;
        }
        const int rounds = size >= 800 ? 3 : size >= 200 ? 5 : 9;
        std::vector<double> t[kSteps], switchBoth, bareBoth;
        for (int r = 0; r < rounds; r++) {
            double s[kSteps];
            auto switches = [&] {
                s[kSwitchOff] = TimeStep("switch off", owner.windows, off, [] { SwitchScreen(2); });
                s[kSwitchOn] = TimeStep("switch on", owner.windows, on, [] { SwitchScreen(1); });
            };
            auto loops = [&] {
                s[kBareOff] = TimeStep("bare off", owner.windows, off, [&] { BareLoop(owner.windows, off); });
                s[kBareOn] = TimeStep("bare on", owner.windows, on, [&] { BareLoop(owner.windows, on); });
            };
            if (r % 2) {
                loops();
                switches();
            } else {
                switches();
                loops();
            }
            if (*std::min_element(s, s + kSteps) < 0)
                continue;
            for (int k = 0; k < kSteps; k++)
                t[k].push_back(s[k]);
            switchBoth.push_back(s[kSwitchOff] + s[kSwitchOn]);
            bareBoth.push_back(s[kBareOff] + s[kBareOn]);
        }
        EndOwner(owner);
        Pump();

        std::printf("%8d", size);
        if (switchBoth.empty()) {
            std::printf("  no round had every window at its place\n");
            continue;
        }
        for (int k = 0; k < kSteps; k++)
            std::printf(" %9.2f %8.2f", Median(t[k]) * 1e3, Min(t[k]) * 1e3);
        std::printf(" %8.2f %8.2f %8.2f %3u/%-2d\n", Median(t[kSwitchOff]) / Median(t[kBareOff]),
                    Median(t[kSwitchOn]) / Median(t[kBareOn]), Median(switchBoth) / Median(bareBoth),
                    (unsigned)switchBoth.size(), rounds);
        sizes.push_back(size);
        switchCost.push_back(Median(switchBoth) / 2);
        bareCost.push_back(Median(bareBoth) / 2);
    }

    if (sizes.size() >= 2) {
        double fixed, perWindow;
        FitLine(sizes, switchCost, fixed, perWindow);
        std::printf("one switch (mean of both directions): %.2f ms fixed + %.1f us per window\n", fixed * 1e3,
                    perWindow * 1e6);
        FitLine(sizes, bareCost, fixed, perWindow);
        std::printf("one bare loop (mean of both directions): %.2f ms fixed + %.1f us per window\n", fixed * 1e3,
                    perWindow * 1e6);
    }

    RestoreScreens();
    DestroyWindow(hMainWnd);
    Pump();
    return 0;
}
