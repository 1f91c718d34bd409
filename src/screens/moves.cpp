// The waiting moves: a move handed to a window's program that it has not
// applied yet, the windows put back whose records go once their programs have
// answered, and the moves of one window as a switch and the putting back
// make them. See moves.h.
//
// Each moved window carries a record of its own offset (record_win.cpp), so
// that the exit, the end of the session and a start after a run that died
// put every window back by its own offset. A window without a record belongs
// to the screen in view.
#include "screens/moves.h"

#include "screens/filter_win.h"
#include "screens/record_win.h"
#include "screens/screens.h"

#include "resource.h"

#include <algorithm>
#include <vector>

namespace {

// The answers of the windows' programs (callbacks of SendMessageCallback).
void CALLBACK OnWindowAnswered(HWND w, UINT, ULONG_PTR, LRESULT);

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

BOOL CALLBACK CollectWindow(HWND w, LPARAM list)
{
    ((std::vector<HWND> *)list)->push_back(w);
    return TRUE;
}

Waiting *FindWaiting(HWND w)
{
    for (Waiting &e : waiting)
        if (e.w == w)
            return &e;
    return nullptr;
}

void DropWaiting(Waiting *e)
{
    waiting.erase(waiting.begin() + (e - waiting.data()));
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

}  // namespace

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

bool RecordedCorner(HWND w, POINT &pt, WINDOWPLACEMENT *wp, SIZE *size)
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

bool Answers(HWND w)
{
    DWORD_PTR answer;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &answer) != 0;
}

void MoveOneBy(HWND w, Offset d, int ownerScreen, int *stoodOn)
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
    if (stoodOn)
        *stoodOn = StandsOn(pt.x + size.cx / 2, pt.y + size.cy / 2, nCurScreen, nCols, nRows,
                            ScreenOne(displayFacts, Step()));
    // No record: the window belongs to the screen in view, or, owned by a
    // window of another screen, to its owner's screen, where it shows where
    // it stands now.
    bool bJoins = !recorded && ownerScreen > 0 && ownerScreen != nCurScreen;
    Offset carried = recorded ? CarriedOffset(r, pt.x, pt.y) : Between(1, bJoins ? ownerScreen : nCurScreen);
    // A record left by a copy of the program that died (started from another
    // folder) counts from that copy's screen in view: the window joins this
    // run's screen 1, where it stood before that copy moved it, and a switch
    // of this run can show it.
    const bool bInherited = recorded && owner != GetCurrentProcessId();
    Offset now = bInherited || bJoins ? Between(1, nCurScreen) : carried;
    if (recorded && MoveUnderWay(r, pt.x, pt.y)) {
        // Its program has not applied the last move yet.
        waiting.push_back({w, (bInherited ? now : r.after) + d});
        SendMessageCallbackA(w, WM_NULL, 0, 0, OnWindowAnswered, 0);
        return;
    }
    MoveToOffset(w, pt, size, carried, now + d);
}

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

