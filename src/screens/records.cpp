// The record each moved window carries: window properties on the window
// itself, which work on every program's windows and outlive the process that
// set them. A run killed at any moment leaves the records behind, and the next
// start reads from them how far each window was moved.
//
// A record holds the window's offset before and after its last move and the
// place of its top-left corner before that move (see CarriedOffset), and the
// process id of the run that wrote it, its grid (a window moved to a screen
// that the next run's grid has not is gathered from that screen) and the
// moment that process started, so
// that a second copy of the program started from another folder leaves the
// windows of a live run alone, and a process that has the id of a run that
// died since (the system gives ids out again) is not taken for that run.
// It also says whether its numbers are physical pixels (ZvPixels) or, as in
// records of older versions, the program's own units.
#include "platform/platform.h"
#include "screens/screens.h"

namespace {

enum Field { kOwner, kBeforeX, kBeforeY, kAfterX, kAfterY, kFromX, kFromY, kOwnerStart, kGrid, kPixels, kFields };

const char *const kFieldNames[kFields] = {
    "ZvOwner", "ZvBeforeX", "ZvBeforeY", "ZvAfterX", "ZvAfterY", "ZvFromX", "ZvFromY", "ZvOwnerStart", "ZvGrid",
    "ZvPixels",
};

// The record last read, for the write that follows: a switch reads a
// window's record to decide its move and then writes the move into it, and
// the write need not ask for the same fields again. Any write or removal of a
// record, and any other read, ends it.
struct LastRead {
    HWND w = nullptr;
    MoveRecord r;
    DWORD owner = 0;
} lastRead;

// The grid of the run, as one field: columns in the high byte, rows in the low.
int GridField()
{
    return nCols << 8 | nRows;
}

// The names as global atoms, found once: a property named by its atom needs
// no look-up of the string on every call.
ATOM atoms[kFields];

LPCSTR FieldName(int f)
{
    if (!atoms[f])
        atoms[f] = GlobalAddAtomA(kFieldNames[f]);
    return atoms[f] ? MAKEINTATOM(atoms[f]) : kFieldNames[f];
}

int GetField(HWND w, int f)
{
    return (int)(INT_PTR)GetPropA(w, FieldName(f));
}

// A property's value is a handle; a missing one reads as 0, which is also
// what a field of 0 is stored as.
bool SetField(HWND w, int f, int value, int old)
{
    if (value == old)
        return true;
    return SetPropA(w, FieldName(f), (HANDLE)(INT_PTR)value) != FALSE;
}

// The low part of the moment a process started, never 0 (a missing field);
// 0 when it cannot be read.
int StartOf(HANDLE h)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(h, &created, &exited, &kernel, &user))
        return 0;
    return (int)(created.dwLowDateTime | 1);
}

int OwnStart()
{
    static int start = StartOf(GetCurrentProcess());
    return start;
}

// True when the process with that id runs and, where both are known, started
// at the recorded moment.
bool IsLiveProcess(DWORD pid, int start)
{
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!h)
        h = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    bool live = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    int now = live && start ? StartOf(h) : 0;
    CloseHandle(h);
    return live && (!now || now == start);
}

}  // namespace

bool ReadWindowRecord(HWND w, MoveRecord &r, DWORD *owner)
{
    DWORD pid = (DWORD)GetField(w, kOwner);
    if (owner)
        *owner = pid;
    lastRead = LastRead{w, MoveRecord{}, pid};
    if (!pid)
        return false;
    r.before = {GetField(w, kBeforeX), GetField(w, kBeforeY)};
    r.after = {GetField(w, kAfterX), GetField(w, kAfterY)};
    r.x = GetField(w, kFromX);
    r.y = GetField(w, kFromY);
    int grid = GetField(w, kGrid);
    r.cols = grid >> 8 & 0xFF;
    r.rows = grid & 0xFF;
    r.bPhysical = GetField(w, kPixels) == kPhysicalPixels;
    lastRead.r = r;
    return true;
}

bool IsOtherLiveRun(HWND w, DWORD owner)
{
    return owner != 0 && owner != GetCurrentProcessId() && IsLiveProcess(owner, GetField(w, kOwnerStart));
}

// The fields go in this order, and each intermediate state tells the same
// offset: first both offsets become the one the window stands at now, so the
// place before the move no longer matters; then that place is noted; only
// then does the offset after the move change, which counts as soon as the
// window has left that place. A new record counts only once its owner is
// written, last.
bool RecordMove(HWND w, Offset carried, Offset target, int x, int y)
{
    MoveRecord old;
    DWORD owner = 0;
    int units = ThreadDpiUnits();
    bool recorded;
    if (lastRead.w == w) {
        old = lastRead.r;
        owner = lastRead.owner;
        recorded = owner != 0;
    } else {
        recorded = ReadWindowRecord(w, old, &owner);
    }
    lastRead.w = nullptr;
    if (!recorded) {
        // Whatever an earlier record left behind is overwritten.
        return SetPropA(w, FieldName(kBeforeX), (HANDLE)(INT_PTR)carried.dx) &&
               SetPropA(w, FieldName(kBeforeY), (HANDLE)(INT_PTR)carried.dy) &&
               SetPropA(w, FieldName(kFromX), (HANDLE)(INT_PTR)x) &&
               SetPropA(w, FieldName(kFromY), (HANDLE)(INT_PTR)y) &&
               SetPropA(w, FieldName(kAfterX), (HANDLE)(INT_PTR)target.dx) &&
               SetPropA(w, FieldName(kAfterY), (HANDLE)(INT_PTR)target.dy) &&
               SetField(w, kOwnerStart, OwnStart(), 0) && SetField(w, kGrid, GridField(), 0) &&
               SetField(w, kPixels, units, 0) &&
               SetPropA(w, FieldName(kOwner), (HANDLE)(INT_PTR)GetCurrentProcessId());
    }
    if (owner != GetCurrentProcessId()) {
        // Taken over from a run that died: its moment and grid, then its id.
        SetField(w, kOwnerStart, OwnStart(), GetField(w, kOwnerStart));
        SetField(w, kGrid, GridField(), GetField(w, kGrid));
        SetPropA(w, FieldName(kOwner), (HANDLE)(INT_PTR)GetCurrentProcessId());
    }
    SetField(w, kPixels, units, GetField(w, kPixels));
    return SetField(w, kBeforeX, carried.dx, old.before.dx) && SetField(w, kBeforeY, carried.dy, old.before.dy) &&
           SetField(w, kAfterX, carried.dx, old.after.dx) && SetField(w, kAfterY, carried.dy, old.after.dy) &&
           SetField(w, kFromX, x, old.x) && SetField(w, kFromY, y, old.y) &&
           SetField(w, kAfterX, target.dx, carried.dx) && SetField(w, kAfterY, target.dy, carried.dy);
}

// The owner goes first: without it the rest no longer counts.
void ForgetWindowRecord(HWND w)
{
    lastRead.w = nullptr;
    if (!GetPropA(w, FieldName(kOwner)))
        return;
    for (int f = 0; f < kFields; f++)
        RemovePropA(w, FieldName(f));
}
