// Pol: one polygon of a mesh. It owns no positions: a loop of indices into
// the mesh's point store (edge i from corner i to corner (i + 1) mod n, the
// first index not repeated), four attributes (Attr1 the sink element it was
// made from, Attr2 the drawing colour, Attr3 the material, Attr4 the smoothing
// flag; -1 when unset), a projection into its own plane built on demand, and
// a box and a perspective bubble for quick rejection.
//
// Holes are joined into the loop by bridge edges that the loop runs along
// twice, once each way; ExtractLoops splits such a loop back into its rings.
//
// A polygon is filled once (every AllocPol asserts an empty loop); the
// reorderings change the loop in place afterwards. The projection is dropped
// whenever it no longer matches the loop or the points, and users rebuild it
// with Alloc2d, which asserts that none exists.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Polygon2D.h"
#include "_KTL_/Geometry/Vec.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"

class PNTEDGPARAMPARAM;
template <class T>
class BaseSegment;

class Pol {
public:
    using Pol2D = Polygon2D<Points<double>, double>;

    // Empty: no corners, attributes -1, no projection, box inactive, bubble unset.
    explicit Pol(Points<double>& store) : m_pnts(&store) {}
    // A copy on another store: attributes, loop, a clone of the projection
    // (which then refers to no index list), box and bubble. An empty source
    // gives an empty polygon.
    Pol(Points<double>& store, const Pol& src);
    // A polygon belongs to its store; a copy must name one.
    Pol(const Pol&) = delete;
    Pol& operator=(const Pol&) = delete;
    ~Pol() = default;

    const Points<double>& Pnts() const { return *m_pnts; }
    Points<double>& PntsM() { return *m_pnts; }
    int Count() const { return m_polpnt.Count(); }
    int PntI(int corner) const { return m_polpnt.Get(corner); }
    const Vec3<double>& PntPos(int corner) const { return m_pnts->PntsArray().Get(m_polpnt.Get(corner)).m_pos; }

    // Fills an empty polygon from at least two indices, a run of equal
    // consecutive indices kept once (the last stays even when it equals the
    // first); sets the box and the bubble. False for fewer than two.
    bool AllocPol(const DynamicArray<int>& pnts);
    bool AllocPol(const int* pnts, int count);
    // One new point per position (at least two), appended to the store.
    bool AllocPol(const DynamicArray<Vec3<double>>& polpntpos);
    // Item 0 the outline, the rest holes, joined within tol. Holes that turn
    // like the outline come back reversed in loops.
    bool AllocPol(Container<DynamicArray<int>>& loops, double tol);

    // The projection in the plane of the first, second and last corners,
    // orientation computed; the world XY plane when they are degenerate.
    void Alloc2d();
    // The loop turned to face cs's third axis, then projected in cs.
    void Alloc2d(const CSys<double>& cs);
    void Free2d() { m_pol2D.ResetObj(); }
    // The projection's orientation: true counter-clockwise.
    bool PolOrientation() const;

    void SetAttrs(int a1, int a2, int a3, int a4)
    {
        Attr1 = a1;
        Attr2 = a2;
        Attr3 = a3;
        Attr4 = a4;
    }
    void CopyAttrs(const Pol& src) { SetAttrs(src.Attr1, src.Attr2, src.Attr3, src.Attr4); }

    // Starts the loop at the corner whose corner normal is nearest parallel
    // to dir (either way) and turns it to dir's side; drops the projection.
    // False for fewer than three corners.
    bool RotateStartToCorner(const Vec3<double>& dir);
    static bool OrientToDir(int& rot, const Points<double>& store, DynamicArray<int>& list, const Vec3<double>& dir)
    {
        return PolLoopOrder::OrientToDir(rot, store, list, dir);
    }
    static void ReverseKeepFirst(DynamicArray<int>& list) { PolLoopOrder::ReverseKeepFirst(list); }
    template <class T>
    static bool IntersectConnect(const Polygon2DHoles& h, const DynamicArray<HConnect<T>>& connect, int key,
                                 int key2, const Vec2<double>& a, const Vec2<double>& b, T limit, T tol)
    {
        return PolLoopOrder::IntersectConnect(h, connect, key, key2, a, b, limit, tol);
    }

    // Holes: projections of hole loops in this projection's frame, joined
    // into the loop by bridges (IhToObPolFnc, or the older AddPolHolesTemplate);
    // the projection is dropped. Both need the projection.
    void AddPolHoles(Container<Pol2D>& holes, double tol);
    void AddPolHolesLegacy(Container<Pol2D>& holes, double tol);
    // Splits the loop into its outline, then its holes, appended to out (which
    // must be empty) as mesh points or, with corners, as corner positions;
    // with close each list repeats its first entry. A joined loop needs the
    // projection with its orientation.
    void ExtractLoops(Container<DynamicArray<int>>& out, bool close, bool corners) const;
    // Triangles as point indices and as corner positions (either may be
    // null); builds the projection and its orientation when missing.
    void Triangulate(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss);

    Points<double>* m_pnts;
    int32_t Attr1 = -1;
    int32_t Attr2 = -1;
    int32_t Attr3 = -1;
    int32_t Attr4 = -1;
    DynamicArray<int> m_polpnt;
    SObject<Pol2D> m_pol2D;
    BBox<double> m_box;
    BBubble<double> m_bubble;

private:
    void RefreshBounds();
};
