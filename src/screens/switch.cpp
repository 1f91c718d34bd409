// Screen switching: every ordinary top-level window of the desktop moves by
// whole screen steps so that the chosen screen's windows come into view.
//
// Each moved window carries a record of its own offset (records.cpp), so
// that the exit, the end of the session and a start after a run that died
// put every window back by its own offset. A window without a record belongs
// to the screen in view.
//
// Moves are asynchronous: a window's own program applies them, and a program
// that does not answer holds up neither the switch nor this program. A window
// whose last move is still waiting when the next switch comes is moved again
// once its program has answered (OnWindowAnswered), so that it never has two
// moves on the way that its record could not tell apart.
#include "platform/platform.h"
#include "screens/records.h"

#include <algorithm>
#include <vector>

namespace {

// The answers of the windows' programs (callbacks of SendMessageCallback).
void CALLBACK OnWindowAnswered(HWND w, UINT, ULONG_PTR, LRESULT);
void CALLBACK OnMovesApplied(HWND w, UINT, ULONG_PTR id, LRESULT);

// A window whose move had not been applied when a switch wanted to move it
// again, with the offset it must end at.
struct Waiting {
    HWND w;
    Offset target;
};
std::vector<Waiting> waiting;

// Windows put back (at start, or at the end of the session while their
// programs were busy) whose records go once their programs have applied the
// moves.
std::vector<HWND> recovering;

// What windows leaving the display uncover, per program thread: they are
// moved without being drawn, and the area they leave is painted once, when
// that thread has applied its moves (the system would otherwise leave it
// unpainted where nothing composes the display).
struct Uncovered {
    DWORD thread;
    HWND last;  // the thread's last window moved
    RECT area;
    int id;
};
std::vector<Uncovered> uncovered;  // areas of the moves being handed out
std::vector<Uncovered> painting;   // areas waiting for their thread
int nNextAreaId = 1;

int nStuckRecords = 0;  // records the start found and could not put back

BOOL CALLBACK CollectWindow(HWND w, LPARAM list)
{
    ((std::vector<HWND> *)list)->push_back(w);
    return TRUE;
}

// Every top-level window, bottom of the z-order first, taken before any is
// moved: windows that close, open or change places in the z-order during a
// switch neither end it nor are skipped nor are moved twice.
std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> list;
    EnumWindows(CollectWindow, (LPARAM)&list);
    std::reverse(list.begin(), list.end());
    return list;
}

Offset Step()
{
    Offset o;
    o.dx = nStepWidth;
    o.dy = nStepHeight;
    return o;
}

Offset Between(int a, int b)
{
    return Displacement(a, b, nCols, nStepWidth, nStepHeight);
}

Waiting *FindWaiting(HWND w)
{
    for (Waiting &e : waiting)
        if (e.w == w)
            return &e;
    return nullptr;
}

// The top-left corner the record compares with and the window's size: for a
// minimised window those of the place it comes back to, in screen coordinates.
bool RecordedCorner(HWND w, POINT &pt, WINDOWPLACEMENT *wp, SIZE *size = nullptr)
{
    if (wp && IsIconic(w)) {
        wp->length = sizeof *wp;
        if (!GetWindowPlacement(w, wp))
            return false;
        pt.x = wp->rcNormalPosition.left;
        pt.y = wp->rcNormalPosition.top;
        if (size) {
            size->cx = wp->rcNormalPosition.right - wp->rcNormalPosition.left;
            size->cy = wp->rcNormalPosition.bottom - wp->rcNormalPosition.top;
        }
        // Placements are in work-area coordinates, except for tool windows.
        if (!(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
            RECT work;
            if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
                pt.x += work.left;
                pt.y += work.top;
            }
        }
        return true;
    }
    RECT rc;
    if (!GetWindowRect(w, &rc))
        return false;
    pt.x = rc.left;
    pt.y = rc.top;
    if (size) {
        size->cx = rc.right - rc.left;
        size->cy = rc.bottom - rc.top;
    }
    return true;
}

