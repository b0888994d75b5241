// NurbsSurface<T>: the rational grid surface, a tensor-product B-spline of
// degree at most 3 each way over a net of weighted point references holding
// the homogeneous points (x·w, y·w, z·w, w). Topology, caches, searches,
// picks and drawing are the grid surface's; this kind holds the net, streams
// it, evaluates it and reshapes it.
//
// Invariants (besides the grid surface's): CountU = |m_U| - p - 1 and
// CountV = |m_V| - q - 1; a closed direction repeats its first p rows (q
// columns) at its end; every weight is finite and above 0; outside a remap
// every item is current (state -1). NetPnt reads the store, while the box,
// the hash and the evaluation read the homogeneous points. Control points
// made by knot insertion or removal have no store index until RefreshNewPnt.
//
// The stream, after the type code the object writes: int32 m_attr, int32
// CountU, int32 CountV, per item (u outer, v inner) int32 point index, the
// weight as a T, UV start and UV count (int32 each), then the knot vectors
// m_U and m_V. Positions come from the store. Instances: double and float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"

template <class T>
class NurbsSurface : public GridSurface<T> {
public:
    explicit NurbsSurface(Points<T>& pnts) : GridSurface<T>(pnts) {}
    ~NurbsSurface() override;

    // A mesh's rebuild makes and drops thousands of patches at a time (every
    // side of a swept tube): freed blocks wait for reuse in a list per thread
    // instead of the aligned allocator's slow path.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    // Element operations.

    Element<T>* Clone(Points<T>& pnts) const override;
    void Copy(const Element<T>& src) override;
    // The box of the Cartesian positions of every net item, overlap rows
    // included; an empty net gives the inverted box, active all the same.
    void RefreshBox() override;
    void RemapPnts(::Remap<T>& remap) override;
    // The grid part, then per item the store index, the UV words and the
    // homogeneous point, exactly.
    bool IsEqual(const Element<T>& other) const override;
    // Refuses, allocating no more than the bytes present, what GridRecord
    // refuses, point indices or UV entries the store lacks, and weights that
    // are not finite and above 0.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    e_ElemType Type() const override { return e_ElemType(7); }
    std::uint32_t TypeFlag() const override { return 0x80; }
    std::uint32_t SurfPickFlags() const override { return 0x180; }
    int Pnt(const PntTopo& pt) const override { return m_net.Get(pt.U, pt.V).Pnt(); }
    const PRef<T>& PntRefC(const PntTopo& pt) const override { return m_net.Get(pt.U, pt.V); }
    PRef<T>& PntRefM(const PntTopo& pt) override { return m_net.GetM(pt.U, pt.V); }
    const PRef<T>& OverlapPntRefC(const PntTopo& pt) const override
    {
        return m_net.Get(pt.U % this->CountUniqueU(), pt.V % this->CountUniqueV());
    }
    PRef<T>& OverlapPntRefM(const PntTopo& pt) override
    {
        return m_net.GetM(pt.U % this->CountUniqueU(), pt.V % this->CountUniqueV());
    }
    const Interval1D& Uv(const PntTopo& pt) const override { return m_net.Get(pt.U, pt.V).Uv(); }
    void RefreshNewPnt(Points<T>& points) override;

    // Grid operations.

