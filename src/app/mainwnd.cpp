// The main window: a small bordered pop-up with the title strip, the close
// button, the screen grid and the launcher panel. Its procedure builds the
// children, paints the strip, lets the user drag the window by its own area,
// closes the program and opens the About dialog on a right-click.
#include "app/app.h"

#include "launcher/launcher.h"
#include "platform/layout.h"
#include "screens/screens.h"
#include "settings/settings.h"

#include "resource.h"

// Set once the destruction steps have run, so that they run exactly once:
// on WM_DESTROY normally, on WM_NCDESTROY where a failed creation sends no
// WM_DESTROY (Wine does so), so the program never stays without a window.
static bool bDestroyed = false;

static LRESULT OnCreate(HWND hwnd)
{
    bDestroyed = false;
    if (!CreateScreenButtons(hwnd))
        return -1;
    // The keys start here, before the window shows: a start that still
    // worked once the window is up would meet the user's first input busy,
    // and the moves of a drag begun then would arrive merged into one.
    StartHotKeys(hwnd);
    StartDropOnButtons(hwnd);
    Box close = CloseButtonBox();
    if (!CreateWindowExA(0, "BUTTON", "-", WS_CHILD | WS_VISIBLE, close.left, close.top, close.right - close.left,
                         close.bottom - close.top, hwnd, (HMENU)IDC_CLOSE, hInst, nullptr))
        return -1;
    if (bNoLauncher == 1)
        return 0;
    return CreatePanel(hwnd) ? 0 : -1;
}

static void WritePosition(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    nSavedX = rc.left;
    nSavedY = rc.top;
    IniProc(INI_WRITEPOS, nullptr);
}

// Brings the other windows back, saves the position and ends the message loop.
static void OnDestroy(HWND hwnd)
{
    if (bDestroyed)
        return;
    bDestroyed = true;
    StopHotKeys(hwnd);
    StopDropOnButtons(hwnd);
    DestroyScreenTips();
    RestoreScreens();
    RemovePins();  // a pin lasts for the run (a kill leaves it for the next)
    WritePosition(hwnd);
    PostQuitMessage(0);
}

// The session is ending: the other programs save their windows' places when
// they are told, so the windows go back now, as at the exit. Should the
// session go on after all, screen 1 is simply in view.
static void OnQueryEndSession(HWND hwnd)
{
    bSessionEnding = true;  // no box may hold up the end of the session
    RestoreScreens();
    WritePosition(hwnd);
    if (nCurScreen != 1) {
        nPrevScreen = nCurScreen;
        nCurScreen = 1;
        RepaintScreenFaces();
    }
}

// The close button's face, drawn by the system's own button code (so it looks
// as the button painting itself) into a bitmap of its size, then laid at its
// place: the button's code may clip itself to its client rectangle in device
// units, which would miss the button where the DC's origin stands elsewhere.
static bool DrawCloseFace(HWND child, HDC dc)
{
    if (GetDlgCtrlID(child) != IDC_CLOSE)
        return false;
    RECT rc;
    GetClientRect(child, &rc);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
    bool drawn = mem && bmp;
    if (drawn) {
        HGDIOBJ old = SelectObject(mem, bmp);
        SendMessageA(child, WM_PRINTCLIENT, (WPARAM)mem, PRF_CLIENT);
        BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
    }
    if (bmp)
        DeleteObject(bmp);
    if (mem)
        DeleteDC(mem);
    return drawn;
}

// Each child's face in the main window's paint, by the part of the program
// that owns the child.
static bool DrawChildFace(HWND child, HDC dc, HRGN part)
{
    return DrawScreenButtonFace(child, dc) || DrawPanelFace(child, dc, part) || DrawCloseFace(child, dc);
}

// The filler beside a two-column grid, the title strip in the caption colour
// and, in the same pass, the faces of the children: the screen buttons, the
// close button and the launcher panel with its buttons.
static void OnPaint(HWND hwnd)
{
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, update, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ old = SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Box filler = FillerBox(nCols, nRows, rc.right);
    Rectangle(dc, filler.left, filler.top, filler.right, filler.bottom);
    SelectObject(dc, old);
    HBRUSH strip = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
    old = SelectObject(dc, strip);
    Box bar = StripBox(rc.right);
    Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
    SelectObject(dc, old);
    DeleteObject(strip);
    PaintChildFaces(hwnd, dc, update, DrawChildFace);
    EndPaint(hwnd, &ps);
    DeleteObject(update);
}

