// Ways to ask for a switch from the keyboard and from the other programs:
// the hot keys (a neighbouring screen, screen 1..9, each also carrying the
// window in front along), the pin that keeps a window in view on every
// screen, and the follow, which brings into view the screen of a window that
// another program or the user brings to the front.
//
// Start with StartHotKeys (the main window's creation) and SwitchFromKeys,
// through which every switch of this file goes: the window in front before is
// looked at first, the same switch as a click's runs, and then the window in
// front is one that stands on the new screen.
//
// The follow listens with out-of-context window events. Windows reports a new
// foreground window (EVENT_SYSTEM_FOREGROUND); Wine sends other programs'
// focus changes only (EVENT_OBJECT_FOCUS), and only when the focus inside
// that program moves, so both are heard, and the main window's own
// deactivation as well. Events that a switch of ours causes, or that are
// older than it, are not followed, so a switch the user asked for is never
// undone.
#include "screens/screens.h"

#include "platform/ascii.h"
#include "screens/filter_win.h"
#include "screens/keys.h"
#include "screens/moves.h"
#include "screens/record_win.h"
#include "screens/send_win.h"
#include "screens/tips_win.h"
#include "settings/ini.h"
#include "settings/settings.h"

#include "resource.h"

#include <string>
#include <vector>

#ifndef MOD_NOREPEAT
#define MOD_NOREPEAT 0x4000  // a held key switches once (Windows 7 and later)
#endif

static_assert(kModAlt == MOD_ALT && kModCtrl == MOD_CONTROL && kModShift == MOD_SHIFT && kModWin == MOD_WIN,
              "modifier bits as RegisterHotKey takes them");
static_assert(kVkLeft == VK_LEFT && kVkUp == VK_UP && kVkRight == VK_RIGHT && kVkDown == VK_DOWN,
              "arrow keys' codes");

// ---- state ----
static KeySettings keys;                  // "Set Keys" as read at the start
static std::vector<std::string> badKeys;  // its values that could not be used, "KEY=value"
static std::vector<int> hotKeyIds;        // the hot keys the system gave us (others own the rest)
static std::vector<HotKeyDef> takenKeys;  // the hot keys another program holds
static HWINEVENTHOOK hForegroundHook;     // EVENT_SYSTEM_FOREGROUND (Windows)
static HWINEVENTHOOK hFocusHook;          // EVENT_OBJECT_FOCUS (Wine reports only this)
static bool bInSwitch = false;            // a switch of ours is under way: its events are ours
static bool bSwitched = false;            // nSwitchEnd is set
static DWORD nSwitchEnd = 0;              // tick count when our last switch ended
static bool bFollowing = false;           // the follow is on
static int nFrontChecks = 0;              // looks left
static HWND hLastFront = nullptr;         // the last window the follow saw in front
static HWND hSwitchFront = nullptr;       // the window our last switch put in front ...
static int nSwitchFrontScreen = 0;        // ... and the screen it was put in front on

// The pin's value is the process id of the run that set it.
static bool IsOtherLiveCopy(DWORD pid)
{
    if (pid <= 1 || pid == GetCurrentProcessId())
        return false;
    return IsLiveProcess(pid, 0);
}

void RemovePins()
{
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        HANDLE pin = GetPropA(w, kPinnedProp);
        if (pin && !IsOtherLiveCopy((DWORD)(ULONG_PTR)pin))
            RemovePropA(w, kPinnedProp);
    }
}

// Comes once the front window's program has applied the moves the switch gave
// it (its answer follows them, in order): activated before, under Wine, the
// window loses the activation again when its program moves its other windows
// off the display.
static void CALLBACK OnFrontReady(HWND w, UINT, ULONG_PTR, LRESULT)
{
    if (w == hSwitchFront && IsWindow(w))
        SetForegroundWindow(w);
}

void NoteOwnMoveOfFront(HWND w)
{
    HWND root = GetAncestor(w, GA_ROOT), front = GetForegroundWindow();
    if (root && front && GetAncestor(front, GA_ROOT) == root) {
        hSwitchFront = root;
        nSwitchFrontScreen = nCurScreen;
    }
}