// Hands a move to the window's own program; false when the system refuses
// it. A window that leaves the display is not drawn on its way; what it
// uncovers is painted by PaintUncovered.
bool PlaceWindow(HWND w, POINT from, SIZE size, POINT to)
{
    RECT rc = {from.x, from.y, from.x + size.cx, from.y + size.cy};
    const Area &d = displayFacts.desktop;
    RECT display = {d.left, d.top, d.right, d.bottom}, seen;
    UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;
    if (IntersectRect(&seen, &rc, &display)) {
        RECT after = rc;
        OffsetRect(&after, to.x - from.x, to.y - from.y);
        RECT still;
        if (!IntersectRect(&still, &after, &display)) {
            flags |= SWP_NOREDRAW;
            DWORD thread = GetWindowThreadProcessId(w, nullptr);
            auto it = std::find_if(uncovered.begin(), uncovered.end(),
                                   [&](const Uncovered &u) { return u.thread == thread; });
            if (it == uncovered.end()) {
                uncovered.push_back({thread, w, seen, 0});
            } else {
                UnionRect(&it->area, &it->area, &seen);
                it->last = w;
            }
        }
    }
    // The system refuses to move a window of a program above ours (an
    // elevated one); the call fails, or reports access denied.
    SetLastError(0);
    return SetWindowPos(w, nullptr, to.x, to.y, 0, 0, flags) && GetLastError() != ERROR_ACCESS_DENIED;
}

// The area was measured in physical pixels.
void PaintArea(const RECT &area)
{
    RunInDpiUnits(kPhysicalPixels, [&] {
        RedrawWindow(nullptr, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    });
}

// After a round of moves: each thread's uncovered area is painted once that
// thread has applied them (its answer comes after the moves, in order). A
// thread still busy with an earlier round keeps one area, which grows and
// waits for the answer after the newest moves, so a program that does not
// answer through many switches costs one entry, not one per switch.
void PaintUncovered()
{
    for (Uncovered &u : uncovered) {
        u.id = nNextAreaId++;
        auto it = std::find_if(painting.begin(), painting.end(),
                               [&](const Uncovered &p) { return p.thread == u.thread; });
        if (it == painting.end()) {
            painting.push_back(u);
        } else {
            UnionRect(&it->area, &it->area, &u.area);
            it->last = u.last;
            it->id = u.id;  // an answer to an earlier round no longer paints it
        }
        SendMessageCallbackA(u.last, WM_NULL, 0, 0, OnMovesApplied, (ULONG_PTR)u.id);
    }
    uncovered.clear();
}

// Entries of windows that have gone, whose answers never come: a waiting
// move and a record to forget are dropped, an area is painted now.
void DropGone()
{
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Waiting &e) { return !IsWindow(e.w); }),
                  waiting.end());
    recovering.erase(std::remove_if(recovering.begin(), recovering.end(), [](HWND w) { return !IsWindow(w); }),
                     recovering.end());
    for (size_t i = 0; i < painting.size();) {
        if (IsWindow(painting[i].last)) {
            i++;
            continue;
        }
        PaintArea(painting[i].area);
        painting.erase(painting.begin() + i);
    }
}

// Records the move and hands it to the window's own program; a window that
// cannot be marked is not moved. False when the window cannot be moved.
bool MoveToOffset(HWND w, POINT pt, SIZE size, Offset carried, Offset target)
{
    if (carried == target)
        return true;
    Offset d = target - carried;
    if (RecordMove(w, carried, target, pt.x, pt.y) && PlaceWindow(w, pt, size, {pt.x + d.dx, pt.y + d.dy}))
        return true;
    // Refused: the window stays where it stands on every screen, its record
    // back at the offset it stands at (none where that is none), so that no
    // move of it seems to be on its way.
    if (carried == Offset{})
        ForgetWindowRecord(w);
    else
        RecordMove(w, carried, carried, pt.x, pt.y);
    NoteMoveRefused(w);
    return false;
}

void DropWaiting(Waiting *e)
{
    waiting.erase(waiting.begin() + (e - waiting.data()));
}

// The window's record goes once its program has answered (OnWindowAnswered),
// which it does after the moves handed to it, in order.
void ForgetOnAnswer(HWND w)
{
    if (std::find(recovering.begin(), recovering.end(), w) == recovering.end())
        recovering.push_back(w);
    SendMessageCallbackA(w, WM_NULL, 0, 0, OnWindowAnswered, 0);
}

