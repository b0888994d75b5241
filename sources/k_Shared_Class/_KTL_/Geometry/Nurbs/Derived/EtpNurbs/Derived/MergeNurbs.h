// MergeNurbs<T>: the editor that welds the selected edges of its source:
// points of selected edges within the tolerance become one point (the
// merged-point table), selected edges whose points then coincide become one
// edge (the merged-edge groups), and surfaces whose boundary points all
// coincide become one surface (the merged-surface groups), each as its
// flags ask. The result is the editor itself: copies of the touched elements
// on its own store, coincident points shared. It is no registered cell: its
// users construct it, set m_flag and call Alloc with the tolerance.
//
// Groups: m_mpnt, m_medg and m_msur hold one run per group of their member
// arrays, the surviving member first; m_oldpnt_mpntI, m_etp_medgI and
// m_elem_msurI give per point, selection record and source element its group,
// -1 for none. Every group has at least two members, its members in the
// order they joined, and the groups lie in the order they were made.
// Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/MPNTS.h"

class Viewport;

// Element kinds as bits, 1 << element type.
struct f_ElemType {
    static constexpr std::uint32_t lcur = 1u << 0;
    static constexpr std::uint32_t ncur = 1u << 1;
    static constexpr std::uint32_t tri = 1u << 2;
    static constexpr std::uint32_t quad = 1u << 3;
    static constexpr std::uint32_t pol = 1u << 4;
    static constexpr std::uint32_t fsur = 1u << 5;
    static constexpr std::uint32_t bsur = 1u << 6;
    static constexpr std::uint32_t nsur = 1u << 7;
    static constexpr std::uint32_t sur = tri | quad | pol | fsur | bsur | nsur;
};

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
    // On src, every edge of every element of the kinds in elem_type (all of
    // them when it holds a curve and a surface kind), then EtpNurbs<T>::Alloc.
    MergeNurbs(const Nurbs<T>& src, std::uint32_t elem_type);
    // On src with the selection sel, then EtpNurbs<T>::Alloc when it is not empty.
    MergeNurbs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel);

    using EtpNurbs<T>::Alloc;
    // The merge with tolerance tol, once: the point groups (pnt), the edge
    // groups (seg), the surface groups (sur), then the result: the surfaces
    // not left out and the curves without their merged edges, on this
    // object's store, merged points shared.
    void Alloc(T tol);

    // Groups each surface of the edit list with the later ones whose every
    // boundary point lies on one of its own, merged points counting as one.
    void AllocMergeSurs(T tol);
    // A surface in a group that another element leads.
    bool IsSurMerged(int surI) const;
    // A selected edge the result drops: grouped with a surface edge, or not
    // the first of a group of curve edges.
    bool IsEdgMerged(int etpI) const;

    // Each point group at its surviving point, each edge group on its first
    // edge and each surface group at its first surface's centre, labelled
    // with its member count.
    void Draw(Viewport& vp, int colour) const override;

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
    // sharing the very points already (result 1, type flags above 3). The
    // group that grows ends m_medg_etpI: an earlier group's run moves there,
    // so that the runs may leave gaps until CloseMergedEdgRuns.
    void MergeEdgeBtoA(int A, std::uint32_t Aflag, int B, std::uint32_t Bflag, int result);
    // Lays the edge groups' runs out in group order without gaps, members
    // in the order they joined; AllocMergeEdges ends with it.
    void CloseMergedEdgRuns();

    MergeFlags m_flag;
    MPNTS m_mpnts;
    DynamicArray<int> m_etp_medgI;
    DynamicArray<int> m_medg_etpI;
    DynamicArray<Interval1D> m_medg;
    DynamicArray<int> m_elem_msurI;
    DynamicArray<int> m_msur_elem;
    DynamicArray<Interval1D> m_msur;

private:
    // Puts surface B into surface A's group, made when A has none, unless B has one.
    void MergeSur_Merge2Sur(int A, int B);
};

extern template class MergeNurbs<double>;
extern template class MergeNurbs<float>;
