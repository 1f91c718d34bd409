// The command-line switches and the main window's sizes: pure logic, no Windows.
#pragma once

struct Switches {
    int bDropRun = 1;     // /d: 0
    int bNoLauncher = 0;  // /n: 1
    int nCols = 3;        // /h2../h5
    int nRows = 1;        // /v1../v5
    int nPosMode = 3;     // /c1../c3
    int nTopMost = 1;     // /t1../t2
};

// Six passes over the argument text, one per switch (d, n, h, v, c, t); a switch
// is a slash or hyphen and its letter in either case, found anywhere.
Switches ScanSwitches(const char *args);

// Outer width of the main window for a grid of nCols columns.
int WindowWidth(int nCols);
// Outer height at creation: room for two launcher rows, or none without the panel.
int InitialWindowHeight(int nRows, bool noLauncher);
// The window size rule: outer height for nButtons launcher buttons, and the
// panel's height within it (the buttons' rows and one empty row).
int GrownWindowHeight(int nRows, int nButtons);
// The window size rule on a display: the grown height while the window's
// bottom edge stays within the work area (top and workBottom in screen
// pixels); else as many whole launcher rows as fit above the work area's
// bottom, never fewer than the two rows of the initial height, and the panel
// scrolls.
int FittedWindowHeight(int nRows, int nButtons, int top, int workBottom);
int PanelHeight(int nRows, int windowHeight);
