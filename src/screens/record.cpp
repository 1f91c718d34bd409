// A moved window's record and the order of its writes (see record.h).
#include "screens/record.h"

Offset CarriedOffset(const MoveRecord &r, int x, int y)
{
    return x == r.x && y == r.y ? r.before : r.after;
}

bool MoveUnderWay(const MoveRecord &r, int x, int y)
{
    return x == r.x && y == r.y && r.before != r.after;
}

int GridField(int cols, int rows)
{
    return cols << 8 | rows;
}

bool DecodeRecord(const RecordFields &f, MoveRecord &r)
{
    if (f[kOwner] == 0)
        return false;
    r.before = {f[kBeforeX], f[kBeforeY]};
    r.after = {f[kAfterX], f[kAfterY]};
    r.x = f[kFromX];
    r.y = f[kFromY];
    r.cols = f[kGrid] >> 8 & 0xFF;
    r.rows = f[kGrid] & 0xFF;
    return true;
}

RecordPlan RecordMovePlan(const RecordFields &stored, const RecordWriter &by, Offset carried,
                                       Offset target, int x, int y)
{
    const int owner = by.owner, ownerStart = by.ownerStart, grid = by.grid;
    RecordPlan plan;
    if (stored[kOwner] == 0) {
        // Whatever an earlier record left behind is overwritten; a field of 0
        // is what a missing one reads as.
        for (FieldWrite w : {FieldWrite{kBeforeX, carried.dx}, FieldWrite{kBeforeY, carried.dy}, FieldWrite{kFromX, x},
                             FieldWrite{kFromY, y}, FieldWrite{kAfterX, target.dx}, FieldWrite{kAfterY, target.dy}})
            plan.Add(w);
        if (ownerStart != 0)
            plan.Add({kOwnerStart, ownerStart});
        if (grid != 0)
            plan.Add({kGrid, grid});
        if (by.units != 0)
            plan.Add({kPixels, by.units});
        plan.Add({kOwner, owner});
        return plan;
    }
    RecordFields now = stored;
    auto write = [&](RecordField f, int value, bool mayFail = false) {
        if (now[f] != value)
            plan.Add({f, value, mayFail});
        now[f] = value;
    };
    if (stored[kOwner] != owner) {
        // Taken over from a run that died: its moment and grid, then its id.
        write(kOwnerStart, ownerStart, true);
        write(kGrid, grid, true);
        plan.Add({kOwner, owner, true});
        now[kOwner] = owner;
    }
    // The units the numbers written next are in.
    write(kPixels, by.units, true);
    write(kBeforeX, carried.dx);
    write(kBeforeY, carried.dy);
    write(kAfterX, carried.dx);
    write(kAfterY, carried.dy);
    write(kFromX, x);
    write(kFromY, y);
    write(kAfterX, target.dx);
    write(kAfterY, target.dy);
    return plan;
}
