// How the launcher's window files talk to each other: the panel's rows
// (panel.cpp), the button (iconbtn.cpp), the work a start leaves for later
// (later.cpp) and the edit dialog (btndlg.cpp). Within the launcher only.
#pragma once
#include "launcher/launcher.h"

#include <string>
#include <vector>

#include "resource.h"

extern int nDragRow;  // launcher row of the dragged button at the press

// Window-long offsets of a launcher button's command block and icon (0 until
// the button has taken its own; it shows the system's meanwhile). They sit
// right after the system button's own window bytes, which differ between
// systems, so they are set when the IconBtn class is registered.
extern int IBW_COMMAND, IBW_ICON;

// ---- the button (iconbtn.cpp) ----
BOOL RegisterButtonClass();  // IconBtn, its window bytes after the system button's
// The button of an entry text in row, with the system's icon for now; as
// callers expect, the text ends before its last comma afterwards.
HWND MakeButton(char *text, int row);
// A new button in the next free row, the window grown for it.
HWND CreateIconBtn(char *text);
std::string ReadBtnCommand(HWND btn);        // the command block's text
std::string TextOf(HWND w);                  // a window's text (a title, a field) in UTF-8
void SetTextOf(HWND w, const std::string &text);
void WriteBtnCommand(HWND btn, const std::string &command);
void ReloadBtnIcon(HWND btn);                // the icon taken again from the command
void DrawButtonFace(HWND btn, HDC dc);       // the face, into dc with its origin at the button's corner

// ---- the work left for later (later.cpp) ----
// A stored entry's button at the start: made at once when its row is one the
// window can show, else made once the window is up (it counts as a row
// meanwhile); false when it cannot be made.
bool LoadIconBtn(char *text);
void MakeLaterButtons();  // the stored buttons the start left for later, made now
void WaitForIcon(HWND btn);         // the button's own icon is taken later
void StopWaitingForIcon(HWND btn);  // the button goes before it has its icon

// ---- the panel's rows (panel.cpp) ----
// The panel shows the rows from its first visible one and scrolls when they
// do not all fit.
void LayoutButtons(bool repaint);         // every button in its row, by z-order
int RowTop(int row);                      // a row's top edge in the panel's client area
int RowsY(int panelY);                    // a client y of the panel among all rows
void WatchDragEdge();                     // a dragged button moved: scroll while it is held at an edge
// The settings file's rows written from the buttons, in row order; the
// settings file's answer (IniProc).
int SaveButtons();
// The settings file's entry of the command of the button open in the edit
// dialog goes; the settings file's answer.
int DeleteEditedEntry(const std::string &command);
// The start place kept for the command from (a shortcut's working folder and
// run-as flag) kept for the command to as well: the command of its button
// was changed in the edit dialog.
void KeepStartPlace(const std::string &from, const std::string &to);
// A new entry stored and its button made (a drop on the panel's free part).
HWND AddButton(char *text);

// ---- the edit dialog (btndlg.cpp) ----
void ShowBtnDialog(HWND btn);
