// System services that several subsystems share: failure boxes, text
// conversion, the module path and the settings file's storage.
#include "platform/state.h"

#include "resource.h"

#include <algorithm>
#include <cstring>
#include <vector>

std::wstring BytesToWide(std::string_view bytes, unsigned codePage)
{
    if (bytes.empty())
        return std::wstring();
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), (int)bytes.size(), &wide[0], n);
    return wide;
}

std::wstring Utf8ToWide(std::string_view utf8)
{
    return BytesToWide(utf8, CP_UTF8);
}

std::string WideToUtf8(std::wstring_view wide)
{
    if (wide.empty())
        return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string utf8(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &utf8[0], n, nullptr, nullptr);
    return utf8;
}

int AnsiCharWidth(char32_t c)
{
    wchar_t w[2] = {(wchar_t)c, 0};
    int units = 1;
    if (c >= 0x10000) {
        w[0] = (wchar_t)(0xD800 + ((c - 0x10000) >> 10));
        w[1] = (wchar_t)(0xDC00 + ((c - 0x10000) & 0x3FF));
        units = 2;
    }
    char bytes[8];
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w, units, bytes, sizeof bytes, nullptr, &lost);
    return n <= 0 || lost ? 2 : n;
}

// The fixed texts are Japanese; the wide API shows them right whatever the
// system's ANSI code page is.
void ErrorBox(const std::wstring &text)
{
    if (bSessionEnding)
        return;
    WithCommonControls([&] { return MessageBoxW(hMainWnd, text.c_str(), L"Error", MB_ICONINFORMATION | MB_OK); });
}

static HANDLE hCommonControls6 = INVALID_HANDLE_VALUE;  // the activation context, once made

ULONG_PTR EnterCommonControls()
{
    HANDLE &context = hCommonControls6;
    static bool bTried = false;
    if (!bTried) {
        bTried = true;
        HMODULE module = hInst ? hInst : GetModuleHandleW(nullptr);  // before the start has set hInst
        wchar_t path[MAX_PATH * 4];
        DWORD n = GetModuleFileNameW(module, path, sizeof path / sizeof path[0]);
        if (n > 0 && n < sizeof path / sizeof path[0]) {
            ACTCTXW act = {};
            act.cbSize = sizeof act;
            act.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
            act.lpSource = path;
            act.hModule = module;
            act.lpResourceName = MAKEINTRESOURCEW(ZV_COMCTL6_MANIFEST);
            context = CreateActCtxW(&act);
        }
    }
    ULONG_PTR cookie = 0;
    if (context != INVALID_HANDLE_VALUE && !ActivateActCtx(context, &cookie))
        cookie = 0;
    return cookie;
}

void LeaveCommonControls(ULONG_PTR cookie)
{
    if (cookie)
        DeactivateActCtx(0, cookie);
}

FARPROC CommonControlsProc(const char *name)
{
    // By its name alone the library is the one the activation context
    // names (version 6, from the system's side-by-side store); without the
    // context, the system folder's.
    static HMODULE v6 = nullptr;
    if (!v6 && hCommonControls6 != INVALID_HANDLE_VALUE) {
        ULONG_PTR cookie = 0;
        if (ActivateActCtx(hCommonControls6, &cookie)) {
            v6 = LoadLibraryW(L"comctl32.dll");
            DeactivateActCtx(0, cookie);
        }
    }
    return v6 ? GetProcAddress(v6, name) : SystemProc("comctl32.dll", name);
}

std::string ModulePath()
{
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(hInst, buf.data(), (DWORD)buf.size());
        if (n == 0)
            return std::string();
        if (n < buf.size())
            return WideToUtf8(std::wstring_view(buf.data(), n));
        buf.resize(buf.size() * 2);  // cut: try again with more room
    }
}

bool ReadWholeFile(const std::string &path, std::string &bytes)
{
    bytes.clear();
    HANDLE h = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    char chunk[65536];
    DWORD got = 0;
    bool ok = true;
    for (;;) {
        if (!ReadFile(h, chunk, sizeof chunk, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    CloseHandle(h);
    return ok;
}

bool ReplaceWholeFile(const std::string &path, const std::string &bytes)
{
    std::wstring wide = Utf8ToWide(path), temp = wide + L".new";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        DWORD put = 0;
        DWORD want = (DWORD)std::min<size_t>(bytes.size() - done, 1 << 20);
        if (!WriteFile(h, bytes.data() + done, want, &put, nullptr) || put == 0) {
            ok = false;
            break;
        }
        done += put;
    }
    // The data must be on the disk before the name points at it.
    if (ok && !FlushFileBuffers(h))
        ok = false;
    CloseHandle(h);
    if (ok && !MoveFileExW(temp.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ok = false;
    if (!ok)
        DeleteFileW(temp.c_str());
    return ok;
}

void PaintChildFaces(HWND parent, HDC dc, HRGN update, bool (*drawFace)(HWND child, HDC dc, HRGN part))
{
    HWND top = GetWindow(parent, GW_CHILD);
    if (!top)
        return;
    // Where the parent's corner stands in the DC: at the DC's own origin for
    // a parent's paint, at the parent's corner within its own parent where
    // the call nests.
    POINT at;
    GetViewportOrgEx(dc, &at);
    HRGN part = CreateRectRgn(0, 0, 0, 0);
    for (HWND child = GetWindow(top, GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
        if (!IsWindowVisible(child))
            continue;
        RECT rc;
        GetClientRect(child, &rc);
        MapWindowPoints(child, parent, (POINT *)&rc, 2);
        HRGN cell = CreateRectRgnIndirect(&rc);
        int kind = CombineRgn(part, update, cell, RGN_AND);
        DeleteObject(cell);
        if (kind == NULLREGION || kind == ERROR)
            continue;
        OffsetRgn(part, -rc.left, -rc.top);
        int saved = SaveDC(dc);
        IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
        SetViewportOrgEx(dc, at.x + rc.left, at.y + rc.top, nullptr);
        SetBrushOrgEx(dc, at.x + rc.left, at.y + rc.top, nullptr);
        bool drawn = drawFace(child, dc, part);
        RestoreDC(dc, saved);
        if (drawn)
            ValidateRgn(child, part);
    }
    DeleteObject(part);
}

FARPROC SystemProc(const char *dll, const char *name)
{
    // A few DLLs, each loaded once from the system folder (never from the
    // program's own folder or the current one) and kept for the run.
    static struct { const char *dll; HMODULE module; bool tried; } loaded[8] = {};
    for (auto &l : loaded) {
        if (l.dll && lstrcmpiA(l.dll, dll) != 0)
            continue;
        if (!l.tried) {
            l.dll = dll;
            l.tried = true;
            char path[MAX_PATH + 32];
            UINT n = GetSystemDirectoryA(path, MAX_PATH);
            if (n > 0 && n < MAX_PATH && lstrlenA(dll) < 30) {
                lstrcatA(path, "\\");
                lstrcatA(path, dll);
                l.module = LoadLibraryA(path);
            }
        }
        return l.module ? GetProcAddress(l.module, name) : nullptr;
    }
    return nullptr;
}
