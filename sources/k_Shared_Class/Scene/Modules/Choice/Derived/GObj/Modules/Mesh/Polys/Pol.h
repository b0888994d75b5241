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

#include <cmath>
#include <cstddef>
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

struct PNTEDGPARAMPARAM;
template <class T>
class BaseSegment;
template <class T>
class SSlave;
class Wrap;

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
    ~Pol();

    // A mesh's rebuild drops and makes thousands of polygons at a time, so
    // freed blocks wait for reuse in a list per thread, and so do the loops
    // of up to four corners.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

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
    // Room for count corners in the empty loop, which stays empty: up to four
    // take a block that a freed polygon left waiting.
    void ReserveCorners(int count);
    // One new point per position (at least two), appended to the store.
    bool AllocPol(const DynamicArray<Vec3<double>>& polpntpos);
    // Item 0 the outline, the rest holes, joined within tol. Holes that turn
    // like the outline come back reversed in loops. An outline of two corners
    // takes no holes. holes_joined, when given, tells whether every hole was
    // joined (AddPolHoles).
    bool AllocPol(Container<DynamicArray<int>>& loops, double tol, bool* holes_joined = nullptr);

    // The projection in the plane of the first, second and last corners,
    // orientation computed; in the plane of the area vector where they are
    // degenerate or their plane is not the loop's (Polygon2D's own frame).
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
    void CopyAttrs(const Pol& src)
    {
        SetAttrs(src.Attr1, src.Attr2, src.Attr3, src.Attr4);
        m_source = src.m_source;
    }
    // The box over the loop and the perspective bubble of the box, after the
    // points moved.
    void RefreshBounds();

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
    // the projection is dropped. Both need the projection. AddPolHoles answers
    // whether every hole with corners was joined; the loop then keeps the
    // holes that were.
    bool AddPolHoles(Container<Pol2D>& holes, double tol);
    void AddPolHolesLegacy(Container<Pol2D>& holes, double tol);
    // Splits the loop into its outline, then its holes, appended to out (which
    // must be empty) as mesh points or, with corners, as corner positions;
    // with close each list repeats its first entry. A joined loop needs the
    // projection with its orientation. A loop of which no part turns like the
    // polygon (degenerate or crossing) has no outline: out stays empty.
    void ExtractLoops(Container<DynamicArray<int>>& out, bool close, bool corners) const;
    // Triangles as point indices and as corner positions (either may be
    // null); builds the projection and its orientation when missing.
    void Triangulate(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss);

    // Intersections, in the projection (which they all but IsEdgTwin need).
    // Holes need no handling of their own: a line crosses both runs of a
    // bridge together.
    // P projected lies inside: an odd crossing count towards beyond the box,
    // and not exactly on a projected corner. Its distance to the plane is
    // not tested.
    bool IsPntInsidePolygon(const Vec3<double>& P, double tol) const;
    // The segment P0-P1 meets the plane after its start, at or before its end
    // (out, written whenever the plane is met), inside the polygon. A segment
    // within 0.001 rad of the plane does not.
    bool intersectPolygonAbscissa(Vec3<double>& out, const Vec3<double>& P0, const Vec3<double>& P1,
                                  double tol) const;
    // The cuts of the segment P-Q with the edges, a corner cut once: out is
    // emptied first; true when it holds one.
    bool intersectPolygonEdge(DynamicArray<PNTEDGPARAMPARAM>& out, const Vec3<double>& P, const Vec3<double>& Q,
                              double tol) const;
    // The cuts of the plane (through plane's origin, normal its third axis)
    // with the edges in edge order, their cut parameter the position along
    // the line where the two planes meet, measured from the first cut.
    bool intersectPolygonPlanePrecise(DynamicArray<PNTEDGPARAMPARAM>& out, const CSys<double>& plane,
                                      double tol) const;
    // Whether the straight cut from c0 to c1, at least one of them on the
    // boundary, starts into the polygon's interior at its boundary end.
    bool IsCutEdgInsidePolygon(const PNTEDGPARAMPARAM& c0, const PNTEDGPARAMPARAM& c1, double tol) const;
    // Edges a and b join the same two points, either way; false for -1.
    bool IsEdgTwin(int a, int b) const;

    // Queries.
    // The average of the corners.
    void CalcCenter(Vec3<double>& out) const;
    // The edge whose segment is nearest to P.
    int NearestEdg(const Vec3<double>& P) const;
    // The first edge within tol of P with the parameter of P's foot, 0 or 1
    // when P is within tol of an end (the end winning); false and -1 in both
    // when none is.
    bool FindEdgAtPnt(const Vec3<double>& P, int& edg, double& t, double tol) const;
    bool IsPntOnPlane(const Vec3<double>& P, double tol) const;
    // The ray at t on edge i, in the plane, square to the edge and pointing
    // out of the polygon; answers t.
    double EdgOutRay(BRay<double>& ray, int i, double t) const;
    // The snap candidates of kinds (0x8000 corners, 0x4000 edges, 0x1000 the
    // face) within the squared radius r2 of the cursor, on the polygon in
    // slot polI of the wrapped object whose frame is cs (PolSnaps.h).
    template <class E, class H>
    void AddPicks(E& event, const H& active, const SSlave<Wrap>& wrap, const CSys<double>& cs, int polI,
                  double r2, std::uint32_t kinds) const;

    // Operations with other points and polygons.
    // Corners within tol (each axis, strictly) of a candidate point take its
    // index, when box (widened by tol) meets the polygon's box. Whether any did.
    bool SnapToPnts(const BBox<double>& box, const DynamicArray<int>& candidates, double tol);
    // One straight segment per ring edge, outline first: on the mesh points,
    // or with copy_pos on copies of their positions.
    void AllocEdgSegs(Container<BaseSegment<double>>& out, bool copy_pos) const;
    // The loops list the same points cyclically from corner a of this one and
    // corner b of the other, forwards or backwards, and their corner normals
    // are within pi/4 (or one is zero).
    bool MatchEdg(const Pol& other, int a, int b) const;
    // Both ends of edge k lie within tol of the line through A and B.
    bool IsEdgOnLine(int k, const Vec3<double>& A, const Vec3<double>& B, double tol) const;
    static bool EdgPntPos(const Pol& pol, int k, const Vec3<double>& A, const Vec3<double>& B, double tol)
    {
        return pol.IsEdgOnLine(k, A, B, tol);
    }
    void EdgPnts(Vec3<double>& start, Vec3<double>& end, int k) const;

    Points<double>* m_pnts;
    int32_t Attr1 = -1;
    int32_t Attr2 = -1;
    int32_t Attr3 = -1;
    int32_t Attr4 = -1;
    // The cutting mesh's polygon a cut's piece was cut from (its slot), so
    // the merge after can measure the pieces against the face they split;
    // -1 for anything else.
    int32_t m_source = -1;
    DynamicArray<int> m_polpnt;
    SObject<Pol2D> m_pol2D;
    BBox<double> m_box;
    BBubble<double> m_bubble;

