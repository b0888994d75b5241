// HPick: a geometric pick kept as a cell, so that tool state can hold, share
// and release picks like any other cell. PosHPick adds the scene position of
// a picked point; ChainHPick is the chain tool's record of one picked edge,
// with the position picks of the edge's two ends, which neighbouring records
// share.
//
// The classes keep HCell's Create: they are made only by their constructors
// from a pick, so the table does not make them by key and the cell stream
// refuses their keys.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class BaseSegment;

class HPick : public HCell {
    CELL_HEAD_CLASS_NO_CREATE(HPick, HCell)

    // Holds a clone of pick.
    explicit HPick(const GeomPick<double>& pick);

    const GeomPick<double>& Pick() const { return *m_pick; }
    bool IsPick() const { return m_pick.IsObj(); }

protected:
    // A record without a pick: a prototype that stands for its class.
    HPick() = default;

    SObject<GeomPick<double> const> m_pick;
};

class PosHPick : public HPick {
    CELL_HEAD_CLASS_NO_CREATE(PosHPick, HPick)

    // pick must be a point pick.
    PosHPick(const GeomPick<double>& pick, const Vec3<double>& pos);

    const Vec3<double>& Pos() const { return m_pos; }

    // A new record of this record's class for a point pick at pos.
    virtual PosHPick* NewPick(const GeomPick<double>& pick, const Vec3<double>& pos) const;
    // The values of the kind taken from other, a record of the same class.
    virtual void CopyValues(const PosHPick& other);
    // Both picks name one mesh point (surface point picks of one index),
    // else the positions differ by less than 1e-10 in every coordinate.
    bool IsSamePnt(const PosHPick& other) const;

protected:
    PosHPick() = default;

    Vec3<double> m_pos;
};

class ChainHPick : public HPick {
    CELL_HEAD_CLASS_NO_CREATE(ChainHPick, HPick)

    // pick must address an edge; seg is that edge's segment, which the record
    // does not own; start and end are the position picks of its first and
    // last point, followed while they live.
    ChainHPick(const GeomPick<double>& pick, const BaseSegment<double>* seg, PosHPick* start, PosHPick* end);

    const BaseSegment<double>* SegP() const { return ex_seg; }
    const SSlave<PosHPick>& Start() const { return m_start; }
    const SSlave<PosHPick>& End() const { return m_end; }
    SSlave<PosHPick>& StartM() { return m_start; }
    SSlave<PosHPick>& EndM() { return m_end; }
    // The start becomes the end and the end the start.
    void SwapEnds();

protected:
    const BaseSegment<double>* ex_seg;
    // Declared in this order so that the end is released before the start.
    SSlave<PosHPick> m_start;
    SSlave<PosHPick> m_end;
};
