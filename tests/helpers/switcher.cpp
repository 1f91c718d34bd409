// switcher: switches the screens of a running Zelvanta many times, as a user
// on a long day would, and reads the sizes of its lists of moves on their way
// (the registered message "ZelvantaMoveLists") against the number of
// top-level windows of the desktop at that moment.
//
//   switcher.exe SWITCHES COLS ROWS SEED KEYEVERY
//
// Each switch goes to a random other screen by the screen button's message
// (WM_COMMAND, as a click gives it); every KEYEVERY-th one is a hot key
// instead (Ctrl+Alt and an arrow, typed with SendInput), and the switcher
// waits until that screen is in view. When the program's window goes (a kill)
// the switcher waits for the next one and goes on.
//
// The lists are read after every 25th switch. Output, one line each:
// "LISTS SWITCH WAITING PAINTING RECOVERING WINDOWS" every 250 switches; at
// the end "MAX WAITING PAINTING RECOVERING",
// "OVER N" (lists that held more entries than there were windows),
// "KEYS SENT SEEN", "RESTARTS N" and "SAMPLES N".
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

static UINT nQuery;

static BOOL CALLBACK CountWindow(HWND, LPARAM n)
{
    ++*(int *)n;
    return TRUE;
}

static int CountWindows()
{
    int n = 0;
    EnumWindows(CountWindow, (LPARAM)&n);
    return n;
}

// -1 when the program does not answer.
static long Ask(HWND main, int which)
{
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutA(main, nQuery, (WPARAM)which, 0, SMTO_NORMAL, 5000, &r))
        return -1;
    return (long)r;
}

static HWND WaitMainWindow()
{
    for (int i = 0; i < 600; i++) {
        HWND w = FindWindowA("Zelvantane", "Zelvanta");
        if (w && Ask(w, 3) > 0)
            return w;
        Sleep(100);
    }
    return nullptr;
}

static void Key(WORD vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (vk >= VK_LEFT && vk <= VK_DOWN ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &in, sizeof in);
}

static unsigned seed;
static int Random(int n)
{
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 8) % (unsigned)n);
}

int main(int argc, char **argv)
{
    if (argc < 6) {
        fprintf(stderr, "usage: switcher SWITCHES COLS ROWS SEED KEYEVERY\n");
        return 2;
    }
    int switches = atoi(argv[1]), cols = atoi(argv[2]), rows = atoi(argv[3]), keyEvery = atoi(argv[5]);
    seed = (unsigned)atoi(argv[4]);
    int screens = cols * rows;
    nQuery = RegisterWindowMessageA("ZelvantaMoveLists");
    HWND main = WaitMainWindow();
    if (!main) {
        fprintf(stderr, "switcher: no program\n");
        return 1;
    }
    long maxima[3] = {0, 0, 0};
    int over = 0, keysSent = 0, keysSeen = 0, restarts = 0, samples = 0;
    for (int i = 1; i <= switches; i++) {
        if (!IsWindow(main)) {
            main = WaitMainWindow();
            if (!main) {
                fprintf(stderr, "switcher: the program did not come back\n");
                return 1;
            }
            restarts++;
        }
        long cur = Ask(main, 3);
        if (cur <= 0)
            continue;
        if (keyEvery > 0 && i % keyEvery == 0) {
            // A neighbour: right where there is one, else left.
            int col = (int)(cur - 1) % cols;
            WORD arrow = col + 1 < cols ? VK_RIGHT : VK_LEFT;
            Key(VK_CONTROL, false);
            Key(VK_MENU, false);
            Key(arrow, false);
            Key(arrow, true);
            Key(VK_MENU, true);
            Key(VK_CONTROL, true);
            keysSent++;
            for (int t = 0; t < 200; t++) {
                long now = Ask(main, 3);
                if (now > 0 && now != cur) {
                    keysSeen++;
                    break;
                }
                if (now < 0)
                    break;
                Sleep(5);
            }
        } else {
            int k = 1 + Random(screens - 1);
            if (k >= cur)
                k++;
            DWORD_PTR r;
            SendMessageTimeoutA(main, WM_COMMAND, MAKEWPARAM(k, 0), 0, SMTO_NORMAL, 5000, &r);
        }
        if (i % 25 == 0 || i == switches) {
            long sizes[3];
            for (int l = 0; l < 3; l++)
                sizes[l] = Ask(main, l);
            int windows = CountWindows();
            samples++;
            for (int l = 0; l < 3; l++) {
                if (sizes[l] > maxima[l])
                    maxima[l] = sizes[l];
                if (sizes[l] > windows)
                    over++;
            }
            if (i % 250 == 0 || i == switches) {
                printf("LISTS %d %ld %ld %ld %d\n", i, sizes[0], sizes[1], sizes[2], windows);
                fflush(stdout);
            }
        }
    }
    printf("MAX %ld %ld %ld\nOVER %d\nKEYS %d %d\nRESTARTS %d\nSAMPLES %d\n", maxima[0], maxima[1], maxima[2], over,
           keysSent, keysSeen, restarts, samples);
    return 0;
}
