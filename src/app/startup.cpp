// Start-up between the instance guard and the message loop: the switches,
// the window classes, the display, the start position and the main window.
#include "app/app.h"

#include "app/cmdline.h"
#include "launcher/launcher.h"
#include "platform/layout.h"
#include "screens/geometry.h"
#include "screens/screens.h"
#include "settings/settings.h"

#include "resource.h"

// Registers Zelvantane and the launcher's classes; FALSE when one fails. The
// main window takes its icons once it is up (AfterStart).
static BOOL RegisterClasses()
{
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kMainClass;
    return RegisterClassA(&wc) && RegisterLauncherClasses();
}

// A saved position where no part of the title strip that a user can take
// hold of would stand on a monitor (a monitor that is gone or was wider, a
// smaller display: the border alone may show) is not used. The main window
// is placed in the program's own units.
static bool ShowsOnDisplay(int x, int y)
{
    DisplayFacts own = MeasureDesktop();
    return StripGrabbable(x, y, nWndWidth, own.monitors.data(), (int)own.monitors.size());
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

// What the start leaves until the window takes input (a timer comes once no
// input, paint or other message waits): the window's icons. The system makes
// the small one by scaling the icon's one picture, 1.4 ms of a start in Wine,
// and no window of the program shows them, only the taskbar and the task
// switcher. Work whose length depends on the user's files (the keys read
// the settings file) stays before the window shows: done afterwards, it
// would meet the user's first input busy.
static void CALLBACK AfterStart(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hwnd, id);
    HICON big = LoadIconA(hInst, "ZVICON");
    HICON small = (HICON)LoadImageA(hInst, "ZVICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR);
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, (LPARAM)big);
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, (LPARAM)(small ? small : big));
}

BOOL StartMainWindow(HINSTANCE hInstance, const char *args, int nCmdShow)
{
    ApplyOptions(ScanCommandLine(args ? args : ""));

    hInst = hInstance;

    if (!RegisterClasses())
        return FALSE;

    MeasureDisplay();
    int nAskedCols = nCols, nAskedRows = nRows;
    bool bCut = CutGridToRange();
    nWndWidth = WindowWidth(nCols);
    nWndHeight = InitialWindowHeight(nRows, bNoLauncher != 0);
    // The settings file is read once for what the start takes from it, up to
    // the window's creation (the keys are read there).
    HoldSettingsRead(true);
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

    // The stored buttons are counted before the window is made, so that it is
    // made at its height for them (the size rule at its place) and drawn
    // once, at that size: a resize after it would cost as much again.
    int nStored = bNoLauncher ? 0 : ReadStoredEntries();
    if (nStored >= 2)
        nWndHeight = FittedWindowHeight(nRows, nStored, y, WorkAreaAt(x, y).bottom);

    hMainWnd = CreateWindowExA(nTopMost == 1 ? WS_EX_TOPMOST : 0, kMainClass, "Zelvanta", WS_POPUP | WS_BORDER,
                               x, y, nWndWidth, nWndHeight, nullptr, nullptr, hInst, nullptr);
    HoldSettingsRead(false);
    if (hMainWnd) {
        // The panel makes a button of every entry counted; should it have
        // made another number, the window grows for them before it shows.
        if (nBtnCount >= 2 && nBtnCount != nStored)
            ApplyWindowSizeRule(nBtnCount);
        ShowWindow(hMainWnd, nCmdShow);
        UpdateWindow(hMainWnd);
        RestartLaterWork();
        // Told once, when the window is up, owned by it.
        if (bCut)
            PostMessageA(hMainWnd, WM_ZV_GRIDCUT, MAKEWPARAM(nAskedCols, nAskedRows), 0);
        if (StuckRecordCount() > 0)
            PostMessageA(hMainWnd, WM_ZV_STUCK, 0, 0);
        SetTimer(hMainWnd, IDT_AFTER_START, USER_TIMER_MINIMUM, AfterStart);
    }
    return TRUE;
}

