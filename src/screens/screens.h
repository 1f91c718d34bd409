// Screen numbering, displacement between screens and the window filter's
// decision: pure logic, no Windows.
#pragma once
#include <string_view>

int ScreenCol(int screen, int nCols);  // 0-based column of screen 1..n
int ScreenRow(int screen, int nCols);  // 0-based row

struct Offset {
    int dx = 0, dy = 0;
};
// The displacement that brings screen b into view when a is in view.
Offset Displacement(int a, int b, int nCols, int screenWidth, int screenHeight);

// The screen a window stands on: the one whose area holds the point (cx, cy),
// given in display coordinates while screen curScreen is in view; 0 when the
// point lies outside the grid's area. Screens are w x h each.
int StandsOn(int cx, int cy, int curScreen, int nCols, int nRows, int w, int h);

// The distance between neighbouring screens: the whole desktop, all monitors
// together, so that one screen's windows never show on a second monitor;
// the display's own size where the system reports no virtual screen (0).
Offset ScreenStep(int virtualWidth, int virtualHeight, int displayWidth, int displayHeight);

// The record a moved window carries: its offset from where it stands with
// screen 1 in view, before its last move and after it, and where its top-left
// corner stood before that move. Fields are written in an order that keeps
// every intermediate state right (see switch.cpp), so a run killed at any
// moment leaves records that still tell each window's offset.
struct MoveRecord {
    Offset before, after;
    int x = 0, y = 0;
    int cols = 0, rows = 0;  // the grid of the run that wrote it; 0: not told (older records)
};
// The offset of a window whose top-left corner is at (x, y): one that still
// stands exactly where it stood before its last move has not made it yet.
Offset CarriedOffset(const MoveRecord &r, int x, int y);
// True while the window still stands where its last move began, and that
// move changes its place: the move is on its way (or was never made).
bool MoveUnderWay(const MoveRecord &r, int x, int y);

// The move that brings a window standing on another screen than 1 onto the
// display at its place within its screen, unless a part of it that a user can
// take hold of (kGripSize square, or all of a smaller window) shows on the
// display already; (0, 0) for every other window. The rectangle is seen with
// screen 1 in view; the display is the area of screen 1 (0, 0, w, h). A
// window that stands on no screen of the grid but did on the grid its record
// was written with (recCols x recRows, 0 when not told) is gathered from that
// screen; one that stood on no screen even then stays where it is.
const int kGripSize = 32;
Offset GatherOffset(int left, int top, int right, int bottom, int nCols, int nRows, int w, int h, int recCols = 0,
                    int recRows = 0);

// True when a window (x, y, w, h) shows at least partly on one of the monitors
// (n rectangles of left, top, right, bottom).
struct Area {
    int left, top, right, bottom;
};
bool ShowsOnAnyMonitor(int x, int y, int w, int h, const Area *monitors, int n);

// What the window code gathers about a top-level window before deciding
// whether a switch moves it.
struct WindowFacts {
    std::string_view className;  // as GetClassNameA gives it (at most 59 bytes)
    bool isMainWindow = false;
    bool isIconic = false;
    bool isMenu = false;
    bool isVisible = true;
    bool isCloaked = false;  // reports itself visible but the system keeps it off the display
    bool isPinned = false;   // the user keeps it on every screen (it or its root owner is pinned)
    bool isOwned = false;    // owned by another window that is shown (a palette, a program's dialog box)
    bool ownerMoves = false; // ... whose root owner a switch moves
};
// 1 when a switch or the restore moves the window, else 0. An owned window
// goes with its owner: never moved without it, and a dialog box of a moved
// window moves with it (an unowned one stays on the display).
int IsMoveTarget(const WindowFacts &facts);
