// The system services that several subsystems share: text conversion for
// display, the error box, the system's DLLs loaded at first use, the
// program's own path, whole-file reads and replaces (services.cpp), and the
// desktop's geometry and units (display.cpp). Every Windows file of the
// program includes it, through the program state (state.h) or directly; it
// includes nothing of the subsystems. Pure logic never includes it, nor
// <windows.h>.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

// The window procedures and dialog procedures other programs and tools may
// look up by name are exported under their plain names.
#define ZV_EXPORT extern "C" __declspec(dllexport)

// ---- services (services.cpp) ----

// The program's texts are UTF-8; the system's are UTF-16, and every call to
// the system that takes or gives a text goes through Utf8ToWide and
// WideToUtf8.
std::wstring Utf8ToWide(std::string_view utf8);
// Bytes of a code page (CP_ACP: the settings file of the code page) as UTF-16.
std::wstring BytesToWide(std::string_view bytes, unsigned codePage);
// UTF-16 as UTF-8: a lone half of a surrogate pair (a name Windows allows but
// UTF-8 cannot hold) becomes U+FFFD.
std::string WideToUtf8(std::wstring_view wide);
// The bytes the ANSI code page takes for a character, 2 for one it lacks: how
// the text limits count (platform/limits.h).
int AnsiCharWidth(char32_t c);

// The program's one kind of failure report: caption "Error", information icon,
// OK button, owned by the main window. Nothing is shown while the session
// ends: a box would hold up the log-off (the failure is not told at all then).
void ErrorBox(const std::wstring &text);

// Common controls 6 (the themed look of the tooltips, the dialogs and the
// boxes) for a routine that makes such a window: the program's manifest
// leaves that library out, so that the start registers and makes its own
// windows with the system's classes, and version 6 comes in with the first
// tooltip or dialog, through an activation context made once from the
// program's second manifest resource (ZV_COMCTL6_MANIFEST). Where no context
// can be made the routine runs as it is.
ULONG_PTR EnterCommonControls();
void LeaveCommonControls(ULONG_PTR cookie);
// A routine of the common controls: version 6 once WithCommonControls has
// made its context, else the system folder's library.
FARPROC CommonControlsProc(const char *name);
template <class Routine> auto WithCommonControls(Routine &&run)
{
    struct Leave {
        ULONG_PTR cookie;
        ~Leave() { LeaveCommonControls(cookie); }
    } leave{EnterCommonControls()};
    return run();
}

// A routine of a system DLL loaded at its first use, so that the program
// starts without it (and runs where it is missing); nullptr when there is none.
FARPROC SystemProc(const char *dll, const char *name);

// Children's faces painted in their parent's paint: a window shown with many
// children then takes one device context for all of them, where each child
// painting itself takes one of its own (in Wine a round trip to its server
// each, a quarter of a millisecond, and the dispatch of its WM_PAINT). In the
// parent's WM_PAINT, with dc from BeginPaint (its origin at the parent's
// corner) and update the parent's update region as it was before
// BeginPaint: every visible child the region covers, bottom of the z-order
// first as the system would layer them, is offered to drawFace with dc
// clipped to it, the origin and the brush origin at its corner, and part
// what the region covers of it in its own coordinates (for its own
// children: the call nests). Where drawFace drew the face (it returns
// true), that part is validated, so that the child does not paint it again;
// whatever else the child has to paint, and any child drawFace declines, it
// still paints itself.
void PaintChildFaces(HWND parent, HDC dc, HRGN update, bool (*drawFace)(HWND child, HDC dc, HRGN part));

// The executable's own full path, whatever its length, from its Unicode name.
std::string ModulePath();

// Reads a whole file; false when it cannot be opened (a missing file included).
// The paths of these two are UTF-8 and opened by their Unicode names.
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
// Measures the display into the program state: the display's size for the
// main window's place, in the program's own units; the desktop and the step
// between screens, the whole desktop, in the physical pixels other programs'
// windows are moved in.
void MeasureDisplay();
// The work area (the display less the taskbar) of the monitor that shows the
// window, or of the one nearest to it; the system's work area, else the
// display, where the monitor cannot be asked.
RECT WorkAreaOf(HWND w);
// The same for the monitor that shows the point (or the nearest one).
RECT WorkAreaAt(int x, int y);
// A dialog box of the program (in its WM_INITDIALOG) moved wholly onto the
// main window's monitor: beside the window where it fits, else inside that
// monitor's work area (DialogBeside).
void PlaceBesideMainWindow(HWND dlg);
