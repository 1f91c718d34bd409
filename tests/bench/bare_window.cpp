// The baseline of the start-up benchmark: a bare Win32 program that opens
// one window and runs its message loop until the window is closed. The
// window is 62 x 140, or as wide and high as the command line says ("W H"),
// so that it is the size of the window it is measured against.
#include <windows.h>

#include <cstdlib>

static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR args, int show)
{
    char *rest = args;
    int width = (int)std::strtol(args, &rest, 10), height = (int)std::strtol(rest, nullptr, 10);
    if (width <= 0 || height <= 0)
        width = 62, height = 140;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "ZvBare";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(WS_EX_TOPMOST, "ZvBare", "bare", WS_POPUP | WS_BORDER, 0, 0, width, height, nullptr, nullptr,
                             inst, nullptr);
    ShowWindow(w, show);
    UpdateWindow(w);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
