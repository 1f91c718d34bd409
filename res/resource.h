/* Every id of the program in one place: the controls (shared by the resource
 * script and the code), the window's timers, its private messages and the
 * hot keys. Only #defines, so that both windres and the C++ compiler can
 * read it. The resources themselves are named by strings in the code:
 * "ZVICON", "BTN1", "BTN2", "ABTDLG", "BTNCHGDLG". */
#ifndef ZELVANTA_RESOURCE_H
#define ZELVANTA_RESOURCE_H

/* The second manifest (RT_MANIFEST): common controls 6, activated for the
 * tooltips, the dialogs and the boxes only (platform/services.cpp) */
#define ZV_COMCTL6_MANIFEST 2

/* About dialog (ABTDLG) */
#define IDC_ABT_VERSION     101
#define IDC_ABT_TOPMOST     104
#define IDC_ABT_OK          105

/* Button edit dialog (BTNCHGDLG) */
#define IDC_BTN_TITLE_LABEL 101
#define IDC_BTN_TITLE       102
#define IDC_BTN_CMD_LABEL   103
#define IDC_BTN_CMD         104
#define IDC_BTN_OK          107
#define IDC_BTN_CANCEL      108
#define IDC_BTN_DELETE      109

/* Children of the main window: the screen buttons have the ids
 * IDC_SCREEN_FIRST + 0 ... 24, screen k's id is k. */
#define IDC_SCREEN_FIRST    1
#define IDC_CLOSE           50
#define IDC_PANEL           51

/* Children of the launcher panel: the button made for row r has the id
 * IDC_LAUNCH_FIRST + r (a reorder keeps it). */
#define IDC_LAUNCH_FIRST    100

/* Timers of the main window */
#define IDT_FRONT_CHECK     0x5A4B  /* looks again for the window coming to the front */
#define IDT_MODE_SETTLE     0x5A4D  /* looks again once a display change may have settled */
#define IDT_LAG_WATCH       0x5A4E  /* looks whether a maximised window moved has been restored */
#define IDT_DRAG_LOOK       0x5A4F  /* looks for another window's move loop where no events tell it */
#define IDT_AFTER_START     0x5A50  /* once: what the start leaves until the window takes input */

/* Timers of the launcher panel */
#define IDT_EDGE_SCROLL     1       /* scrolls while a dragged button is held at an edge */
#define IDT_LATER_WORK      2       /* makes the buttons and icons a start leaves for later */

/* Messages the main window posts itself at the start, to tell the user once
 * the window is up (WM_APP + n) */
#define WM_ZV_KEYSBAD       (WM_APP + 0x40)  /* "Set Keys" holds values that cannot be used */
#define WM_ZV_GRIDCUT       (WM_APP + 0x41)  /* the grid asked for (wParam) was cut */
#define WM_ZV_STUCK         (WM_APP + 0x42)  /* records could not be put back */

/* Items of a screen button's menu: the window listed n-th (n from 0) has
 * IDM_SCREEN_WINDOW_FIRST + n, the same in the submenu that brings it to
 * the screen in view IDM_SCREEN_BRING_FIRST + n */
#define IDM_SCREEN_WINDOW_FIRST 0x100
#define IDM_SCREEN_BRING_FIRST  0x200
#define IDM_SCREEN_NONE         0x2FF  /* the grey item of an empty screen */
#define IDM_SCREEN_SWITCH       0x300

/* Hot keys: IDH_FIRST + action * 32 + screen * 2 + carry (screens/keys.cpp) */
#define IDH_FIRST           1

#endif
