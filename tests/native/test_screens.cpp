// Screen numbering, displacement and the window filter.
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(Screens, ColumnAndRow) {
    struct Case { int screen, cols, col, row; };
    const std::vector<Case> cases = {
        {1, 2, 0, 0}, {2, 2, 1, 0}, {3, 2, 0, 1}, {4, 2, 1, 1},
        {3, 3, 2, 0}, {4, 3, 0, 1}, {9, 3, 2, 2},
        {5, 5, 4, 0}, {6, 5, 0, 1}, {25, 5, 4, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " of " << c.cols << " columns");
        EXPECT_EQ(ScreenCol(c.screen, c.cols), c.col);
        EXPECT_EQ(ScreenRow(c.screen, c.cols), c.row);
    }
}

struct Point { int x, y; };
void Move(Point &p, Offset o) { p.x += o.dx; p.y += o.dy; }

// 2 x 2 screens on a 640 x 480 display: window A from the start, window B
// opened while screen 4 is in view, then a switch to 2 and the exit.
TEST(Screens, WorkedExampleTwoByTwo) {
    const int cols = 2, w = 640, h = 480;
    struct Step { int from, to; Offset d; Point a, b; };
    const std::vector<Step> steps = {
        {1, 4, {-640, -480}, {-540, -380}, {50, 60}},  // B opened after this switch
        {4, 2, {0, 480}, {-540, 100}, {50, 540}},
        {2, 1, {640, 0}, {100, 100}, {690, 540}},       // the restore on exit
    };
    Point a{100, 100}, b{50, 60};
    bool bOpen = false;
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << s.from << " -> " << s.to);
        Offset d = Displacement(s.from, s.to, cols, w, h);
        EXPECT_EQ(d.dx, s.d.dx);
        EXPECT_EQ(d.dy, s.d.dy);
        Move(a, d);
        if (bOpen)
            Move(b, d);
        bOpen = true;
        EXPECT_EQ(a.x, s.a.x);
        EXPECT_EQ(a.y, s.a.y);
        EXPECT_EQ(b.x, s.b.x);
        EXPECT_EQ(b.y, s.b.y);
    }
}

TEST(Screens, SameScreenMovesNothing) {
    for (int s = 1; s <= 25; s++) {
        Offset d = Displacement(s, s, 5, 800, 600);
        EXPECT_EQ(d.dx, 0);
        EXPECT_EQ(d.dy, 0);
    }
}

// Whatever the switches, the restore brings every window that moved with them
// back to where it stood at the start, and a then b equals going straight to b.
TEST(Screens, SwitchesThenRestoreAddUpToZero) {
    std::mt19937 rng(7);
    for (int round = 0; round < 500; round++) {
        int cols = 2 + rng() % 4, rows = 1 + rng() % 5;
        int w = 320 + rng() % 3000, h = 200 + rng() % 2000;
        int n = cols * rows;
        Point start{static_cast<int>(rng() % 2000) - 1000, static_cast<int>(rng() % 2000) - 1000};
        Point p = start;
        int cur = 1;
        int switches = rng() % 20;
        for (int i = 0; i < switches; i++) {
            int k = 1 + rng() % n;
            Offset d = Displacement(cur, k, cols, w, h);
            Move(p, d);
            cur = k;
            // where the window stands: the start seen from screen cur
            ASSERT_EQ(p.x, start.x - ScreenCol(cur, cols) * w);
            ASSERT_EQ(p.y, start.y - ScreenRow(cur, cols) * h);
        }
        Move(p, Displacement(cur, 1, cols, w, h));
        ASSERT_EQ(p.x, start.x);
        ASSERT_EQ(p.y, start.y);
    }
}

// 3 x 2 screens of 1024 x 768: a window stands on the screen whose area holds
// its centre, counted as if screen 1 were in view.
TEST(Screens, StandsOnTheScreenHoldingThePoint) {
    struct Case { int x, y, cur, screen; };
    const std::vector<Case> cases = {
        {100, 100, 1, 1}, {1023, 767, 1, 1}, {1024, 0, 1, 2}, {2100, 800, 1, 6},
        {3072, 0, 1, 0},                 // right of the grid
        {0, 1536, 1, 0},                 // below it
        {-1, 10, 1, 0}, {10, -1, 1, 0},  // left of it, above it
        {100, 100, 5, 5},                // the display while 5 is in view
        {-924, -668, 5, 1},              // screen 1 as seen from screen 5
        {1124, 100, 5, 6}, {-1100, 0, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") with " << c.cur << " in view");
        EXPECT_EQ(StandsOn(c.x, c.y, c.cur, 3, 2, 1024, 768), c.screen);
    }
    EXPECT_EQ(StandsOn(10, 10, 1, 3, 2, 0, 0), 0);
}