    void AllocIntrP(const GridSurface<T>& src, const Interval1D& intrU, const Interval1D& intrV) override;
    GridSurface<T>* New() const override;
    GridSurface<T>* CloneInsertKnot(const DynamicArray<T>* knotsU, const DynamicArray<T>* knotsV) const override;
    // Even edges remove from m_U, odd ones from m_V; the indices ascend.
    GridSurface<T>* CloneRemoveKnot(const EdgTopo& etp, const DynamicArray<int>& removeI) const override;
    // A weighted net has no drag: a programming error.
    T DragSurfPnt(const SurFoot<T>& foot) override;
    // The closed direction starts spans later: new row l = old row
    // (l + spans) mod n'U, the overlap rows copied again.
    void ShiftClosedU(int spans) override;
    void ShiftClosedV(int spans) override;
    void CalcPnt(Vec3<T>& out, T u, T v) const override;
    void CalcPntGrid(Vec3<T>* out, const T* u, int nu, const T* v, int nv, const bool* want) const override;
    bool CalcDer1(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const override;
    // Second derivatives along U and along V; always computed, so true.
    bool CalcDer2(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const override;
    // The collapsed-boundary normal first, else unit(Su x Sv); false when
    // Su x Sv is not longer than 1e-10 (the ray then keeps it unnormalised).
    bool CalcRayNorm(BRay<T>& out, T u, T v) const override;
    // Per item, u outer and v inner, x·w, y·w, z·w and w at single precision.
    void Hash(std::uint32_t& hash) const override;
    int CountU() const override { return m_net.CountU(); }
    int CountV() const override { return m_net.CountV(); }
    using GridSurface<T>::NetPntI;
    int NetPntI(int u, int v) const override { return m_net.Get(u, v).Pnt(); }
    const PRef<T>& NetRefC(int u, int v) const override { return m_net.Get(u, v); }
    // The store position of the item's point (it must have one).
    void NetPnt(Vec3<T>& out, const Pair<int, int>& uv) const override;
    void NetPw(PntPw<T>& out, const Pair<int, int>& uv) const override
    {
        out = m_net.Get(uv.m_first, uv.m_second);
    }
    T Weight(int u, int v) const override { return m_net.Get(u, v).m_posw.w; }

    // Own operations.

    // A new segment along edge edgI (0 to 3) over its net items in edge
    // order and its direction's knots (reflected for edges 2 and 3): Bezier
    // when every weight is 1 or with two items, NURBS otherwise. The caller
    // owns it.
    BaseSegment<T>* CalcEdgNSeg(int edgI) const { return this->NewEdgSeg(edgI); }
    // Every item takes its store point at its own weight. Items must be
    // current and have store points.
    void RefreshNetPnts();

    DynamicGrid<PntPw<T>> m_net;

    // Construction and editing.

    // Fills the empty net from an index grid of store points (rows along U,
    // weights 1 unless a weight grid of the same shape is given); a closed
    // direction's overlap repeats its first lines.
    void AllocGridPnts(const DynamicGrid<int>& indices, const DynamicGrid<double>* weights);
    // Raises the degree of every U line (V: every row) to p_new <= 3; false,
    // nothing changed, when the degree is already at least p_new. The edge
    // cache stays as it was; the iso cache of the direction must be empty.
    bool DegreeElevateU(int p_new);
    bool DegreeElevateV(int p_new);
    // Exchanges the directions: net transposed, knot vectors swapped, closed
    // flags refreshed, edge cache emptied. Both iso caches must be empty.
    void SwapUV();
    // The net and knots of the patch through the segment network (see
    // Patch_NSegU_NSegV); false, nothing changed, when it cannot be built.
    bool AllocPatch(const Container<NurbsSegment<T>>& segU, const Container<NurbsSegment<T>>& segV,
                    const DynamicGrid<Vec3<T>>& pnts, bool share, T tol)
        requires std::is_same_v<T, double>;
    // The points of edge 0 (1, 2, 3) in edge order take seg's points (index
    // and weighted position); seg must have as many points as the edge. An
    // inner edge of a closed direction stays as it is.
    // The ruled patch between two segments of one point count and degree:
    // row i holds control point i of seg_base (column 0) and of seg_offset
    // (column 1), index and weighted position; U takes seg_base's knots, V
    // the clamped line. Neither direction may have cached iso curves.
    void Alloc2SegU(const BaseSegment<T>& seg_base, const BaseSegment<T>& seg_offset);
    // The skin through the sections (SkinGrid), its box the sections' boxes.
    // False, the patch left as it was, when the skin cannot be built.
    bool AllocSkin(const Container<NurbsSegment<T>>& sections, const DynamicArray<Vec3<T>>& derivatives,
                   const DynamicArray<Vec3<T>>& extra, bool closed)
        requires std::is_same_v<T, double>;
    void MergeEdg0(const BaseSegment<T>& seg) { MergeEdg(0, seg); }
    void MergeEdg1(const BaseSegment<T>& seg) { MergeEdg(1, seg); }
    void MergeEdg2(const BaseSegment<T>& seg) { MergeEdg(2, seg); }
    void MergeEdg3(const BaseSegment<T>& seg) { MergeEdg(3, seg); }
    void MergeEdg(int edgI, const BaseSegment<T>& seg);
    // Edge parameter t seen from the opposite edge: K[m-1-p] - (t - K[p]).
    T CalcOpposEdgT(int edgI, T t) const;

    // Offset shell. result (empty, on src's store) becomes src moved by d
    // along the rays, which are indexed by store index and needed for every
    // point a control point of src names. The result's control points are
    // all free; its open edges leave their corners along src's edge tangents.
    static void AllocOffsetShell(NurbsSurface& result, const DynamicArray<BRay<T>>& rays, const NurbsSurface& src,
                                 T d);
    // Moves the dominant control point of (iu, iv) so that the surface point
    // there heads for target, overlap copies included (nU, nV: the distinct
    // counts); answers the distance before the move.
    static T ReposIsoCp(NurbsSurface& s, const Vec3<T>& target, const IdxItem<T>& iu, const IdxItem<T>& iv, int nU,
                        int nV);
};

// Edges a of A and b of B, of one store, come to share their control points:
// where one names a store point the other takes it (B's first), else both
// take a new store point at their midpoint, with B's weight; the last p of
// a closed edge repeat its first. reversed meets B's point i with A's
// n - 1 - i. Edges of different point counts stay as they are.
template <class T>
void ConnectSurfToSurfLegacy(Points<T>& points, NurbsSurface<T>& A, e_Edg4 a, NurbsSurface<T>& B, e_Edg4 b,
                             bool reversed);

// The interpolation step of AllocSkin: U follows the sections, which share
// S0's knots and point count; V interpolates the sections' homogeneous
// control points at averaged chord parameters with degree 1, 2 or 3 for 2,
// 3 or more conditions (sections plus the end derivatives given), closed
// when closed and more than two sections. An open V hands the first and
// last columns the point indices of the first and last section; every
// other net point is free. False, net and knots untouched, for fewer than
// two sections, parameters that do not strictly increase (sections that
// coincide) or a failed interpolation.
bool SkinGrid(DynamicGrid<PntPw<double>>& net, BKnot<double>& knotU, BKnot<double>& knotV,
              const Container<NurbsSegment<double>>& sections, bool closed, const DynamicArray<Vec3<double>>& derivatives,
              const DynamicArray<Vec3<double>>& extra);

extern template class NurbsSurface<double>;
extern template class NurbsSurface<float>;
extern template void ConnectSurfToSurfLegacy<double>(Points<double>&, NurbsSurface<double>&, e_Edg4,
                                                     NurbsSurface<double>&, e_Edg4, bool);
extern template void ConnectSurfToSurfLegacy<float>(Points<float>&, NurbsSurface<float>&, e_Edg4,
                                                    NurbsSurface<float>&, e_Edg4, bool);
