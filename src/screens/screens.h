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

// What the window code gathers about a top-level window before deciding
// whether a switch moves it.
struct WindowFacts {
    std::string_view className;  // as GetClassNameA gives it (at most 59 bytes)
    bool isMainWindow = false;
    bool isIconic = false;
    bool isMenu = false;
    bool isVisible = true;
};
// 1 when a switch or the restore moves the window, else 0.
int IsMoveTarget(const WindowFacts &facts);
