// Screen switching: every ordinary top-level window of the desktop moves by
// whole display sizes so that the chosen screen's windows come into view.
// No list of windows is kept; a window belongs to the screen it stands on.
#include "platform/platform.h"
#include "screens/screens.h"

#include <vector>

int IsMoveTarget(HWND w)
{
    if (GetPropA(w, kPinnedProp)) return 0;  // pinned: in view on every screen
    char name[64];
    name[0] = '\0';
    if (GetClassNameA(w, name, 60) <= 0)
        name[0] = '\0';
    WindowFacts facts;
    facts.className = name;
    facts.isMainWindow = w == hMainWnd;
    facts.isIconic = IsIconic(w) != FALSE;
    facts.isMenu = IsMenu((HMENU)w) != FALSE;
    facts.isVisible = IsWindowVisible(w) == TRUE;
    return IsMoveTarget(facts);
}

// Lists the top-level windows from the bottom of the z-order up, then moves
// the targets: a window brought to the front while the moves go on changes
// the order, and a walk along it would then skip the windows in between.
void MoveAllWindows(int dx, int dy, HWND hSkip)
{
    std::vector<HWND> all;
    HWND w = GetWindow(hMainWnd ? hMainWnd : GetTopWindow(nullptr), GW_HWNDLAST);
    for (; w; w = GetWindow(w, GW_HWNDPREV))
        all.push_back(w);
    for (HWND t : all) {
        if (t != hSkip && IsMoveTarget(t)) {
            RECT rc;
            GetWindowRect(t, &rc);
            MoveWindow(t, rc.left + dx, rc.top + dy, rc.right - rc.left, rc.bottom - rc.top, TRUE);
        }
    }
}

void SwitchScreen(int k, HWND hCarry)
{
    Offset d = Displacement(nCurScreen, k, nCols, nScreenWidth, nScreenHeight);
    MoveAllWindows(d.dx, d.dy, hCarry);
    nPrevScreen = nCurScreen;
    nCurScreen = k;
    // Keep the applied offset on disk, so that a run that dies now can be undone.
    Offset moved = Displacement(1, nCurScreen, nCols, nScreenWidth, nScreenHeight);
    StoreMovedOffset(moved.dx, moved.dy);
    SetFocus(hMainWnd);
}

void RestoreScreens()
{
    Offset d = Displacement(nCurScreen, 1, nCols, nScreenWidth, nScreenHeight);
    MoveAllWindows(d.dx, d.dy);
    StoreMovedOffset(0, 0);
}

void ForgetWindowRecord(HWND)
{
}

int WindowScreen(HWND w)
{
    RECT rc;
    if (!GetWindowRect(w, &rc))
        return 0;
    int cx = (int)(((long long)rc.left + rc.right) / 2), cy = (int)(((long long)rc.top + rc.bottom) / 2);
    return StandsOn(cx, cy, nCurScreen, nCols, nRows, nScreenWidth, nScreenHeight);
}