// Options to k (hCarry stays and goes along) and puts in front a window that
// stands on k (hFront when given). The window to put in front is chosen
// before the moves: they may reach other programs' windows only after the
// switch has returned.
static void SwitchFromKeys(int k, HWND hCarry, HWND hFront = nullptr)
{
    HWND before = GetForegroundWindow();
    FrontFacts f;
    if (before) {
        f.bCarried = before == hCarry;
        f.bMoveTarget = IsMoveTarget(before) != 0;
        f.bStaysInView = IsPinned(before);
        f.screen = WindowScreen(before);
    }
    HWND front = hFront ? hFront : before && KeepFront(f, k) ? before : TopWindowOf(k);

    HideScreenTip();
    bInSwitch = true;
    hSwitchFront = front;
    hLastFront = front;
    nSwitchFrontScreen = k;
    if (front && front == before && !IsOwnWindow(before)) {
        // It stays in front (carried, pinned, or on k already): the
        // activation is left alone, and so is the focus, which the main
        // window would take from it.
        SwitchScreen(k, hCarry, false);
    } else {
        // The switch ends by giving the main window the focus. Under Wine
        // that focus, taken while another program is in front, leaves the
        // desktop in front and the main window unable to take the activation
        // from a click afterwards; with the main window in front first it
        // does neither.
        if (!before || !IsOwnWindow(before))
            SetForegroundWindow(hMainWnd);
        SwitchScreen(k, hCarry);
        if (front == hMainWnd)
            SetForegroundWindow(front);
        else if (front)
            SendMessageCallbackA(front, WM_NULL, 0, 0, OnFrontReady, 0);
    }
    bInSwitch = false;
    bSwitched = true;
    nSwitchEnd = GetTickCount();
    RepaintScreenFaces();  // no click's focus change repaints them
}

// Pins the window in front with its owner's family, or unpins them when they
// are pinned. Only a window a switch would move and that is in view can be
// pinned, so that a pinned window is never left off the display.
static void TogglePin()
{
    HWND w = GetForegroundWindow();
    if (!w || IsOwnWindow(w))
        return;
    HWND root = RootOwner(w);
    if (CarriesPin(w)) {
        for (HWND v = GetTopWindow(nullptr); v; v = GetWindow(v, GW_HWNDNEXT))
            if (IsOfFamily(v, root))
                RemovePropA(v, kPinnedProp);
        RemovePropA(root, kPinnedProp);
        return;
    }
    if (IsMoveTarget(w) && WindowScreen(w) == nCurScreen) {
        SetPropA(root, kPinnedProp, (HANDLE)(ULONG_PTR)GetCurrentProcessId());
        for (HWND v = GetTopWindow(nullptr); v; v = GetWindow(v, GW_HWNDNEXT))
            if (IsOfFamily(v, root))
                ForgetWindowRecord(v);
    }
}

// While a dialog of the program is open (the main window is disabled then)
// the keys and the follow rest, as the main window takes no input.
static bool Resting()
{
    return !hMainWnd || !IsWindowEnabled(hMainWnd) || IsScreenMenuOpen();
}

void SwitchToWindow(int k, HWND w)
{
    if (IsIconic(w))
        ShowWindowAsync(w, SW_RESTORE);
    SwitchFromKeys(k, nullptr, w);
}

void SendWindowFromView(HWND w, int k, HWND front)
{
    HWND root = GetAncestor(w, GA_ROOTOWNER);
    if (!front) {
        for (HWND v : WindowsOn(nCurScreen)) {
            if (v != w && !IsOfFamily(v, root)) {
                front = v;
                break;
            }
        }
    }
    if (!front)
        front = hMainWnd;
    if (IsIconic(front))
        ShowWindowAsync(front, SW_RESTORE);
    bInSwitch = true;
    hSwitchFront = front;
    hLastFront = front;
    nSwitchFrontScreen = nCurScreen;
    SendWindow(w, k);
    // As a switch does: the main window in front first (see SwitchFromKeys).
    SetForegroundWindow(hMainWnd);
    if (front != hMainWnd)
        SendMessageCallbackA(front, WM_NULL, 0, 0, OnFrontReady, 0);
    bInSwitch = false;
    bSwitched = true;
    nSwitchEnd = GetTickCount();
}

void OnHotKey(int id)
{
    if (Resting())
        return;
    KeyCommand cmd = DecodeHotKey(id);
    if (cmd.action == kActPin) {
        TogglePin();
        return;
    }
    int k = KeyTarget(cmd, nCurScreen, nCols, nRows);
    if (!k)
        return;
    HWND carry = nullptr;
    if (cmd.bCarry) {
        HWND w = GetForegroundWindow();
        if (w && IsMoveTarget(w))
            carry = w;
    }
    SwitchFromKeys(k, carry);
}

