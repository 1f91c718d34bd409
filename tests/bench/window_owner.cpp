// The switch benchmark's other programs.
//   window_owner.exe N        opens N ordinary windows on the display, each
//                             with a caption and a painted client area
//   window_owner.exe desktop  opens the desktop behind them
// Each keeps its windows until it is told to quit (WM_QUIT to its thread) or
// all are closed. The windows stand in a cascade on the display; their
// process id is how the benchmark finds them.
//
// The desktop stands in for the shell's own (class Progman, which a switch
// leaves in place): one window over the whole display, always at the bottom,
// painting what the windows above it uncover. It tells the benchmark when an
// area is drawn: the benchmark hands it the area a step will uncover
// (WM_COPYDATA, a list of rectangles); its property "ZvPainted" becomes 1 at
// its first paint since then, and "ZvDrawn" once its paints have covered all
// of that area. Under Wine a window moved away without anyone invalidating
// what it uncovers leaves the desktop's own last drawing in view (kept in the
// desktop's window surface), which needs no paint.
#include <windows.h>

#include <cstdlib>
#include <cstring>

static int nOpen;           // windows still alive; the last one closed ends the program
static HRGN hWanted;        // the area the benchmark waits for
static HRGN hDrawn;         // what the desktop has painted since it was handed that area
static const char kDrawnProp[] = "ZvDrawn";
static const char kPaintedProp[] = "ZvPainted";

static LRESULT CALLBACK OwnedWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY && --nOpen == 0)
        PostQuitMessage(0);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// True when the painted area holds all of the wanted one.
static bool AllDrawn()
{
    HRGN rest = CreateRectRgn(0, 0, 0, 0);
    bool done = CombineRgn(rest, hWanted, hDrawn, RGN_DIFF) == NULLREGION;
    DeleteObject(rest);
    return done;
}

static void OnWantArea(HWND hwnd, const COPYDATASTRUCT *cd)
{
    SetRectRgn(hWanted, 0, 0, 0, 0);
    SetRectRgn(hDrawn, 0, 0, 0, 0);
    const RECT *rc = (const RECT *)cd->lpData;
    for (DWORD i = 0; i < cd->cbData / sizeof(RECT); i++) {
        HRGN r = CreateRectRgnIndirect(&rc[i]);
        CombineRgn(hWanted, hWanted, r, RGN_OR);
        DeleteObject(r);
    }
    SetPropA(hwnd, kDrawnProp, (HANDLE)(INT_PTR)AllDrawn());
    RemovePropA(hwnd, kPaintedProp);
}

static void OnDesktopPaint(HWND hwnd)
{
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, update, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, (HBRUSH)(COLOR_BACKGROUND + 1));
    EndPaint(hwnd, &ps);
    CombineRgn(hDrawn, hDrawn, update, RGN_OR);
    DeleteObject(update);
    SetPropA(hwnd, kPaintedProp, (HANDLE)1);
    if (AllDrawn())
        SetPropA(hwnd, kDrawnProp, (HANDLE)1);
}

static LRESULT CALLBACK DesktopWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COPYDATA:
        OnWantArea(hwnd, (const COPYDATASTRUCT *)lParam);
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;  // painted with the rest in WM_PAINT
    case WM_PAINT:
        OnDesktopPaint(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_WINDOWPOSCHANGING: {
        WINDOWPOS *wp = (WINDOWPOS *)lParam;
        wp->hwndInsertAfter = HWND_BOTTOM;  // always behind every other window
        wp->flags &= ~SWP_NOZORDER;
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

static bool OpenDesktop(HINSTANCE inst)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DesktopWndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "Progman";
    if (!RegisterClassA(&wc))
        return false;
    hWanted = CreateRectRgn(0, 0, 0, 0);
    hDrawn = CreateRectRgn(0, 0, 0, 0);
    HWND w = CreateWindowExA(WS_EX_TOOLWINDOW, "Progman", "desktop", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, inst, nullptr);
    if (!w)
        return false;
    ShowWindow(w, SW_SHOWNOACTIVATE);
    return true;
}

static bool OpenWindows(HINSTANCE inst, int n)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnedWndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "ZvOwned";
    if (n <= 0 || !RegisterClassA(&wc))
        return false;
    // Shown without taking the activation, so that their order stays as it
    // was made while they are moved: what the benchmark times is the moves.
    for (int i = 0; i < n; i++) {
        HWND w = CreateWindowExA(0, "ZvOwned", "owned", WS_OVERLAPPED | WS_CAPTION, 10 + i * 13 % 700,
                                 60 + i * 7 % 500, 160, 100, nullptr, nullptr, inst, nullptr);
        if (w) {
            ShowWindow(w, SW_SHOWNOACTIVATE);
            nOpen++;
        }
    }
    return nOpen > 0;
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR args, int)
{
    if (!(std::strcmp(args, "desktop") == 0 ? OpenDesktop(inst) : OpenWindows(inst, std::atoi(args))))
        return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
