// The command-line switches and the main window's sizes.
//
// ScanSwitches makes six passes over the argument text, one per switch, in the
// order d, n, h, v, c, t. A switch is a slash or a hyphen followed by its letter
// in either case, found wherever it stands, also inside a word or a path. The
// four switches with a digit take the leftmost find whose digit is in range.
#include "app/switches.h"

namespace {

// True when the two bytes at p are a slash or hyphen and the letter (either
// case). p[0] is not NUL, so reading p[1] stays inside the text.
bool IsSwitchAt(const char *p, char lower)
{
    if (p[0] != '/' && p[0] != '-')
        return false;
    return p[1] == lower || p[1] == lower - 'a' + 'A';
}

// A switch without a digit: every find sets the flag; the pass runs to the end.
bool FindFlag(const char *args, char lower)
{
    bool found = false;
    for (int i = 0; args[i] != '\0'; i++) {
        if (IsSwitchAt(args + i, lower))
            found = true;
    }
    return found;
}

// A switch with one digit in lo..hi: the first find with such a digit gives its
// value; finds with another byte after the letter are skipped. The value stays
// as it was when no find is accepted.
void FindDigit(const char *args, char lower, int lo, int hi, int &value)
{
    for (int i = 0; args[i] != '\0'; i++) {
        if (!IsSwitchAt(args + i, lower))
            continue;
        // The letter at i + 1 is not NUL, so i + 2 is at most the terminator.
        signed char c = static_cast<signed char>(args[i + 2]);
        if (c >= '0' + lo && c <= '0' + hi) {
            value = c - '0';
            return;
        }
    }
}

}  // namespace

Switches ScanSwitches(const char *args)
{
    Switches sw;
    if (args == nullptr)
        return sw;
    if (FindFlag(args, 'd'))
        sw.bDropRun = 0;
    if (FindFlag(args, 'n'))
        sw.bNoLauncher = 1;
    FindDigit(args, 'h', 2, 5, sw.nCols);
    FindDigit(args, 'v', 1, 5, sw.nRows);
    FindDigit(args, 'c', 1, 3, sw.nPosMode);
    FindDigit(args, 't', 1, 2, sw.nTopMost);
    return sw;
}

// The grid never makes the window narrower than three columns of 20 pixels.
int WindowWidth(int nCols)
{
    return nCols > 3 ? nCols * 20 + 2 : 62;
}

// Border (2), title strip (10), the grid, and two launcher rows (108) unless
// the launcher is switched off.
int InitialWindowHeight(int nRows, bool noLauncher)
{
    return noLauncher ? nRows * 20 + 12 : nRows * 20 + 120;
}

// Border, strip, grid, the buttons' rows and one empty row (54 + 2 + 10).
int GrownWindowHeight(int nRows, int nButtons)
{
    return nRows * 20 + nButtons * 54 + 66;
}

int FittedWindowHeight(int nRows, int nButtons, int top, int workBottom)
{
    int grown = GrownWindowHeight(nRows, nButtons);
    if (static_cast<long long>(top) + grown <= workBottom)
        return grown;
    // Room left for rows below the border, the strip and the grid, in whole
    // rows of 54; the initial height holds two.
    long long room = static_cast<long long>(workBottom) - top - (nRows * 20 + 12);
    long long rows = room > 0 ? room / 54 : 0;
    if (rows < 2)
        rows = 2;
    int fitted = nRows * 20 + 12 + static_cast<int>(rows) * 54;
    return fitted < grown ? fitted : grown;
}

// The panel fills the client area below the strip and the grid.
int PanelHeight(int nRows, int windowHeight)
{
    return windowHeight - nRows * 20 - 12;
}
