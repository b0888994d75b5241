// PolygonIsland<T>: a planar polygon with holes on the owner's point store.
// Loop 0 (m_ih entry 0) is the outer loop, the further entries the holes;
// each loop is a run of consecutive references of m_pnts. Edge k of a loop
// runs from its point k to its point k + 1, the last edge closing the loop.
// A position (Ih, EdgI, EdgPntI) names point (EdgI + EdgPntI) mod the
// loop's count.
//
// m_orient is anticlockwise (1) from construction on, so that islands read
// from a stream have an orientation; the stream does not carry it. Every
// geometric operation, RefreshBox included, reads the positions held in the
// references; only Import reads the store.
//
// The stream: int32 m_attr, int32 loop count L, L times the loop's first
// reference and count, int32 reference count N, N times point index, UV
// start, UV count. Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"

template <class T>
class PolygonIsland : public Surface<T> {
public:
    explicit PolygonIsland(Points<T>& pnts) : Surface<T>(pnts), m_orient(1) {}

    Element<T>* Clone(Points<T>& pnts) const override;
    void Copy(const Element<T>& src) override;
    // The box of the outer loop when it has 3 points or more, else the
    // inverted box; active either way.
    void RefreshBox() override;
    void RemapPnts(::Remap<T>& remap) override;
    bool IterPnt(PntTopo& pt) const override { return IterEdgUniquePnt(pt); }
    bool IterUniquePnt(PntTopo& pt) const override { return IterEdgUniquePnt(pt); }
    bool IterTpEdgPntNext(PntTopo& pt) const override { return IterEdgPntNext(pt); }
    bool IterTpEdgPntPrev(PntTopo& pt) const override { return IterEdgPntPrev(pt); }
    bool IterEdgPntNext(PntTopo& pt) const override;
    bool IterEdgPntPrev(PntTopo& pt) const override;
    bool IterEdgPnt(PntTopo& pt) const override;
    bool IterEdgUniquePnt(PntTopo& pt) const override;
    bool IterSurfPnt(PntTopo& pt) const override { return IterEdgUniquePnt(pt); }
    bool IterEdg(EdgTopo& etp) const override;
    int PntCount() const override { return m_pnts.Count(); }
    void CalcPntPos(Vec3<T>& out, const PntTopo& pt) const override { out = Ref(pt).m_pos; }
    BaseSegment<T>* CalcEdgSeg(const EdgTopo& etp) const override;
    BaseSegment<T>* CalcEdgSeg(const GeomPick<T>& pick) const override;
    // Corners (0x8000), else edges (0x4000), else the inside (0x1000) of the
    // outer loop outside every hole.
    void CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                        T dist) const override;
    GeomPick<T>* CalcSurfPick(int elemI) const override;
    e_Orient Orient() const override;
    // The orientation is not compared.
    bool IsEqual(const Element<T>& other) const override;
    // Loops outside the references, empty loops and points or UV entries the
    // store lacks are refused.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    void Draw(Viewport& vp, int colour) const override;
    void DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const override;
    e_ElemType Type() const override { return e_ElemType(4); }
    std::uint32_t SurfPickFlags() const override { return 0x1000; }
    int EdgCount() const override { return m_pnts.Count(); }
    int Pnt(const PntTopo& pt) const override { return Ref(pt).Pnt(); }
    const PRef<T>& PntRefC(const PntTopo& pt) const override { return Ref(pt); }
    PRef<T>& PntRefM(const PntTopo& pt) override { return m_pnts.GetM(RefI(pt)); }
    const Interval1D& Uv(const PntTopo& pt) const override { return Ref(pt).Uv(); }
    int EdgCount(int ih) const override { return m_ih.Get(ih).m_count; }
    int EdgPntCount(const EdgTopo&) const override { return 2; }
    int EdgPntTpCount(const EdgTopo&) const override { return 2; }
    int IhCount() const override { return m_ih.Count(); }
    void RefreshNewPnt(Points<T>& points) override { this->RefreshNewRefs(points, m_pnts); }

    // The outer loop keeps its first point and reverses the rest; every hole
    // is reversed whole.
    void FlipNorm() override;
    void ShiftEdg(int ih) override;
    // The mean of the outer loop's positions; false without a loop.
    bool CalcCenter(Vec3<T>& out) const override;
    // The plane normal of the outer loop's first, second and last point.
    bool CalcNorm(Vec3<T>& out) const override;
    // An island has no first-edge frame: it never reports a hit.
    bool CalcRayDist(SurFoot<T>& out, const BRay<T>& ray, T tol) const override;

    int HoleCount() const { return m_ih.Count() - 1; }
    // The store index of point k of loop ih; k lies within the loop (callers
    // that walk past its end wrap k themselves).
    int PntI(int ih, int k) const { return m_pnts.Get(m_ih.Get(ih).ItemI(k)).Pnt(); }
    // Appends the store index of every reference, in array order.
    void AppendPntI(DynamicArray<int>& out) const;

    e_Orient m_orient;
    DynamicArray<Interval1D> m_ih;
    ObjectArray<PntP<T>> m_pnts;

private:
    int RefI(const PntTopo& pt) const { return m_ih.Get(pt.Ih).ItemIMod(pt.EdgI + pt.EdgPntI); }
    const PntP<T>& Ref(const PntTopo& pt) const { return m_pnts.Get(RefI(pt)); }
    const Vec3<T>& Pos(int ih, int k) const { return m_pnts.Get(m_ih.Get(ih).ItemIMod(k)).m_pos; }
    BaseSegment<T>* NewLine(int ih, int k) const;
};

extern template class PolygonIsland<double>;
extern template class PolygonIsland<float>;
