// Screen switching: every ordinary top-level window of the desktop moves by
// whole display sizes so that the chosen screen's windows come into view.
// No list of windows is kept; a window belongs to the screen it stands on.
#include "platform/platform.h"
#include "screens/screens.h"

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

// Walks the top-level windows from the bottom of the z-order up; moving a
// window keeps its place in the order, so each is visited once.
void MoveAllWindows(int dx, int dy, HWND hSkip)
{
    HWND w = GetWindow(hMainWnd ? hMainWnd : GetTopWindow(nullptr), GW_HWNDLAST);
    while (w) {
        if (w != hSkip && IsMoveTarget(w)) {
            RECT rc;
            GetWindowRect(w, &rc);
            MoveWindow(w, rc.left + dx, rc.top + dy, rc.right - rc.left, rc.bottom - rc.top, TRUE);
        }
        w = GetWindow(w, GW_HWNDPREV);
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
