// activate: brings a window to the front from another program, as a program
// that activates its own window or a taskbar button would.
//
//   activate.exe HWND     SetForegroundWindow(HWND); exit 0 when it succeeded
//
// HWND is a number in decimal or 0x hex, as winlist prints it.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: activate HWND\n");
        return 2;
    }
    HWND hwnd = (HWND)(ULONG_PTR)strtoul(argv[1], nullptr, 0);
    if (!IsWindow(hwnd)) {
        fprintf(stderr, "activate: no window %s\n", argv[1]);
        return 1;
    }
    return SetForegroundWindow(hwnd) ? 0 : 1;
}
