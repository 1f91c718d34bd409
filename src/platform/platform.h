// The one header through which the program's Windows files talk to each other.
//
// It declares the module-wide program state (defined in state.cpp), the window
// classes' names and the system services that several subsystems share: the
// error boxes, text conversion for display, and the settings file's storage.
// Pure logic never includes this header, nor <windows.h>.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "screens/screens.h"

// ---- program state (one copy, module-wide; see state.cpp for the notes) ----
extern volatile LONG nInstance;
extern int nCols, nRows, nPosMode, nTopMost, bNoLauncher, bDropRun;
extern int nCurScreen, nPrevScreen;
extern int nDragCount, nDragX, nDragY, nDragRow;
extern int nBtnCount;
extern int nWndWidth, nWndHeight;
extern int nSavedX, nSavedY;
extern int nScreenWidth, nScreenHeight;
extern int nStepWidth, nStepHeight;
extern DisplayFacts displayFacts;
extern bool bSessionEnding;
extern HINSTANCE hInst;
extern HWND hMainWnd, hIconWnd, hEditBtn;
extern HBITMAP hBmpOn, hBmpOff;

// Window-long offsets of a launcher button's command block and icon (0 until
// the button has taken its own; it shows the system's meanwhile). They sit
// right after the system button's own window bytes, which differ between
// systems, so they are set when the IconBtn class is registered.
extern int IBW_COMMAND, IBW_ICON;

// ---- window classes and exported procedures ----
extern const char kMainClass[];    // "Zelvantane"
extern const char kPanelClass[];   // "IconWindow"
extern const char kButtonClass[];  // "IconBtn"

#define ZV_EXPORT extern "C" __declspec(dllexport)
ZV_EXPORT LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
ZV_EXPORT LRESULT CALLBACK IconWndProc(HWND, UINT, WPARAM, LPARAM);
ZV_EXPORT INT_PTR CALLBACK AbtDlgProc(HWND, UINT, WPARAM, LPARAM);
ZV_EXPORT INT_PTR CALLBACK BtnDialogProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK IconBtnWndProc(HWND, UINT, WPARAM, LPARAM);

// ---- services (services.cpp) ----

// Text the program holds as bytes of the ANSI code page, as UTF-16 for display.
std::wstring AnsiToWide(const std::string &ansi);
// Text typed or shown as UTF-16, as the ANSI bytes the program holds (a
// character the code page lacks becomes its default character).
std::string WideToAnsi(const std::wstring &wide);
// A fixed UTF-8 text of the program's own, as UTF-16.
std::wstring Utf8ToWide(const char *utf8);
// The lead-byte test of the ANSI code page (IsDBCSLeadByte), for the pure
// routines that look for backslashes.
bool IsAnsiLeadByte(unsigned char c);

// The program's one kind of failure report: caption "Error", information icon,
// OK button, owned by the main window. Nothing is shown while the session
// ends: a box would hold up the log-off (the failure is not told at all then).
void ErrorBox(const std::wstring &text);

// A routine of a system DLL loaded at its first use, so that the program
// starts without it (and runs where it is missing); nullptr when there is none.
FARPROC SystemProc(const char *dll, const char *name);

// The executable's own full path, whatever its length.
std::string ModulePath();

// Reads a whole file; false when it cannot be opened (a missing file included).
bool ReadWholeFile(const std::string &path, std::string &bytes);
// Replaces a file in one step: the new content goes to a file beside it, is
// flushed, and is then moved over the old one, so a crash at any moment leaves
// either the old file or the new one. False when any step fails.
bool ReplaceWholeFile(const std::string &path, const std::string &bytes);

