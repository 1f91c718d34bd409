// The launcher button: a superclass of the system button that draws itself
// raised with its icon and title, keeps its command line in a movable memory
// block, can be dragged to another row, and opens the edit dialog on a
// right-click. A double-click goes to the system button, which tells the panel.
// The class is a Unicode one: the title is the window's UTF-16 text, drawn
// as it is; the command block holds the command in UTF-8.
//
// The buttons' order among the panel's children is their row order; the only
// time the two disagree is during a drag, when the dragged button is raised
// to the top so that it is drawn above the others.
#include "launcher/panel.h"

#include "launcher/drop.h"
#include "launcher/entry.h"
#include "launcher/launch.h"
#include "launcher/shell.h"
#include "platform/layout.h"

#include <algorithm>
#include <cstring>
#include <vector>

const wchar_t kButtonClass[] = L"IconBtn";
int IBW_COMMAND = 8;   // set by RegisterButtonClass from the system button's window bytes
int IBW_ICON = 12;

// The system's application icon, which a button shows until it has its own;
// looked up once, as the lookup costs more than making the button.
static HICON DefaultIcon()
{
    static HICON icon = nullptr;
    if (!icon)
        icon = LoadIconA(nullptr, IDI_APPLICATION);
    return icon;
}
// The system button's own procedure, which does the double-click notification.
static WNDPROC BaseProc()
{
    static WNDPROC base = nullptr;
    if (!base) {
        WNDCLASSW wc;
        if (GetClassInfoW(hInst, L"BUTTON", &wc))
            base = wc.lpfnWndProc;
    }
    return base;
}

