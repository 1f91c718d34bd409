// The record a moved window carries and the order of its writes.
#include "screens/record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A record tells the offset whatever moment a run was killed at: before the
// move (the window still where it stood), after it, or dragged since.
TEST(MoveRecord, CarriedOffsetFollowsWhereTheWindowStands) {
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

// The claim the write order makes: a run killed after any number of the
// writes of a move leaves a record that tells the offset the window stands
// at, and once all are made, the window's place tells whether the move was
// made. The window moves only after the writes. Runs: this one is 7 (started
// at moment 99, grid 3 x 2); 5 is a run that died.
TEST(MoveRecord, EveryPrefixOfTheWritesTellsTheOffset) {
    const int self = 7, start = 99, grid = GridField(3, 2);
    RecordFields none = {};
    RecordFields leftover = {0, 5, 6, 7, 8, 9, 10, 11, 12, 1};  // a forget killed after the owner went
    RecordFields settled = {self, -1024, 0, -1024, 0, 100, 100, start, grid, 1};
    RecordFields underWay = {self, 0, 0, -1024, 0, 100, 100, start, grid, 1};  // moved from (100, 100), not yet made
    RecordFields dead = {5, -1024, -768, -1024, -768, 300, 40, 55, GridField(2, 2), 0};  // an older version's units
    struct Case {
        const char *what;
        RecordFields stored;
        Offset carried, target;
        int x, y;
    };
    const std::vector<Case> cases = {
        {"a window's first move", none, {0, 0}, {-1024, 0}, 100, 100},
        {"a first move from another screen in view", none, {-2048, 0}, {-1024, 0}, 400, 100},
        {"over what a forget left", leftover, {0, 0}, {-1024, -768}, 100, 100},
        {"a moved window moved on", settled, {-1024, 0}, {-2048, 0}, -924, 100},
        {"a moved window moved home", settled, {-1024, 0}, {0, 0}, -924, 100},
        {"a move again before the last was made", underWay, {0, 0}, {1024, 0}, 100, 100},
        {"a move by nothing", settled, {-1024, 0}, {-1024, 0}, -924, 100},
        {"taken over from a run that died", dead, {-1024, -768}, {0, 0}, -724, -728},
        {"taken over, standing where that run's move began", dead, {-1024, -768}, {-1024, 0}, 300, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordPlan plan = RecordMovePlan(c.stored, {self, start, grid, 1}, c.carried, c.target, c.x, c.y);
        RecordFields f = c.stored;
        for (size_t k = 0; k <= plan.size(); k++) {
            SCOPED_TRACE(testing::Message() << "killed after " << k << " of " << plan.size() << " writes");
            if (k > 0)
                f[plan[k - 1].field] = plan[k - 1].value;
            MoveRecord r;
            if (!DecodeRecord(f, r)) {
                // No record yet: the window counts as standing in view, where it is.
                EXPECT_EQ(c.stored[kOwner], 0) << "a record lost";
                continue;
            }
            EXPECT_EQ(CarriedOffset(r, c.x, c.y), c.carried);
        }
        MoveRecord r;
        ASSERT_TRUE(DecodeRecord(f, r));
        EXPECT_EQ(f[kOwner], self);
        Offset d = c.target - c.carried;
        EXPECT_EQ(MoveUnderWay(r, c.x, c.y), d != Offset{});
        if (d != Offset{}) {
            EXPECT_EQ(CarriedOffset(r, c.x + d.dx, c.y + d.dy), c.target);
        }
        if (c.stored[kOwner] != self) {
            EXPECT_EQ(f[kOwnerStart], start);
            EXPECT_EQ(f[kGrid], grid);
        }
        EXPECT_EQ(f[kPixels], 1);
    }
}

// A record of this run is written only where it changes, and a new one
// whole, its owner last.
TEST(MoveRecord, WritesOnlyWhatChanges) {
    RecordFields settled = {7, -1024, 0, -1024, 0, 100, 100, 99, GridField(3, 2), 1};
    RecordPlan plan = RecordMovePlan(settled, {7, 99, GridField(3, 2), 1}, {-1024, 0}, {-2048, 0}, -924, 100);
    std::vector<int> fields;
    for (const FieldWrite &w : plan)
        fields.push_back(w.field);
    EXPECT_EQ(fields, (std::vector<int>{kFromX, kAfterX}));
    plan = RecordMovePlan(RecordFields{}, {7, 99, GridField(3, 2), 1}, {0, 0}, {-1024, 0}, 100, 100);
    ASSERT_EQ(plan.size(), 10u);
    EXPECT_EQ(plan[plan.size() - 1].field, kOwner);
}

}  // namespace