TEST(IsMoveTarget, FiltersByTheWindowsFacts) {
    struct Case {
        const char *name;
        bool main, iconic, menu, visible;
        int expected;
    };
    const std::vector<Case> cases = {
        {"Notepad", false, false, false, true, 1},
        {"", false, false, false, true, 1},              // GetClassNameA failed
        {"MSIME32", false, false, false, true, 0},
        {"MSIME32UIWindow", false, false, false, true, 0},
        {"msime32", false, false, false, true, 1},       // case counts
        {"MSIME3", false, false, false, true, 1},
        {"XMSIME32", false, false, false, true, 1},
        {"#32770", false, false, false, true, 0},        // dialog box
        {"#32768", false, false, false, true, 0},        // menu
        {"A#32770", false, false, false, true, 1},
        {"Shell_TrayWnd", false, false, false, true, 0},
        {"Shell_SecondaryTrayWnd", false, false, false, true, 0},
        {"Progman", false, false, false, true, 0},
        {"WorkerW", false, false, false, true, 0},
        {"progman", false, false, false, true, 1},       // exact names only
        {"Progman2", false, false, false, true, 1},
        {"WorkerWnd", false, false, false, true, 1},
        {"Shell_TrayWn", false, false, false, true, 1},
        {"tooltips_class32", false, false, false, true, 0},  // comes and goes with the pointer
        {"tooltips_class", false, false, false, true, 1},
        {"Zelvantane", true, false, false, true, 0},     // the main window
        {"Notepad", false, true, false, true, 0},
        {"Notepad", false, false, true, true, 0},
        {"Notepad", false, false, false, false, 0},
        {"Notepad", false, true, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.name << "\" main " << c.main << " iconic "
                                        << c.iconic << " menu " << c.menu << " visible " << c.visible);
        WindowFacts f;
        f.className = c.name;
        f.isMainWindow = c.main;
        f.isIconic = c.iconic;
        f.isMenu = c.menu;
        f.isVisible = c.visible;
        EXPECT_EQ(IsMoveTarget(f), c.expected);
    }
}

// Cloaked shell windows and pinned windows stay where they are, whatever else
// holds; neither fact makes a window a target that is none otherwise.
TEST(IsMoveTarget, CloakedAndPinnedWindowsStay) {
    struct Case { bool cloaked, pinned, visible; int expected; };
    const std::vector<Case> cases = {
        {false, false, true, 1}, {true, false, true, 0}, {false, true, true, 0},
        {true, true, true, 0}, {true, false, false, 0}, {false, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cloaked " << c.cloaked << " pinned " << c.pinned
                                        << " visible " << c.visible);
        WindowFacts f;
        f.className = "ApplicationFrameWindow";
        f.isCloaked = c.cloaked;
        f.isPinned = c.pinned;
        f.isVisible = c.visible;
        EXPECT_EQ(IsMoveTarget(f), c.expected);
    }
}

// An owned window moves exactly when its root owner does: a palette, a
// program's dialog box; unowned dialog boxes and menus stay on the display.
TEST(IsMoveTarget, OwnedWindowsGoWithTheirOwner) {
    struct Case { const char *name; bool owned, ownerMoves, visible, pinned; int expected; };
    const std::vector<Case> cases = {
        {"Palette", true, true, true, false, 1},
        {"Palette", true, false, true, false, 0},   // its owner stays (pinned, hidden, a dialog, ours)
        {"Palette", false, false, true, false, 1},  // no owner
        {"#32770", true, true, true, false, 1},     // the dialog box of a window that moves
        {"#32770", true, false, true, false, 0},
        {"#32770", false, false, true, false, 0},   // a dialog box of its own
        {"#32768", true, true, true, false, 0},     // a menu stays
        {"Palette", true, true, false, false, 0},   // hidden
        {"Palette", true, true, true, true, 0},     // pinned with its owner
        {"MSIME32UI", true, true, true, false, 0},
        {"tooltips_class32", true, true, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " owned " << c.owned << " owner moves " << c.ownerMoves);
        WindowFacts f;
        f.className = c.name;
        f.isOwned = c.owned;
        f.ownerMoves = c.ownerMoves;
        f.isVisible = c.visible;
        f.isPinned = c.pinned;
        EXPECT_EQ(IsMoveTarget(f), c.expected);
    }
}

// The step between screens: the virtual screen where the system reports one.
TEST(Screens, StepIsTheVirtualScreenOrTheDisplay) {
    struct Case { int vw, vh, dw, dh, dx, dy; };
    const std::vector<Case> cases = {
        {1024, 768, 1024, 768, 1024, 768},    // one monitor
        {3840, 1080, 1920, 1080, 3840, 1080},  // two side by side
        {1920, 2160, 1920, 1080, 1920, 2160},  // two stacked
        {2944, 1080, 1920, 1080, 2944, 1080},  // a smaller second monitor
        {0, 0, 640, 480, 640, 480},            // no virtual screen reported
    };
    for (const Case &c : cases) {
        Offset o = ScreenStep(c.vw, c.vh, c.dw, c.dh);
        EXPECT_EQ(o.dx, c.dx);
        EXPECT_EQ(o.dy, c.dy);
    }
    // Two 1920 x 1080 monitors side by side, 3 columns: screen 2's windows
    // arrive on the two monitors, none of screen 1's stays on the second.
    Offset step = ScreenStep(3840, 1080, 1920, 1080);
    Offset d = Displacement(1, 2, 3, step.dx, step.dy);
    EXPECT_EQ(d.dx, -3840);
    int onSecondMonitor = 2500;
    EXPECT_LT(onSecondMonitor + d.dx + 400, 0) << "a screen-1 window left on the second monitor";
}

