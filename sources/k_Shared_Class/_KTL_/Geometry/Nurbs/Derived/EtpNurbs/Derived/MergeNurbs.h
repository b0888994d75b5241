// MergeNurbs<T>: the editor that welds the selected edges of its source:
// points of selected edges within the tolerance become one point (the
// merged-point table), and selected edges whose points then coincide become
// one edge (the merged-edge groups). So far it holds the tables and builds
// the edge groups; the weld itself comes with the editor.
//
// Merged-edge groups: m_medg holds one run of m_medg_etpI per group, the
// group's first selection index first; m_etp_medgI gives per selection
// record its group, -1 for none. Every group has at least two members and
// only the group made last may grow. Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/MPNTS.h"

// What a merge joins.
struct f_MergeFlag {
    static constexpr std::uint32_t pnt = 1;
    static constexpr std::uint32_t seg = 2;
    static constexpr std::uint32_t sur = 4;
};

struct MergeFlags {
    bool Is(std::uint32_t bits) const { return (m_bits & bits) != 0; }
    void Set(std::uint32_t bits) { m_bits |= bits; }

    std::uint32_t m_bits = 0;
};

template <class T>
class MergeNurbs : public EtpNurbs<T> {
public:
    MergeNurbs() = default;

    // Groups the selected edges that coincide once merged points count as
    // one: each selected edge of a chosen element against the later selected
    // edges of its own curve and of every later chosen element whose box lies
    // within tol, when both have as many topology points and the same
    // closedness. m_mpnts must cover the source's points. Only edges on the
    // same surviving points can match, so the pairs are taken from buckets
    // of those (an open edge's ends, a closed edge's smallest), in the order
    // of the walk over all pairs.
    void AllocMergeEdges(T tol);

    // Puts selection record B into A's group, made when A has none, unless
    // the edges do not match (result 2), B has a group, or both are surfaces
    // sharing the very points already (result 1, type flags above 3).
    void MergeEdgeBtoA(int A, std::uint32_t Aflag, int B, std::uint32_t Bflag, int result);

    MergeFlags m_flag;
    MPNTS m_mpnts;
    DynamicArray<int> m_etp_medgI;
    DynamicArray<int> m_medg_etpI;
    DynamicArray<Interval1D> m_medg;
};

extern template class MergeNurbs<double>;
extern template class MergeNurbs<float>;