static LRESULT CallBase(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC base = BaseProc();
    return base ? CallWindowProcW(base, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::string ReadBtnCommand(HWND btn)
{
    std::string command;
    HGLOBAL block = (HGLOBAL)(LONG_PTR)GetWindowLongA(btn, IBW_COMMAND);
    if (const char *p = block ? (const char *)GlobalLock(block) : nullptr) {
        command.assign(p, strnlen(p, kCommandBlock - 1));
        GlobalUnlock(block);
    }
    return command;
}

void WriteBtnCommand(HWND btn, const std::string &command)
{
    HGLOBAL block = (HGLOBAL)(LONG_PTR)GetWindowLongA(btn, IBW_COMMAND);
    if (char *p = block ? (char *)GlobalLock(block) : nullptr) {
        size_t n = WholeChars(command, kMaxCommand, AnsiCharWidth);
        memcpy(p, command.data(), n);
        p[n] = '\0';
        GlobalUnlock(block);
    }
}

std::string TextOf(HWND w)
{
    std::wstring wide(GetWindowTextLengthW(w) + 1, L'\0');
    wide.resize(GetWindowTextW(w, &wide[0], (int)wide.size()));
    return WideToUtf8(wide);
}

void SetTextOf(HWND w, const std::string &text)
{
    SetWindowTextW(w, Utf8ToWide(text).c_str());
}

// The button of an entry text in row, with the system's icon for now.
HWND MakeButton(char *text, int row)
{
    Entry entry = SplitEntry(text, AnsiCharWidth);
    // As callers expect: the text now ends before its last comma.
    if (char *comma = strrchr(text, ','))
        *comma = '\0';

    HWND btn = CreateWindowExW(0, kButtonClass, Utf8ToWide(entry.title).c_str(),
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW, 0, RowTop(row),
                               nWndWidth - kBorder, kRowHeight, hPanelWnd, (HMENU)(INT_PTR)(IDC_LAUNCH_FIRST + row), hInst, nullptr);
    if (!btn)
        return nullptr;
    WriteBtnCommand(btn, entry.command);
    WaitForIcon(btn);
    return btn;
}

HWND CreateIconBtn(char *text)
{
    // A new button comes after every stored one.
    MakeLaterButtons();
    HWND btn = MakeButton(text, nBtnCount);
    if (!btn)
        return nullptr;
    nBtnCount++;
    // The buttons loaded while the main window is created do not grow the
    // panel one by one: StartMainWindow grows both once for all of them.
    if (nBtnCount >= 2 && hMainWnd)
        ApplyWindowSizeRule(nBtnCount);
    return btn;
}

// ---- the icon ----

// The icon of a button without one of its own: the program manager's, else
// the system's. Taken once and shared by every such button; nothing releases
// the launcher's icons.
static HICON FallbackIcon()
{
    static HICON icon = nullptr;
    if (!icon) {
        icon = ShellExtractIcon(hInst, L"progman.exe", 6);
        if ((UINT_PTR)icon <= 1)
            icon = DefaultIcon();
    }
    return icon;
}

// The icon a button with this command line shows: from the file and index
// its command names as it runs (its variables expanded, its paths moved with
// this program's drive), the folder icon for a command that opens a folder;
// else the fallback.
static HICON ButtonIcon(const std::string &command)
{
    IconSource source = IconFor(RunLine(LaunchLine(command)));
    HICON icon = ShellExtractIcon(hInst, Utf8ToWide(source.file).c_str(), source.index);
    if ((UINT_PTR)icon <= 1)
        icon = FallbackIcon();
    return icon;
}

// A new button's icon, and an edit of the command: the icon of the command's
// program, and the button drawn with it.
void ReloadBtnIcon(HWND hwnd)
{
    SetWindowLongA(hwnd, IBW_ICON, (LONG)(LONG_PTR)ButtonIcon(ReadBtnCommand(hwnd)));
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// ---- painting ----

// The font of the buttons' titles, made at the first paint and kept for the
// run: making it for each paint cost the start more than the rest of a
// button's face.
static HFONT TitleFont()
{
    static HFONT font = nullptr;
    if (!font)
        font = CreateFontA(12, 6, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SCRIPT, "script");
    return font;
}

// Light grey face, white top and left edges, black bottom and right edges, the
// icon at the top left and the title standing on the bottom edge.
void DrawButtonFace(HWND hwnd, HDC dc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    int w = rc.right, h = rc.bottom;
    HGDIOBJ oldFont = SelectObject(dc, TitleFont());

    // With the null pen, Rectangle fills up to one pixel short of right and bottom.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Rectangle(dc, 0, 0, w + 1, h + 1);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, w + 1, 3);
    Rectangle(dc, 0, 0, 3, h + 1);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, h - 2, w + 1, h + 1);
    Rectangle(dc, w - 2, 3, w + 1, h + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);

    std::string title = TextOf(hwnd);
    std::wstring drawn = Utf8ToWide(std::string_view(title).substr(0, WholeChars(title, kMaxDrawnTitle, AnsiCharWidth)));
    RECT text = {rc.left + 4, rc.top + 13, rc.right - 4, rc.bottom - 4};
    DrawTextW(dc, drawn.c_str(), -1, &text, DT_SINGLELINE | DT_BOTTOM);

    HICON icon = (HICON)(LONG_PTR)GetWindowLongA(hwnd, IBW_ICON);
    DrawIcon(dc, 4, 4, icon ? icon : DefaultIcon());

    SelectObject(dc, oldFont);
}

// A paint of the button alone (its icon came, a layout moved it): through a
// DC of its own. When the panel paints, it draws the faces of its buttons
// itself (PaintPanel).
static void PaintButton(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    DrawButtonFace(hwnd, dc);
    ReleaseDC(hwnd, dc);
}

// ---- dragging ----

// The button's top edge among the rows (the panel's client coordinates with
// the rows scrolled out of view above counted in).
static int TopInPanel(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    POINT pt = {rc.left, rc.top};
    ScreenToClient(hPanelWnd, &pt);
    return RowsY(pt.y);
}

static LRESULT OnLButtonDown(HWND hwnd, LPARAM lParam)
{
    nDragCount = 0;
    SetCapture(hwnd);
    nDragX = LOWORD(lParam);
    nDragY = HIWORD(lParam);
    nDragRow = TopInPanel(hwnd) / kRowHeight;
    RECT rc;
    GetWindowRect(hMainWnd, &rc);
    ClipCursor(&rc);  // the cursor stays on the main window until the release
    return 0;
}

static void OnMouseMove(HWND hwnd, WPARAM wParam)
{
    if (nDragCount == -1)
        return;
    if (nDragCount < kDragMoves) {
        nDragCount++;
        return;
    }
    if (wParam != MK_LBUTTON)
        return;
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hPanelWnd, &pt);
    // Raised to the top so that it is drawn above the other buttons.
    SetWindowPos(hwnd, HWND_TOP, pt.x - nDragX, pt.y - nDragY, 0, 0, SWP_NOSIZE);
    InvalidateRect(hwnd, nullptr, FALSE);
    WatchDragEdge();
}

// Puts the dragged button into the row its top edge was released in, lays
// the rows out again and stores the new order.
static void Reorder(HWND hwnd)
{
    MakeLaterButtons();  // the rows below count too
    std::vector<HWND> others;
    for (HWND child = GetWindow(hPanelWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (child != hwnd)
            others.push_back(child);
    int row = ReorderTarget((int)others.size() + 1, nDragRow, TopInPanel(hwnd));
    HWND after = row == 0 ? HWND_TOP : others[row - 1];
    SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    LayoutButtons(true);
    SaveButtons();
}

static LRESULT OnLButtonUp(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (nDragCount == -1)
        return CallBase(hwnd, msg, wParam, lParam);
    ClipCursor(nullptr);
    ReleaseCapture();
    if (nDragCount == kDragMoves)
        Reorder(hwnd);
    nDragCount = -1;
    return 0;
}

// The right button is ignored while the left one drags the button: its
// release would free the capture but leave the cursor clipped to the main
// window, out of reach of the dialog it opens.
static LRESULT OnRButtonDown(HWND hwnd)
{
    if (nDragCount == -1)
        SetCapture(hwnd);
    return 0;
}

// A right-click strictly inside the button opens the edit dialog; the button
// may be gone when it returns, so nothing more is done with it.
static LRESULT OnRButtonUp(HWND hwnd, LPARAM lParam)
{
    if (nDragCount != -1)
        return 0;
    ReleaseCapture();
    int x = LOWORD(lParam), y = HIWORD(lParam);
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (rc.left < x && x < rc.right && rc.top < y && y < rc.bottom)
        ShowBtnDialog(hwnd);
    return 0;
}

LRESULT CALLBACK IconBtnWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kCommandBlock);
        if (!block)
            return -1;
        SetWindowLongA(hwnd, IBW_COMMAND, (LONG)(LONG_PTR)block);
        return 0;
    }
    case WM_DESTROY:
        StopWaitingForIcon(hwnd);
        if (HGLOBAL block = (HGLOBAL)(LONG_PTR)GetWindowLongA(hwnd, IBW_COMMAND))
            GlobalFree(block);
        SetWindowLongA(hwnd, IBW_COMMAND, 0);
        return 0;
    case WM_PAINT:
        // The face covers the whole client area, drawn through a DC of its
        // own. The system's button would only ask the panel to draw the
        // owner-drawn button, which draws nothing, and its first paint of a
        // new button costs more than the face: the update region is simply
        // validated.
        ValidateRect(hwnd, nullptr);
        PaintButton(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, wParam);
        return CallBase(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        return OnLButtonDown(hwnd, lParam);
    case WM_LBUTTONUP:
        return OnLButtonUp(hwnd, msg, wParam, lParam);
    case WM_RBUTTONDOWN:
        return OnRButtonDown(hwnd);
    case WM_RBUTTONUP:
        return OnRButtonUp(hwnd, lParam);
    }
    return CallBase(hwnd, msg, wParam, lParam);
}

BOOL RegisterButtonClass()
{
    // A superclass of the system button: its double-click notification and
    // owner-draw requests, with our own painting and dragging on top. The
    // command block and icon go after the base class's own window bytes,
    // which the system button uses for itself.
    WNDCLASSW wc;
    if (!GetClassInfoW(hInst, L"BUTTON", &wc))
        return FALSE;
    IBW_COMMAND = wc.cbWndExtra;
    IBW_ICON = wc.cbWndExtra + 4;
    wc.style |= CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = IconBtnWndProc;
    wc.hInstance = hInst;
    wc.cbWndExtra += 8;
    wc.hbrBackground = (HBRUSH)GetStockObject(NULL_BRUSH);
    wc.lpszClassName = kButtonClass;
    return RegisterClassW(&wc) != 0;
}
