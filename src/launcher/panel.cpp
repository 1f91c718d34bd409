// The launcher panel: holds the launcher buttons and takes the files dropped
// from the shell. Files dropped on its free part become new buttons; files
// dropped on a button are run with that button's program; a double-click on
// a button runs its command.
//
// The panel owns the rows: button k stands in row k, and the rows are shown
// from nFirstRow on. Where the window cannot grow to hold every row (its
// bottom edge would pass the work area's), the panel scrolls: with the mouse
// wheel, and while a dragged button is held at its top or bottom edge. The
// buttons know nothing of it; they ask the panel where a row's top is.
#include "launcher/panel.h"

#include "launcher/assoc.h"
#include "launcher/drop.h"
#include "launcher/entry.h"
#include "launcher/launch.h"
#include "launcher/shell.h"
#include "platform/layout.h"
#include "settings/settings.h"

#include <algorithm>
#include <vector>

int nBtnCount = 0;     // launcher buttons (those a start makes later too), also the first free row
HWND hPanelWnd;        // the launcher panel
HWND hEditBtn;         // the launcher button open in the edit dialog
int nDragRow = 0;      // launcher row of the dragged button at the press

const char kPanelClass[] = "IconWindow";

static int nFirstRow = 0;   // the row shown at the panel's top edge
static int nWheelRest = 0;  // wheel turns not yet a whole row (WHEEL_DELTA a row)
static int nEdgeStep = 0;   // -1 / +1: a dragged button is held at the top / bottom edge

constexpr UINT kEdgeRate = 120;     // milliseconds a row
constexpr int kEdgeZone = 10;       // pixels of the panel's top and bottom that count as its edge

// ---- the rows ----

static int VisibleRows()
{
    RECT rc = {};
    GetClientRect(hPanelWnd, &rc);
    return rc.bottom / kRowHeight;
}

int RowTop(int row)
{
    return (row - nFirstRow) * kRowHeight;
}

int RowsY(int panelY)
{
    return panelY + nFirstRow * kRowHeight;
}

// ---- what the settings file keeps of the rows ----

// Each button's entry text (FittedEntry of its command and title) in row
// order, and the row of the button open in the edit dialog (-1: none). The
// buttons stand among the panel's children in row order.
static IniRows PanelRows()
{
    MakeLaterButtons();
    IniRows rows;
    int row = 0;
    for (HWND w = hPanelWnd ? GetWindow(hPanelWnd, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT), row++) {
        rows.entries.push_back(FittedEntry(ReadBtnCommand(w), TextOf(w), AnsiCharWidth));
        if (w == hEditBtn)
            rows.editedRow = row;
    }
    return rows;
}

int SaveButtons()
{
    IniRows rows = PanelRows();
    return IniProc(INI_SAVEALL, nullptr, &rows);
}

int DeleteEditedEntry(const std::string &command)
{
    IniRows rows = PanelRows();
    std::vector<char> text(command.begin(), command.end());
    text.push_back('\0');
    return IniProc(INI_DELETE, text.data(), &rows);
}

HWND AddButton(char *text)
{
    IniProc(INI_ADD, text);
    return CreateIconBtn(text);
}

// The button under the cursor in a drag, which follows the cursor and keeps
// its place among the rows (nDragRow) until the release.
static HWND DraggedButton()
{
    HWND w = nDragCount == kDragMoves ? GetCapture() : nullptr;
    return w && GetParent(w) == hPanelWnd ? w : nullptr;
}

// Every button but the dragged one in its row, in the panel's order of
// children, from the first row shown. A button already in its place is not
// moved. With lazy set (a scroll), a button out of view that stays out of
// view on the same side is left where it is: a scroll of many rows then
// moves only what comes into view or leaves it.
static void LayoutRows(bool repaint, bool lazy)
{
    nFirstRow = ClampFirstRow(nFirstRow, nBtnCount, VisibleRows());
    RECT panel = {};
    GetClientRect(hPanelWnd, &panel);
    HWND dragged = DraggedButton();
    int k = 0;
    for (HWND child = GetWindow(hPanelWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == dragged)
            continue;
        if (dragged && k == nDragRow)
            k++;  // the dragged button's own row stays free
        int top = RowTop(k++);
        RECT rc;
        GetWindowRect(child, &rc);
        MapWindowPoints(nullptr, hPanelWnd, (POINT *)&rc, 2);
        auto side = [&](int y) { return y + kRowHeight <= 0 ? -1 : y >= panel.bottom ? 1 : 0; };
        bool placed = rc.left == 0 && rc.top == top && rc.right == nWndWidth - kBorder;
        bool stillOut = lazy && side(top) != 0 && side(rc.top) == side(top);
        if (!placed && !stillOut)
            MoveWindow(child, 0, top, nWndWidth - kBorder, kRowHeight, TRUE);
        if (repaint) {
            InvalidateRect(child, nullptr, FALSE);
            UpdateWindow(child);
        }
    }
}

