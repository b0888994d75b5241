// RefineNurbs<T>: the editor that inserts and removes knots of chosen edges.
// So far it holds the knot lists its jobs point into and refines the grid
// surfaces of the result, at most once per element and direction in one
// edit: a per-thread done table keeps a pair of flags (U, V) per result
// element. Instances: double and float.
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

    // Refines the grid surface of etp in result in the edge's direction
    // (EdgI mod 2) with the values of insT inserted and the knots of remI
    // removed (runs into m_insT and m_remI), unless the done table says it
    // was refined so already. The element is replaced by the last clone made
    // (a clone is made also for empty lists), its iso caches are rebuilt and
    // the flag is set.
    void RefineElem(Nurbs<T>& result, const EdgTopo& etp, const Interval1D& insT, const Interval1D& remI) const;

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
