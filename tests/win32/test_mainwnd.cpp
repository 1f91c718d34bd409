// The main window driven in-process: its size and children for the switches,
// the drag by its own area, the close button and a failed creation.
#include "harness.h"
#include "resource.h"

#include <commctrl.h>

#include <vector>

namespace {

struct SizeCase {
    const char *args;
    int width, height;
    bool topmost, panel;
    int buttons;
};

TEST(MainWindow, SizeBandAndChildrenFollowTheSwitches)
{
    const std::vector<SizeCase> cases = {
        {"", 62, 140, true, true, 3},
        {"-h9 /h4", 82, 140, true, true, 4},
        {"/h5/h2", 102, 140, true, true, 5},
        {"/h2", 62, 140, true, true, 2},
        {"/N /v5", 62, 112, true, false, 15},
        {"/t2", 62, 140, false, true, 3},
        {"c:/new/list", 62, 32, true, false, 3},
        {"/h5 /v5", 102, 220, true, true, 25},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.args);
        Start(c.args);
        ASSERT_NE(hMainWnd, nullptr);
        RECT rc = WindowRect(hMainWnd);
        EXPECT_EQ(rc.right - rc.left, c.width);
        EXPECT_EQ(rc.bottom - rc.top, c.height);
        EXPECT_EQ((GetWindowLongA(hMainWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost);

        // Children in creation order: screen buttons 1..n, the close button, the panel.
        std::vector<HWND> kids;
        for (HWND k = GetWindow(hMainWnd, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT))
            kids.push_back(k);
        ASSERT_EQ((int)kids.size(), c.buttons + 1 + (c.panel ? 1 : 0));
        for (int i = 0; i < c.buttons; i++) {
            EXPECT_EQ(GetWindowLongA(kids[i], GWL_ID), i + 1);
            EXPECT_EQ(GetWindowLongA(kids[i], GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
            RECT b = WindowRect(kids[i]);
            POINT p = {b.left, b.top};
            ScreenToClient(hMainWnd, &p);
            EXPECT_EQ(p.x, (i % nCols) * 20);
            EXPECT_EQ(p.y, 10 + (i / nCols) * 20);
        }
        char text[8];
        GetWindowTextA(kids[c.buttons], text, sizeof text);
        EXPECT_EQ(GetWindowLongA(kids[c.buttons], GWL_ID), IDC_CLOSE);
        EXPECT_STREQ(text, "-");
        if (c.panel) {
            HWND panel = kids.back();
            char cls[32];
            GetClassNameA(panel, cls, sizeof cls);
            EXPECT_STREQ(cls, "IconWindow");
            EXPECT_EQ(GetWindowLongA(panel, GWL_ID), IDC_PANEL);
            EXPECT_TRUE(GetWindowLongA(panel, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
            RECT pr;
            GetClientRect(panel, &pr);
            EXPECT_EQ(pr.right, c.width - 2);
            EXPECT_EQ(pr.bottom, 108);
        }
        Close();
    }
}

TEST(MainWindow, CornerPositionModes)
{
    Start("/c1");
    EXPECT_EQ(WindowRect(hMainWnd).left, 0);
    Close();
    Start("/c2");
    EXPECT_EQ(WindowRect(hMainWnd).left, nScreenWidth - 62);
    EXPECT_EQ(WindowRect(hMainWnd).top, 0);
    Close();
}

// Drives the drag with messages as the system would send them, with the
// cursor really where the messages say.
static void MoveTo(HWND w, int sx, int sy, WPARAM keys)
{
    SetCursorPos(sx, sy);
    POINT p = {sx, sy};
    ScreenToClient(w, &p);
    SendMessageA(w, WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
}

TEST(MainWindow, DragFollowsOnlyFromTheSixthMoveWithTheLeftButtonAlone)
{
    Start("/c1");
    RECT before = WindowRect(hMainWnd);
    // Press on the title strip at client (30, 4): outer (31, 5).
    int px = before.left + 31, py = before.top + 5;
    SetCursorPos(px, py);
    SendMessageA(hMainWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 4));
    EXPECT_EQ(nDragX, 31);
    EXPECT_EQ(nDragY, 5);
    for (int i = 1; i <= 5; i++)
        MoveTo(hMainWnd, px + i * 10, py + i * 5, MK_LBUTTON);
    EXPECT_EQ(WindowRect(hMainWnd).left, before.left) << "five moves only count";

    MoveTo(hMainWnd, px + 60, py + 30, MK_LBUTTON);
    EXPECT_EQ(WindowRect(hMainWnd).left, before.left + 60);
    EXPECT_EQ(WindowRect(hMainWnd).top, before.top + 30);

    MoveTo(hMainWnd, px + 80, py + 40, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(WindowRect(hMainWnd).left, before.left + 60) << "Shift held: the window stays";

    SendMessageA(hMainWnd, WM_LBUTTONUP, MK_SHIFT, 0);
    EXPECT_EQ(WindowRect(hMainWnd).left, before.left + 80) << "the release places it at the cursor";
    EXPECT_EQ(WindowRect(hMainWnd).top, before.top + 40);
    EXPECT_EQ(nDragCount, -1);
    Close();
}

TEST(MainWindow, CloseButtonEndsTheRunAndSavesThePosition)
{
    Start("/c1");
    MoveWindow(hMainWnd, -4, 300, nWndWidth, nWndHeight, TRUE);
    SendMessageA(hMainWnd, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, 0), 0);
    EXPECT_FALSE(IsWindow(hMainWnd));
    EXPECT_NE(ReadIni().find("POS=-4,300"), std::string::npos) << ReadIni();
    bool quit = false;
    EXPECT_TRUE(PumpUntil([&] { return quit = quit || Pump(); }, 2000));
}

// A hook that refuses the close button makes the main window's creation fail.
static HHOOK hook;
static LRESULT CALLBACK RefuseClose(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        auto *cbt = (CBT_CREATEWNDA *)lParam;
        if (cbt->lpcs->lpszName && !IsBadStringPtrA(cbt->lpcs->lpszName, 2) && strcmp(cbt->lpcs->lpszName, "-") == 0)
            return 1;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

TEST(MainWindow, FailedCreationStillEndsTheRun)
{
    ResetProgram();
    hook = SetWindowsHookExA(WH_CBT, RefuseClose, nullptr, GetCurrentThreadId());
    StartMainWindow(GetModuleHandleA(nullptr), "/c1", SW_SHOWNORMAL);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(hMainWnd, nullptr);
    bool quit = false;
    EXPECT_TRUE(PumpUntil([&] { return quit = quit || Pump(); }, 2000)) << "the message loop would never end";
    EXPECT_NE(ReadIni().find("POS=0,0"), std::string::npos) << ReadIni();
}


// A module's file, in lower case.
static std::string ModuleFile(HMODULE module)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, MAX_PATH);
    std::string s = path;
    for (char &c : s)
        c = (char)tolower((unsigned char)c);
    return s;
}

// The start makes its windows with the system's own button class; the
// screen buttons' tooltip comes from common controls 6, activated for it.
// The screen in view and the others (their two pictures, laid from each
// button's corner), the close button (the system's own button) and the
// empty launcher panel, drawn by the main window's paint.
TEST(MainWindow, TheWindowDrawsItsChildrensFacesInItsOwnPaint)
{
    Start("/h3 /v2");
    std::vector<HWND> kids;
    for (int k = 1; k <= 6; k++)
        kids.push_back(GetDlgItem(hMainWnd, IDC_SCREEN_FIRST + k - 1));
    kids.push_back(GetDlgItem(hMainWnd, IDC_CLOSE));
    kids.push_back(hPanelWnd);
    ExpectParentDrawsFaces(hMainWnd, kids);
    // The close button first: the half its parent leaves is its own paint's.
    std::swap(kids[0], kids[6]);
    ExpectParentDrawsFaces(hMainWnd, kids);
    Close();
}

TEST(MainWindow, TheStartUsesTheSystemsClassesAndTheTooltipCommonControls6)
{
    Start("");
    HWND close = GetDlgItem(hMainWnd, IDC_CLOSE);
    ASSERT_NE(close, nullptr);
    // The module whose code is the button's window procedure: the system's
    // own (user32), not common controls 6.
    HMODULE base = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       (LPCSTR)GetClassLongPtrW(close, GCLP_WNDPROC), &base);
    EXPECT_EQ(ModuleFile(base).find("common-controls"), std::string::npos) << ModuleFile(base);
    CreateScreenTips(hMainWnd);
    HWND tip = nullptr;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[64] = "";
        GetClassNameA(w, cls, sizeof cls);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId() && strcmp(cls, TOOLTIPS_CLASSA) == 0)
            tip = w;
    }
    ASSERT_NE(tip, nullptr);
    // The module whose code is the tooltip's window procedure.
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       (LPCSTR)GetClassLongPtrW(tip, GCLP_WNDPROC), &module);
    ASSERT_NE(module, nullptr);
    // Version 6 lives in the system's side-by-side store, under the
    // assembly's name and version (its DllGetVersion is no help: Wine's
    // reports 5 there too).
    std::string file = ModuleFile(module);
    EXPECT_NE(file.find("\\winsxs\\"), std::string::npos) << file;
    EXPECT_NE(file.find("common-controls_6595b64144ccf1df_6."), std::string::npos) << file;
    DestroyScreenTips();
}

}  // namespace
