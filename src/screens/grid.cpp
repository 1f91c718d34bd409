// The screen grid: one owner-drawn button per virtual screen, showing the day
// picture (BTN1) on the screen in view and the night picture (BTN2) elsewhere.
// The face depends only on that, never on the button's pressed or focus state.
#include "screens/screens.h"

#include "platform/layout.h"
#include "screens/geometry.h"
#include "screens/send_win.h"

#include "resource.h"

static const int kDropFrame = 3;  // pixels of the frame on the button that takes a dropped window

BOOL CreateScreenButtons(HWND hwnd)
{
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

// A screen button's picture, BTN1 for the screen in view and BTN2 for the
// others, as the image holds it: a packed DIB, drawn from there with no
// bitmap object made of it (null when the resource is missing).
static const BITMAPINFO *Picture(bool bInView)
{
    static const BITMAPINFO *pictures[2];
    const BITMAPINFO *&p = pictures[bInView ? 1 : 0];
    if (!p) {
        HRSRC res = FindResourceA(hInst, bInView ? "BTN1" : "BTN2", (LPCSTR)RT_BITMAP);
        HGLOBAL data = res ? LoadResource(hInst, res) : nullptr;
        p = data ? (const BITMAPINFO *)LockResource(data) : nullptr;
    }
    return p;
}

// Lays the cell's picture (of the cell's size) over the button, from the DC's
// origin.
static void PaintPicture(HDC dc, bool bInView)
{
    const BITMAPINFO *bmi = Picture(bInView);
    if (!bmi)
        return;
    // The pixels follow the header and the colour table (none at 16 bits a
    // pixel and more, unless it says how many; three masks for bit fields).
    const BITMAPINFOHEADER &h = bmi->bmiHeader;
    DWORD colours = h.biClrUsed ? h.biClrUsed : h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        colours += 3;
    const BYTE *bits = (const BYTE *)bmi + h.biSize + colours * sizeof(RGBQUAD);
    int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    SetDIBitsToDevice(dc, 0, 0, kCell, kCell, 0, 0, 0, rows, bits, bmi, DIB_RGB_COLORS);
}

// Screen k's face: its picture, and the frame in the system's highlight
// colour when it is the button a dragged window would go to if let go now.
static void DrawScreenFace(HDC dc, int k)
{
    PaintPicture(dc, k == nCurScreen);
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
                PaintPicture(dc, false);
                ReleaseDC(child, dc);
            }
        }
    }
    DrawScreenFace(dis->hDC, (int)dis->CtlID);
}

bool DrawScreenButtonFace(HWND child, HDC dc)
{
    int k = ScreenOfButton(child);
    if (k)
        DrawScreenFace(dc, k);
    return k != 0;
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