// ---- the desktop's geometry and its units (display.cpp) ----
// The units positions are read and set in: the program's own (DPI-unaware,
// scaled by the system on a scaled display), or the monitors' physical pixels.
enum DpiUnits { kOwnUnits = 0, kPhysicalPixels = 1 };
// Runs a routine with the thread in those units, and restores the thread's
// context afterwards; where the system has no thread context (before
// Windows 10 1607) the routine runs in the program's own units.
struct DpiSaved {
    HANDLE context;  // the thread's context before, to restore (none: nothing was set)
    DpiUnits units;
};
DpiSaved EnterDpiUnits(DpiUnits units);
void LeaveDpiUnits(DpiSaved saved);
template <class Routine> void RunInDpiUnits(DpiUnits units, Routine &&run)
{
    DpiSaved saved = EnterDpiUnits(units);
    run();
    LeaveDpiUnits(saved);
}
// The units the thread is in now, so that a record can say what it holds.
DpiUnits ThreadDpiUnits();
// The virtual screen, the monitors and their work areas, as the system gives
// them in the thread's units.
DisplayFacts MeasureDesktop();
// The work area (the display less the taskbar) of the monitor that shows the
// window, or of the one nearest to it; the system's work area, else the
// display, where the monitor cannot be asked.
RECT WorkAreaOf(HWND w);

// ---- routines of the subsystems that other subsystems call ----
// application (src/app)
BOOL StartMainWindow(HINSTANCE hInstance, const char *args, int nCmdShow);
// Measures the display and the step between screens.
void MeasureDisplay();
#define WM_ZV_GRIDCUT (WM_APP + 0x41)  // posted at the start when the grid asked for (wParam) was cut
void ShowGridCutMessage(int nAskedCols, int nAskedRows);
// The window size for N launcher buttons: the main window's height (once it
// exists) in the band nTopMost names, and the panel's height.
void ApplyWindowSizeRule(int nButtons);
BOOL ShowAbtDialog(HWND hwnd);
// screens (src/screens)
BOOL CreateScreenButtons(HWND hwnd);
void DrawScreenButton(HWND hwnd, const DRAWITEMSTRUCT *dis);
// The faces of the screen left (nPrevScreen) and the screen in view, drawn
// anew now: for a change of screen that no click on the grid made.
void RepaintScreenFaces();
// A switch to screen k; hCarry, when given, stays where it is and belongs to
// screen k afterwards. It ends by giving the main window the focus, unless
// bFocus is false (a switch by a key that puts another window in front).
void SwitchScreen(int k, HWND hCarry = nullptr, bool bFocus = true);
// Every window back by its own offset, and the windows of other screens onto
// the display (the exit, the end of the session).
void RestoreScreens();
// At start: the windows a run that died left moved away come back.
void RecoverWindows();
// The display changed size: every window stays on its screen.
void ChangeScreenStep(int width, int height);
// WM_DISPLAYCHANGE: the records are rescaled once a new size lasts; a size
// that comes back (a full-screen game's mode ended) rescales nothing.
void OnDisplayChanged();
// The records the start found and could not put back (windows of elevated
// programs moved by an elevated run).
int StuckRecordCount();
#define WM_ZV_STUCK (WM_APP + 0x42)  // posted at the start when records could not be put back
void ShowStuckRecordsMessage();
// True while a move of the window has been handed to its program and not yet
// applied (a start putting windows back, a program that does not answer):
// where it stands now is not where it belongs.
bool IsMovePending(HWND w);
// The registered message "ZelvantaMoveLists": the sizes of the lists of moves
// on their way, for a check of a long run from outside; false for any other message.
bool OnMoveListsQuery(UINT msg, WPARAM wParam, LRESULT *result);
// launcher (src/launcher)
// The panel's timers: the scroll while a dragged button is held at an edge
// (panel.cpp), and the buttons and icons a start leaves for later (iconbtn.cpp).
constexpr UINT_PTR kEdgeTimer = 1, kLaterTimer = 2;
HWND CreateIconBtn(char *text);
// A stored entry's button at the start: made at once when its row is one the
// window can show, else made once the window is up (it counts as a row
// meanwhile); false when it cannot be made.
bool LoadIconBtn(char *text);
void MakeLaterButtons();  // the stored buttons the start left for later, made now
// The panel's rows (panel.cpp): it shows the rows from its first visible
// one and scrolls when they do not all fit.
void LayoutButtons(bool repaint);         // every button in its row, by z-order
int RowTop(int row);                      // a row's top edge in the panel's client area
int RowsY(int panelY);                    // a client y of the panel among all rows
void WatchDragEdge();                     // a dragged button moved: scroll while it is held at an edge
// What the settings file keeps of the rows (panel.cpp): each button's entry
// text (FittedEntry of its command and title) in row order, and the row of
// the button open in the edit dialog (-1: none).
std::vector<std::string> PanelEntries();
int EditedRow();
std::string ReadBtnCommand(HWND btn);        // the command block's text
void WriteBtnCommand(HWND btn, const std::string &command);
void ShowBtnDialog(HWND btn);
void ReloadBtnIcon(HWND btn);                // the icon taken again from the command
// settings (src/settings)
enum : unsigned { INI_LOAD = 0, INI_ADD = 1, INI_DELETE = 2, INI_SAVEALL = 3, INI_READPOS = 4, INI_WRITEPOS = 5 };
int IniProc(unsigned mode, char *text);
std::string SettingsPath();
// The values of some keys of a section of the settings file, in their order,
// from one read of the file; kIniDefault ("ERROR") for a key that is missing.
std::vector<std::string> ReadSettings(const char *section, const std::vector<const char *> &keys);
// The offset an older version of the program kept in the settings file for
// the windows it moved while another screen than the first was in view (the
// windows now carry records of their own): read once at the start, to bring
// those windows back, and cleared.
void ClearMovedOffset();
bool LoadMovedOffset(int &dx, int &dy);    // false when none is stored

