// Triangle<T> and Quad<T>: flat surfaces spanned by three or four points of
// the owner's store, with straight edges between consecutive corners. Both
// are one design over the corner count N, CornerSurface<T, N>.
//
// Topology: one loop; edge k runs from corner k to corner (k + 1) mod N; a
// position (EdgI, EdgPntI) names corner (EdgI + EdgPntI) mod N. The corner
// array always holds N references. A triangle has no orientation (-1), a
// quad is always anticlockwise (1).
//
// Positions: the geometric operations read the copies held in the corners;
// RefreshBox and Import read the store. The stream: int32 m_attr, then per
// corner its int32 point index, UV start and UV count (40 bytes a triangle,
// 52 a quad). Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"

template <class T, int N>
class CornerSurface : public Surface<T> {
public:
    static_assert(N == 3 || N == 4);

    void Copy(const Element<T>& src) override;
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
    int PntCount() const override { return N; }
    void CalcPntPos(Vec3<T>& out, const PntTopo& pt) const override { out = Corner(pt).m_pos; }
    // From corner EdgI to the next one; swapped when etp carries an
    // orientation other than this surface's (for a triangle: any).
    BaseSegment<T>* CalcEdgSeg(const EdgTopo& etp) const override;
    BaseSegment<T>* CalcEdgSeg(const GeomPick<T>& pick) const override;
    // Corners within dist of the event's point (0x8000); else edges passing
    // within dist (0x4000); else the inside (the kind's own bits).
    void CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                        T dist) const override;
    GeomPick<T>* CalcSurfPick(int elemI) const override;
    e_Orient Orient() const override { return e_Orient(N == 3 ? -1 : 1); }
    bool IsEqual(const Element<T>& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    void Draw(Viewport& vp, int colour) const override;
    void DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const override;
    e_ElemType Type() const override { return e_ElemType(N == 3 ? 2 : 3); }
    std::uint32_t SurfPickFlags() const override { return N == 3 ? 0x1000 : 0x3000; }
    int EdgCount() const override { return N; }
    int Pnt(const PntTopo& pt) const override { return Corner(pt).Pnt(); }
    const PRef<T>& PntRefC(const PntTopo& pt) const override { return Corner(pt); }
    PRef<T>& PntRefM(const PntTopo& pt) override { return m_corner.GetM(CornerI(pt)); }
    const Interval1D& Uv(const PntTopo& pt) const override { return Corner(pt).Uv(); }
    int EdgCount(int) const override { return N; }
    int EdgPntCount(const EdgTopo&) const override { return 2; }
    int EdgPntTpCount(const EdgTopo&) const override { return 2; }
    void RefreshNewPnt(Points<T>& points) override { this->RefreshNewRefs(points, m_corner); }

    // Point 0 stays, the others are reversed.
    void FlipNorm() override;
    void ShiftEdg(int ih) override;
    bool CalcCenter(Vec3<T>& out) const override;
    // The plane normal of corner 0, corner 1 and the last corner.
    bool CalcNorm(Vec3<T>& out) const override;
    bool CalcSurfRayI(BRay<T>& out) const override;
    bool CalcRayDist(SurFoot<T>& out, const BRay<T>& ray, T tol) const override;

    StaticArray<PntP<T>, N> m_corner;

protected:
    using Surface<T>::m_bubble;

    explicit CornerSurface(Points<T>& pnts) : Surface<T>(pnts) {}

    static int CornerI(const PntTopo& pt) { return (pt.EdgI + pt.EdgPntI) % N; }
    const PntP<T>& Corner(const PntTopo& pt) const { return m_corner.Get(CornerI(pt)); }
    // The segment from the point of corner a to that of corner b.
    BaseSegment<T>* NewLine(int a, int b) const;
};

template <class T>
class Triangle : public CornerSurface<T, 3> {
public:
    explicit Triangle(Points<T>& pnts) : CornerSurface<T, 3>(pnts) {}

    Element<T>* Clone(Points<T>& pnts) const override;
};

template <class T>
class Quad : public CornerSurface<T, 4> {
public:
    explicit Quad(Points<T>& pnts) : CornerSurface<T, 4>(pnts) {}

    Element<T>* Clone(Points<T>& pnts) const override;

    void IterEdgAcw(EdgTopo& etp) const override;
    EdgTopo CalcEdg(const Container<Element<T>>& elem, int surfI, int a, int b) const override;
    std::pair<int, int> EdgGridCount(const EdgTopo&) const override { return {2, 2}; }
    PntTopo CalcGridPT(const EdgTopo& etp, int u, int v) const override;
};

extern template class CornerSurface<double, 3>;
extern template class CornerSurface<float, 3>;
extern template class CornerSurface<double, 4>;
extern template class CornerSurface<float, 4>;
extern template class Triangle<double>;
extern template class Triangle<float>;
extern template class Quad<double>;
extern template class Quad<float>;
