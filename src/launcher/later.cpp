// The buttons and icons a start leaves for later.
//
// A start makes only the buttons of the rows the window can show before it
// shows; the stored buttons below them are made right after, in order (they
// count as rows meanwhile). A button shows the system's application icon
// until it has taken its own: extracting an icon reads the program's file.
// Both are done on a timer while nothing else waits (its messages come after
// input and painting), so that the user's first press or drop is never held
// up by them; what needs every button (a rewrite of the stored entries, a
// reorder, a new button) has the rest made first.
#include "launcher/panel.h"

#include "platform/layout.h"

#include <algorithm>
#include <vector>

static std::vector<std::string> laterButtons;  // stored entries whose buttons are still to be made, in row order
static std::vector<HWND> waitingIcons;         // the buttons still without their own icon (IBW_ICON 0), oldest first
static int nRowsShown = 0;                     // the rows the window can show at the start

static void StartLaterWork();

// The next later button, in the row after the buttons made. A start whose
// buttons cannot all be made ends, as when the first ones cannot: the window
// goes, and the settings file stays as it was.
static bool MakeLaterButton()
{
    std::vector<char> text(laterButtons.front().begin(), laterButtons.front().end());
    text.push_back('\0');
    laterButtons.erase(laterButtons.begin());
    if (MakeButton(text.data(), nBtnCount - (int)laterButtons.size() - 1))
        return true;
    laterButtons.clear();
    if (hMainWnd)
        DestroyWindow(hMainWnd);
    return false;
}

void MakeLaterButtons()
{
    while (!laterButtons.empty() && MakeLaterButton()) {
    }
}

// The rows the panel can show at the most, with the main window (being
// created, the panel's parent) where it stands.
static int RowsShownAtStart()
{
    HWND main = GetParent(hPanelWnd);
    RECT rc = {};
    GetWindowRect(main, &rc);
    return MostRowsShown(nRows, rc.top, WorkAreaOf(main).bottom);
}

bool LoadIconBtn(char *text)
{
    if (nBtnCount == 0) {
        laterButtons.clear();
        nRowsShown = RowsShownAtStart();
    }
    if (nBtnCount < nRowsShown)
        return CreateIconBtn(text) != nullptr;
    // The timer is set once, for the first of them: a timer set again for
    // each of two hundred entries costs the start a call to the system each.
    bool bIdle = laterButtons.empty() && waitingIcons.empty();
    laterButtons.push_back(text);
    nBtnCount++;
    if (bIdle)
        StartLaterWork();
    return true;
}

// Timer messages come when no input, paint or other message waits; the later
// buttons are made and then the icons taken, one by one, for as long as that
// lasts, and the rest at the next tick. The timer ends with the last icon.
static void CALLBACK OnLaterTimer(HWND panel, UINT, UINT_PTR, DWORD)
{
    do {
        if (!laterButtons.empty()) {
            if (!MakeLaterButton())
                return;
        } else if (!waitingIcons.empty()) {
            HWND btn = waitingIcons.front();
            waitingIcons.erase(waitingIcons.begin());
            ReloadBtnIcon(btn);
        } else {
            KillTimer(panel, IDT_LATER_WORK);
            return;
        }
    } while (!HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY)));
}

static void StartLaterWork()
{
    SetTimer(hPanelWnd, IDT_LATER_WORK, USER_TIMER_MINIMUM, OnLaterTimer);
}

void RestartLaterWork()
{
    if (!laterButtons.empty() || !waitingIcons.empty())
        StartLaterWork();
}

void WaitForIcon(HWND btn)
{
    if (waitingIcons.empty())
        StartLaterWork();
    waitingIcons.push_back(btn);
}

void StopWaitingForIcon(HWND btn)
{
    waitingIcons.erase(std::remove(waitingIcons.begin(), waitingIcons.end(), btn), waitingIcons.end());
}
