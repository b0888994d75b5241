// SEG: the operations on a segment and on a chain of segments
// (Container<BaseSegment<T>>, a curve's segments in order, each ending where
// the next begins) that every kind and every curve shares.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class Viewport;

class SEG {
public:
    // The polyline through the curve points at the iso parameters of the N
    // distinct control points (N = C - 2p - 1 closed, C - p - 1 open),
    // without the closing gap; 0 for none.
    template <class T>
    static T CalcIsoLength(const BaseSegment<T>& seg, const BKnot<T>& U)
    {
        const int p = U.Degree();
        const bool closed = seg.m_closed;
        const int N = closed ? U.Count() - 2 * p - 1 : U.Count() - p - 1;
        T len = T(0);
        if (N <= 0)
            return len;
        Vec3<T> prev = seg.CalcPnt(U.IsoT(0, closed));
        for (int i = 1; i < N; i++) {
            const Vec3<T> q = seg.CalcPnt(U.IsoT(i, closed));
            len += (q - prev).Length();
            prev = q;
        }
        return len;
    }

    // The chain as one polyline at the viewport's span division, mapped
    // from csys to the world; joints give lines of length 0.
    static void DrawSegs(Viewport& vp, const Container<BaseSegment<double>>& seg, const CSys<double>& csys,
                         int colour);
    // The iso-division points of every segment; with no_repeat each joint
    // (and the closing point of a closed chain) once.
    template <class T>
    static void IterateIsoDivPoints(DynamicArray<Vec3<T>>& pnts, const Container<BaseSegment<T>>& seg, int div,
                                    bool closed, bool no_repeat);
    // The chain ends where it starts, within tol in each coordinate (strict).
    template <class T>
    static bool IsClosedLocked(const Container<BaseSegment<T>>& loop, T tol);
    // left ends where right starts, within tol in each coordinate (strict).
    // A closed segment ends and starts at its curve's seam, which is none of
    // its control points.
    template <class T>
    static bool IsLock(const BaseSegment<T>& left, const BaseSegment<T>& right, T tol);
    // Drops segments of no extent, then merges runs of straight two-point
    // segments whose joint turns by less than ang_tol, the last of a run
    // surviving; marks (by store index, or null) keep joints. The merges.
    static int ReduceLines(Container<BaseSegment<double>>& m_seg, const DynamicArray<std::uint8_t>* marks,
                           bool closed, double ang_tol);
    // Every joint shared, every control point on a store point.
    template <class T>
    static void RefreshNewPnt(Points<T>& points, Container<BaseSegment<T>>& seg, bool closed);
    // The left end's index wins; true when a reference changed.
    template <class T>
    static bool ShareEndPnt(BaseSegment<T>& left, BaseSegment<T>& right);
    // The control points before, at and seg_pnt1I after the start of a
    // closed chain; a single open segment whose ends differ counts as closed
    // by its chord.
    template <class T>
    static bool Calc3pnt(Vec3<T>& prev, Vec3<T>& cur, Vec3<T>& next, int seg_pnt1I,
                         const Container<BaseSegment<T>>& seg);

    // Division (the pieces of BaseSegment::Divide).
    //
    // A clone of seg with every kink parameter raised to full multiplicity
    // (p + 1 equal knots), the curve unchanged; a closed clone starts at its
    // first kink. Parameters outside [StartT, EndT] or equal to the one
    // before are dropped, and on a closed segment EndT after StartT; null
    // when none is left. kinkT is sorted.
    template <class T>
    static BaseSegment<T>* CloneInsertKinks(const BaseSegment<T>& seg, const DynamicArray<T>& kinkT);
    // Appends the clamped pieces between consecutive runs of p + 1 equal
    // knots, points and knots copied; answers their number.
    template <class T>
    static int SplitAtKinks(const BaseSegment<T>& seg, Container<BaseSegment<T>>& out);
    // An empty segment becomes the open cubic through r0's origin, a, b and
    // r1's origin at chord-length parameters over [0, 1] (collinear points:
    // the straight segment between the ends), its inner end points moved
    // onto the rays' lines.
    template <class T>
    static void AllocFitCubic(BaseSegment<T>& seg, const BRay<T>& r0, const Vec3<T>& a, const Vec3<T>& b,
                              const BRay<T>& r1);

    // Utilities of the builders.
    //
    // seg's control points become free and move to src_ratio of their own
    // position plus dest_ratio of other's matching ones (the ratios add up
    // to 1 exactly); its box follows. Different counts: false, the points
    // left free where they are.
    template <class T>
    static bool AverageCP(BaseSegment<T>& seg, const BaseSegment<T>& other, T src_ratio, T dest_ratio);
    // Appends to the empty cuts the n - 1 unlinked cuts that divide seg into
    // n parts of equal arc length (all at StartT when seg has no length).
    // A curved seg needs its arc-length table.
    template <class T>
    static void CalculateSegLengthSubDivDCUT(const BaseSegment<T>& seg, Container<SegCut<T>>& cuts, int n);
    // The same store indices at every control point, in the same order or
    // with b read from its end; S is a segment kind.
    template <class S>
    static bool IsEqualPntI(const S& a, const S& b)
    {
        if (a.Count() != b.Count())
            return false;
        for (int i = 0; i < a.Count(); i++)
            if (a.Pnt(i) != b.Pnt(i))
                return false;
        return true;
    }
    template <class S>
    static bool IsEqualPntIRev(const S& a, const S& b)
    {
        const int n = a.Count();
        if (n != b.Count())
            return false;
        for (int i = 0; i < n; i++)
            if (a.Pnt(i) != b.Pnt(n - 1 - i))
                return false;
        return true;
    }

    // The angle in radians between seg1's unit tangent at its end and
    // seg2's at its start; pi when either has none.
    template <class T>
    static T CalcJointAngle(const BaseSegment<T>& seg1, const BaseSegment<T>& seg2);

    // Appends to dest a copy of every segment of src, last first, each
    // reversed: the chain walked backwards. src is not empty and holds no
    // empty entry.
    static void AddSegsReversed(Container<BaseSegment<double>>& dest, const Container<BaseSegment<double>>& src);
    // A new free straight segment of the same kind prolonging seg by len at
    // its end (side 0) or start (1); null for another side.
    static BaseSegment<double>* CloneExtendLine(const BaseSegment<double>& seg, int side, double len);
    // Appends to the empty out copies of the non-empty src lengthened by a
    // at its start and b at its end: a straight end segment moves its end
    // point along its tangent, a curved one gets a straight piece before or
    // after it.
    static void ExtendEnds(Container<BaseSegment<double>>& out, const Container<BaseSegment<double>>& src, double a,
                           double b);
    // Appends to the empty out the piece of src between the arc lengths s and
    // t; nothing (false) when the range is empty within tol or src has no
    // length. Curved segments need their arc-length tables.
    static bool CropByLength(Container<BaseSegment<double>>& out, const Container<BaseSegment<double>>& src, double s,
                             double t, double tol);
    // The joint of a and b becomes tangent-continuous: both end points move
    // to their midpoint and the control points next to it onto the line
    // through it along the mean tangent. Only segments of four or more
    // control points; true when it changed them (their boxes are stale).
    static bool SmoothJoint(BaseSegment<double>& a, BaseSegment<double>& b);
};
