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
#include "screens/records.h"

namespace {

constexpr int kFields = kRecordFields;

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
bool SetField(HWND w, int f, int value)
{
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
    RecordFields f = {};  // the moment the owner started is asked only to tell a live run
    f[kOwner] = (int)pid;
    for (int k : {kBeforeX, kBeforeY, kAfterX, kAfterY, kFromX, kFromY, kGrid, kPixels})
        f[k] = GetField(w, k);
    DecodeRecord(f, r);
    r.bPhysical = f[kPixels] == kPhysicalPixels;
    lastRead.r = r;
    return true;
}

bool IsOtherLiveRun(HWND w, DWORD owner)
{
    return owner != 0 && owner != GetCurrentProcessId() && IsLiveProcess(owner, GetField(w, kOwnerStart));
}

// The writes RecordMovePlan orders, over the record as the window holds it.
// The moment and the grid of the run that wrote it count only when another
// run takes the record over.
bool RecordMove(HWND w, Offset carried, Offset target, int x, int y)
{
    const int self = (int)GetCurrentProcessId();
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
    RecordFields stored = {};
    if (recorded) {
        stored = {(int)owner, old.before.dx, old.before.dy, old.after.dx, old.after.dy, old.x, old.y, 0, 0, 0};
        if ((int)owner != self) {
            stored[kOwnerStart] = GetField(w, kOwnerStart);
            stored[kGrid] = GetField(w, kGrid);
        }
        stored[kPixels] = GetField(w, kPixels);
    }
    for (const FieldWrite &fw :
         RecordMovePlan(stored, {self, OwnStart(), GridField(nCols, nRows), units}, carried, target, x, y)) {
        if (!SetField(w, fw.field, fw.value) && !fw.mayFail)
            return false;
    }
    return true;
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
