// The switch scan and the main window's sizes.
#include "app/switches.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct ScanCase {
    const char *args;
    int bDropRun, bNoLauncher, nCols, nRows, nPosMode, nTopMost;
};

TEST(ScanSwitches, FindsEachSwitchAsTheScanRules) {
    const std::vector<ScanCase> cases = {
        // args                       d  n  h  v  c  t
        {"",                          1, 0, 3, 1, 3, 1},
        {"/d",                        0, 0, 3, 1, 3, 1},
        {"-D",                        0, 0, 3, 1, 3, 1},
        {"/N",                        1, 1, 3, 1, 3, 1},
        {"-n",                        1, 1, 3, 1, 3, 1},
        {"/H4 -V2 -C1 /T2 -D -n",     0, 1, 4, 2, 1, 2},
        {"-h9 /h4",                   1, 0, 4, 1, 3, 1},  // out-of-range find skipped
        {"/h5/h2",                    1, 0, 5, 1, 3, 1},  // leftmost accepted wins
        {"/h2",                       1, 0, 2, 1, 3, 1},
        {"/h1",                       1, 0, 3, 1, 3, 1},
        {"/h6",                       1, 0, 3, 1, 3, 1},
        {"-v12",                      1, 0, 3, 1, 3, 1},  // one digit only
        {"/v5",                       1, 0, 3, 5, 3, 1},
        {"/v0",                       1, 0, 3, 1, 3, 1},
        {"/c2",                       1, 0, 3, 1, 2, 1},
        {"/c4",                       1, 0, 3, 1, 3, 1},
        {"/c0",                       1, 0, 3, 1, 3, 1},
        {"/t2",                       1, 0, 3, 1, 3, 2},
        {"/t3",                       1, 0, 3, 1, 3, 1},
        {"c:/new/list",               1, 1, 3, 1, 3, 1},  // inside a path
        {"x-d",                       0, 0, 3, 1, 3, 1},  // inside a word
        {"/h",                        1, 0, 3, 1, 3, 1},  // NUL after the letter
        {"/",                         1, 0, 3, 1, 3, 1},
        {"-",                         1, 0, 3, 1, 3, 1},
        {"h4 \\h4 |v2",               1, 0, 3, 1, 3, 1},  // no slash or hyphen
        {"//h4",                      1, 0, 4, 1, 3, 1},
        {"/-v3",                      1, 0, 3, 3, 3, 1},
        {"/hx/h3/h5",                 1, 0, 3, 1, 3, 1},
        {"/h 4",                      1, 0, 3, 1, 3, 1},  // the digit must follow
        {"/h\xB4/h\xB2/h4",           1, 0, 4, 1, 3, 1},  // high bytes are no digits
        {"/d\x81/n\xFF",              0, 1, 3, 1, 3, 1},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(std::string("args: \"") + c.args + "\"");
        Switches sw = ScanSwitches(c.args);
        EXPECT_EQ(sw.bDropRun, c.bDropRun);
        EXPECT_EQ(sw.bNoLauncher, c.bNoLauncher);
        EXPECT_EQ(sw.nCols, c.nCols);
        EXPECT_EQ(sw.nRows, c.nRows);
        EXPECT_EQ(sw.nPosMode, c.nPosMode);
        EXPECT_EQ(sw.nTopMost, c.nTopMost);
    }
}

TEST(ScanSwitches, NullTextGivesDefaults) {
    Switches sw = ScanSwitches(nullptr);
    EXPECT_EQ(sw.nCols, 3);
    EXPECT_EQ(sw.bDropRun, 1);
}

