// The switch benchmark's other program: it opens N ordinary windows on the
// display, each with a caption and a painted client area, and keeps them
// until it is told to quit (WM_QUIT to its thread) or all are closed.
//   window_owner.exe N
// The windows stand in a cascade on the display; their process id is how the
// benchmark finds them.
#include <windows.h>

#include <cstdlib>

static int nOpen;  // windows still alive; the last one closed ends the program

static LRESULT CALLBACK OwnedWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY && --nOpen == 0)
        PostQuitMessage(0);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR args, int)
{
    int n = std::atoi(args);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnedWndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "ZvOwned";
    if (n <= 0 || !RegisterClassA(&wc))
        return 1;
    // Shown without taking the activation, so that their order stays as it
    // was made while they are moved: what the benchmark times is the moves.
    for (int i = 0; i < n; i++) {
        HWND w = CreateWindowExA(0, "ZvOwned", "owned", WS_OVERLAPPED | WS_CAPTION, 10 + i * 13 % 700,
                                 60 + i * 7 % 500, 160, 100, nullptr, nullptr, inst, nullptr);
        if (w) {
            ShowWindow(w, SW_SHOWNOACTIVATE);
            nOpen++;
        }
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
