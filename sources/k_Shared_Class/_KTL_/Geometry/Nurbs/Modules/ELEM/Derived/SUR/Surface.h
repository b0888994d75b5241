// Surface<T>: the abstract base of every surface element (triangle, quad,
// polygon island, flat surface, grid surfaces). It holds no data of its own;
// it adds fourteen operations that only surfaces have and gives the simple
// polygon kinds one answer to the element operations of curves and grids.
//
// Type codes: 2 triangle, 3 quad, 4 polygon island, 5 flat surface, 6 Bezier
// surface, 7 NURBS surface. Loop 0 is the outer loop; islands and flat
// surfaces have holes as further loops.
//
// SurFoot<T> is the nearest-point and ray-hit record: u, v (grid surfaces
// only), the distance, the point. Unset values hold the largest finite T.
// Instances: double and float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
struct SurFoot {
    static constexpr T NoT = std::numeric_limits<T>::max();

    T m_u = NoT;
    T m_v = NoT;
    T m_dist = NoT;
    Vec3<T> m_pnt;
};

static_assert(sizeof(SurFoot<double>) == 48 && sizeof(SurFoot<float>) == 24);
static_assert(offsetof(SurFoot<double>, m_dist) == 16 && offsetof(SurFoot<double>, m_pnt) == 24);

// 0 becomes 1 and 1 becomes 0; an unset orientation is a programming error.
inline e_Orient CalcReverse(e_Orient orient)
{
    const std::int32_t e = orient.e;
    const std::int32_t err = e_Orient::err;
    ASRT(e != err);
    return e_Orient(1 - e);
}

// So that orientation checks read as their assertion texts.
inline bool operator!=(const e_Orient& a, std::int32_t b)
{
    return a.e != b;
}

template <class T>
class Surface : public Element<T> {
public:
    // The surface operations, after the element's, in their order.

    // Reverses the orientation (the normal) in place; not while the store
    // carries point topology.
    virtual void FlipNorm();
    // Loop ih's points move one place up, the last becoming the first: edge
    // k becomes edge k + 1. Not while the store carries point topology.
    virtual void ShiftEdg(int ih);
    // The next edge anticlockwise.
    virtual void IterEdgAcw(EdgTopo& etp) const;
    // The edge joining store points a and b, oriented as this surface when it
    // runs from a to b; ElemI -1 when no edge joins them. The container holds
    // this surface at surfI.
    virtual EdgTopo CalcEdg(const Container<Element<T>>& elem, int surfI, int a, int b) const;
    // The edge of another surface of elem that runs through the same store
    // points as edge etp; false with out {-1, 0, 0, -1} when none does.
    virtual bool CalcIncidEdg(EdgTopo& out, const Container<Element<T>>& elem, const EdgTopo& etp) const;
    // The opposite edge of a four-sided surface of one loop, its orientation
    // (when set) reversed; false, out unchanged, for any other surface.
    virtual bool CalcOpposEdg(EdgTopo& out, const EdgTopo& etp) const;
    // The grid's point counts along and across an edge.
    virtual std::pair<int, int> EdgGridCount(const EdgTopo& etp) const;
    // Grid node (u, v) counted from the start corner of edge etp, u along it;
    // the empty record for surfaces without a grid.
    virtual PntTopo CalcGridPT(const EdgTopo& etp, int u, int v) const;
    // A centre point; false when the surface has none.
    virtual bool CalcCenter(Vec3<T>& out) const;
    // The unit normal at a point position.
    virtual bool CalcNormPT(Vec3<T>& out, const PntTopo& pt) const;
    // The unit normal of the whole surface; false when it cannot be formed.
    virtual bool CalcNorm(Vec3<T>& out) const = 0;
    // The ray of the first edge: from its first point towards its second,
    // unit; false when they coincide.
    virtual bool CalcSurfRayI(BRay<T>& out) const;
    // The nearest point to pnt within the distance window [low, high].
    virtual bool CalcPntDist(SurFoot<T>& out, const Vec3<T>& pnt, T low, T high) const;
    // Where ray meets the surface within tol, and its distance from the ray's
    // origin. The bubble must be a perspective one.
    virtual bool CalcRayDist(SurFoot<T>& out, const BRay<T>& ray, T tol) const;

    // The shared answers to element operations.

    void Reset() override;
    void CalcEdgPnt(Vec3<T>& out, const EdgTopo& etp, T t) const override;
    void CalcEdgTan(BRay<T>& out, const EdgTopo& etp, T t) const override;
    bool IsOverlapPT(const PntTopo& pt) const override;
    bool IsEdgClosed(const EdgTopo& etp) const override;
    bool HasCurvedEdg() const override;
    bool IsEdgCurved(const EdgTopo& etp) const override;
    void DrawEdgCP(Viewport& vp, const EdgTopo& etp, int size, int colour) const override;
    const PRef<T>& OverlapPntRefC(const PntTopo& pt) const override { return this->PntRefC(pt); }
    PRef<T>& OverlapPntRefM(const PntTopo& pt) override { return this->PntRefM(pt); }

    // The frame across ray that the ray hits test in: its origin is the
    // point of the ray's line nearest the bubble centre, its z axis -D, its y
    // axis unit(R x D) with R the first-edge direction, its x axis unit(y x z).
    // False when there is no first-edge ray or it runs along the ray.
    bool CalcRayViewCSys(CSys<T>& out, const BRay<T>& ray) const;

    // Turns the surface so that its normal points within 90 degrees of d:
    // from each start edge of loop 0 in turn, the normal as it is, else
    // flipped (a flip that does not help stays). False when no start edge
    // gives such a normal. Not while the store carries point topology.
    bool AlignNorm(const Vec3<T>& d);

protected:
    explicit Surface(Points<T>& pnts) : Element<T>(pnts) {}

    // The line a-b and, when text is given, the text 20 pixels beside its middle.
    static void DrawEdgLine(Viewport& vp, const Vec3<T>& a, const Vec3<T>& b, const char* text, int colour);
    // One reference of a polygon stream: point index, UV start, UV count.
    // A record naming a point or UV entries the store lacks is refused; an
    // accepted one takes the store position and becomes current.
    static bool ImportRef(MemBlockReader& reader, const Points<T>& store, PRef<T>& ref);
    static bool ExportRef(MemBlockWriter& writer, const PRef<T>& ref);
    // Every current reference without a store point gets a new one at its position.
    template <class A>
    static void RefreshNewRefs(Points<T>& points, A& refs);
};

template <class T>
template <class A>
void Surface<T>::RefreshNewRefs(Points<T>& points, A& refs)
{
    for (int i = 0; i < refs.Count(); i++) {
        PRef<T>& p = refs.GetM(i);
        ASRT(p.IsNotRemap());
        if (p.m_pnt < 0)
            p.m_pnt = points.AddPnt(p.Pos());
    }
}

// The mean of the positions of a non-empty array of references.
template <class A, class T>
void CalcSurfCentFnc(Vec3<T>& out, const A& P)
{
    ASRT(P.Count() >= 1);
    Vec3<T> sum;
    for (int i = 0; i < P.Count(); i++)
        sum += P.Get(i).Pos();
    out = sum / T(P.Count());
}

extern template class Surface<double>;
extern template class Surface<float>;