// A record tells the offset whatever moment a run was killed at: before the
// move (the window still where it stood), after it, or dragged since.
TEST(Screens, CarriedOffsetFollowsWhereTheWindowStands) {
    MoveRecord r;
    r.before = {-1024, 0};
    r.after = {-2048, 0};
    r.x = -924;
    r.y = 100;
    struct Case { int x, y, dx; };
    const std::vector<Case> cases = {
        {-924, 100, -1024},   // not moved yet
        {-1948, 100, -2048},  // moved
        {-1900, 130, -2048},  // moved, then dragged by the user
        {-924, 101, -2048},   // any other place counts as moved
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(CarriedOffset(r, c.x, c.y).dx, c.dx);
        EXPECT_EQ(MoveUnderWay(r, c.x, c.y), c.dx == -1024) << "on its way only where it has not moved";
    }
    MoveRecord still = r;
    still.after = still.before;  // a move by nothing is never on its way
    EXPECT_FALSE(MoveUnderWay(still, r.x, r.y));
}

// 3 x 2 screens of 1024 x 768 seen from screen 1; rec: the grid the window's
// record was written with (0: not told).
TEST(Screens, GatherBringsOtherScreensWindowsOntoTheDisplay) {
    struct Case { int l, t, r, b, cols, rows, recCols, recRows, dx, dy; };
    const std::vector<Case> cases = {
        {50, 60, 350, 260, 3, 2, 0, 0, 0, 0},                // screen 1
        {1074, 60, 1374, 260, 3, 2, 0, 0, -1024, 0},         // screen 2
        {2100, 800, 2400, 1000, 3, 2, 0, 0, -2048, -768},    // screen 6
        {990, 60, 1290, 260, 3, 2, 0, 0, 0, 0},              // centre on 2, 34 pixels on the display
        {700, 60, 1500, 260, 3, 2, 0, 0, 0, 0},              // across 1 and 2, a good part on the display
        {1000, 60, 1300, 260, 3, 2, 0, 0, -1024, 0},         // only 24 pixels show: out of reach
        {1020, -4, 2052, 772, 3, 2, 0, 0, -1024, 0},         // maximised on 2: its border over the edge
        {100, 760, 400, 1000, 3, 2, 0, 0, 0, -768},          // 8 pixels high on the display
        {1014, 60, 1044, 80, 3, 2, 0, 0, -1024, 0},          // a small window: 10 of its 30 pixels
        {1000, 60, 1020, 80, 3, 2, 0, 0, 0, 0},              // a small window wholly on the display
        {5000, 60, 5300, 260, 3, 2, 0, 0, 0, 0},             // on no screen
        {-900, 60, -600, 260, 3, 2, 0, 0, 0, 0},             // left of the grid: on no screen
        {1024, 768, 1100, 800, 3, 2, 0, 0, -1024, -768},     // screen 5, at its corner
        // The grid was smaller or larger in the run that moved it.
        {1224, 1068, 1524, 1268, 2, 1, 3, 2, -1024, -768},   // screen 5 of 3 x 2, none of 2 x 1
        {4296, 300, 4596, 500, 2, 1, 5, 1, -4096, 0},        // screen 5 of 5 x 1
        {5000, 60, 5300, 260, 2, 1, 3, 2, 0, 0},             // on no screen of either
        {2100, 60, 2400, 260, 3, 1, 2, 1, -2048, 0},         // this grid's screen 3 counts first
        {1224, 1068, 1524, 1268, 2, 1, 0, 0, 0, 0},          // an older record tells no grid
        {900, 1068, 1200, 1268, 2, 1, 3, 2, -1024, -768},    // on 5 before; 4 shows nothing on the display
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << "," << c.t << " grid " << c.cols << "x" << c.rows);
        Offset o = GatherOffset(c.l, c.t, c.r, c.b, c.cols, c.rows, 1024, 768, c.recCols, c.recRows);
        EXPECT_EQ(o.dx, c.dx);
        EXPECT_EQ(o.dy, c.dy);
    }
}

TEST(Screens, StartPositionMustShowOnAMonitor) {
    const Area one[] = {{0, 0, 1024, 768}};
    const Area two[] = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
    struct Case { int x, y; const Area *mons; int n; bool shows; };
    const std::vector<Case> cases = {
        {3000, 2000, one, 1, false}, {-500, 100, one, 1, false}, {1000, 700, one, 1, true},
        {-61, 0, one, 1, true}, {-62, 0, one, 1, false}, {1024, 0, one, 1, false},
        {0, -219, one, 1, true}, {0, -220, one, 1, false}, {0, 768, one, 1, false},
        {-500, 100, two, 2, true},     // on the monitor left of the primary
        {-500, 1100, two, 2, false},   // below it
        {1500, 1050, two, 2, true}, {100, 100, one, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ShowsOnAnyMonitor(c.x, c.y, 62, 220, c.mons, c.n), c.shows);
    }
}

}  // namespace