// ---- hot keys, pins, the follow, the screen buttons' tooltips (src/screens) ----
// filter.cpp: a window's facts
int IsMoveTarget(HWND w);         // a window a switch moves (the filter's decision over its facts)
// A walk over all windows: between the two calls, what is the same for all
// windows (ghosts, pins, each program's integrity, each class's name) is
// asked once. A walk is short: it waits for no other program.
void BeginWindowWalk();
void EndWindowWalk();
// Why a window a switch would move stays on every screen (a value of
// Unmovable): the system does not let this program move it; kMovable else.
int WhyUnmovable(HWND w);
extern const char kPinnedProp[];  // "ZvPinned": the property that pins a window to every screen
bool IsPinned(HWND w);            // pinned, shown and not minimised: in view on every screen
bool CarriesPin(HWND w);          // it or its root owner has the pin, shown or not
bool CarriesPin(HWND w, HWND root);  // the same, its root owner (GA_ROOTOWNER) known
bool IsOwnWindow(HWND w);         // a window of this process
// True when root is w's root owner: w is root or one of the windows it owns.
bool IsOfFamily(HWND w, HWND root);
// The screen a window stands on (the one holding its centre), 0 for none;
// the main window stands on every screen: the one in view.
int WindowScreen(HWND w);
// True when the window is in view with screen k: pinned (shown and not
// minimised), or a move target standing on k.
bool StandsOnScreen(HWND w, int k);
// The top window standing on screen k, as the windows stand now (this
// program's own skipped); the main window when k has none.
HWND TopWindowOf(int k);
// The system refused to move the window: it stays on every screen while it lives.
void NoteMoveRefused(HWND w);
// hotkeys.cpp
void RemovePins();                // the exit: the pins of this run (and of runs that died) go
void StartHotKeys(HWND hwnd);     // reads "Set Keys", registers the keys, listens for the front window
void StopHotKeys(HWND hwnd);      // before the windows are put back at the end
void OnHotKey(int id);            // WM_HOTKEY
void OnMainDeactivated();         // WM_ACTIVATEAPP: another program comes to the front
struct HotKeyDef;
const std::vector<HotKeyDef> &TakenHotKeys();  // the keys another program held at the start
#define WM_ZV_KEYSBAD (WM_APP + 0x40)  // posted at the start when "Set Keys" holds values that cannot be used
void ShowKeySettingsError();
// tips.cpp
void CreateScreenTips(HWND hwnd);  // once a run, when the pointer first comes over the window
void DestroyScreenTips();
bool OnScreenTipNotify(const NMHDR *nm, LRESULT *result);  // WM_NOTIFY; false when it is not the tooltip's
void HideScreenTip();
bool IsScreenTip(HWND w);  // WM_NOTIFYFORMAT: the tooltip control, whose notifications are wide