// Hands a window its move home. Where its last move is still waiting in its
// program, that move would take it away again once applied, so the window
// is given a move home after it (its program applies them in order), also
// when it stands at home now; the record then tells the offset before both
// moves at the place they start from and home anywhere else. False when the
// system refuses the move.
bool MoveHome(HWND w, POINT pt, SIZE size, Offset carried, Offset home, bool bUnderWay)
{
    if (!bUnderWay)
        return MoveToOffset(w, pt, size, carried, home);
    if (!RecordMove(w, carried, home, pt.x, pt.y))
        return false;
    Offset d = home - carried;
    return PlaceWindow(w, pt, size, {pt.x + d.dx, pt.y + d.dy});
}

// True when the window's program answers within 200 ms; one that does not
// leaves its window as it is, with its record, for later.
bool Answers(HWND w)
{
    DWORD_PTR answer;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &answer) != 0;
}

// A minimised window is put back through its placement, which a move would
// not change. Its program must answer, or it keeps its record for later.
void MoveMinimisedToOffset(HWND w, WINDOWPLACEMENT &wp, POINT pt, Offset carried, Offset target)
{
    if (!Answers(w))
        return;
    if (carried != target) {
        if (!RecordMove(w, carried, target, pt.x, pt.y))
            return;
        Offset d = target - carried;
        OffsetRect(&wp.rcNormalPosition, d.dx, d.dy);
        wp.flags = 0;
        if (wp.showCmd == SW_SHOWMINIMIZED)
            wp.showCmd = SW_SHOWMINNOACTIVE;
        SetWindowPlacement(w, &wp);
    }
    ForgetWindowRecord(w);
}

// True when the placement read tells nothing of where a minimised window
// comes back: Wine reports another program's minimised window's icon as its
// normal place (and sets the placement of the caller's own windows only).
bool PlacementUntold(HWND w, const WINDOWPLACEMENT &wp)
{
    RECT rc;
    return GetWindowRect(w, &rc) && EqualRect(&rc, &wp.rcNormalPosition);
}

void PutBack(HWND w, bool recorded, const MoveRecord &r);

// A minimised window whose placement is not told: its program restores it,
// without activating it, it is put back as any other window, and minimised
// again. Its program must answer, or it keeps its record for later.
void PutBackRestoring(HWND w)
{
    if (!Answers(w))
        return;
    ShowWindowAsync(w, SW_SHOWNOACTIVATE);
    // Its answer comes after the restore, in order.
    MoveRecord r;
    if (!Answers(w) || IsIconic(w) ||
        !ReadWindowRecord(w, r, nullptr))
        return;
    PutBack(w, true, r);
    ShowWindowAsync(w, SW_SHOWMINNOACTIVE);
}

// A minimised window of a record put back home, by its placement where that
// tells its place, else restored, moved and minimised again.
void PutBackMinimised(HWND w, WINDOWPLACEMENT &wp, POINT pt, Offset carried, Offset home)
{
    if (PlacementUntold(w, wp))
        PutBackRestoring(w);
    else
        MoveMinimisedToOffset(w, wp, pt, carried, home);
}

// Moves one window by d, as a switch does.
void MoveOneBy(HWND w, Offset d)
{
    MoveRecord r;
    DWORD owner = 0;
    bool recorded = ReadWindowRecord(w, r, &owner);
    if (recorded && IsOtherLiveRun(w, owner))
        return;  // moved by another copy of the program
    if (Waiting *e = FindWaiting(w)) {
        if (recorded) {
            e->target = e->target + d;
            return;
        }
        // A window that closed before it answered, and another that has
        // its handle now.
        DropWaiting(e);
    }
    POINT pt;
    SIZE size;
    if (!RecordedCorner(w, pt, nullptr, &size))
        return;
    // No record: the window belongs to the screen in view.
    Offset carried = recorded ? CarriedOffset(r, pt.x, pt.y) : Between(1, nCurScreen);
    // A record left by a copy of the program that died (started from another
    // folder) counts from that copy's screen in view: the window joins this
    // run's screen 1, where it stood before that copy moved it, and a switch
    // of this run can show it.
    const bool bInherited = recorded && owner != GetCurrentProcessId();
    Offset now = bInherited ? Between(1, nCurScreen) : carried;
    if (recorded && MoveUnderWay(r, pt.x, pt.y)) {
        // Its program has not applied the last move yet.
        waiting.push_back({w, (bInherited ? now : r.after) + d});
        SendMessageCallbackA(w, WM_NULL, 0, 0, OnWindowAnswered, 0);
        return;
    }
    MoveToOffset(w, pt, size, carried, now + d);
}

