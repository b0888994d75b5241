// MPNTS: the merged-point table of a merge. Each group is a run of old point
// indices in m_mpnt_oldpntI, its range given by its m_mpnt entry; the first
// point of a run represents the group. m_oldpnt_mpntI gives, per old point,
// the index of its group or -1.
//
// Invariants: a point belongs to at most one group; every group has at least
// two points; only the group made last may still grow.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"

class MPNTS {
public:
    // The group of old point oldI, -1 for none.
    int MPntI(int oldI) const { return m_oldpnt_mpntI.Get(oldI); }
    bool IsMerged(int oldI) const { return MPntI(oldI) >= 0; }

    // The representative of old point oldI's group, -1 when it is in none.
    int FirstPnt(int oldI) const
    {
        const int g = MPntI(oldI);
        return g < 0 ? -1 : m_mpnt_oldpntI.Get(m_mpnt.Get(g).StartI());
    }

    DynamicArray<Interval1D> m_mpnt;
    DynamicArray<int> m_mpnt_oldpntI;
    DynamicArray<int> m_oldpnt_mpntI;
};