private:
    Vec2<double> Project(const Vec3<double>& P) const;
    bool IsProjInside(const Vec2<double>& q, double tol) const;
};

// Appends the cut at edge parameter param on edge, cut parameter cut, to out,
// unless either lies beyond its tolerance; a cut within edge_tol of a corner
// becomes that corner's cut, once.
void AddPolEdgCut(const Points<double>& store, const DynamicArray<int>& polpnt, int count,
                  DynamicArray<PNTEDGPARAMPARAM>& out, int edge, double cut, double param, double cut_tol,
                  double edge_tol);
// Whether a and b differ by less than tol on each axis: false for a
// coordinate that is not finite.
inline bool IsPntWithinTol(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}
// Whether box b, widened by tol at its low ends, meets box a so widened.
inline bool BoxesMeetWithin(const BBox<double>& a, const BBox<double>& b, double tol)
{
    for (int k = 0; k < 3; k++)
        if (a.m_min[k] - tol > b.m_max[k] || b.m_min[k] - tol > a.m_max[k])
            return false;
    return true;
}
// The snap of SnapPntIndices on raw arrays whose indices pos(i) takes as they
// are: each of the n indices within tol of a candidate takes its index, the
// candidates in order; whether any changed.
template <class Pos>
bool SnapIndexRun(const int* candidates, int ncand, int* indices, int n, const Pos& pos, double tol)
{
    bool changed = false;
    for (int c = 0; c < ncand; c++) {
        const int a = candidates[c];
        const Vec3<double>& pa = pos(a);
        for (int j = 0; j < n; j++) {
            const int now = indices[j];
            if (a != now && IsPntWithinTol(pa, pos(now), tol)) {
                indices[j] = a;
                changed = true;
            }
        }
    }
    return changed;
}
// Indices within tol (each axis, strictly) of a candidate take its index;
// whether any changed.
bool SnapPntIndices(const Points<double>& store, const DynamicArray<int>& candidates, DynamicArray<int>& indices,
                    double tol);
