// What the launcher offers the rest of the program: its window classes, the
// panel with the stored buttons, and the window's growth by a row per button.
#pragma once
#include "platform/state.h"

extern int nBtnCount;     // launcher buttons (those a start makes later too), also the first free row
extern HWND hPanelWnd;    // the launcher panel
extern HWND hEditBtn;     // the launcher button open in the edit dialog

extern const char kPanelClass[];   // "IconWindow"
extern const wchar_t kButtonClass[];  // L"IconBtn", a Unicode class
ZV_EXPORT LRESULT CALLBACK IconWndProc(HWND, UINT, WPARAM, LPARAM);
ZV_EXPORT INT_PTR CALLBACK BtnDialogProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK IconBtnWndProc(HWND, UINT, WPARAM, LPARAM);

// Registers IconWindow and IconBtn; FALSE when one fails.
BOOL RegisterLauncherClasses();
// The stored entries read for the panel, before the main window is made (so
// that it is made at its height for them); how many there are.
int ReadStoredEntries();
// The panel below the grid of the main window being created, as high as the
// window leaves it, a drop target, with a button for every entry
// ReadStoredEntries read; FALSE when it cannot be made.
BOOL CreatePanel(HWND hwnd);
// The start's window is shown and painted: the work the panel left for later
// (the buttons below the rows in view, the buttons' own icons) begins a
// timer's interval from now. Its timer, set as the first button was made,
// would otherwise be due by now and come before the window first waits for
// input.
void RestartLaterWork();
// The main window's paint (PaintChildFaces): the panel's background and the
// faces of the buttons part covers, drawn into dc at the panel's corner, as
// the panel's own paint draws them; false for any other child.
bool DrawPanelFace(HWND child, HDC dc, HRGN part);
// The window size for N launcher buttons: the main window's height (once it
// exists) in the band nTopMost names, and the panel's height. The window
// grows by a row per button until its bottom edge meets the bottom of its
// monitor's work area; from there on the panel scrolls.
void ApplyWindowSizeRule(int nButtons);