// Where a window goes when screen 1 comes back for good: back by its offset,
// then, when it stands on another screen (of this grid, or of the grid its
// record was made in) with no part to take hold of on a monitor, onto the
// monitors at its place within its screen, or into the nearest work area
// (GatherOffset). Returns its offset afterwards.
Offset HomeOffset(POINT pt, SIZE size, Offset carried, const MoveRecord *r, const DisplayFacts &facts, Offset step)
{
    int left = pt.x - carried.dx, top = pt.y - carried.dy;
    DisplayFacts seen = facts;
    seen.desktop = ScreenOne(facts, step);
    return GatherOffset({left, top, left + (int)size.cx, top + (int)size.cy}, nCols, nRows, seen, r ? r->cols : 0,
                        r ? r->rows : 0);
}

// Puts one window back for good and forgets its record (kept only where its
// program does not answer and it is minimised: for the next start).
void PutBack(HWND w, bool recorded, const MoveRecord &r)
{
    WINDOWPLACEMENT wp;
    POINT pt;
    SIZE size;
    if (!RecordedCorner(w, pt, &wp, &size))
        return;
    Offset carried = recorded ? CarriedOffset(r, pt.x, pt.y) : Between(1, nCurScreen);
    Offset home = HomeOffset(pt, size, carried, recorded ? &r : nullptr, displayFacts, Step());
    if (recorded && IsIconic(w)) {
        PutBackMinimised(w, wp, pt, carried, home);
        return;
    }
    if (recorded && MoveUnderWay(r, pt.x, pt.y)) {
        // Its program is busy with the last move: the record stays until
        // it has answered (or for the next start, should this run end first).
        MoveHome(w, pt, size, carried, home, true);
        ForgetOnAnswer(w);
    } else if (recorded) {
        // The move is on its way before the record goes: a run killed in
        // between finds either the record or the window at its place.
        MoveToOffset(w, pt, size, carried, home);
        ForgetWindowRecord(w);
    } else if (carried != home) {
        Offset d = home - carried;
        PlaceWindow(w, pt, size, {pt.x + d.dx, pt.y + d.dy});
    }
}

void CALLBACK OnMovesApplied(HWND, UINT, ULONG_PTR id, LRESULT)
{
    for (size_t i = 0; i < painting.size(); i++) {
        if (painting[i].id == (int)id) {
            PaintArea(painting[i].area);
            painting.erase(painting.begin() + i);
            return;
        }
    }
}

// A window's program has answered: a window put back loses its record, a
// waiting one gets its move.
void ApplyAnswered(HWND w)
{
    auto it = std::find(recovering.begin(), recovering.end(), w);
    bool bRecovering = it != recovering.end();
    if (bRecovering)
        recovering.erase(it);
    Waiting *e = FindWaiting(w);
    if (!e) {
        // A window put back at start: its record goes once the move is done
        // and no switch has moved it since.
        MoveRecord r;
        POINT pt;
        if (bRecovering && nCurScreen == 1 && ReadWindowRecord(w, r, nullptr) && RecordedCorner(w, pt, nullptr) &&
            !MoveUnderWay(r, pt.x, pt.y))
            ForgetWindowRecord(w);
        return;
    }
    Offset target = e->target;
    DropWaiting(e);
    MoveRecord r;
    POINT pt;
    SIZE size;
    if (!IsWindow(w) || IsIconic(w) || !ReadWindowRecord(w, r, nullptr) || !RecordedCorner(w, pt, nullptr, &size))
        return;
    MoveToOffset(w, pt, size, CarriedOffset(r, pt.x, pt.y), target);
    PaintUncovered();
}

void CALLBACK OnWindowAnswered(HWND w, UINT, ULONG_PTR, LRESULT)
{
    // In the units of its record: a window put back at the start may carry
    // one of an older version of the program, in that program's own units.
    MoveRecord r;
    bool bOwnUnits = ReadWindowRecord(w, r, nullptr) && !r.bPhysical;
    RunInDpiUnits(bOwnUnits ? kOwnUnits : kPhysicalPixels, [&] { ApplyAnswered(w); });
}

// Every move target but hSkip and its owner's family by d, bottom of the
// z-order up.
void MoveAllWindows(Offset d, HWND hSkip)
{
    if (d == Offset{})
        return;
    DropGone();
    HWND skipRoot = hSkip ? GetAncestor(hSkip, GA_ROOTOWNER) : nullptr;
    RunInDpiUnits(kPhysicalPixels, [&] {
        BeginWindowWalk();
        for (HWND w : TopLevelWindows())
            if (w != hSkip && !IsOfFamily(w, skipRoot) && IsMoveTarget(w))
                MoveOneBy(w, d);
        EndWindowWalk();
        DropUnusedRecordCopies();
        PaintUncovered();
    });
}