void LayoutButtons(bool repaint)
{
    LayoutRows(repaint, false);
}

static void ScrollTo(int first)
{
    first = ClampFirstRow(first, nBtnCount, VisibleRows());
    if (first == nFirstRow)
        return;
    nFirstRow = first;
    LayoutRows(false, true);
}

// Scrolls the last button and the free row below it into view.
static void ShowLastRow()
{
    ScrollTo(nBtnCount);
}

// A row per notch of the wheel (WHEEL_DELTA, 120), the rest kept for the next
// turn; turned away from the user, the rows above come into view.
static void OnMouseWheel(WPARAM wParam)
{
    nWheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
    int rows = nWheelRest / WHEEL_DELTA;
    nWheelRest -= rows * WHEEL_DELTA;
    ScrollTo(nFirstRow - rows);
}

// The panel's height changed (the window grew, shrank or moved): the rows
// stay within what can be scrolled to, and the buttons a scroll left out of
// view come to their rows where the panel now shows them.
static void OnSize()
{
    LayoutButtons(false);
}

// Which edge the cursor holds a dragged button at: -1 top, +1 bottom, 0 none.
static int DragEdge()
{
    if (!DraggedButton())
        return 0;
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hPanelWnd, &pt);
    RECT rc = {};
    GetClientRect(hPanelWnd, &rc);
    if (pt.y < kEdgeZone)
        return -1;
    if (pt.y >= rc.bottom - kEdgeZone)
        return 1;
    return 0;
}

void WatchDragEdge()
{
    int edge = DragEdge();
    if (edge == nEdgeStep)
        return;
    nEdgeStep = edge;
    if (edge)
        SetTimer(hPanelWnd, IDT_EDGE_SCROLL, kEdgeRate, nullptr);
    else
        KillTimer(hPanelWnd, IDT_EDGE_SCROLL);
}

// A row further while the button is still held at the edge; the timer ends
// with the drag or when the cursor leaves the edge.
static void OnEdgeTimer()
{
    nEdgeStep = DragEdge();
    if (!nEdgeStep) {
        KillTimer(hPanelWnd, IDT_EDGE_SCROLL);
        return;
    }
    ScrollTo(nFirstRow + nEdgeStep);
}


// ---- running and dropping ----

// Where and how a button's command starts, as its settings say (a button made
// from a shortcut that names a working folder or asks to run as
// administrator); else as any program starts.
static StartPlace PlaceOf(const std::string &command)
{
    StartPlace place;
    ParseStart(ReadSetting(kStartSection, StartKey(command)), command, place);
    return place;
}

void KeepStartPlace(const std::string &from, const std::string &to)
{
    StartPlace place = PlaceOf(from);
    if (!place.folder.empty() || place.runas)
        WriteSetting(kStartSection, StartKey(to), FormatStart(to, place));
}

// Starts a line, without waiting for the program, and tells the user about
// every failure to start it.
static void ExecCommand(const std::string &line, const StartPlace &place)
{
    std::string text = LaunchMessage(StartProgram(line, place));
    if (!text.empty())
        ErrorBox(Utf8ToWide(text));
}

// File i of a drop, whole, whatever its length, in UTF-8; false, the user
// told with the name as it is, for a name UTF-8 cannot hold (a lone half of
// a surrogate pair), which would name another file or none.
static bool DroppedPath(HDROP drop, UINT i, std::string &path)
{
    UINT n = ShellDragQueryFile(drop, i, nullptr, 0);
    std::wstring wide(n + 1, L'\0');
    wide.resize(std::min(ShellDragQueryFile(drop, i, &wide[0], n + 1), n));
    path = WideToUtf8(wide);
    if (Utf8ToWide(path) == wide)
        return true;
    ErrorBox(wide + Utf8ToWide(DropMessage(DropKind::BadName)));
    return false;
}

static UINT DroppedCount(HDROP drop)
{
    return ShellDragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
}

// Each dropped file is run on its own line with the button's program.
static void RunWithButton(HWND btn, HDROP drop)
{
    std::string command = ReadBtnCommand(btn), path;
    StartPlace place = PlaceOf(command);
    for (UINT i = 0, n = DroppedCount(drop); i < n; i++) {
        if (DroppedPath(drop, i, path))
            ExecCommand(MakeRunLine(command, path), place);
    }
}

