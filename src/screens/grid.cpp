// The screen grid: one owner-drawn button per virtual screen, showing the day
// picture (BTN1) on the screen in view and the night picture (BTN2) elsewhere.
// The face depends only on that, never on the button's pressed or focus state.
#include "screens/screens.h"

#include "platform/layout.h"
#include "screens/geometry.h"
#include "screens/send_win.h"

#include "resource.h"

static HBITMAP hBmpOn;   // BTN1: the screen in view
static HBITMAP hBmpOff;  // BTN2: every other screen
static const int kDropFrame = 3;  // pixels of the frame on the button that takes a dropped window

BOOL CreateScreenButtons(HWND hwnd)
{
    hBmpOn = LoadBitmapA(hInst, "BTN1");
    hBmpOff = LoadBitmapA(hInst, "BTN2");
    for (int i = 0; i < nRows; i++) {
        for (int j = 0; j < nCols; j++) {
            int id = IDC_SCREEN_FIRST + i * nCols + j;
            Box cell = ScreenCellBox(id, nCols);
            if (!CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, cell.left, cell.top, kCell,
                                 kCell, hwnd, (HMENU)(INT_PTR)id, hInst, nullptr))
                return FALSE;
        }
    }
    return TRUE;
}

// Lays the cell's picture once over the button, from the DC's origin.
static void PaintPicture(HDC dc, HBITMAP bmp)
{
    HBRUSH brush = CreatePatternBrush(bmp);
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, kCell, kCell, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(brush);
}

// Screen k's face: its picture, and the frame in the system's highlight
// colour when it is the button a dragged window would go to if let go now.
static void DrawScreenFace(HDC dc, int k)
{
    PaintPicture(dc, k == nCurScreen ? hBmpOn : hBmpOff);
    if (k == DropTargetScreen()) {
        HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
        for (int i = 0; i < kDropFrame; i++) {
            RECT rc = {i, i, kCell - i, kCell - i};
            FrameRect(dc, &rc, brush);
        }
    }
}

// A switch ends by taking the focus from the clicked button, which then asks
// to be drawn; that drawing also gives the previous screen's button its night
// face, which no drawing request of its own would do.
void DrawScreenButton(HWND hwnd, const DRAWITEMSTRUCT *dis)
{
    if (nPrevScreen != nCurScreen) {
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetWindowLongA(child, GWL_ID) == nPrevScreen) {
                HDC dc = GetDC(child);
                PaintPicture(dc, hBmpOff);
                ReleaseDC(child, dc);
            }
        }
    }
    DrawScreenFace(dis->hDC, (int)dis->CtlID);
}

static bool IsScreenButton(HWND w)
{
    return ScreenOfButton(w) != 0;
}

static void DrawScreenFaceOf(HWND button, HDC dc)
{
    DrawScreenFace(dc, ScreenOfButton(button));
}

void PaintScreenFaces(HWND hwnd, HDC dc, HRGN update)
{
    PaintChildFaces(hwnd, dc, update, IsScreenButton, DrawScreenFaceOf);
}

// The faces of the screen left and the screen in view, drawn now, after a
// switch: a switch by a key changes no focus, and common controls 6, which
// the program's manifest asks for, only invalidates an owner-drawn button
// when it loses the focus, where the old buttons drew it at once.
void RepaintScreenFaces()
{
    for (int id : {nPrevScreen, nCurScreen}) {
        HWND b = GetDlgItem(hMainWnd, id);
        if (b) {
            InvalidateRect(b, nullptr, FALSE);
            UpdateWindow(b);
        }
    }
}

int ScreenOfButton(HWND w)
{
    // The launcher's buttons, the panel and the close button have ids past
    // the grid's; a window that is no child has no id at all.
    if (!w || !(GetWindowLongA(w, GWL_STYLE) & WS_CHILD))
        return 0;
    int k = GetDlgCtrlID(w) - IDC_SCREEN_FIRST + 1;
    return k >= 1 && k <= nCols * nRows ? k : 0;
}
