// The launcher panel: holds the launcher buttons and takes the files dropped
// from the shell. Files dropped on its free part become new buttons; files
// dropped on a button are run with that button's program; a double-click on
// a button runs its command.
#include "platform/platform.h"
#include "platform/assoc.h"
#include "platform/launch.h"
#include "launcher/drop.h"

#include <algorithm>
#include <vector>

// Starts a line, without waiting for the program, and tells the user about
// every failure to start it.
static void ExecCommand(const std::string &line)
{
    std::string text = LaunchMessage(StartProgram(line));
    if (!text.empty())
        ErrorBox(Utf8ToWide(text.c_str()));
}

// File i of a drop, whole, whatever its length.
static std::string DroppedPath(HDROP drop, UINT i)
{
    UINT n = DragQueryFileA(drop, i, nullptr, 0);
    std::vector<char> buf(n + 1);
    UINT got = DragQueryFileA(drop, i, buf.data(), n + 1);
    return std::string(buf.data(), std::min(got, n));
}

// Each dropped file is run on its own line with the button's program.
static void RunWithButton(HWND btn, HDROP drop)
{
    std::string command = ReadBtnCommand(btn);
    UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; i++)
        ExecCommand(MakeRunLine(command, DroppedPath(drop, i)));
}

// Each dropped file becomes a stored entry and its button before the next is
// taken; a file that cannot become one is named in a message and skipped.
// The entry holds the title too when the command alone would not give it back
// (a comma in the command, a shortcut's or a folder's name).
static void AddButtons(HDROP drop)
{
    AssocLookup assoc = RegistryAssoc();
    UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; i++) {
        std::string path = DroppedPath(drop, i);
        DropResult result = ClassifyDrop(path, assoc);
        if (result.kind == DropKind::Command) {
            std::string entry = EntryForDrop(result.text, result.title, IsAnsiLeadByte);
            std::vector<char> text(entry.begin(), entry.end());
            text.push_back('\0');
            IniProc(INI_ADD, text.data());
        } else {
            ErrorBox(AnsiToWide(result.text) + Utf8ToWide(DropMessage(result.kind)));
        }
    }
}

static void OnDropFiles(HWND hwnd, HDROP drop)
{
    POINT pt;
    DragQueryPoint(drop, &pt);
    HWND child = ChildWindowFromPoint(hwnd, pt);
    if (child && child != hwnd && bDropRun == 1)
        RunWithButton(child, drop);
    else
        AddButtons(drop);
    DragFinish(drop);
}

ZV_EXPORT LRESULT CALLBACK IconWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_DOUBLECLICKED)
            ExecCommand(LaunchLine(ReadBtnCommand((HWND)lParam)));
        return 0;
    case WM_DROPFILES:
        OnDropFiles(hwnd, (HDROP)wParam);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
