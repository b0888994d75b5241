// Polygon2D<S, T>: a mesh polygon (an index list into a point store S) seen
// in a frame of its plane: one 2D point per corner, the orientation with its
// valid flag, the box of all points and one box per edge (corner k to corner
// (k + 1) mod n), and the index list it was built from (not owned; a copy has
// none). The orientation is true for corners running counter-clockwise.
//
// Polygon2DHoles hands an outer polygon with its holes to the hole joining:
// ring 0 is the outer polygon, ring ih > 0 hole ih - 1.
//
// Triangulate clips ears off a ring of the corners; it emits at most n - 2
// triples. A full pass without a cut ends the clear ears; the corners left
// are clipped at any turn and, where none clips, cut at the one turning
// most, so every corner ends in a triple and it always ends.
// Instance: Points<double>, double.
#pragma once

#include "_KTL_/Data_Structures/Arrays/BStack.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

class Polygon2DHoles;

template <class S, class T>
class Polygon2D {
public:
    // Projects the corners of polpnt. Fewer than two indices, or two without
    // a frame, give an empty projection. Without a frame the frame is the
    // first corner, towards the second, the last in its plane; where those
    // three make no plane, the plane of the corners' area vector on the side
    // of +z (the x-y plane itself for a polygon lying in it); where their
    // plane lies more than 0.1 rad off that vector (a near-straight corner of
    // a bent polygon), the vector's plane on the side of theirs. With orient
    // and allow_modify_polpnt the list is first turned to face the frame's k
    // axis. refresh with orient stores the orientation; refresh without it
    // reverses list and points when their orientation equals avoid.
    Polygon2D(const S& store, DynamicArray<int>& polpnt, bool orient, bool refresh, bool allow_modify_polpnt,
              const CSys<T>* cs = nullptr, bool avoid = false);
    Polygon2D(const Polygon2D& src);
    Polygon2D& operator=(const Polygon2D&) = delete;
    ~Polygon2D() = default;

    // True for counter-clockwise and for fewer than three points.
    static bool CalcOrient(const DynamicArray<Vec2<T>>& pnts);
    // The orientation that a projection of polpnt without a frame stores,
    // without making one: the corners are projected into pnts (reused
    // storage). Three corners or more.
    static bool CalcOwnFrameOrient(const S& store, const DynamicArray<int>& polpnt, DynamicArray<Vec2<T>>& pnts);
    // Whether CalcOwnFrameOrient answers true for certain, seen from the
    // corners in space without the frame: every corner turns as the first
    // does (the frame makes the first turn counter-clockwise), each clearly,
    // on edges whose rounding cannot change that. False leaves the answer to
    // CalcOwnFrameOrient. Three corners or more.
    static bool IsOwnFrameOrientClearlyCcw(const S& store, const DynamicArray<int>& polpnt);
    // IsOwnFrameOrientClearlyCcw without vector instructions, as it runs on
    // processors without them and for other than four corners.
    static bool IsOwnFrameOrientClearlyCcwPortable(const S& store, const DynamicArray<int>& polpnt);
    // The turning sum as written: an arc cosine per corner. CalcOrient gives
    // its answer; kept for the cases the exact count cannot decide.
    // A ring that turns straight back somewhere (a slit) goes by its signed
    // area instead, where it has one.
    static bool CalcOrientTurningSum(const DynamicArray<Vec2<T>>& pnts);
    // Twice the signed area, 0 where it is lost in the rounding of its
    // products (a ring of a line run out and back); 0 for fewer than three.
    static T SignedArea2(const DynamicArray<Vec2<T>>& pnts);
    // CalcOrient without vector instructions, as it runs on processors
    // without them.
    static bool CalcOrientPortable(const DynamicArray<Vec2<T>>& pnts);
    void RefreshOrient()
    {
        ASRT(polpntpos2D.Count()>2);
        m_orient = CalcOrient(polpntpos2D);
        orientbool = true;
    }
    bool Orient() const
    {
        ASRT(orientbool);
        return m_orient;
    }
    // Whether the sub-loop of the corners listed turns counter-clockwise: its
    // turning sum is positive. Fewer than three corners do not.
    static bool IsLoopCcw(const Polygon2D& pol, const DynamicArray<int>& corners);
    // The crossings of the segment a-b with the edges, within tol of the
    // segment's ends excluded. A corner near the segment counts once when
    // both its edges cross near it; a corner on the segment's line counts as
    // lying on its left (the half-open rule), so the ring passing through it
    // counts once and touching it zero or two times.
    static int CrossCount(const Polygon2D& pol, const Vec2<T>& a, const Vec2<T>& b, T tol);
    // The inner angle at corner k in radians; above pi at a reflex corner,
    // -1 at a corner with a zero edge.
    T CornerAngle(int k) const;

    static int PolPnt(const Polygon2DHoles& h, int ih, int k);
    static int& PolPntM(Polygon2DHoles& h, int ih, int k);
    static const Vec2<T>& PntP(const Polygon2DHoles& h, int ih, int k);

    // Appends (previous, ear, next) per ear to pnts (point indices) and to
    // poss (corner positions), either may be null.
    static void Triangulate(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss, const Polygon2D& pol,
                            const DynamicArray<int>& polpnt, bool orient);
    // Triangulate with every ear tested against every corner left at any
    // size, as small rings are: what the indexes of a large ring must answer.
    static void TriangulateByScan(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss,
                                  const Polygon2D& pol, const DynamicArray<int>& polpnt, bool orient);
    // Whether another corner of the ring lies in the ear at V; with a list,
    // collects the point indices of all of them instead.
    static bool IsEarBlocked(const BStack<int>* V, const Polygon2D& pol, DynamicArray<int>* list, bool orient);

    VectorArray<Vec2<T>, T> polpntpos2D;
    CSys<T> m_cs;
    bool orientbool;
    bool m_orient;
    BBox2D<T> m_box;
    DynamicArray<BBox2D<T>> m_edgbox;
    DynamicArray<int>* polpnt;
};

class Polygon2DHoles {
public:
    const Points<double>* m_store;
    Polygon2D<Points<double>, double>* m_outer;
    Container<Polygon2D<Points<double>, double>>* m_holes;
    Vec3<double> m_normal;
};

extern template class Polygon2D<Points<double>, double>;
