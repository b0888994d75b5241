// KnotInsert<T>: the knots to insert into one knot vector, ascending; a value
// listed k times is inserted k times. The two flags say that the list already
// holds the copies that clamp the start (U[p]) or the end (U[C-p-1]) of the
// vector it was built for, so that a later call does not add them again and
// the refinement knows which ends to trim. A plain value object of its user.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"

template <class T>
class KnotInsert : public DynamicArray<T> {
public:
    KnotInsert() : m_clamp_start(false), m_clamp_end(false) {}
    KnotInsert(const KnotInsert&) = delete;
    KnotInsert& operator=(const KnotInsert&) = delete;
    ~KnotInsert() override = default;

    // Empty, both flags cleared; the memory stays.
    void Reset() override
    {
        DynamicArray<T>::Reset();
        m_clamp_start = false;
        m_clamp_end = false;
    }

    // Appends the knots that give every parameter of t (ascending) full
    // multiplicity p + 1 in U and that clamp U's unclamped ends. The ends of
    // the valid range are left to the clamping.
    void AddKinks(const BKnot<T>& U, const DynamicArray<T>& t);
    // Inserts, in order, the strictly interior knots of add that neither base
    // nor the list already holds (each knot of either matches one of add, so
    // multiplicities count); both vectors normalised and alike in closure.
    // The number inserted.
    int AddKnot(const BKnot<T>& base, const BKnot<T>& add);
    // AddKnot for vectors the caller has checked: the closure test is costly
    // and a caller merging a few vectors pairwise needs it once per vector.
    int AddCheckedKnot(const BKnot<T>& base, const BKnot<T>& add);
    // The older form for an empty list: the span starts of add that base
    // lacks, appended; every one of them must lie within base's span starts.
    int AddKnotLegacy(const BKnot<T>& base, const BKnot<T>& add);

    bool m_clamp_start;
    bool m_clamp_end;

private:
    // Appends u as often as it lacks, at multiplicity m, to reach p + 1.
    void AddFullMult(const BKnot<T>& U, T u, int m);
};

extern template class KnotInsert<double>;
extern template class KnotInsert<float>;
