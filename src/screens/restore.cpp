// Putting windows back for good: the exit, the end of the session, and a
// start after a run that died (each window back by its own record, the
// windows of other screens onto the display), minimised windows through
// their placement.
#include "screens/moves.h"

#include "screens/filter_win.h"
#include "screens/record_win.h"
#include "screens/screens.h"
#include "settings/settings.h"

namespace {

int nStuckRecords = 0;  // records the start found and could not put back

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

// Puts back the windows found with records whose numbers are in the
// thread's units (bPhysical or not), with the desktop as measured in those
// units.
void RecoverRecords(const std::vector<HWND> &found, bool bPhysical)
{
    DisplayFacts facts = bPhysical ? displayFacts : MeasureDesktop();
    Offset step = ScreenStep(facts, nScreenWidth, nScreenHeight);
    for (HWND w : found) {
        MoveRecord r;
        WINDOWPLACEMENT wp;
        POINT pt;
        SIZE size;
        if (!ReadWindowRecord(w, r, nullptr) || !RecordedCorner(w, pt, &wp, &size))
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

void RestoreScreens()
{
    // A maximised window its program has restored meanwhile takes the moves
    // its normal place missed before it is put back by its record.
    SettleRestoredWindows();
    ClearMoves();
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
    // One walk finds the records a run left (a live copy's are its own);
    // each window is put back in the units its record's numbers are in, and
    // the desktop is measured in the program's own units only for records
    // in them.
    std::vector<HWND> found[2];
    for (HWND w : TopLevelWindows()) {
        MoveRecord r;
        DWORD owner = 0;
        if (ReadWindowRecord(w, r, &owner) && !IsOtherLiveRun(w, owner))
            found[r.bPhysical ? 1 : 0].push_back(w);
    }
    if (!found[1].empty())
        RunInDpiUnits(kPhysicalPixels, [&] { RecoverRecords(found[1], true); });
    if (!found[0].empty())
        RunInDpiUnits(kOwnUnits, [&] { RecoverRecords(found[0], false); });
}

int StuckRecordCount()
{
    return nStuckRecords;
}

void ShowStuckRecordsMessage()
{
    wchar_t text[256];
    wsprintfW(text, Utf8ToWide("前回動かしたウィンドウのうち %d 個を元の位置に戻せません.\n"
                               "管理者として実行中のプログラムのウィンドウです. Zelvanta も管理者として"
                               "実行すると戻せます.").c_str(),
              StuckRecordCount());
    ErrorBox(text);
}
