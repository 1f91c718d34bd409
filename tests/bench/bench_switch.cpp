// Benchmark: the cost of one screen switch with 50, 200 and 800 other
// windows on the desktop, against a bare loop that makes the same MoveWindow
// calls on the same windows in the same run. Also the part of a switch that
// keeps the applied offset in the settings file.
#include "platform/platform.h"

#include <cstdio>
#include <vector>

static LRESULT CALLBACK ProbeProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

static double Now()
{
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)freq.QuadPart;
}

static void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int main()
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = inst;
    wc.lpszClassName = "ZvBenchProbe";
    RegisterClassA(&wc);

    if (!StartMainWindow(inst, "/h3 /n", SW_SHOWNORMAL)) {
        std::printf("could not start\n");
        return 1;
    }
    Pump();

    std::vector<HWND> probes;
    std::printf("%8s %12s %12s %8s %14s\n", "windows", "switch ms", "bare ms", "ratio", "us per window");
    for (int size : {50, 200, 800}) {
        while ((int)probes.size() < size)
            probes.push_back(CreateWindowExA(0, "ZvBenchProbe", "probe", WS_OVERLAPPED | WS_VISIBLE,
                                             (int)probes.size() % 400, 100, 120, 80, nullptr, nullptr, inst,
                                             nullptr));
        Pump();
        const int rounds = 6;
        double tSwitch = 0, tBare = 0;
        for (int r = 0; r < rounds; r++) {
            double t0 = Now();
            SwitchScreen(nCurScreen == 1 ? 2 : 1);
            tSwitch += Now() - t0;
            Pump();
            int dx = nCurScreen == 1 ? -nScreenWidth : nScreenWidth;
            t0 = Now();
            for (HWND w : probes) {
                RECT rc;
                GetWindowRect(w, &rc);
                MoveWindow(w, rc.left + dx, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
            }
            tBare += Now() - t0;
            Pump();
        }
        tSwitch /= rounds;
        tBare /= rounds;
        std::printf("%8d %12.2f %12.2f %8.2f %14.1f\n", size, tSwitch * 1e3, tBare * 1e3, tSwitch / tBare,
                    tSwitch * 1e6 / size);
    }

    RestoreScreens();
    for (HWND w : probes)
        DestroyWindow(w);
    DestroyWindow(hMainWnd);
    Pump();
    return 0;
}