// Each dropped file becomes a stored entry and its button before the next is
// taken; a file that cannot become one is named in a message and skipped.
// The entry holds the title too when the command alone would not give it back
// (a comma in the command, a shortcut's or a folder's name).
static void AddButtons(HDROP drop)
{
    AssocLookup assoc = RegistryAssoc();
    std::string path;
    for (UINT i = 0, n = DroppedCount(drop); i < n; i++) {
        if (!DroppedPath(drop, i, path))
            continue;
        DropResult result = ClassifyDrop(path, assoc);
        if (result.kind == DropKind::Command) {
            if (!result.start.folder.empty() || result.start.runas)
                WriteSetting(kStartSection, StartKey(result.text), FormatStart(result.text, result.start));
            std::string entry = EntryForDrop(result.text, result.title, AnsiCharWidth);
            std::vector<char> text(entry.begin(), entry.end());
            text.push_back('\0');
            AddButton(text.data());
        } else {
            ErrorBox(Utf8ToWide(result.text) + Utf8ToWide(DropMessage(result.kind)));
        }
    }
    // The new buttons are shown, with the free row below them; once for the
    // drop, as a scroll moves every button.
    ShowLastRow();
}

static void OnDropFiles(HWND hwnd, HDROP drop)
{
    POINT pt;
    ShellDragQueryPoint(drop, &pt);
    HWND child = ChildWindowFromPoint(hwnd, pt);
    if (child && child != hwnd && bDropRun == 1)
        RunWithButton(child, drop);
    else
        AddButtons(drop);
    ShellDragFinish(drop);
}

// Every child of the panel is a launcher button.
static bool DrawButtonFaceIn(HWND btn, HDC dc, HRGN)
{
    DrawButtonFace(btn, dc);
    return true;
}

// The dark background (the class brush, through BeginPaint) and the faces of
// the buttons it covers, drawn in the same pass: a start with a screenful of
// buttons paints them through one device context.
static void PaintPanel(HWND hwnd)
{
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, update, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintChildFaces(hwnd, dc, update, DrawButtonFaceIn);
    EndPaint(hwnd, &ps);
    DeleteObject(update);
}

bool DrawPanelFace(HWND child, HDC dc, HRGN part)
{
    if (child != hPanelWnd)
        return false;
    RECT rc;
    GetClientRect(child, &rc);
    FillRect(dc, &rc, (HBRUSH)GetClassLongPtrA(child, GCLP_HBRBACKGROUND));
    PaintChildFaces(child, dc, part, DrawButtonFaceIn);
    return true;
}

ZV_EXPORT LRESULT CALLBACK IconWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        PaintPanel(hwnd);
        return 0;
    case WM_CREATE:
        // A new panel shows its first row.
        nFirstRow = nWheelRest = nEdgeStep = 0;
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_DOUBLECLICKED) {
            std::string command = ReadBtnCommand((HWND)lParam);
            ExecCommand(LaunchLine(command), PlaceOf(command));
        }
        return 0;
    case WM_DROPFILES:
        OnDropFiles(hwnd, (HDROP)wParam);
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(wParam);
        return 0;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_TIMER:
        if (wParam == IDT_EDGE_SCROLL)
            OnEdgeTimer();
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// ---- the panel, its classes and the window's size ----

BOOL RegisterLauncherClasses()
{
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = IconWndProc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(DKGRAY_BRUSH);
    wc.lpszClassName = kPanelClass;
    return RegisterClassA(&wc) && RegisterButtonClass();
}

// The entries ReadStoredEntries read for the panel the window makes.
static std::vector<std::string> storedEntries;

int ReadStoredEntries()
{
    IniRows rows;
    IniProc(INI_LOAD, nullptr, &rows);
    storedEntries = std::move(rows.entries);
    return (int)storedEntries.size();
}

BOOL CreatePanel(HWND hwnd)
{
    Box panel = PanelBox(nRows, nWndWidth - kBorder, nWndHeight);
    hPanelWnd = CreateWindowExA(WS_EX_ACCEPTFILES, kPanelClass, "", WS_CHILD | WS_VISIBLE, panel.left, panel.top,
                                panel.right - panel.left, panel.bottom - panel.top, hwnd, (HMENU)IDC_PANEL, hInst,
                                nullptr);
    if (!hPanelWnd)
        return FALSE;
    std::vector<std::string> entries = std::move(storedEntries);
    storedEntries.clear();
    for (const std::string &entry : entries) {
        std::vector<char> text(entry.begin(), entry.end());
        text.push_back('\0');
        if (!LoadIconBtn(text.data()))
            return FALSE;
    }
    return TRUE;
}

void ApplyWindowSizeRule(int nButtons)
{
    nWndHeight = GrownWindowHeight(nRows, nButtons);
    if (hMainWnd) {
        RECT rc;
        GetWindowRect(hMainWnd, &rc);
        nWndHeight = FittedWindowHeight(nRows, nButtons, rc.top, WorkAreaOf(hMainWnd).bottom);
        SetWindowPos(hMainWnd, nTopMost == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, nWndWidth, nWndHeight,
                     SWP_NOMOVE);
    }
    SetWindowPos(hPanelWnd, HWND_BOTTOM, 0, 0, nWndWidth - kBorder, PanelHeight(nRows, nWndHeight),
                 SWP_NOMOVE);
}
