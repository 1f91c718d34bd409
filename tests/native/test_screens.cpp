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

}  // namespace
