// Start-up between the instance guard and the message loop: the switches,
// the window classes, the display, the start position and the main window.
#include "platform/platform.h"
#include "app/layout.h"
#include "app/switches.h"
#include "screens/screens.h"
#include "resource.h"

#include <vector>

// Registers Zelvantane, IconWindow and IconBtn; FALSE when one fails.
static BOOL RegisterClasses()
{
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInst;
    wc.hIcon = LoadIconA(hInst, "ZVICON");
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kMainClass;
    if (!RegisterClassA(&wc))
        return FALSE;

    wc = WNDCLASSA{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = IconWndProc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(DKGRAY_BRUSH);
    wc.lpszClassName = kPanelClass;
    if (!RegisterClassA(&wc))
        return FALSE;

    // A superclass of the system button: its double-click notification and
    // owner-draw requests, with our own painting and dragging on top. The
    // command block and icon go after the base class's own window bytes,
    // which the system button uses for itself.
    if (!GetClassInfoA(hInst, "BUTTON", &wc))
        return FALSE;
    IBW_COMMAND = wc.cbWndExtra;
    IBW_ICON = wc.cbWndExtra + 4;
    wc.style |= CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = IconBtnWndProc;
    wc.hInstance = hInst;
    wc.cbWndExtra += 8;
    wc.hbrBackground = (HBRUSH)GetStockObject(NULL_BRUSH);
    wc.lpszClassName = kButtonClass;
    return RegisterClassA(&wc) != 0;
}

// MonitorFromRect exists from Windows 98 and 2000 on; older systems have one
// display, the only monitor there is.
using EnumMonitorsFn = BOOL(WINAPI *)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);

static BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rc, LPARAM list)
{
    ((std::vector<Area> *)list)->push_back({rc->left, rc->top, rc->right, rc->bottom});
    return TRUE;
}

// A saved position where no part of the window would show on any monitor
// (a monitor that is gone, a smaller display) is not used.
static bool ShowsOnDisplay(int x, int y)
{
    std::vector<Area> monitors;
    auto enumMonitors = (EnumMonitorsFn)(void *)GetProcAddress(GetModuleHandleA("user32.dll"), "EnumDisplayMonitors");
    if (enumMonitors)
        enumMonitors(nullptr, nullptr, AddMonitor, (LPARAM)&monitors);
    if (monitors.empty())
        monitors.push_back({0, 0, nScreenWidth, nScreenHeight});
    return ShowsOnAnyMonitor(x, y, nWndWidth, nWndHeight, monitors.data(), (int)monitors.size());
}

// The display's size, and the step between screens: the whole desktop.
void MeasureDisplay()
{
    HWND desk = GetDesktopWindow();
    HDC dc = GetDC(desk);
    nScreenWidth = GetDeviceCaps(dc, HORZRES);
    nScreenHeight = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(desk, dc);
    Offset step = ScreenStep(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                             nScreenWidth, nScreenHeight);
    nStepWidth = step.dx;
    nStepHeight = step.dy;
}

// Everything between the instance guard and the message loop: switches,
// sizes, classes, display, start position, the main window and its growth
// for the stored buttons. FALSE when a class cannot be registered.
BOOL StartMainWindow(HINSTANCE hInstance, const char *args, int nCmdShow)
{
    Switches sw = ScanSwitches(args ? args : "");
    bDropRun = sw.bDropRun;
    bNoLauncher = sw.bNoLauncher;
    nCols = sw.nCols;
    nRows = sw.nRows;
    nPosMode = sw.nPosMode;
    nTopMost = sw.nTopMost;

    nWndWidth = WindowWidth(nCols);
    nWndHeight = InitialWindowHeight(nRows, bNoLauncher != 0);
    hInst = hInstance;

    if (!RegisterClasses())
        return FALSE;

    MeasureDisplay();
    // A run that ended without its clean-up (killed, crashed) left windows
    // moved away: they come back before anything else.
    RecoverWindows();

    int x = 0, y = 0;
    if (nPosMode == 2) {
        x = nScreenWidth - nWndWidth;
    } else if (nPosMode == 3) {
        IniProc(INI_READPOS, nullptr);
        x = nSavedX;
        y = nSavedY;
        if (!ShowsOnDisplay(x, y))
            x = y = 0;
    }

    hMainWnd = CreateWindowExA(nTopMost == 1 ? WS_EX_TOPMOST : 0, kMainClass, "Zelvanta", WS_POPUP | WS_BORDER,
                               x, y, nWndWidth, nWndHeight, nullptr, nullptr, hInst, nullptr);
    if (hMainWnd) {
        ShowWindow(hMainWnd, nCmdShow);
        UpdateWindow(hMainWnd);
        // The buttons loaded during creation could not grow a window that did
        // not exist yet.
        if (nBtnCount >= 2)
            ApplyWindowSizeRule(nBtnCount, SWP_SHOWWINDOW);
    }
    return TRUE;
}

