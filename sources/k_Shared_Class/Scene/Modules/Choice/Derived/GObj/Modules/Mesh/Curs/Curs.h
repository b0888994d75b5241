// Curs: the curve set of a mesh: a store of points and the curves (Cur) on
// it, owned, in insertion order; a curve's index in the container is its
// identity. A new set's store pointer names its own embedded store. The
// curves go before the store.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

// The segments a builder hands to a curve set: two single segments and two
// lists, each optional (null); empty slots of a list are passed over.
struct CurSegSet {
    const BaseSegment<double>* m_seg1 = nullptr;
    const BaseSegment<double>* m_seg2 = nullptr;
    const Container<BaseSegment<double>>* m_segs1 = nullptr;
    const Container<BaseSegment<double>>* m_segs2 = nullptr;
};

class Curs {
public:
    Curs() : m_pnts(&m_own_pnts) {}
    Curs(const Curs&) = delete;
    Curs& operator=(const Curs&) = delete;
    virtual ~Curs() = default;

    Points<double>& PntsM() { return *m_pnts; }
    const Points<double>& Pnts() const { return *m_pnts; }

    // Builders (CursBuild.cpp). Every point they append is a new store
    // point; a new curve gets the owner index passed in and -1 as its second
    // one. Circles, ellipses and arcs lie in the XY plane about the origin.
    //
    // One line from a to b, or -1 when they agree within 1e-10 on every axis.
    int AddLine(const Vec3<double>& a, const Vec3<double>& b, int ownerI, int countplus);
    // A line appended to curve curI; a curve with segments starts it at its
    // end point and a is not used. The segment's index.
    int AddLineTo(int curI, const Vec3<double>& a, const Vec3<double>& b, int countplus);
    // The arc from a (or the curve's end point) to b whose end tangents meet
    // at m, appended to curve curI; 1.
    int AddArcTo(int curI, const Vec3<double>& a, const Vec3<double>& m, const Vec3<double>& b, int countplus);
    // One NURBS segment through pnts (weights null: all 1), appended to
    // curve curI; a curve with segments starts it at its end point and
    // pnts[0] is not used. The segment's index.
    int AddNurbsSeg(int curI, const DynamicArray<Vec3<double>>& pnts, const DynamicArray<double>* weights, int degree,
                    bool closed, int countplus);
    // The lines through pnts in order, closed back to the first with close.
    int AddCurFromPntArray(const DynamicArray<Vec3<double>>& pnts, bool close, int ownerI, int countplus);
    // A curve of one NURBS segment through pnts.
    int AddCurPnts(const DynamicArray<Vec3<double>>& pnts, const DynamicArray<double>* weights, int degree,
                   bool closed, int ownerI, int countplus);
    // A curve of one segment fitted through pnts; -1 for fewer than two.
    int AddSegCurFromPnts(const DynamicArray<Vec3<double>>& pnts, int degree, bool closed, int ownerI);
    // The arc of radius r from (r, 0, 0) sweeping s (counter-clockwise when
    // positive) in pieces of less than half a turn; a full turn is the
    // circle. -1 for r or |s| below 1e-10.
    int AddArc(int ownerI, int countplus, double r, double s);
    // The closed curve of four quarter arcs from (0, -r, 0), anticlockwise;
    // -1 for r below 1e-10.
    int AddCircle(int ownerI, int countplus, double r);
    // The same with the radii rx along X and ry along Y, not tested.
    int AddEllipse(int ownerI, int countplus, double rx, double ry);
    // Where the line p1 + s d1 meets the line p0 + t d0 seen in the
    // coordinates u and v: p0 + t d0, all three coordinates. False when the
    // 2 x 2 determinant lies within det_tol.
    static bool CrossLines(Vec3<double>& out, const Vec3<double>& p0, const Vec3<double>& d0, const Vec3<double>& p1,
                           const Vec3<double>& d1, int u, int v, double det_tol);

    // Closing a pair of profile curves (CursArcsec.cpp): open curves curI1
    // and curI2 get the lines between their ends and between their starts
    // (where those differ by more than 1e-10), new curves with ownerI; when
    // either is closed, each open one is closed on itself at the crossing of
    // its end tangents in the plane across axis (0 X, 1 Y, 2 Z), unless they
    // are parallel there.
    void AllocArcsecCurs(int curI1, int curI2, int ownerI, int axis);

    // Conversions (CursConvert.cpp).
    //
    // Every curve with a curved segment is replaced, at its index, by the
    // one curve of lines through its iso-division points (div per control
    // interval).
    void SegsToLines(int div);
    // Every pair of curves i <= j (a curve with itself too) cut against each
    // other in the view axis; the crossings stay in the curves' cut caches,
    // one new Index each in out. Curves without segments take no part.
    void IntersectCurs(Container<Index>& out, e_PAxis axis, double tol);
    // Every curve (with only_cut those whose cache holds a cut) divided at its
    // cuts into new curves of out, on out's store; then every cache is
    // dropped. flags are the cut curve's division options.
    void SplitCursAtCuts(Curs& out, bool only_cut, int flags, double tol);

    // A new empty curve on the store with the two owner indices, appended
    // with the growth step; its index.
    int AddCur(int ownerI, int second_ownerI, int countplus);
    // One new open curve per segment of the set, in the order single,
    // single, first list, second list: a clone whose free points became
    // store points. The container grows by 512.
    void AddSegCurs(const CurSegSet& set);

    Points<double>* m_pnts;
    Points<double> m_own_pnts;
    Container<Cur> m_curs;
};