// A change of the display's size waiting to settle (DecideModeChange).
const UINT_PTR kModeTimer = 0x5A4D;  // looks again once the change may have settled
bool bModePending = false;
DWORD nModeSince = 0;  // tick count of the first change of the series

// The display runs a mode other than the one stored for it: a full-screen
// program's (ChangeDisplaySettings with CDS_FULLSCREEN), which the system
// ends with that program.
bool IsTemporaryMode()
{
    DEVMODEA now = {}, stored = {};
    now.dmSize = stored.dmSize = sizeof(DEVMODEA);
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &now) ||
        !EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &stored))
        return false;
    return now.dmPelsWidth != stored.dmPelsWidth || now.dmPelsHeight != stored.dmPelsHeight;
}

void SettleModeChange(bool bSwitchAsked)
{
    if (!bModePending)
        return;
    const Area &d = displayFacts.desktop;
    Offset now = {d.right - d.left, d.bottom - d.top};
    ModeAction action = DecideModeChange(Step(), now, IsTemporaryMode(), GetTickCount() - nModeSince, bSwitchAsked);
    if (action == kModeWait)
        return;
    bModePending = false;
    KillTimer(hMainWnd, kModeTimer);
    if (action == kModeRescale)
        ChangeScreenStep(now.dx, now.dy);
}

void CALLBACK OnModeTimer(HWND, UINT, UINT_PTR, DWORD)
{
    SettleModeChange(false);
}

}  // namespace

void OnDisplayChanged()
{
    // The desktop as it is now; the step stays the records' until the change
    // is settled.
    Offset held = Step();
    MeasureDisplay();
    nStepWidth = held.dx;
    nStepHeight = held.dy;
    if (!bModePending) {
        bModePending = true;
        nModeSince = GetTickCount();
    }
    SetTimer(hMainWnd, kModeTimer, kModeSettleMs, OnModeTimer);
    SettleModeChange(false);
}

void SwitchScreen(int k, HWND hCarry, bool bFocus)
{
    // A switch counts in the desktop's size: a change of it that is not a
    // full-screen program's counts from now.
    SettleModeChange(true);
    Offset d = Between(nCurScreen, k);
    MoveAllWindows(d, hCarry);
    // Left where they are, the carried window and its owner's family belong
    // to the new screen.
    if (hCarry) {
        HWND root = GetAncestor(hCarry, GA_ROOTOWNER);
        for (HWND w : TopLevelWindows()) {
            if (w != hCarry && !IsOfFamily(w, root))
                continue;
            if (Waiting *e = FindWaiting(w))
                DropWaiting(e);
            ForgetWindowRecord(w);
        }
    }
    nPrevScreen = nCurScreen;
    nCurScreen = k;
    if (bFocus) {
        SetFocus(hMainWnd);
        RepaintScreenFaces();
    }
}

void RestoreScreens()
{
    waiting.clear();
    recovering.clear();
    RunInDpiUnits(kPhysicalPixels, [] {
        for (HWND w : TopLevelWindows()) {
            MoveRecord r;
            DWORD owner = 0;
            bool recorded = ReadWindowRecord(w, r, &owner);
            if (recorded && IsOtherLiveRun(w, owner))
                continue;
            // A window with a record goes back by it, whatever it has become.
            if (recorded || IsMoveTarget(w))
                PutBack(w, recorded, r);
        }
        PaintUncovered();
    });
}

