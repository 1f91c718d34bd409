// The desktop's geometry and the units other programs' windows are measured
// and moved in.
//
// The program's own windows are DPI-unaware (its manifest says so): on a
// scaled display the system stretches the small strip, and it hands such a
// program every position in its own scaled units, which do not match the
// pixels on screen when monitors have different scales. The routines that
// measure the desktop and read and set other programs' windows therefore run
// with the thread per-monitor aware (RunInDpiUnits), in physical pixels.
// Systems before Windows 10 (1607) have no thread context; there the
// program's own units are all there is.
#include "platform/state.h"

#include "platform/layout.h"

namespace {

// SetThreadDpiAwarenessContext and its contexts, as winuser.h of Windows 10
// 1607 and later defines them; the function is looked up at run time.
// https://learn.microsoft.com/en-us/windows/win32/api/winuser/nf-winuser-setthreaddpiawarenesscontext
// https://learn.microsoft.com/en-us/windows/win32/hidpi/dpi-awareness-context
using DpiContext = HANDLE;
using SetThreadDpiContextFn = DpiContext(WINAPI *)(DpiContext);
const DpiContext kUnaware = (DpiContext)(INT_PTR)-1;
const DpiContext kPerMonitor = (DpiContext)(INT_PTR)-3;
const DpiContext kPerMonitorV2 = (DpiContext)(INT_PTR)-4;

DpiUnits nThreadUnits = kOwnUnits;  // what the thread measures in now

SetThreadDpiContextFn SetThreadDpiContext()
{
    static bool bLooked = false;
    static SetThreadDpiContextFn fn = nullptr;
    if (!bLooked) {
        bLooked = true;
        fn = (SetThreadDpiContextFn)(void *)GetProcAddress(GetModuleHandleA("user32.dll"),
                                                           "SetThreadDpiAwarenessContext");
    }
    return fn;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT rc, LPARAM facts)
{
    DisplayFacts &d = *(DisplayFacts *)facts;
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    d.monitors.push_back({rc->left, rc->top, rc->right, rc->bottom});
    if (GetMonitorInfoA(monitor, &mi))
        d.work.push_back({mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom});
    else
        d.work.push_back(d.monitors.back());
    return TRUE;
}

}  // namespace

DpiSaved EnterDpiUnits(DpiUnits units)
{
    SetThreadDpiContextFn set = SetThreadDpiContext();
    DpiSaved saved = {nullptr, nThreadUnits};
    if (set && units == kPhysicalPixels) {
        // Per-monitor v2 first; systems (and Wine) that refuse it take v1,
        // which measures and moves in the same physical pixels.
        saved.context = set(kPerMonitorV2);
        if (!saved.context)
            saved.context = set(kPerMonitor);
    } else if (set) {
        saved.context = set(kUnaware);
    }
    if (saved.context)
        nThreadUnits = units;
    return saved;
}

void LeaveDpiUnits(DpiSaved saved)
{
    nThreadUnits = saved.units;
    if (saved.context)
        SetThreadDpiContext()(saved.context);
}

DpiUnits ThreadDpiUnits()
{
    return nThreadUnits;
}

DisplayFacts MeasureDesktop()
{
    DisplayFacts d;
    int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, (LPARAM)&d);
    if (w <= 0 || h <= 0) {
        x = y = 0;
        w = GetSystemMetrics(SM_CXSCREEN);
        h = GetSystemMetrics(SM_CYSCREEN);
    }
    d.desktop = {x, y, x + w, y + h};
    if (d.monitors.empty()) {
        d.monitors.push_back({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
        RECT work;
        if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
            d.work.push_back({work.left, work.top, work.right, work.bottom});
        else
            d.work.push_back(d.monitors.back());
    }
    return d;
}

// The work area of a monitor, else the system's, else the display.
static RECT WorkAreaOfMonitor(HMONITOR monitor)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    if (GetMonitorInfoA(monitor, &mi))
        return mi.rcWork;
    RECT work;
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return work;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT WorkAreaOf(HWND w)
{
    return WorkAreaOfMonitor(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST));
}

RECT WorkAreaAt(int x, int y)
{
    return WorkAreaOfMonitor(MonitorFromPoint({x, y}, MONITOR_DEFAULTTONEAREST));
}

void PlaceBesideMainWindow(HWND dlg)
{
    RECT main, rc;
    if (!hMainWnd || !GetWindowRect(hMainWnd, &main) || !GetWindowRect(dlg, &rc))
        return;
    RECT work = WorkAreaOf(hMainWnd);
    Area at = DialogBeside({main.left, main.top, main.right, main.bottom}, rc.right - rc.left, rc.bottom - rc.top,
                           {work.left, work.top, work.right, work.bottom});
    SetWindowPos(dlg, nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MeasureDisplay()
{
    // The primary display's size in the program's own units: the system's
    // metric is the desktop DC's HORZRES and VERTRES without a device
    // context to get and give back.
    // https://learn.microsoft.com/en-us/windows/win32/api/winuser/nf-winuser-getsystemmetrics
    nScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    nScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    RunInDpiUnits(kPhysicalPixels, [] { displayFacts = MeasureDesktop(); });
    Offset step = ScreenStep(displayFacts, nScreenWidth, nScreenHeight);
    nStepWidth = step.dx;
    nStepHeight = step.dy;
}
