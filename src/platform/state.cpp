// The program's module-wide state. One thread touches it, the one in WinMain;
// only nInstance is shared, between all processes started from this file.
#include "platform/platform.h"

// Instance counter in a data section that the loader maps shared into every
// process of this executable; -1 while no instance runs. It must be
// initialised, or the compiler puts it in .bss, which is never shared.
__attribute__((section(".shr"), shared)) volatile LONG nInstance = -1;

int nCols = 3;        // grid columns, 2..5 (switch h)
int nRows = 1;        // grid rows, 1..5 (switch v)
int nPosMode = 3;     // start position: 1 top left, 2 top right, 3 saved (switch c)
int nTopMost = 1;     // 1 always on top, 2 normal (switch t, About dialog)
int bNoLauncher = 0;  // 1: no launcher panel (switch n)
int bDropRun = 1;     // 1: files dropped on a button run with it; 0 (switch d): added

int nCurScreen = 1;   // screen in view, 1-based
int nPrevScreen = 0;  // screen in view before the last switch (0: none yet)

int nDragCount = -1;  // drag state of the main window and the buttons: -1 idle, 0..5 moves
int nDragX = 0;       // where the dragged window was pressed, from its outer top-left
int nDragY = 0;
int nDragRow = 0;     // launcher row of the dragged button at the press

int nBtnCount = 0;    // launcher buttons (those a start makes later too), also the first free row

int nWndWidth = 0;    // outer size of the main window
int nWndHeight = 0;

int nSavedX = 0;      // window position read from or written to the settings file
int nSavedY = 0;

int nScreenWidth = 0;   // display size, measured once at start-up
int nScreenHeight = 0;
int nStepWidth = 0;     // distance between neighbouring screens: the whole desktop
int nStepHeight = 0;
DisplayFacts displayFacts;  // the virtual screen (screen 1's area), the monitors, their work areas
bool bSessionEnding = false;  // from WM_QUERYENDSESSION until the session goes on: no boxes

HINSTANCE hInst;      // the program's instance
HWND hMainWnd;        // the main window; set only after its creation call returns
HWND hIconWnd;        // the launcher panel
HWND hEditBtn;        // the launcher button open in the edit dialog
HBITMAP hBmpOn;       // BTN1: the screen in view
HBITMAP hBmpOff;      // BTN2: every other screen

int IBW_COMMAND = 8;  // set by RegisterClasses from the system button's window bytes
int IBW_ICON = 12;

const char kMainClass[] = "Zelvantane";
const char kPanelClass[] = "IconWindow";
const char kButtonClass[] = "IconBtn";
