// placer: puts top-level windows on the desktop for the end-to-end tests and
// keeps them there until it is ended (or until all of them are closed).
//
//   placer.exe [--ready PATH] [--noactivate] [--hotkey MODS:VK]... [--hang MS --woke PATH]
//              [--session-log PATH] WINDOW...
//   WINDOW = KIND:X,Y,W,H[:TITLE]      outer rectangle in screen pixels
//   KIND   = normal      a visible window of class "ZvProbe"
//            topmost     the same in the top-most band (WS_EX_TOPMOST)
//            hidden      a "ZvProbe" window never shown
//            minimized   a "ZvProbe" window shown minimised
//            dialog      a dialog box (class #32770) from an in-memory template
//            class=NAME  a visible window of a class NAME registered here
//            closer      a visible window that closes itself when it is moved
//                        (a splash screen, a notification)
//
// --hang MS: once the windows exist (and PATH of --ready is written), the
// program does not answer for MS milliseconds, then writes the --woke PATH.
// --session-log PATH: every WM_QUERYENDSESSION and WM_ENDSESSION appends a
// line per window, "MSG<TAB>HWND<TAB>LEFT,TOP,RIGHT,BOTTOM", MSG being
// QUERY or END; the program answers yes to the query.
//
// Titles are "probe0", "probe1", ... by the argument's position unless TITLE
// is given.  When every window exists, PATH (if given) is written with one
// line per window, "HWND<TAB>KIND<TAB>TITLE", HWND in decimal, TITLE in
// UTF-8; it appears at once (written under another name, then renamed), so a
// test can wait for it.  --noactivate shows the windows without taking the
// activation. --hotkey holds a hot key combination (RegisterHotKey's
// modifier bits and virtual-key code, in decimal) for as long as the placer
// runs, as another program that owns it would; the ready file is written
// only when every one is held, and the placer ends with 3 when one cannot be.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

static int nOpen; // windows still alive; the last one closed ends the program
static const char *sessionLog;
static std::vector<HWND> allWindows;

static void LogSession(const char *what)
{
    FILE *f = sessionLog ? fopen(sessionLog, "ab") : nullptr;
    if (!f)
        return;
    for (HWND w : allWindows) {
        RECT rc;
        if (IsWindow(w) && GetWindowRect(w, &rc))
            fprintf(f, "%s\t%lu\t%ld,%ld,%ld,%ld\n", what, (unsigned long)(ULONG_PTR)w, rc.left, rc.top, rc.right,
                    rc.bottom);
    }
    fclose(f);
}

static LRESULT CALLBACK ProbeWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY && --nOpen == 0)
        PostQuitMessage(0);
    // One line per window of the program, written once per message.
    if (msg == WM_QUERYENDSESSION) {
        if (!allWindows.empty() && hwnd == allWindows.front())
            LogSession("QUERY");
        return TRUE;
    }
    if (msg == WM_ENDSESSION && !allWindows.empty() && hwnd == allWindows.front())
        LogSession("END");
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Closes itself the first time its place changes.
static LRESULT CALLBACK CloserWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_WINDOWPOSCHANGED && GetWindowLongPtrA(hwnd, GWLP_USERDATA) == 1) {
        const WINDOWPOS *wp = (const WINDOWPOS *)lParam;
        if (!(wp->flags & SWP_NOMOVE)) {
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 2);
            DestroyWindow(hwnd);
            return 0;
        }
    }
    return ProbeWndProc(hwnd, msg, wParam, lParam);
}

static INT_PTR CALLBACK ProbeDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        DestroyWindow(hwnd);
        return TRUE;
    }
    if (msg == WM_DESTROY && --nOpen == 0)
        PostQuitMessage(0);
    return FALSE;
}

static bool RegisterProbeClass(HINSTANCE hInst, const char *name, WNDPROC proc = ProbeWndProc)
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(hInst, name, &wc))
        return true;
    wc.lpfnWndProc = proc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

// A dialog box with no controls; its size and place are set afterwards in
// pixels, so the template's dialog units do not matter.
static HWND CreateProbeDialog(HINSTANCE hInst, const char *title)
{
    static WORD tmpl[64]; // DWORD aligned, as the template must be
    memset(tmpl, 0, sizeof tmpl);
    DLGTEMPLATE *dt = (DLGTEMPLATE *)tmpl;
    dt->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dt->cx = 100;
    dt->cy = 50;
    // menu, class and title words follow the header; all zero: none, the
    // dialog class, an empty title (set below in ANSI).
    HWND hwnd = CreateDialogIndirectParamA(hInst, dt, nullptr, ProbeDlgProc, 0);
    if (hwnd)
        SetWindowTextA(hwnd, title);
    return hwnd;
}

