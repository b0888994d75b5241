// RefineNurbs<T>: the editor that inserts and removes knots of chosen edges.
// So far it holds the knot lists its jobs point into, the per-thread done
// table of one edit (a pair of flags U, V per result element) and the knot
// lists of one edge. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class RefineNurbs : public EditNurbs<T> {
public:
    RefineNurbs() = default;

    // This thread's done table: count pairs of cleared flags.
    static void ResetDoneTable(int count);
    static DynamicArray<Vec2<bool>>& DoneTableM();

    // The values of run, mirrored within knot's valid range when reversed,
    // sorted ascending; this thread's array, valid until the next call.
    static const DynamicArray<T>& CalcInsKnots(const DynamicArray<T>& vals, const Interval1D& run,
                                               const BKnot<T>& knot, bool reversed);
    // The indices of run into old (mirrored as n - 1 - i when reversed), each
    // carried to the first knot of cur with exactly that value (-1 when none
    // has it), sorted ascending; this thread's array, valid until the next call.
    static const DynamicArray<int>& CalcRemKnotI(const DynamicArray<int>& idxs, const Interval1D& run,
                                                 const BKnot<T>& cur, const BKnot<T>& old, bool reversed);

    // The knot values and knot indices the jobs' runs point into.
    DynamicArray<T> m_insT;
    DynamicArray<int> m_remI;
};

extern template class RefineNurbs<double>;
extern template class RefineNurbs<float>;
