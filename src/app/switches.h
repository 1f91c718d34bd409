// The command-line switches: pure logic, no Windows.
#pragma once

struct Switches {
    int bDropRun = 1;     // /d: 0
    int bNoLauncher = 0;  // /n: 1
    int nCols = 3;        // /h2../h5
    int nRows = 1;        // /v1../v5
    int nPosMode = 3;     // /c1../c3
    int nTopMost = 1;     // /t1../t2
};

// Six passes over the argument text, one per switch (d, n, h, v, c, t); a switch
// is a slash or hyphen and its letter in either case, found anywhere.
Switches ScanSwitches(const char *args);