// A window has come to the front (or taken the focus) at the tick count
// `time`: bring its screen into view when it stands on another one.
static void FollowFront(HWND hwnd, DWORD time)
{
    if (!hwnd || bInSwitch || !bFollowing || Resting())
        return;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    // A window on its way (put back at the start, its program slow to
    // answer) does not yet stand where it belongs.
    if (!root || IsMovePending(root))
        return;
    FollowFacts f;
    f.bOwnProcess = IsOwnWindow(root);
    f.bStale = bSwitched && (LONG)(time - nSwitchEnd) <= 0;
    f.bForeground = GetForegroundWindow() == root;
    f.bSwitchFront = root == hSwitchFront && nCurScreen == nSwitchFrontScreen;
    f.bMoveTarget = IsMoveTarget(root) != 0;
    f.screen = WindowScreen(root);
    // The window in front before has gone (closed, killed, hidden, minimised)
    // and the system put this one in front: the view stays, and the top
    // window of the screen in view takes the front, as the desktop's own
    // screens do.
    if (f.bForeground && !f.bOwnProcess) {
        f.bFrontGone = hLastFront && hLastFront != root &&
                       (!IsWindow(hLastFront) || !IsWindowVisible(hLastFront) || IsIconic(hLastFront));
        hLastFront = root;
    }
    // Another window in front: what our last switch put there is no longer
    // to be told apart from the user's own choice.
    if (!f.bOwnProcess && !f.bStale && f.bForeground && !f.bSwitchFront)
        hSwitchFront = nullptr;
    int k = FollowTarget(f, nCurScreen);
    if (k) {
        SwitchFromKeys(k, nullptr);
    } else if (f.bFrontGone && f.bMoveTarget && f.screen != nCurScreen) {
        HWND top = TopWindowOf(nCurScreen);
        hLastFront = top;
        SetForegroundWindow(top);
    }
}

static void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD time)
{
    FollowFront(hwnd, time);
}

// Wine reports another program's focus only when the focus inside that
// program moves; a program brought to the front while the main window was
// active is seen here as well. While the change is under way the system may
// name no foreground window yet: look again a few times, shortly after.
static void CALLBACK OnFrontCheck(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    HWND w = GetForegroundWindow();
    if (w || --nFrontChecks <= 0)
        KillTimer(hwnd, id);
    if (w)
        FollowFront(w, GetTickCount());
}

void OnMainDeactivated()
{
    hLastFront = hMainWnd;  // in front until now, and not gone
    HWND w = GetForegroundWindow();
    if (w) {
        FollowFront(w, GetTickCount());
    } else if (bFollowing && hMainWnd) {
        nFrontChecks = 10;
        SetTimer(hMainWnd, IDT_FRONT_CHECK, 50, OnFrontCheck);
    }
}

void StartHotKeys(HWND hwnd)
{
    badKeys.clear();
    hotKeyIds.clear();
    bSwitched = false;
    hSwitchFront = nullptr;
    hLastFront = nullptr;
    std::vector<const char *> names(kKeySettingNames, kKeySettingNames + kKeySettingCount);
    std::vector<std::string> values = ReadSettings(kKeysSection, names);
    keys = ParseKeySettings(
        [&](const char *key) {
            for (size_t i = 0; i < names.size(); i++)
                if (SameAsciiNoCase(names[i], key))
                    return values[i];
            return std::string(kIniDefault);
        },
        badKeys);
    // A combination another program holds costs only that combination; the
    // screen buttons' tooltip names it.
    takenKeys.clear();
    for (const HotKeyDef &d : HotKeyTable(keys)) {
        if (RegisterHotKey(hwnd, d.id, d.mods | MOD_NOREPEAT, d.vk) || RegisterHotKey(hwnd, d.id, d.mods, d.vk))
            hotKeyIds.push_back(d.id);
        else
            takenKeys.push_back(d);
    }
    bFollowing = keys.bEnable && keys.bFollow;
    if (bFollowing) {
        const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
        hForegroundHook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, OnWinEvent, 0,
                                          0, flags);
        hFocusHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnWinEvent, 0, 0, flags);
    }
    // Told once the window is up, owned by it.
    if (!badKeys.empty())
        PostMessageA(hwnd, WM_ZV_KEYSBAD, 0, 0);
}

const std::vector<HotKeyDef> &TakenHotKeys()
{
    return takenKeys;
}

void StopHotKeys(HWND hwnd)
{
    for (int id : hotKeyIds)
        UnregisterHotKey(hwnd, id);
    hotKeyIds.clear();
    bFollowing = false;
    KillTimer(hwnd, IDT_FRONT_CHECK);
    if (hForegroundHook)
        UnhookWinEvent(hForegroundHook);
    if (hFocusHook)
        UnhookWinEvent(hFocusHook);
    hForegroundHook = hFocusHook = nullptr;
}

void ShowKeySettingsError()
{
    std::wstring text = Utf8ToWide(SettingsPath()) +
                        Utf8ToWide(" の [Set Keys] の次の値は使えません.\n既定の値を使います.\n");
    for (const std::string &line : badKeys)
        text += L"\n" + Utf8ToWide(line);
    ErrorBox(text);
}
