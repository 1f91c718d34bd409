// In-process test harness: runs the program's start-up on the test's own
// thread, pumps its messages and puts the program state back between tests.
#pragma once
#include "app/app.h"
#include "launcher/launcher.h"
#include "launcher/panel.h"
#include "screens/screens.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Processes every message waiting; true when a quit message was among them.
inline bool Pump()
{
    bool quit = false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            quit = true;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return quit;
}

// Pumps until cond holds or ms pass.
template <class F> bool PumpUntil(F cond, int ms = 5000)
{
    DWORD end = GetTickCount() + ms;
    while (!cond()) {
        if ((LONG)(GetTickCount() - end) > 0)
            return false;
        Pump();
        Sleep(5);
    }
    return true;
}

inline std::string TestIniPath()
{
    std::string exe = ModulePath();
    return exe.substr(0, exe.size() - 3) + "ini";
}

inline std::string ReadIni()
{
    std::string bytes;
    ReadWholeFile(TestIniPath(), bytes);
    return bytes;
}

inline void WriteIni(const std::string &bytes)
{
    ASSERT_TRUE(ReplaceWholeFile(TestIniPath(), bytes));
}

// Every variable back to its value at a program start, the classes gone and
// no settings file.
inline void ResetProgram()
{
    ApplyOptions(Options{});
    nCurScreen = 1; nPrevScreen = 0;
    nDragCount = -1; nDragX = nDragY = nDragRow = 0;
    nBtnCount = 0; nWndWidth = nWndHeight = 0; nSavedX = nSavedY = 0;
    hMainWnd = hPanelWnd = hEditBtn = nullptr;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    UnregisterClassA(kMainClass, inst);
    UnregisterClassA(kPanelClass, inst);
    UnregisterClassW(kButtonClass, inst);
    DeleteFileA(TestIniPath().c_str());
}

// Starts the program with an argument text, as WinMain does after its guard.
inline void Start(const char *args)
{
    ResetProgram();
    ASSERT_TRUE(StartMainWindow(GetModuleHandleA(nullptr), args, SW_SHOWNORMAL));
    Pump();
}

// Closes the program as its close button does and waits for the quit message.
inline void Close()
{
    if (hMainWnd && IsWindow(hMainWnd))
        DestroyWindow(hMainWnd);
    bool quit = false;
    PumpUntil([&] { return quit = quit || Pump(); }, 3000);
    hMainWnd = nullptr;
}

// A window of the test's own, of a class that does what DefWindowProc does
// (registered on first use), standing in for another program's window.
inline HWND PlainWindow(const char *cls, const char *title, DWORD style, int x, int y, int w, int h)
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    if (!GetClassInfoA(inst, cls, &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = inst;
        wc.lpszClassName = cls;
        RegisterClassA(&wc);
    }
    return CreateWindowExA(0, cls, title, style, x, y, w, h, nullptr, nullptr, inst, nullptr);
}

inline RECT WindowRect(HWND w)
{
    RECT rc;
    GetWindowRect(w, &rc);
    return rc;
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<DWORD> px;  // 0x00RRGGBB, row by row
    DWORD at(int x, int y) const { return px[y * w + x]; }
};

// What a window shows on the screen: its client area copied into a DIB.
inline Pixels Grab(HWND wnd)
{
    Pixels p;
    RECT rc;
    GetClientRect(wnd, &rc);
    p.w = rc.right;
    p.h = rc.bottom;
    HDC src = GetDC(wnd);
    HDC mem = CreateCompatibleDC(src);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.w;
    bi.bmiHeader.biHeight = -p.h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, p.w, p.h, src, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD *d = (const DWORD *)bits;
    p.px.assign(d, d + p.w * p.h);
    for (DWORD &v : p.px)
        v &= 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(wnd, src);
    return p;
}

// A parent that draws its children's faces in its own paint: what it draws is
// what each child draws of itself, and it leaves them nothing to paint; where
// its update region covers a child only in part, the child paints the rest.
inline void ExpectParentDrawsFaces(HWND parent, const std::vector<HWND> &kids)
{
    ASSERT_FALSE(kids.empty());
    std::vector<Pixels> own;
    for (HWND k : kids) {
        InvalidateRect(k, nullptr, FALSE);
        UpdateWindow(k);
        own.push_back(Grab(k));
    }
    InvalidateRect(parent, nullptr, TRUE);
    for (HWND k : kids)
        ASSERT_TRUE(GetUpdateRect(k, nullptr, FALSE)) << "the parent's invalidation covers its children";
    RedrawWindow(parent, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
    for (size_t i = 0; i < kids.size(); i++) {
        EXPECT_FALSE(GetUpdateRect(kids[i], nullptr, FALSE)) << "child " << i << " has nothing left to paint";
        EXPECT_EQ(Grab(kids[i]).px, own[i].px) << "child " << i << " drawn by its parent";
    }

    // The first child wiped, all of it invalid, the parent's region its top half.
    HDC dc = GetDC(kids[0]);
    RECT rc;
    GetClientRect(kids[0], &rc);
    PatBlt(dc, 0, 0, rc.right, rc.bottom, BLACKNESS);
    ReleaseDC(kids[0], dc);
    InvalidateRect(kids[0], nullptr, FALSE);
    MapWindowPoints(kids[0], parent, (POINT *)&rc, 2);
    rc.bottom = (rc.top + rc.bottom) / 2;
    InvalidateRect(parent, &rc, TRUE);
    UpdateWindow(parent);
    EXPECT_EQ(Grab(kids[0]).px, own[0].px) << "the half the parent did not cover painted by the child";
}