namespace {

// Maximised windows moved, and what their normal places missed of the moves.
struct Lagging {
    HWND w;
    DWORD pid;  // its program: a handle given anew to another program's window is not it
    Offset owed;
    bool bAsked = false;  // seen restored: its program's answer is awaited
};
std::vector<Lagging> lagging;

// How often the watch looks: a restored window shows at its old normal place
// until the next look.
const UINT kLagWatchMs = 50;

// Takes the entry of a window restored and moves the window by what it
// owes; a window still maximised or minimised waits; one that has gone or
// that another program has taken over is dropped.
void SettleEntry(size_t i)
{
    HWND w = lagging[i].w;
    Offset owed = lagging[i].owed;
    bool bSame = IsWindow(w) && ProcessOf(w) == lagging[i].pid;
    lagging.erase(lagging.begin() + i);
    POINT pt;
    SIZE size;
    if (bSame && RecordedCorner(w, pt, nullptr, &size)) {
        PlaceWindow(w, pt, size, {pt.x + owed.dx, pt.y + owed.dy});
        NoteOwnMoveOfFront(w);
    }
}

void StopWatchWhenNoneLag()
{
    if (lagging.empty() && hMainWnd)
        KillTimer(hMainWnd, IDT_LAG_WATCH);
}

// The program of a window seen restored has answered: its restore, its own
// SetWindowPos after the style changed, has run, and the window stands at
// its old normal place.
void CALLBACK OnRestoreAnswered(HWND w, UINT, ULONG_PTR, LRESULT)
{
    auto it = std::find_if(lagging.begin(), lagging.end(), [&](const Lagging &e) { return e.w == w; });
    if (it == lagging.end())
        return;
    if (IsWindow(w) && (IsZoomed(w) || IsIconic(w))) {
        it->bAsked = false;  // maximised again meanwhile
        return;
    }
    RunInDpiUnits(kPhysicalPixels, [&] {
        SettleEntry((size_t)(it - lagging.begin()));
        PaintUncovered();
    });
    StopWatchWhenNoneLag();
}

// The watch: a window seen restored is settled once its program answers,
// which it does after its restore has run; the watch never waits for it.
void CALLBACK OnLagWatch(HWND, UINT, UINT_PTR, DWORD)
{
    for (size_t i = 0; i < lagging.size();) {
        Lagging &e = lagging[i];
        if (!IsWindow(e.w) || ProcessOf(e.w) != e.pid) {
            lagging.erase(lagging.begin() + i);
            continue;
        }
        if (!e.bAsked && !IsZoomed(e.w) && !IsIconic(e.w)) {
            e.bAsked = true;
            SendMessageCallbackA(e.w, WM_NULL, 0, 0, OnRestoreAnswered, 0);
        }
        i++;
    }
    StopWatchWhenNoneLag();
}

}  // namespace

void NoteMaximisedMove(HWND w, Offset moved)
{
    auto it = std::find_if(lagging.begin(), lagging.end(), [&](const Lagging &e) { return e.w == w; });
    if (it != lagging.end() && it->pid != ProcessOf(w)) {
        lagging.erase(it);
        it = lagging.end();
    }
    if (it == lagging.end()) {
        lagging.push_back({w, ProcessOf(w), moved});
        if (hMainWnd)
            SetTimer(hMainWnd, IDT_LAG_WATCH, kLagWatchMs, OnLagWatch);
        return;
    }
    it->owed = it->owed + moved;
    if (it->owed == Offset{})
        lagging.erase(it);
}

// Now, before a walk moves the windows again or at the exit: a window still
// maximised (or minimised, to come back maximised) waits, as does a restored
// one whose program does not answer; a restored one stands at its old
// normal place and takes the moves it missed; one that has gone, or that
// another program has taken over (a handle given anew), is dropped.
void SettleRestoredWindows()
{
    RunInDpiUnits(kPhysicalPixels, [] {
        for (size_t i = 0; i < lagging.size();) {
            HWND w = lagging[i].w;
            bool bSame = IsWindow(w) && ProcessOf(w) == lagging[i].pid;
            // A restore is the program's own SetWindowPos after its style
            // changed: its answer comes once that has run, and only then
            // does the window stand at its old normal place.
            if (bSame && (IsZoomed(w) || IsIconic(w) || !Answers(w))) {
                i++;
                continue;
            }
            SettleEntry(i);
        }
        PaintUncovered();
    });
    StopWatchWhenNoneLag();
}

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

void DropGone()
{
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Waiting &e) { return !IsWindow(e.w); }),
                  waiting.end());
    recovering.erase(std::remove_if(recovering.begin(), recovering.end(), [](HWND w) { return !IsWindow(w); }),
                     recovering.end());
    PaintAreasOfGone();
}

void ForgetWaiting(HWND w)
{
    if (Waiting *e = FindWaiting(w))
        DropWaiting(e);
}

bool IsWaiting(HWND w)
{
    return FindWaiting(w) != nullptr;
}

void ClearMoves()
{
    waiting.clear();
    recovering.clear();
}

void ScaleWaiting(const std::function<Offset(Offset)> &scale)
{
    for (Waiting &e : waiting)
        e.target = scale(e.target);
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
    const size_t sizes[] = {waiting.size(), PaintsWaiting(), recovering.size(),
                            (size_t)nCurScreen};
    *result = wParam < 4 ? (LRESULT)sizes[wParam] : -1;
    return true;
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