// Places the window so that the pressed point stays under the cursor.
static void FollowCursor(HWND hwnd)
{
    RECT rc;
    POINT pt;
    GetWindowRect(hwnd, &rc);
    GetCursorPos(&pt);
    MoveWindow(hwnd, pt.x - nDragX, pt.y - nDragY, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

static LRESULT OnLButtonDown(HWND hwnd, LPARAM lParam)
{
    SetCapture(hwnd);
    nDragCount = 0;
    nDragX = LOWORD(lParam) + 1;  // + the one-pixel border: from the outer corner
    nDragY = HIWORD(lParam) + 1;
    return 0;
}

// The first five moves after the press only count; then the window follows
// the cursor while the left button alone is down.
static LRESULT OnMouseMove(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (nDragCount == -1)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (nDragCount < kDragMoves)
        nDragCount++;
    else if (wParam == MK_LBUTTON)
        FollowCursor(hwnd);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

static LRESULT OnLButtonUp(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (nDragCount == -1)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    ReleaseCapture();
    FollowCursor(hwnd);
    nDragCount = -1;
    // In its new place the window may have room for more rows, or less.
    if (hPanelWnd && nBtnCount >= 2)
        ApplyWindowSizeRule(nBtnCount);
    return 0;
}

static void OnCommand(HWND hwnd, WPARAM wParam)
{
    if (HIWORD(wParam) != 0)
        return;
    if (LOWORD(wParam) == IDC_CLOSE)
        DestroyWindow(hwnd);
    else
        SwitchScreen(LOWORD(wParam));
}

ZV_EXPORT LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT result; msg >= 0xC000 && (OnMoveListsQuery(msg, wParam, &result) ||
                                          OnRemoteMessage(hwnd, msg, wParam, lParam, &result)))
        return result;
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd);
    case WM_DESTROY:
    case WM_NCDESTROY:
        OnDestroy(hwnd);
        return msg == WM_DESTROY ? 0 : DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DRAWITEM:
        DrawScreenButton(hwnd, (const DRAWITEMSTRUCT *)lParam);
        return TRUE;
    case WM_COMMAND:
        OnCommand(hwnd, wParam);
        return 0;
    case WM_RBUTTONUP:
        ShowAbtDialog(hwnd);
        return 0;
    case WM_CONTEXTMENU:
        // A right-click on a screen button (its own procedure passes it up).
        if (int k = ScreenOfButton((HWND)wParam)) {
            ShowScreenMenu(hwnd, k, (HWND)wParam, lParam);
            return 0;
        }
        break;
    // A drag of the window by its own area: the press, the moves, the release.
    case WM_LBUTTONDOWN:
        return OnLButtonDown(hwnd, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(hwnd, msg, wParam, lParam);
    case WM_LBUTTONUP:
        return OnLButtonUp(hwnd, msg, wParam, lParam);
    case WM_QUERYENDSESSION:
        OnQueryEndSession(hwnd);
        return TRUE;
    case WM_ENDSESSION:
        bSessionEnding = wParam != FALSE;  // FALSE: the session goes on after all
        return 0;
    case WM_DISPLAYCHANGE:
        OnDisplayChanged();
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel comes to the window with the focus; it scrolls the panel.
        if (hPanelWnd)
            return SendMessageA(hPanelWnd, msg, wParam, lParam);
        break;
    case WM_HOTKEY:
        OnHotKey((int)wParam);
        return 0;
    case WM_ACTIVATEAPP:
        if (!wParam)
            OnMainDeactivated();
        break;
    case WM_NOTIFYFORMAT:
        if (lParam == NF_QUERY && IsScreenTip((HWND)wParam))
            return NFR_UNICODE;
        break;
    case WM_NOTIFY:
        if (LRESULT result; OnScreenTipNotify((const NMHDR *)lParam, &result))
            return result;
        break;
    case WM_SETCURSOR:
        // The tooltips start when the pointer first comes over the window
        // (the system passes a child's WM_SETCURSOR to its parent first):
        // their control's library is loaded then, not at the start.
        if (!bDestroyed)
            CreateScreenTips(hwnd);
        break;
    case WM_ZV_KEYSBAD:
        ShowKeySettingsError();
        return 0;
    case WM_ZV_GRIDCUT:
        ShowGridCutMessage(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ZV_STUCK:
        ShowStuckRecordsMessage();
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