struct Placed {
    HWND hwnd;
    std::string kind;
    std::string title;
};

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR, int)
{
    int argc = __argc;
    char **argv = __argv;
    const char *ready = nullptr;
    const char *woke = nullptr;
    int hangMs = 0;
    bool noActivate = false;
    std::vector<Placed> placed;
    int index = 0;
    int nHeld = 0; // hot keys held

    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--ready") == 0 && i + 1 < argc) {
            ready = argv[++i];
            continue;
        }
        if (strcmp(argv[i], "--noactivate") == 0) {
            noActivate = true;
            continue;
        }
        if (strcmp(argv[i], "--hang") == 0 && i + 1 < argc) {
            hangMs = atoi(argv[++i]);
            continue;
        }
        if (strcmp(argv[i], "--woke") == 0 && i + 1 < argc) {
            woke = argv[++i];
            continue;
        }
        if (strcmp(argv[i], "--session-log") == 0 && i + 1 < argc) {
            sessionLog = argv[++i];
            continue;
        }
        if (strcmp(argv[i], "--hotkey") == 0 && i + 1 < argc) {
            unsigned mods = 0, vk = 0;
            if (sscanf(argv[++i], "%u:%u", &mods, &vk) != 2 || !RegisterHotKey(nullptr, i, mods, vk)) {
                fprintf(stderr, "placer: cannot hold hot key %s\n", argv[i]);
                return 3;
            }
            nHeld++;
            continue;
        }
        std::string desc = argv[i];
        size_t colon = desc.find(':');
        if (colon == std::string::npos) {
            fprintf(stderr, "placer: bad window description %s\n", argv[i]);
            return 2;
        }
        std::string kind = desc.substr(0, colon);
        std::string rest = desc.substr(colon + 1);
        std::string title = "probe" + std::to_string(index++);
        size_t colon2 = rest.find(':');
        if (colon2 != std::string::npos) {
            title = rest.substr(colon2 + 1);
            rest = rest.substr(0, colon2);
        }
        int x, y, w, h;
        if (sscanf(rest.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4) {
            fprintf(stderr, "placer: bad rectangle in %s\n", argv[i]);
            return 2;
        }

        std::string cls = "ZvProbe";
        if (kind.compare(0, 6, "class=") == 0)
            cls = kind.substr(6);
        HWND hwnd = nullptr;
        if (kind == "dialog") {
            hwnd = CreateProbeDialog(hInst, title.c_str());
            if (hwnd)
                MoveWindow(hwnd, x, y, w, h, TRUE);
        } else if (kind == "closer") {
            if (!RegisterProbeClass(hInst, "ZvCloser", CloserWndProc)) {
                fprintf(stderr, "placer: cannot register class ZvCloser\n");
                return 1;
            }
            hwnd = CreateWindowExA(0, "ZvCloser", title.c_str(), WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr,
                                   nullptr, hInst, nullptr);
        } else if (kind == "normal" || kind == "topmost" || kind == "hidden" ||
                   kind == "minimized" || kind.compare(0, 6, "class=") == 0) {
            if (!RegisterProbeClass(hInst, cls.c_str())) {
                fprintf(stderr, "placer: cannot register class %s\n", cls.c_str());
                return 1;
            }
            hwnd = CreateWindowExA(kind == "topmost" ? WS_EX_TOPMOST : 0, cls.c_str(),
                                   title.c_str(), WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr,
                                   nullptr, hInst, nullptr);
        } else {
            fprintf(stderr, "placer: unknown kind %s\n", kind.c_str());
            return 2;
        }
        if (!hwnd) {
            fprintf(stderr, "placer: cannot create %s\n", argv[i]);
            return 1;
        }
        nOpen++;
        if (kind == "minimized")
            ShowWindow(hwnd, noActivate ? SW_SHOWMINNOACTIVE : SW_SHOWMINIMIZED);
        else if (kind != "hidden")
            ShowWindow(hwnd, noActivate ? SW_SHOWNOACTIVATE : SW_SHOW);
        UpdateWindow(hwnd);
        if (kind == "closer")
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1);  // armed from now on
        placed.push_back({hwnd, kind, title});
        allWindows.push_back(hwnd);
    }

    if (ready) {
        std::string tmp = std::string(ready) + ".tmp";
        FILE *f = fopen(tmp.c_str(), "wb");
        if (!f) {
            fprintf(stderr, "placer: cannot write %s\n", tmp.c_str());
            return 1;
        }
        for (const Placed &p : placed) {
            wchar_t wide[512] = L"";
            char title[1024] = "";
            GetWindowTextW(p.hwnd, wide, 512);
            WideCharToMultiByte(CP_UTF8, 0, wide, -1, title, sizeof title, nullptr, nullptr);
            fprintf(f, "%lu\t%s\t%s\n", (unsigned long)(ULONG_PTR)p.hwnd, p.kind.c_str(), title);
        }
        fclose(f);
        MoveFileExA(tmp.c_str(), ready, MOVEFILE_REPLACE_EXISTING);
    }

    if (hangMs > 0) {
        Sleep(hangMs);
        if (FILE *f = woke ? fopen(woke, "wb") : nullptr)
            fclose(f);
    }
    if (nOpen == 0 && nHeld == 0)
        return 0;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