// Any bytes, any length: the scan stays inside the text and every value stays
// in its range.
TEST(ScanSwitches, ArbitraryBytesStayInRange) {
    std::mt19937 rng(12345);
    const std::string alphabet = "/-dnhvctDNHVCT0123456789 \x80\x81\xFF\x7F";
    for (int round = 0; round < 2000; round++) {
        size_t len = rng() % (round < 1990 ? 40 : 100000);
        std::string text;
        for (size_t i = 0; i < len; i++) {
            char c = (rng() % 3 == 0) ? static_cast<char>(1 + rng() % 255)
                                      : alphabet[rng() % alphabet.size()];
            text += c;
        }
        Switches sw = ScanSwitches(text.c_str());
        ASSERT_TRUE(sw.nCols >= 2 && sw.nCols <= 5) << text;
        ASSERT_TRUE(sw.nRows >= 1 && sw.nRows <= 5) << text;
        ASSERT_TRUE(sw.nPosMode >= 1 && sw.nPosMode <= 3) << text;
        ASSERT_TRUE(sw.nTopMost >= 1 && sw.nTopMost <= 2) << text;
        ASSERT_TRUE(sw.bDropRun == 0 || sw.bDropRun == 1);
        ASSERT_TRUE(sw.bNoLauncher == 0 || sw.bNoLauncher == 1);
    }
}

TEST(WindowSizes, WidthNeverBelowThreeColumns) {
    const std::vector<std::pair<int, int>> cases = {{2, 62}, {3, 62}, {4, 82}, {5, 102}};
    for (auto [cols, width] : cases) {
        SCOPED_TRACE(cols);
        EXPECT_EQ(WindowWidth(cols), width);
    }
}

TEST(WindowSizes, HeightsFromTheSwitches) {
    struct Case { const char *args; int width, height; };
    const std::vector<Case> cases = {
        {"", 62, 140},
        {"/N /v5", 62, 112},
        {"/h4 /v2", 82, 160},
        {"/h5 /v5", 102, 220},
        {"-n", 62, 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        Switches sw = ScanSwitches(c.args);
        EXPECT_EQ(WindowWidth(sw.nCols), c.width);
        EXPECT_EQ(InitialWindowHeight(sw.nRows, sw.bNoLauncher != 0), c.height);
    }
}

TEST(WindowSizes, GrowthRuleAndPanel) {
    struct Case { int rows, buttons, window, panel; };
    const std::vector<Case> cases = {
        {1, 2, 194, 162},
        {1, 3, 248, 216},
        {2, 4, 322, 270},
        {5, 0, 166, 54},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.buttons << " buttons");
        int h = GrownWindowHeight(c.rows, c.buttons);
        EXPECT_EQ(h, c.window);
        EXPECT_EQ(PanelHeight(c.rows, h), c.panel);
        // the panel holds the buttons' rows and one empty row
        EXPECT_EQ(PanelHeight(c.rows, h), (c.buttons + 1) * 54);
    }
    // One button fits the initial height, so the rule starts at two.
    for (int rows = 1; rows <= 5; rows++)
        EXPECT_EQ(GrownWindowHeight(rows, 1), InitialWindowHeight(rows, false));
}

}  // namespace

// The window stops growing at the bottom of the work area, in whole rows,
// and keeps the grown height to the pixel where it fits.
TEST(WindowSizes, FittedToTheWorkArea) {
    struct Case { int rows, buttons, top, workBottom, height; };
    const std::vector<Case> cases = {
        {1, 14, 0, 768, 842 - 108},    // 20 + 756 + 66 = 842 passes 768: 13 rows (734)
        {1, 12, 0, 768, 734},          // 12 buttons and the free row: 734, fits exactly
        {1, 11, 0, 768, 680},          // fits: the rule's own height
        {1, 20, 0, 768, 734},          // 20 buttons on 1024 x 768: 1,166 grown
        {1, 40, 0, 768, 734},
        {1, 20, 100, 768, 626},        // lower down: 11 rows
        {1, 20, 0, 728, 680},          // a taskbar of 40 at the bottom: 12 rows
        {5, 20, 0, 768, 112 + 12 * 54},
        {1, 20, 700, 768, 140},        // no room: the two rows it starts with
        {1, 20, 2000, 768, 140},       // below the work area altogether
        {1, 2, 700, 768, 140},         // two buttons need three rows: 140 holds two
        {1, 1, 700, 768, 140},         // the initial height is never cut
        {1, 20, -500, 768, 1166},      // above the display, room for all
        {1, 20, 0, 2147483647, 1166},
        {1, 20, -2147483647 - 1, 0, 1166},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.buttons << " buttons, top " << c.top
                                        << ", work area bottom " << c.workBottom);
        int h = FittedWindowHeight(c.rows, c.buttons, c.top, c.workBottom);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(PanelHeight(c.rows, h) % 54, 0);  // whole rows
    }
}
