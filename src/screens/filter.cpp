// A window's facts: what the window code gathers about a top-level window
// for the filter's pure decision (IsMoveTarget, WhyUnmovable in screens.cpp),
// and the facts other files ask of a window: its own, pinned, carrying a pin,
// its family, the screen it stands on, the top window of a screen.
// The plain facts (class, visibility, ...) cost a look at the window; the
// costly ones (cloaking, a ghost, the program's integrity level, a move the
// system refused) are asked only for a window the plain facts would move.
#include "platform/platform.h"
#include "screens/records.h"

#include <vector>

namespace {

// Windows whose move the system refused (a window of an elevated program,
// say), with their process: they stay where they are on every screen.
struct Refused {
    HWND w;
    DWORD pid;
};
std::vector<Refused> refused;

DWORD ProcessOf(HWND w)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid;
}

bool IsMoveRefused(HWND w)
{
    for (const Refused &e : refused)
        if (e.w == w)
            return e.pid == ProcessOf(w);
    return false;
}

using DwmGetWindowAttributeFn = HRESULT(WINAPI *)(HWND, DWORD, PVOID, DWORD);

bool IsCloaked(HWND w)
{
    const DWORD kDwmwaCloaked = 14;
    // The desktop window manager's own library, looked up at the first use:
    // the program imports from the system's core libraries only.
    static auto fn = (DwmGetWindowAttributeFn)(void *)SystemProc("dwmapi.dll", "DwmGetWindowAttribute");
    DWORD cloaked = 0;
    return fn && SUCCEEDED(fn(w, kDwmwaCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// The integrity level of a process (the last part of its token's mandatory
// label, SECURITY_MANDATORY_MEDIUM_RID and so on); -1 where it cannot be
// read (a process that is gone, one whose token is closed to us).
long IntegrityOf(HANDLE process)
{
    HANDLE token;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return -1;
    long level = -1;
    union {
        TOKEN_MANDATORY_LABEL label;
        BYTE bytes[64];
    } info;
    DWORD n = 0;
    const TOKEN_INFORMATION_CLASS kTokenIntegrityLevel = (TOKEN_INFORMATION_CLASS)25;
    if (GetTokenInformation(token, kTokenIntegrityLevel, &info, sizeof info, &n)) {
        PSID sid = info.label.Label.Sid;
        UCHAR parts = *GetSidSubAuthorityCount(sid);
        if (parts > 0)
            level = (long)*GetSidSubAuthority(sid, parts - 1);
    }
    CloseHandle(token);
    return level;
}

long OwnIntegrity()
{
    static long level = IntegrityOf(GetCurrentProcess());
    return level;
}

// A program of normal integrity can neither move nor send messages to the
// windows of an elevated one (User Interface Privilege Isolation).
bool IsHigherIntegrity(HWND w)
{
    const long kHighRid = 0x3000;  // SECURITY_MANDATORY_HIGH_RID
    long own = OwnIntegrity();
    if (own < 0 || own >= kHighRid)
        return false;  // nothing of the user's own runs above an elevated program
    const DWORD kQueryLimited = 0x1000;  // PROCESS_QUERY_LIMITED_INFORMATION (Windows Vista)
    HANDLE h = OpenProcess(kQueryLimited, FALSE, ProcessOf(w));
    if (!h)
        return false;
    long level = IntegrityOf(h);
    CloseHandle(h);
    return level > own;
}

// The system shows a ghost window in place of a window whose program does
// not answer: the ghost stands where the window stands. Ghosts are rare, so
// they are looked for first.
bool HasGhost(HWND w)
{
    HWND g = FindWindowExA(nullptr, nullptr, "Ghost", nullptr);
    RECT rc, ghost;
    if (!g || !GetWindowRect(w, &rc))
        return false;
    for (; g; g = FindWindowExA(nullptr, g, "Ghost", nullptr))
        if (IsWindowVisible(g) && GetWindowRect(g, &ghost) && EqualRect(&rc, &ghost))
            return true;
    return false;
}

// The facts of a window that cost only a look at the window itself; false
// when the first of them (hidden, minimised) rules the window out already.
bool GatherPlainFacts(HWND w, WindowFacts &facts, char (&name)[64])
{
    // A top-level window's style tells both whether it is shown (its parent,
    // the desktop, always is) and whether it is minimised, in one call; a
    // window either of them rules out needs no other fact asked.
    LONG style = GetWindowLongA(w, GWL_STYLE);
    facts.isIconic = (style & WS_MINIMIZE) != 0;
    facts.isVisible = (style & WS_VISIBLE) != 0;
    if (facts.isIconic || !facts.isVisible)
        return false;
    name[0] = '\0';
    if (GetClassNameA(w, name, 60) <= 0)
        name[0] = '\0';
    facts.className = name;
    // Also the main window of another copy of the program, started from
    // another folder: each copy's strip stays on the display, where its
    // user can switch its screens.
    facts.isMainWindow = w == hMainWnd || lstrcmpA(name, kMainClass) == 0;
    facts.isMenu = IsMenu((HMENU)w) != FALSE;
    HWND root = GetAncestor(w, GA_ROOTOWNER);
    facts.isPinned = CarriesPin(w, root);
    // A hidden owner (the application window some frameworks give all their
    // windows) is no owner to keep them with: they count as windows of their own.
    facts.isOwned = root && root != w && IsWindowVisible(root) && !IsIconic(root);
    facts.ownerMoves = facts.isOwned && IsMoveTarget(root);
    return true;
}

// The facts that ask the window manager, the program's token or the list of
// refused moves: gathered only for a window the plain facts would move.
void GatherCostlyFacts(HWND w, WindowFacts &facts)
{
    facts.isCloaked = IsCloaked(w);
    // Only a cloaked window's record decides anything.
    MoveRecord r;
    facts.hasRecord = facts.isCloaked && ReadWindowRecord(w, r, nullptr);
    facts.ghostShown = HasGhost(w);
    // Asked only where a ghost stands: Wine answers IsHungAppWindow with a
    // message to the window's program, which a slow program holds up.
    facts.isHung = facts.ghostShown && IsHungAppWindow(w);
    facts.isHigherIntegrity = IsHigherIntegrity(w);
    facts.isMoveRefused = IsMoveRefused(w);
}

}  // namespace

int IsMoveTarget(HWND w)
{
    char name[64];
    WindowFacts facts;
    if (!GatherPlainFacts(w, facts, name) || !IsMoveTarget(facts))
        return 0;
    GatherCostlyFacts(w, facts);
    return IsMoveTarget(facts);
}

int WhyUnmovable(HWND w)
{
    char name[64];
    WindowFacts facts;
    if (!GatherPlainFacts(w, facts, name))
        return kMovable;
    facts.isPinned = false;
    if (!IsMoveTarget(facts))
        return kMovable;
    GatherCostlyFacts(w, facts);
    return WhyUnmovable(facts);
}

const char kPinnedProp[] = "ZvPinned";

bool IsOwnWindow(HWND w)
{
    return ProcessOf(w) == GetCurrentProcessId();
}

// The pin is kept on the root owner of the window pinned, so that the windows
// it owns (also those it opens later) stay in view with it; a pin left on
// an owned window by an older version counts for that window.
bool CarriesPin(HWND w, HWND root)
{
    return GetPropA(w, kPinnedProp) || (root && root != w && GetPropA(root, kPinnedProp));
}

bool CarriesPin(HWND w)
{
    return CarriesPin(w, GetAncestor(w, GA_ROOTOWNER));
}

bool IsPinned(HWND w)
{
    // A window the system does not let us move stands on every screen too.
    return (CarriesPin(w) || WhyUnmovable(w) != kMovable) && IsWindowVisible(w) && !IsIconic(w);
}

// The system refused to move the window (or to mark it): it stays where it
// is, on every screen, for as long as it lives.
void NoteMoveRefused(HWND w)
{
    DWORD pid = ProcessOf(w);
    for (Refused &e : refused) {
        if (e.w == w) {
            e.pid = pid;
            return;
        }
    }
    refused.push_back({w, pid});
}

bool IsOfFamily(HWND w, HWND root)
{
    return root && GetAncestor(w, GA_ROOTOWNER) == root;
}

int WindowScreen(HWND w)
{
    if (w == hMainWnd)
        return nCurScreen;
    RECT rc;
    BOOL bRead = FALSE;
    RunInDpiUnits(kPhysicalPixels, [&] { bRead = GetWindowRect(w, &rc); });
    if (!bRead)
        return 0;
    return StandsOn((int)(((long long)rc.left + rc.right) / 2), (int)(((long long)rc.top + rc.bottom) / 2),
                    nCurScreen, nCols, nRows, ScreenOne(displayFacts, {nStepWidth, nStepHeight}));
}

bool StandsOnScreen(HWND w, int k)
{
    return IsPinned(w) || (IsMoveTarget(w) && WindowScreen(w) == k);
}

HWND TopWindowOf(int k)
{
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsOwnWindow(w))
            continue;
        if (StandsOnScreen(w, k))
            return w;
    }
    return hMainWnd;
}
