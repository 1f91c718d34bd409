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

// A record's fields as stored: owner, offsets before and after, the place
// the last move began at, the owner's moment, grid and units.
RecordFields Stored(int owner, Offset before, Offset after, int x, int y, int start, int gridUnits)
{
    return {owner, PackPair(x - before.dx, y - before.dy), PackPair(after.dx, after.dy), PackPair(x, y), start,
            gridUnits};
}

// Each pair of numbers the system's coordinates can take comes back from its
// field as it went in; one outside them does not fit.
TEST(MoveRecord, PairsOfNumbersPackIntoOneField) {
    struct Case { int hi, lo; bool fits; };
    const std::vector<Case> cases = {
        {0, 0, true},           {-1024, 768, true},      {-32768, 32767, true}, {32767, -32768, true},
        {-1, -1, true},         {1, -1, true},           {32768, 0, false},     {0, -32769, false},
        {-40000, 100, false},   {100, 2000000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hi << "," << c.lo);
        EXPECT_EQ(FitsPair(c.hi, c.lo), c.fits);
        if (c.fits) {
            EXPECT_EQ(UnpackPair(PackPair(c.hi, c.lo)), (Offset{c.hi, c.lo}));
        }
    }
    MoveRecord r;
    ASSERT_TRUE(DecodeRecord(Stored(7, {-1024, 0}, {0, -768}, -32768, 32767, 99, GridUnitsField(5, 4, 1)), r));
    EXPECT_EQ(r.before, (Offset{-1024, 0}));
    EXPECT_EQ(r.after, (Offset{0, -768}));
    EXPECT_EQ(r.x, -32768);
    EXPECT_EQ(r.y, 32767);
    EXPECT_EQ(r.cols, 5);
    EXPECT_EQ(r.rows, 4);
    EXPECT_TRUE(r.bPhysical);
    ASSERT_TRUE(DecodeRecord(Stored(7, {}, {}, 0, 0, 0, GridUnitsField(3, 1, 0)), r));
    EXPECT_FALSE(r.bPhysical) << "the program's own units";
    EXPECT_FALSE(DecodeRecord(Stored(0, {-1024, 0}, {}, 5, 5, 99, 1), r)) << "no owner, no record";
}

// The claim the write order makes: a run killed after any number of the
// writes of a move leaves a record that tells the offset the window stands
// at, and once all are made, the window's place tells whether the move was
// made. The window moves only after the writes. Runs: this one is 7 (started
// at moment 99, grid 3 x 2, physical pixels); 5 is a run that died.
TEST(MoveRecord, EveryPrefixOfTheWritesTellsTheOffset) {
    const int self = 7, start = 99, grid = GridUnitsField(3, 2, 1);
    RecordFields none = {};
    RecordFields leftover = {0, 5, 6, 7, 8, 9};  // a forget killed after the owner went
    RecordFields settled = Stored(self, {-1024, 0}, {-1024, 0}, 100, 100, start, grid);
    RecordFields underWay = Stored(self, {0, 0}, {-1024, 0}, 100, 100, start, grid);  // from (100, 100), not yet made
    RecordFields dead = Stored(5, {-1024, -768}, {-1024, -768}, 300, 40, 55, GridUnitsField(2, 2, 0));  // own units
    RecordFields unitsOnly = Stored(self, {-1024, 0}, {-1024, 0}, 100, 100, start, GridUnitsField(3, 2, 0));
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
        {"a record of this run in the other units", unitsOnly, {-1024, 0}, {0, 0}, -924, 100},
        {"at the edges of the system's coordinates", none, {-32768, 0}, {0, 32767}, -32768, -32768},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordPlan plan = RecordMovePlan(c.stored, {self, start, grid}, c.carried, c.target, c.x, c.y);
        ASSERT_FALSE(plan.bUnpackable);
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
        }
        EXPECT_EQ(f[kGridUnits], grid) << "the run's grid and units";
    }
}

// A record of this run is written only where it changes, and a new one
// whole, its owner last: a move of a window on from where its last move took
// it is two writes, and one that the user dragged meanwhile three.
TEST(MoveRecord, WritesOnlyWhatChanges) {
    const int grid = GridUnitsField(3, 2, 1);
    RecordFields moved = Stored(7, {0, 0}, {-1024, 0}, 100, 100, 99, grid);  // from (100, 100) to (-924, 100)
    struct Case { const char *what; int x, y; Offset target; std::vector<int> fields; };
    const std::vector<Case> cases = {
        {"moved on", -924, 100, {-2048, 0}, {kFrom, kAfter}},
        {"moved back", -924, 100, {0, 0}, {kFrom, kAfter}},
        {"dragged, then moved on", -900, 130, {-2048, 0}, {kHome, kFrom, kAfter}},
        {"moved again before the last move was made", 100, 100, {-2048, 0}, {kAfter}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MoveRecord r;
        ASSERT_TRUE(DecodeRecord(moved, r));
        RecordPlan plan = RecordMovePlan(moved, {7, 99, grid}, CarriedOffset(r, c.x, c.y), c.target, c.x, c.y);
        std::vector<int> fields;
        for (const FieldWrite &w : plan)
            fields.push_back(w.field);
        EXPECT_EQ(fields, c.fields);
    }
    RecordPlan plan = RecordMovePlan(RecordFields{}, {7, 99, grid}, {0, 0}, {-1024, 0}, 100, 100);
    ASSERT_EQ(plan.size(), (size_t)kRecordFields);
    EXPECT_EQ(plan[plan.size() - 1].field, kOwner);
}

// Numbers a record cannot hold: no write, and the window is not moved, so
// that what it carries stays right.
TEST(MoveRecord, AMoveARecordCannotHoldIsNotWritten) {
    const int grid = GridUnitsField(3, 1, 1);
    RecordFields settled = Stored(7, {-1024, 0}, {-1024, 0}, 100, 100, 99, grid);
    struct Case { const char *what; Offset carried, target; int x, y; };
    const std::vector<Case> cases = {
        {"a place beyond the system's coordinates", {0, 0}, {-1024, 0}, 40000, 100},
        {"an offset too far", {0, 0}, {-40000, 0}, 100, 100},
        {"carried from too far", {0, 50000}, {0, 0}, 100, 100},
        {"a home beyond the system's coordinates", {-4096, 0}, {0, 0}, 32000, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const RecordFields &stored : {RecordFields{}, settled}) {
            RecordPlan plan = RecordMovePlan(stored, {7, 99, grid}, c.carried, c.target, c.x, c.y);
            EXPECT_TRUE(plan.bUnpackable);
            EXPECT_EQ(plan.size(), 0u);
        }
    }
}

}  // namespace
