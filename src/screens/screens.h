// What the screens offer the rest of the program: the grid of screen
// buttons (grid.cpp), the switch and the putting back of windows
// (switch.cpp, restore.cpp, displaymode.cpp), the hot keys, pins and the
// follow (keys_win.cpp), windows sent by a drop on a screen button
// (dropsend_win.cpp) or from its menu (screenmenu_win.cpp), and the screen
// buttons' tooltips (tips_win.cpp).
#pragma once
#include "platform/state.h"

#include <vector>

extern int nCurScreen;   // screen in view, 1-based
extern int nPrevScreen;  // screen in view before the last switch (0: none yet)

// ---- the grid (grid.cpp) ----
// The screen buttons, and their two faces (BTN1: the screen in view, BTN2:
// every other screen); FALSE when a button cannot be made.
BOOL CreateScreenButtons(HWND hwnd);
void DrawScreenButton(HWND hwnd, const DRAWITEMSTRUCT *dis);
// The main window's paint (PaintChildFaces): the face of the child when it
// is a screen button, drawn into dc at the button's corner; false for any
// other child.
bool DrawScreenButtonFace(HWND child, HDC dc);
// The faces of the screen left (nPrevScreen) and the screen in view, drawn
// anew now: for a change of screen that no click on the grid made.
void RepaintScreenFaces();
// The screen whose button the window is (a child of the main window), 0 for
// any other window.
int ScreenOfButton(HWND w);

// ---- the switch (switch.cpp), putting windows back (restore.cpp) ----
// A switch to screen k; hCarry, when given, stays where it is and belongs to
// screen k afterwards. It ends by giving the main window the focus, unless
// bFocus is false (a switch by a key that puts another window in front).
void SwitchScreen(int k, HWND hCarry = nullptr, bool bFocus = true);
// Sends w with its owner's family from the screen it stands on to screen k,
// each at its place within its screen; the view stays. Pinned windows stay.
void SendWindow(HWND w, int k);
// Every window back by its own offset, and the windows of other screens onto
// the display (the exit, the end of the session).
void RestoreScreens();
// At start: the windows a run that died left moved away come back.
void RecoverWindows();
// The records the start found and could not put back (windows of elevated
// programs moved by an elevated run), told once the window is up.
void ShowStuckRecordsMessage();
int StuckRecordCount();
// The registered message "ZelvantaMoveLists": the sizes of the lists of moves
// on their way, for a check of a long run from outside; false for any other message.
bool OnMoveListsQuery(UINT msg, WPARAM wParam, LRESULT *result);

// ---- a change of the display's size (displaymode.cpp) ----
// WM_DISPLAYCHANGE: the records are rescaled once a new size lasts; a size
// that comes back (a full-screen game's mode ended) rescales nothing.
void OnDisplayChanged();
// The display changed size: every window stays on its screen.
void ChangeScreenStep(int width, int height);

// ---- hot keys, pins and the follow (keys_win.cpp) ----
void RemovePins();                // the exit: the pins of this run (and of runs that died) go
void StartHotKeys(HWND hwnd);     // reads "Set Keys", registers the keys, listens for the front window
void StopHotKeys(HWND hwnd);      // before the windows are put back at the end
void OnHotKey(int id);            // WM_HOTKEY
void OnMainDeactivated();         // WM_ACTIVATEAPP: another program comes to the front
void ShowKeySettingsError();      // WM_ZV_KEYSBAD
// A move of ours took w to another screen while it was in front (a maximised
// window restored with another screen in view, sent on after its normal
// place): it came to the front where it stood before, in view, so the follow
// leaves the view as it is for it, as for a window a switch of ours put in
// front. Without this, whether the view followed it would depend on whether
// the system told of its coming to the front before the move or after.
void NoteOwnMoveOfFront(HWND w);

// ---- a window dropped on a screen button (dropsend_win.cpp) ----
void StartDropOnButtons(HWND hwnd);  // the main window's creation: drags of other windows are watched
void StopDropOnButtons(HWND hwnd);   // its destruction

// ---- a screen button's menu (screenmenu_win.cpp) ----
// WM_CONTEXTMENU from screen button k (button; pos as the message gives it,
// -1 from the keyboard): the menu of its windows, and what was chosen.
void ShowScreenMenu(HWND hwnd, int k, HWND button, LPARAM pos);

// ---- the screen buttons' tooltips (tips_win.cpp) ----
void CreateScreenTips(HWND hwnd);  // once a run, when the pointer first comes over the window
void DestroyScreenTips();
bool OnScreenTipNotify(const NMHDR *nm, LRESULT *result);  // WM_NOTIFY; false when it is not the tooltip's
bool IsScreenTip(HWND w);  // WM_NOTIFYFORMAT: the tooltip control, whose notifications are wide
