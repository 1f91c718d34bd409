// Start-up between the instance guard and the message loop: the switches,
// the window classes, the display, the start position and the main window.
#include "platform/platform.h"
#include "app/layout.h"
#include "app/switches.h"
#include "screens/screens.h"
#include "resource.h"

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

// A saved position where no part of the window would show on any monitor
// (a monitor that is gone, a smaller display) is not used. The main window
// is placed in the program's own units.
static bool ShowsOnDisplay(int x, int y)
{
    DisplayFacts own = MeasureDesktop();
    return ShowsOnAnyMonitor(x, y, nWndWidth, nWndHeight, own.monitors.data(), (int)own.monitors.size());
}

// The display's size for the main window's place, in the program's own
// units; the desktop and the step between screens, the whole desktop, in the
// physical pixels other programs' windows are moved in.
void MeasureDisplay()
{
    HWND desk = GetDesktopWindow();
    HDC dc = GetDC(desk);
    nScreenWidth = GetDeviceCaps(dc, HORZRES);
    nScreenHeight = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(desk, dc);
    RunInDpiUnits(kPhysicalPixels, [] { displayFacts = MeasureDesktop(); });
    const Area &d = displayFacts.desktop;
    nStepWidth = d.right - d.left;
    nStepHeight = d.bottom - d.top;
}

// Positions beyond -32768 ... 32767 cannot be reached: a grid whose far
// screens would lie past them keeps the columns and rows that fit. True when
// the grid was cut.
static bool CutGridToRange()
{
    const Area &d = displayFacts.desktop;
    int cols = ScreensThatFit(nCols, d.left, nStepWidth), rows = ScreensThatFit(nRows, d.top, nStepHeight);
    bool bCut = cols < nCols || rows < nRows;
    nCols = cols;
    nRows = rows;
    return bCut;
}

void ShowGridCutMessage(int nAskedCols, int nAskedRows)
{
    wchar_t text[256];
    wsprintfW(text, Utf8ToWide("画面を %d × %d にしました.\n表示が広いため, %d × %d の画面ではウィンドウの位置が"
                               " -32768 ～ 32767 の外に出ます.").c_str(),
              nCols, nRows, nAskedCols, nAskedRows);
    ErrorBox(text);
}

void ShowStuckRecordsMessage()
{
    wchar_t text[256];
    wsprintfW(text, Utf8ToWide("前回動かしたウィンドウのうち %d 個を元の位置に戻せません.\n"
                               "管理者として実行中のプログラムのウィンドウです. Zelvanta も管理者として"
                               "実行すると戻せます.").c_str(),
              StuckRecordCount());
    ErrorBox(text);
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

    hInst = hInstance;

    if (!RegisterClasses())
        return FALSE;

    MeasureDisplay();
    int nAskedCols = nCols, nAskedRows = nRows;
    bool bCut = CutGridToRange();
    nWndWidth = WindowWidth(nCols);
    nWndHeight = InitialWindowHeight(nRows, bNoLauncher != 0);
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
        // The buttons loaded during creation could not grow a window that did
        // not exist yet. It grows for them before it shows, so that it is
        // drawn once, at its size, and not short first.
        if (nBtnCount >= 2)
            ApplyWindowSizeRule(nBtnCount);
        ShowWindow(hMainWnd, nCmdShow);
        UpdateWindow(hMainWnd);
        // Told once, when the window is up, owned by it.
        if (bCut)
            PostMessageA(hMainWnd, WM_ZV_GRIDCUT, MAKEWPARAM(nAskedCols, nAskedRows), 0);
        if (StuckRecordCount() > 0)
            PostMessageA(hMainWnd, WM_ZV_STUCK, 0, 0);
    }
    return TRUE;
}

