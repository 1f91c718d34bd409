// Screen numbering, the displacement between screens and the window filter.
//
// Screens are numbered from 1 in rows of nCols, screen 1 at the top left. A
// switch from screen a to screen b moves every target window by whole display
// sizes, so that what stood on b's area comes onto the display.
#include "screens/screens.h"

#include <algorithm>

int ScreenCol(int screen, int nCols)
{
    return (screen - 1) % nCols;
}

int ScreenRow(int screen, int nCols)
{
    return (screen - 1) / nCols;
}

Offset Displacement(int a, int b, int nCols, int screenWidth, int screenHeight)
{
    Offset o;
    o.dx = (ScreenCol(a, nCols) - ScreenCol(b, nCols)) * screenWidth;
    o.dy = (ScreenRow(a, nCols) - ScreenRow(b, nCols)) * screenHeight;
    return o;
}

int StandsOn(int cx, int cy, int curScreen, int nCols, int nRows, int w, int h)
{
    if (w <= 0 || h <= 0)
        return 0;
    // The point as seen with screen 1 in view.
    long long x = (long long)cx + (long long)ScreenCol(curScreen, nCols) * w;
    long long y = (long long)cy + (long long)ScreenRow(curScreen, nCols) * h;
    if (x < 0 || y < 0)
        return 0;
    long long col = x / w, row = y / h;
    if (col >= nCols || row >= nRows)
        return 0;
    return (int)(row * nCols + col + 1);
}

Offset ScreenStep(int virtualWidth, int virtualHeight, int displayWidth, int displayHeight)
{
    Offset o;
    o.dx = virtualWidth > 0 ? virtualWidth : displayWidth;
    o.dy = virtualHeight > 0 ? virtualHeight : displayHeight;
    return o;
}

Offset CarriedOffset(const MoveRecord &r, int x, int y)
{
    return x == r.x && y == r.y ? r.before : r.after;
}

bool MoveUnderWay(const MoveRecord &r, int x, int y)
{
    return x == r.x && y == r.y && (r.before.dx != r.after.dx || r.before.dy != r.after.dy);
}

// True when at least a grip's square of the rectangle (all of it, where it is
// smaller) lies on the display (0, 0, w, h): a maximised window's border
// hanging over the display's edge is no such part.
static bool ShowsGrip(int left, int top, int right, int bottom, int w, int h)
{
    long long seenW = (long long)std::min(right, w) - std::max(left, 0);
    long long seenH = (long long)std::min(bottom, h) - std::max(top, 0);
    long long needW = std::min<long long>(kGripSize, (long long)right - left);
    long long needH = std::min<long long>(kGripSize, (long long)bottom - top);
    return seenW > 0 && seenH > 0 && seenW >= needW && seenH >= needH;
}

Offset GatherOffset(int left, int top, int right, int bottom, int nCols, int nRows, int w, int h, int recCols,
                    int recRows)
{
    Offset o;
    int cx = (int)(((long long)left + right) / 2), cy = (int)(((long long)top + bottom) / 2);
    int cols = nCols;
    int s = StandsOn(cx, cy, 1, nCols, nRows, w, h);
    if (s == 0 && recCols > 0 && recRows > 0) {
        // Out of this grid's reach, on a screen of the grid it was moved in.
        cols = recCols;
        s = StandsOn(cx, cy, 1, recCols, recRows, w, h);
    }
    if (s <= 1 || ShowsGrip(left, top, right, bottom, w, h))
        return o;
    o.dx = -ScreenCol(s, cols) * w;
    o.dy = -ScreenRow(s, cols) * h;
    return o;
}

bool ShowsOnAnyMonitor(int x, int y, int w, int h, const Area *monitors, int n)
{
    long long right = (long long)x + w, bottom = (long long)y + h;
    for (int i = 0; i < n; i++) {
        const Area &m = monitors[i];
        if (x < m.right && right > m.left && y < m.bottom && bottom > m.top)
            return true;
    }
    return false;
}

int IsMoveTarget(const WindowFacts &facts)
{
    std::string_view name = facts.className;
    // The input method's windows.
    if (name.substr(0, 7) == "MSIME32")
        return 0;
    // The system's numbered classes: menus, and dialog boxes other than those
    // of a window that moves.
    bool isDialog = name == "#32770";
    if (!name.empty() && name[0] == '#' && !(isDialog && facts.isOwned && facts.ownerMoves))
        return 0;
    // Owner and owned windows stay together.
    if (facts.isOwned && !facts.ownerMoves)
        return 0;
    // The shell's taskbars and desktop look like ordinary top-level windows;
    // moving them would take the taskbar and the desktop off the display.
    if (name == "Shell_TrayWnd" || name == "Shell_SecondaryTrayWnd" ||
        name == "Progman" || name == "WorkerW")
        return 0;
    // Tooltips come and go with the pointer over their owner's controls.
    if (name == "tooltips_class32")
        return 0;
    if (facts.isMainWindow)
        return 0;
    // A minimised window comes back where it was, on the display.
    if (facts.isIconic)
        return 0;
    if (facts.isMenu)
        return 0;
    // A hidden window shown later comes up on the screen then in view.
    if (!facts.isVisible)
        return 0;
    // Shell hosts (the Start menu, search) and windows the system keeps on
    // its own virtual desktops: visible to the calls, but not on the display.
    if (facts.isCloaked)
        return 0;
    // Stays on the display whatever screen is in view.
    if (facts.isPinned)
        return 0;
    return 1;
}