namespace {

// Puts back the windows whose records hold numbers in the thread's units
// (bPhysical or not), with the desktop as measured in those units.
void RecoverRecords(bool bPhysical)
{
    DisplayFacts facts = bPhysical ? displayFacts : MeasureDesktop();
    Offset step = {facts.desktop.right - facts.desktop.left, facts.desktop.bottom - facts.desktop.top};
    for (HWND w : TopLevelWindows()) {
        MoveRecord r;
        DWORD owner = 0;
        if (!ReadWindowRecord(w, r, &owner) || r.bPhysical != bPhysical || IsOtherLiveRun(w, owner))
            continue;
        WINDOWPLACEMENT wp;
        POINT pt;
        SIZE size;
        if (!RecordedCorner(w, pt, &wp, &size))
            continue;
        Offset carried = CarriedOffset(r, pt.x, pt.y);
        Offset home = HomeOffset(pt, size, carried, &r, facts, step);
        if (IsIconic(w)) {
            PutBackMinimised(w, wp, pt, carried, home);
            continue;
        }
        bool bUnderWay = MoveUnderWay(r, pt.x, pt.y);
        if (carried == home && !bUnderWay) {
            ForgetWindowRecord(w);  // killed before it was moved
            continue;
        }
        if (!MoveHome(w, pt, size, carried, home, bUnderWay)) {
            nStuckRecords++;  // a window of an elevated program moved by an elevated run
            continue;
        }
        // The record goes once the window's program has applied the moves;
        // one that does not answer keeps it until then.
        ForgetOnAnswer(w);
    }
    PaintUncovered();
}

}  // namespace

void RecoverWindows()
{
    // What versions of the program that measured in their own units (all
    // before this one) left is put back in those units. First the offset an
    // older version kept in the settings file, for the windows it moved,
    // which carry no record: before any record is put back and goes, so that
    // no window is moved by both.
    RunInDpiUnits(kOwnUnits, [] {
        int dx, dy;
        if (LoadMovedOffset(dx, dy)) {
            if (dx != 0 || dy != 0) {
                for (HWND w : TopLevelWindows()) {
                    MoveRecord r;
                    POINT pt;
                    SIZE size;
                    if (!ReadWindowRecord(w, r, nullptr) && IsMoveTarget(w) && RecordedCorner(w, pt, nullptr, &size))
                        PlaceWindow(w, pt, size, {pt.x - dx, pt.y - dy});
                }
            }
            ClearMovedOffset();
        }
    });
    RunInDpiUnits(kPhysicalPixels, [] { RecoverRecords(true); });
    RunInDpiUnits(kOwnUnits, [] { RecoverRecords(false); });
}

void ChangeScreenStep(int width, int height)
{
    Offset old = Step();
    nStepWidth = width;
    nStepHeight = height;
    if (old == Step() || old.dx <= 0 || old.dy <= 0)
        return;
    // Each recorded offset is a whole number of steps: the same number of
    // new steps keeps every window on its screen.
    auto scale = [&](Offset o) { return Offset{o.dx / old.dx * width, o.dy / old.dy * height}; };
    for (Waiting &e : waiting)
        e.target = scale(e.target);
    RunInDpiUnits(kPhysicalPixels, [&] {
        for (HWND w : TopLevelWindows()) {
            MoveRecord r;
            DWORD owner = 0;
            if (!ReadWindowRecord(w, r, &owner) || owner != GetCurrentProcessId() || IsIconic(w) || FindWaiting(w))
                continue;
            POINT pt;
            SIZE size;
            if (!RecordedCorner(w, pt, nullptr, &size))
                continue;
            Offset carried = CarriedOffset(r, pt.x, pt.y);
            MoveToOffset(w, pt, size, carried, scale(carried));
        }
        PaintUncovered();
    });
}

// The lists of moves on their way, as another program sees them (a check of
// a long run): wParam 0 the windows waiting for their program's answer, 1
// the areas waiting to be painted, 2 the windows being put back, 3 the
// screen in view.
bool OnMoveListsQuery(UINT msg, WPARAM wParam, LRESULT *result)
{
    static const UINT nQuery = RegisterWindowMessageA("ZelvantaMoveLists");
    if (!nQuery || msg != nQuery)
        return false;
    const size_t sizes[] = {waiting.size(), uncovered.size() + painting.size(), recovering.size(),
                            (size_t)nCurScreen};
    *result = wParam < 4 ? (LRESULT)sizes[wParam] : -1;
    return true;
}

int StuckRecordCount()
{
    return nStuckRecords;
}

bool IsMovePending(HWND w)
{
    if (FindWaiting(w) || std::find(recovering.begin(), recovering.end(), w) != recovering.end())
        return true;
    bool bPending = false;
    RunInDpiUnits(kPhysicalPixels, [&] {
        MoveRecord r;
        POINT pt;
        bPending = ReadWindowRecord(w, r, nullptr) && RecordedCorner(w, pt, nullptr) && MoveUnderWay(r, pt.x, pt.y);
    });
    return bPending;
}
